# add_plugin(NAME <name> SOURCES <gateway.cpp> LIBS <driver and kernel libraries>)
#
# Builds one gateway source for both hosts:
#   <name>       the module our in-process host opens by name: build/plugins/<name>.so
#   <name>_mex   the Octave MEX file: build/mex/<name>.mex
set(MULTISCALE_PLUGIN_DIR ${CMAKE_BINARY_DIR}/plugins)
set(MULTISCALE_MEX_DIR ${CMAKE_BINARY_DIR}/mex)
set_property(GLOBAL PROPERTY MULTISCALE_PLUGINS "")

function(add_plugin)
  cmake_parse_arguments(PLUGIN "" "NAME" "SOURCES;LIBS" ${ARGN})
  set(name ${PLUGIN_NAME})

  add_library(${name} MODULE ${PLUGIN_SOURCES})
  target_link_libraries(${name} PRIVATE multiscale_arguments ${PLUGIN_LIBS} multiscale_host)
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
                        LIBRARY_OUTPUT_DIRECTORY ${MULTISCALE_PLUGIN_DIR})

  if(MULTISCALE_OCTAVE_FOUND)
    add_library(${name}_mex MODULE ${PLUGIN_SOURCES})
    target_compile_definitions(${name}_mex PRIVATE MULTISCALE_OCTAVE_MEX)
    target_include_directories(${name}_mex PRIVATE ${OCTAVE_MEX_INCLUDE_DIRS})
    target_link_libraries(${name}_mex PRIVATE multiscale_arguments_octave ${PLUGIN_LIBS})
    target_link_options(${name}_mex PRIVATE ${OCTAVE_MEX_LINK_OPTIONS})
    set_target_properties(${name}_mex PROPERTIES PREFIX "" SUFFIX ".mex" OUTPUT_NAME ${name}
                          LIBRARY_OUTPUT_DIRECTORY ${MULTISCALE_MEX_DIR})
  endif()
  set_property(GLOBAL APPEND PROPERTY MULTISCALE_PLUGINS ${name})
endfunction()
