# Finds Octave's MEX support through mkoctfile, as Octave itself builds .mex files.
# Sets MULTISCALE_OCTAVE_FOUND, OCTAVE_MEX_INCLUDE_DIRS, OCTAVE_MEX_LINK_OPTIONS and OCTAVE_CLI.
set(MULTISCALE_OCTAVE_FOUND OFF)
if(MULTISCALE_OCTAVE)
  find_program(MKOCTFILE mkoctfile)
  find_program(OCTAVE_CLI octave-cli)
  if(MKOCTFILE AND OCTAVE_CLI)
    execute_process(COMMAND ${MKOCTFILE} -p OCTINCLUDEDIR
                    OUTPUT_VARIABLE _octave_include OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${MKOCTFILE} -p OCTLIBDIR
                    OUTPUT_VARIABLE _octave_libdir OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(OCTAVE_MEX_INCLUDE_DIRS ${_octave_include}/.. ${_octave_include})
    # Octave resolves the mx* and mex* calls of a .mex file against its own running image.
    set(OCTAVE_MEX_LINK_OPTIONS -Wl,-Bsymbolic)
    set(MULTISCALE_OCTAVE_FOUND ON)
    message(STATUS "Octave MEX build: ${_octave_include}")
  else()
    message(WARNING "mkoctfile or octave-cli not found: the .mex files and Octave tests are skipped")
  endif()
endif()
