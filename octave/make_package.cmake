# cmake -DSTAGE=<dir> -DMANIFEST=<file> -DGENERATED=<dir> -DTARBALL=<file> -P make_package.cmake
#
# Lays out the Octave package in STAGE (its name is the package's top folder): every
# "<source>|<path in the package>" line of MANIFEST, and DESCRIPTION, INDEX and src/Makefile from
# GENERATED; then packs STAGE into TARBALL.
file(REMOVE_RECURSE ${STAGE})
file(STRINGS ${MANIFEST} lines)
foreach(line IN LISTS lines)
  string(REPLACE "|" ";" parts "${line}")
  list(GET parts 0 source)
  list(GET parts 1 destination)
  get_filename_component(folder ${STAGE}/${destination} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${source} ${STAGE}/${destination})
endforeach()
file(COPY_FILE ${GENERATED}/DESCRIPTION ${STAGE}/DESCRIPTION)
file(COPY_FILE ${GENERATED}/INDEX ${STAGE}/INDEX)
file(COPY_FILE ${GENERATED}/Makefile ${STAGE}/src/Makefile)
get_filename_component(parent ${STAGE} DIRECTORY)
get_filename_component(top ${STAGE} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${TARBALL} ${top}
                WORKING_DIRECTORY ${parent} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not pack ${TARBALL}")
endif()
