# A relocatable tree: both libraries with the home folder beside them, the headers, and a package
# that gives a host the targets Vux::vuxprompter and Vux::vuxplatform.

include(CMakePackageConfigHelpers)

set(package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/VuxDialogs")

install(TARGETS vuxplatform vuxprompter EXPORT VuxDialogsTargets)
install(DIRECTORY src/ "${PROJECT_BINARY_DIR}/include/"
    DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/vux"
    FILES_MATCHING PATTERN "*.h")
install(EXPORT VuxDialogsTargets NAMESPACE Vux:: DESTINATION "${package_dir}")

write_basic_package_version_file(VuxDialogsConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES cmake/VuxDialogsConfig.cmake "${PROJECT_BINARY_DIR}/VuxDialogsConfigVersion.cmake"
    DESTINATION "${package_dir}")
