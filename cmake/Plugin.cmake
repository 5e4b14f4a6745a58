# add_plugin(NAME <name> INPUTS <min> [<max>] [OUTPUTS <most>] SOURCES <gateway.cpp>
#            LIBS <driver and kernel libraries>)
#
# Builds one gateway source for both hosts:
#   <name>       the module our in-process host opens by name: build/plugins/<name>.so
#   <name>_mex   the Octave MEX file: build/mex/<name>.mex
# INPUTS is the number of input arguments the gateway accepts: one value for exactly that many,
# or <min> <max>, with <max> -1 when any number from <min> up is accepted. OUTPUTS is the most
# outputs it answers (default 1; best_basis answers two).
#
# Every plug-in is also recorded in ${CMAKE_BINARY_DIR}/plugin_list.txt, written at the end of
# configuration: one line per plug-in, in add_plugin order, five fields separated by one space:
#
#   <name> <family folder> <min inputs> <max inputs, -1 for no limit> <max outputs>
#   ortho_decompose orthogonal 3 3 1
#   cospacket_reconstruct cosine_packets 1 -1 1
#
# The family folder is the directory of the add_plugin call, relative to the source root. Tests
# and tools that must cover every plug-in read this file rather than keeping a list of their
# own, so a new plug-in is covered by its add_plugin line alone. MULTISCALE_PLUGIN_LIST holds
# its path; the global property MULTISCALE_PLUGINS holds the target names.
set(MULTISCALE_PLUGIN_DIR ${CMAKE_BINARY_DIR}/plugins)
set(MULTISCALE_MEX_DIR ${CMAKE_BINARY_DIR}/mex)
set(MULTISCALE_PLUGIN_LIST ${CMAKE_BINARY_DIR}/plugin_list.txt)
set_property(GLOBAL PROPERTY MULTISCALE_PLUGINS "")
set_property(GLOBAL PROPERTY MULTISCALE_PLUGIN_LINES "")

function(add_plugin)
  cmake_parse_arguments(PLUGIN "" "NAME;OUTPUTS" "INPUTS;SOURCES;LIBS" ${ARGN})
  if(NOT DEFINED PLUGIN_OUTPUTS)
    set(PLUGIN_OUTPUTS 1)
  endif()
  if(NOT PLUGIN_OUTPUTS MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "add_plugin(NAME ${PLUGIN_NAME}): OUTPUTS ${PLUGIN_OUTPUTS} is no output count")
  endif()
  set(name ${PLUGIN_NAME})
  list(LENGTH PLUGIN_INPUTS count)
  if(count EQUAL 1)
    set(min_inputs ${PLUGIN_INPUTS})
    set(max_inputs ${PLUGIN_INPUTS})
  elseif(count EQUAL 2)
    list(GET PLUGIN_INPUTS 0 min_inputs)
    list(GET PLUGIN_INPUTS 1 max_inputs)
  else()
    message(FATAL_ERROR "add_plugin(NAME ${name}) needs INPUTS <min> [<max>, -1 for no limit]")
  endif()
  if(NOT min_inputs MATCHES "^[0-9]+$" OR NOT max_inputs MATCHES "^(-1|[0-9]+)$"
     OR (max_inputs GREATER -1 AND max_inputs LESS min_inputs))
    message(FATAL_ERROR "add_plugin(NAME ${name}): INPUTS ${PLUGIN_INPUTS} is no input range")
  endif()

  add_library(${name} MODULE ${PLUGIN_SOURCES})
  target_link_libraries(${name} PRIVATE multiscale_gateway ${PLUGIN_LIBS} multiscale_host)
  # Under our own host fresh scratch holds NaN and is counted (host/plan.h).
  target_compile_definitions(${name} PRIVATE MULTISCALE_INPROCESS_PLUGIN)
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
                        LIBRARY_OUTPUT_DIRECTORY ${MULTISCALE_PLUGIN_DIR})

  if(MULTISCALE_OCTAVE_FOUND)
    add_library(${name}_mex MODULE ${PLUGIN_SOURCES})
    target_compile_definitions(${name}_mex PRIVATE MULTISCALE_OCTAVE_MEX)
    target_include_directories(${name}_mex PRIVATE ${OCTAVE_MEX_INCLUDE_DIRS})
    target_link_libraries(${name}_mex PRIVATE multiscale_gateway_octave ${PLUGIN_LIBS})
    target_link_options(${name}_mex PRIVATE ${OCTAVE_MEX_LINK_OPTIONS})
    set_target_properties(${name}_mex PROPERTIES PREFIX "" SUFFIX ".mex" OUTPUT_NAME ${name}
                          LIBRARY_OUTPUT_DIRECTORY ${MULTISCALE_MEX_DIR})
  endif()
  set_property(GLOBAL APPEND PROPERTY MULTISCALE_PLUGINS ${name})
  file(RELATIVE_PATH family ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND_STRING PROPERTY MULTISCALE_PLUGIN_LINES
               "${name} ${family} ${min_inputs} ${max_inputs} ${PLUGIN_OUTPUTS}\n")
endfunction()

# Writes plugin_list.txt once every add_plugin call has run; an unchanged list keeps its
# timestamp, so nothing that reads it is rebuilt for nothing.
function(multiscale_write_plugin_list)
  get_property(lines GLOBAL PROPERTY MULTISCALE_PLUGIN_LINES)
  file(CONFIGURE OUTPUT ${MULTISCALE_PLUGIN_LIST} CONTENT "${lines}" @ONLY)
endfunction()
cmake_language(DEFER CALL multiscale_write_plugin_list)
