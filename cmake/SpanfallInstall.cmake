# `cmake --install` lays the game out as a distribution does: the program in bin/, its data
# (levels, beam kinds, the window icon) in share/spanfall/, and the desktop entry and icon
# where desktops look for them.
install(TARGETS spanfall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/levels ${PROJECT_SOURCE_DIR}/data/beams
    DESTINATION ${CMAKE_INSTALL_DATADIR}/spanfall
    PATTERN README.md EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/spanfall.png DESTINATION ${CMAKE_INSTALL_DATADIR}/spanfall/desktop)
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/spanfall.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/spanfall.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
