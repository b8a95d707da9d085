# What the Windows build ships: the one program and its licence, in a portable
# zip (CPack) and in an installer made by NSIS from our own script
# (resources/installer/tolvane.nsi: per user by default, the licence shown,
# version information, no Start-menu uninstaller, an upgrade that asks for the
# running game to be closed), signed when the build is given a certificate
# (cmake/TolvaneWindowsSigning.cmake).
# The licence with Windows' line ends, for the installer's page and Notepad.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(TARGETS tolvane RUNTIME DESTINATION .)
install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tolvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Puzzle game: join the blocks into one track")
set(CPACK_PACKAGE_FILE_NAME tolvane-${PROJECT_VERSION}-windows-x64)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt)
set(CPACK_STRIP_FILES OFF)
include(CPack)

# The installer: `cmake --build --preset windows --target windows_installer`
# (the windows platform's suite makes it: ./check windows), beside the zip in the build folder.
set(TOLVANE_INSTALLER ${PROJECT_BINARY_DIR}/tolvane-${PROJECT_VERSION}-windows-x64-setup.exe)
set(TOLVANE_INSTALLER_ARGUMENTS
  -DSCRIPT=${PROJECT_SOURCE_DIR}/resources/installer/tolvane.nsi
  -DVERSION=${PROJECT_VERSION}
  -DPROGRAM=$<TARGET_FILE:tolvane>
  -DLICENSE=${PROJECT_BINARY_DIR}/LICENSE.txt
  -DICON=${PROJECT_BINARY_DIR}/resources/tolvane_resources/Icon.ico)
set(signing)
if(TOLVANE_SIGN_ARGUMENTS)
  list(GET TOLVANE_SIGN_ARGUMENTS 0 cert)
  list(GET TOLVANE_SIGN_ARGUMENTS 1 key)
  list(GET TOLVANE_SIGN_ARGUMENTS 2 timestamp)
  set(signing -DSIGN_SCRIPT=${TOLVANE_SIGN_SCRIPT} -DSIGN_CERT=${cert} -DSIGN_KEY=${key} -DSIGN_TIMESTAMP=${timestamp})
endif()
find_program(TOLVANE_MAKENSIS makensis)
add_custom_command(
  OUTPUT ${TOLVANE_INSTALLER}
  COMMAND ${CMAKE_COMMAND} -DMAKENSIS=${TOLVANE_MAKENSIS} ${TOLVANE_INSTALLER_ARGUMENTS} -DOUTFILE=${TOLVANE_INSTALLER}
          ${signing} -P ${PROJECT_SOURCE_DIR}/cmake/make_windows_installer.cmake
  DEPENDS tolvane ${PROJECT_SOURCE_DIR}/resources/installer/tolvane.nsi ${PROJECT_BINARY_DIR}/LICENSE.txt
          ${PROJECT_SOURCE_DIR}/cmake/make_windows_installer.cmake
  COMMENT "Making the installer with NSIS"
  VERBATIM)
add_custom_target(windows_installer DEPENDS ${TOLVANE_INSTALLER})
