# The C++ library as users take it: one target, Multiscale::multiscale, with every driver library
# and the checked layer's headers, and what `cmake --install` puts under the prefix:
#   include/multiscale/<folder>/*.h   the drivers' and the checked layer's headers
#   lib/libmultiscale_*.a            the driver and kernel libraries
#   lib/cmake/Multiscale/            the package configuration for find_package(Multiscale)
#   lib/pkgconfig/multiscale.pc      the same for pkg-config
# The package records whether it was built for this machine's vector units (MULTISCALE_NATIVE):
# such a build runs only on processors with the same units.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The driver libraries: every static library the family folders define, then the kernels they
# all call (the link order pkg-config gives).
set(MULTISCALE_LIBRARIES "")
foreach(folder IN LISTS MULTISCALE_SUBSYSTEMS)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND MULTISCALE_LIBRARIES ${target})
    endif()
  endforeach()
endforeach()
list(APPEND MULTISCALE_LIBRARIES multiscale_kernels)

add_library(multiscale INTERFACE)
add_library(Multiscale::multiscale ALIAS multiscale)
target_link_libraries(multiscale INTERFACE ${MULTISCALE_LIBRARIES})
target_compile_features(multiscale INTERFACE cxx_std_20)

set(include_root ${CMAKE_INSTALL_INCLUDEDIR}/multiscale)
foreach(library IN LISTS MULTISCALE_LIBRARIES)
  # Consumers include "orthogonal/checked.h" or <multiscale/orthogonal/checked.h>.
  target_include_directories(${library} INTERFACE
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}> $<INSTALL_INTERFACE:${include_root}>)
endforeach()
# The source root is every library's include directory in the build tree only.
foreach(library IN LISTS MULTISCALE_LIBRARIES)
  get_target_property(dirs ${library} INTERFACE_INCLUDE_DIRECTORIES)
  if(dirs)
    set(wrapped "")
    foreach(dir IN LISTS dirs)
      if(dir STREQUAL PROJECT_SOURCE_DIR)
        set(dir "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>")
      endif()
      list(APPEND wrapped "${dir}")
    endforeach()
    set_target_properties(${library} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${wrapped}")
  endif()
endforeach()

install(TARGETS multiscale ${MULTISCALE_LIBRARIES} EXPORT MultiscaleTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT MultiscaleTargets NAMESPACE Multiscale::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Multiscale)

# Headers of the kernels, the drivers and the checked layer; the gateways' host seam stays out.
# Folders of Octave functions only (no header) would leave empty directories.
foreach(folder IN ITEMS kernels ${MULTISCALE_SUBSYSTEMS})
  file(GLOB_RECURSE headers ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  if(NOT headers)
    continue()
  endif()
  install(DIRECTORY ${folder}/ DESTINATION ${include_root}/${folder} FILES_MATCHING PATTERN "*.h")
endforeach()
install(FILES host/checked.h host/plan.h host/table_plans.h host/triadic_plans.h host/rules.h
              host/messages.h host/scratch_pool.h host/shape.h DESTINATION ${include_root}/host)

if(MULTISCALE_NATIVE)
  set(MULTISCALE_PORTABLE OFF)
  set(MULTISCALE_BUILD_KIND "tuned for the vector units of the machine that built it")
else()
  set(MULTISCALE_PORTABLE ON)
  if(MULTISCALE_LEVELS_BUILT)
    set(MULTISCALE_BUILD_KIND "portable, kernels for the baseline, AVX2 and AVX-512 chosen per CPU")
  else()
    set(MULTISCALE_BUILD_KIND "portable")
  endif()
endif()
configure_package_config_file(cmake/MultiscaleConfig.cmake.in
  ${CMAKE_BINARY_DIR}/MultiscaleConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Multiscale)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/MultiscaleConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/MultiscaleConfig.cmake
              ${CMAKE_BINARY_DIR}/MultiscaleConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Multiscale)

# pkg-config: the libraries in link order, every library before those it calls. A family that
# calls another's drivers (shrinkage runs the transforms) comes later in the family list, so the
# families go in reverse, then the kernels they all call.
set(pc_order ${MULTISCALE_LIBRARIES})
list(REMOVE_ITEM pc_order multiscale_kernels)
list(REVERSE pc_order)
set(pc_libs "")
foreach(library IN LISTS pc_order ITEMS multiscale_kernels)
  string(APPEND pc_libs " -l${library}")
endforeach()
configure_file(cmake/multiscale.pc.in ${CMAKE_BINARY_DIR}/multiscale.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/multiscale.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
