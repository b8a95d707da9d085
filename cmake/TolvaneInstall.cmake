# What `cmake --install` puts under the prefix: the game, its desktop entry and
# its icons, in the places desktops look for them. Nothing else is installed:
# the libraries are static parts of the program, and the tools, tests and
# benchmarks serve the build only.
include(GNUInstallDirs)

install(TARGETS tolvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The window manager groups the window with this entry by StartupWMClass, which
# must stay the window's class: SDL takes it from the executable's name.
install(FILES ${PROJECT_SOURCE_DIR}/resources/tolvane.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icons are the PNGs the icon group 101 is built from; art_tests checks
# that the built group holds exactly these pixels, so the desktop shows the
# same icon as the window itself.
foreach(size 32 48)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/art/Icon${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME tolvane.png)
endforeach()
