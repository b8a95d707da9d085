# What the Windows build installs and packs: the one program, in a portable
# zip and in an installer made by NSIS with a Start-menu entry and an uninstaller.
install(TARGETS tolvane RUNTIME DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tolvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Puzzle game: join the blocks into one track")
set(CPACK_PACKAGE_FILE_NAME tolvane-${PROJECT_VERSION}-windows-x64)
# The installer's name for its test: include(CPack) leaves
# CPACK_PACKAGE_FILE_NAME naming the source package.
set(TOLVANE_INSTALLER_NAME ${CPACK_PACKAGE_FILE_NAME})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tolvane)
set(CPACK_PACKAGE_EXECUTABLES tolvane Tolvane)
set(CPACK_STRIP_FILES OFF)

# The installer: per-machine under Program Files, a Start-menu shortcut, an
# uninstaller registered with the system, the game's own icon.
set(CPACK_NSIS_DISPLAY_NAME Tolvane)
set(CPACK_NSIS_PACKAGE_NAME Tolvane)
set(CPACK_NSIS_INSTALLED_ICON_NAME tolvane.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/resources/tolvane_resources/Icon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/resources/tolvane_resources/Icon.ico)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
# A 64-bit program belongs in the 64-bit Program Files, and a 64-bit installer
# (NSIS's amd64 stub) installs it: it runs wherever the program does, Wine
# without its 32-bit part included.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DEFINES "Target amd64-unicode")

include(CPack)
