# The hot kernels compiled once per x86-64 instruction-set level (kernels/levels.h,
# kernels/levels.txt), when MULTISCALE_LEVELS_BUILT (CMakeLists.txt).
#
#   multiscale_levels(<target>)  compiles every source of <target> that kernels/levels.txt lists
#                                again for each level, -DMULTISCALE_LEVEL=<level> and the level's
#                                flags, into <target>.
#
# MULTISCALE_LEVELS holds the level names, MULTISCALE_LEVEL_FLAGS_<level> their flags and
# MULTISCALE_LEVEL_SOURCES the listed sources (relative to the source root); the global property
# MULTISCALE_LEVEL_OBJECTS_<level> collects the object libraries of each level.
set(MULTISCALE_LEVELS "")
set(MULTISCALE_LEVEL_SOURCES "")
file(STRINGS ${PROJECT_SOURCE_DIR}/kernels/levels.txt level_lines REGEX "^(level|source) ")
foreach(line IN LISTS level_lines)
  string(REPLACE " " ";" words "${line}")
  list(POP_FRONT words kind name)
  if(kind STREQUAL "level")
    list(APPEND MULTISCALE_LEVELS ${name})
    set(MULTISCALE_LEVEL_FLAGS_${name} ${words})
  else()
    list(APPEND MULTISCALE_LEVEL_SOURCES ${name})
  endif()
endforeach()

function(multiscale_levels target)
  if(NOT MULTISCALE_LEVELS_BUILT)
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(files ${target} SOURCES)
  set(listed "")
  foreach(file IN LISTS files)
    get_filename_component(path ${file} ABSOLUTE BASE_DIR ${dir})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${path})
    if(rel IN_LIST MULTISCALE_LEVEL_SOURCES)
      list(APPEND listed ${path})
    endif()
  endforeach()
  foreach(level IN LISTS MULTISCALE_LEVELS)
    add_library(${target}_${level} OBJECT ${listed})
    target_compile_definitions(${target}_${level} PRIVATE MULTISCALE_LEVEL=${level})
    target_compile_options(${target}_${level} PRIVATE ${MULTISCALE_LEVEL_FLAGS_${level}})
    target_include_directories(${target}_${level} PRIVATE ${PROJECT_SOURCE_DIR})
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_${level}>)
    set_property(GLOBAL APPEND PROPERTY MULTISCALE_LEVEL_OBJECTS_${level} ${target}_${level})
  endforeach()
endfunction()
