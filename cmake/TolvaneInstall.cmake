# What `cmake --install` puts under the prefix: the game, its desktop entry,
# its icons, its manual page and AppStream metadata, in the places desktops
# and software centres look for them, and the copyright and changelog that a
# Debian package carries. Nothing else is installed: the libraries are static
# parts of the program, and the tools, tests and benchmarks serve the build only.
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

# Named after the component id inside, as software centres expect.
install(FILES ${PROJECT_SOURCE_DIR}/resources/tolvane.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME example.quillmoss.tolvane.metainfo.xml)

# The manual page and the changelog go compressed, as Debian's policy
# asks: gzip -9n, so that the same sources give the same bytes.
set(compressed "")
foreach(pair "tolvane.6|tolvane.6.gz" "package/changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${target}
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/resources/${source} > ${PROJECT_BINARY_DIR}/${target}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/${source}
    COMMENT "Compressing ${source}" VERBATIM)
  list(APPEND compressed ${PROJECT_BINARY_DIR}/${target})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed})
install(FILES ${PROJECT_BINARY_DIR}/tolvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz ${PROJECT_SOURCE_DIR}/resources/package/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvane)
