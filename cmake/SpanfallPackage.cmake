# `cpack -G DEB` in a Release build folder makes a Debian package of what `cmake --install`
# installs; its library dependencies are read off the binary by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME spanfall)
set(CPACK_PACKAGE_VENDOR "Spanfall developers")
set(CPACK_PACKAGE_CONTACT "Spanfall developers <spanfall@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The game draws its Chinese texts with this face.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
include(CPack)
