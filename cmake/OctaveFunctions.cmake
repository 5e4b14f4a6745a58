# add_octave_functions(FILES <name.m>... [HELPERS <name.m>...] [DATA <file>...])
#
# Octave functions written in Octave, the helpers they share and the data files they read from
# beside themselves. Each file is copied into build/mex, so addpath("build/mex") finds it next to
# the plug-ins, and is registered for the Octave package: FILES are installed and listed in the
# package INDEX under the family of the calling folder (each needs help and %! tests, which the
# test runner checks); HELPERS go to the private/ folder beside them (build/mex/private and the
# package's private/), callable by those functions only and not listed; DATA files are installed
# beside the functions. Call it from the folder's CMakeLists.txt, e.g.
# add_octave_functions(FILES orthonormal_filter.m DATA orthonormal_filters.txt).
#
# A plug-in's help file needs no call: <family folder>/<plug-in>.m beside its gateway is copied
# beside the .mex and into the package by octave/CMakeLists.txt.
set_property(GLOBAL PROPERTY MULTISCALE_OCTAVE_FUNCTIONS "")
set_property(GLOBAL PROPERTY MULTISCALE_OCTAVE_DATA "")
set_property(GLOBAL PROPERTY MULTISCALE_OCTAVE_HELPERS "")

function(add_octave_functions)
  cmake_parse_arguments(FN "" "" "FILES;HELPERS;DATA" ${ARGN})
  if(FN_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "add_octave_functions: unexpected arguments ${FN_UNPARSED_ARGUMENTS}")
  endif()
  file(RELATIVE_PATH family ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(kind IN ITEMS FILES HELPERS DATA)
    foreach(file IN LISTS FN_${kind})
      get_filename_component(path ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      get_filename_component(name ${path} NAME)
      if(kind STREQUAL "HELPERS")
        configure_file(${path} ${MULTISCALE_MEX_DIR}/private/${name} COPYONLY)
        set_property(GLOBAL APPEND PROPERTY MULTISCALE_OCTAVE_HELPERS ${path})
        continue()
      endif()
      configure_file(${path} ${MULTISCALE_MEX_DIR}/${name} COPYONLY)
      if(kind STREQUAL "FILES")
        # "<family> <path>": the INDEX lists the function under its family.
        set_property(GLOBAL APPEND PROPERTY MULTISCALE_OCTAVE_FUNCTIONS "${family} ${path}")
      else()
        set_property(GLOBAL APPEND PROPERTY MULTISCALE_OCTAVE_DATA ${path})
      endif()
    endforeach()
  endforeach()
endfunction()
