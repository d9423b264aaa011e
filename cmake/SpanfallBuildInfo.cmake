# What the program knows about its own build: the version, and where an installed copy keeps
# its data. The data folder is also found relative to the binary, so a package unpacked under
# another root still finds it.
set(SPANFALL_INSTALL_DATA_DIR "${CMAKE_INSTALL_FULL_DATADIR}/spanfall")
file(RELATIVE_PATH SPANFALL_DATA_DIR_FROM_BINARY "${CMAKE_INSTALL_FULL_BINDIR}" "${SPANFALL_INSTALL_DATA_DIR}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildInfo.h.in ${PROJECT_BINARY_DIR}/generated/engine/platform/BuildInfo.h
    @ONLY)
