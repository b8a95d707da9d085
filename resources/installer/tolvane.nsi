; The Windows installer of Tolvane (NSIS 3, Unicode, 64-bit), made by the
; build's windows_installer target (cmake/TolvaneWindowsPackage.cmake), which
; defines VERSION (x.y.z), PROGRAM (tolvane.exe), LICENSE (the licence, CRLF),
; ICON and OUTFILE, and SIGN (a command that signs a file in place) when the
; build is given a certificate.
;
; For the player who runs it: no administrator rights asked for; the game goes
; into the user's own programs folder (%LOCALAPPDATA%\Programs\Tolvane) with a
; Start-menu entry, and Apps and Features lists it under the user's key
; (HKCU), whence it is uninstalled: the Start menu gets no "Uninstall" entry.
; /ALLUSERS installs for every user instead (Program Files, the machine's Start
; menu and key, HKLM), which needs an administrator: started without the
; rights, the installer asks Windows for them by starting itself again, and a
; silent one (/S) ends with 740, ERROR_ELEVATION_REQUIRED. An upgrade while the
; game runs asks the player to close it (Retry, Cancel); a silent one, and a
; cancelled one, ends with 32, ERROR_SHARING_VIOLATION, having changed nothing.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS Win10

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define NAME "Tolvane"
!define PUBLISHER "The Tolvane developers"
!define GAME_CLASS "TOLVANE"  ; the game window's class (resources/tolvane.rc, string 2)
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane"
!define GAME_RUNNING 32        ; ERROR_SHARING_VIOLATION: the game's files are in use
!define ELEVATION_REQUIRED 740 ; ERROR_ELEVATION_REQUIRED

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
BrandingText "${NAME} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!ifdef SIGN
  ; The uninstaller is signed before it is packed, the installer once written.
  !uninstfinalize '${SIGN} "%1"' = 0
  !finalize '${SIGN} "%1"' = 0
!endif

; What Windows shows of the installer in its file properties.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${NAME} installer"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}. MIT licence."

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var AllUsers  ; 1: for every user (/ALLUSERS)

; /ALLUSERS on the command line: for every user, which needs an administrator.
; Without the rights, a silent run ends with 740; else Windows is asked for
; them by starting this program again, and this copy ends.
!macro ChooseUsers un
  Function ${un}ChooseUsers
    StrCpy $AllUsers 0
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/ALLUSERS" $1
    ${IfNot} ${Errors}
      StrCpy $AllUsers 1
    ${EndIf}
    ${If} $AllUsers == 1
      UserInfo::GetAccountType
      Pop $1
      ${If} $1 != "Admin"
        ${If} ${Silent}
          SetErrorLevel ${ELEVATION_REQUIRED}
          Quit
        ${EndIf}
        ExecShell "runas" "$EXEPATH" "$0"
        Quit
      ${EndIf}
      SetShellVarContext all
    ${Else}
      SetShellVarContext current
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro ChooseUsers ""
!insertmacro ChooseUsers "un."

; The game must not be running while its files change: the player is asked to
; close it and retry. Cancelled, or silent, nothing is changed and the run ends
; with 32 (the files are in use).
!macro CloseRunningGame un
  Function ${un}CloseRunningGame
    retry:
      FindWindow $0 "${GAME_CLASS}"
      ${If} $0 <> 0
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
          "${NAME} is running. Close it, then choose Retry to go on." /SD IDCANCEL IDRETRY retry
        SetErrorLevel ${GAME_RUNNING}
        Quit
      ${EndIf}
  FunctionEnd
!macroend
!insertmacro CloseRunningGame ""
!insertmacro CloseRunningGame "un."

Function .onInit
  Call ChooseUsers
  Call CloseRunningGame  ; asked before the pages, and again as the files are copied
  ${If} $AllUsers == 1
    StrCpy $INSTDIR "$PROGRAMFILES64\${NAME}"
  ${EndIf}
  ; Upgrading: where the game already is, for these users.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Section "Tolvane"
  Call CloseRunningGame
  SetOutPath "$INSTDIR"
  File "/oname=tolvane.exe" "${PROGRAM}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\tolvane.exe"

  ; Apps and Features: the game, its version and publisher, and how to remove it.
  ${If} $AllUsers == 1
    StrCpy $1 '"$INSTDIR\Uninstall.exe" /ALLUSERS'
  ${Else}
    StrCpy $1 '"$INSTDIR\Uninstall.exe"'
  ${EndIf}
  ${GetSize} "$INSTDIR" "/S=0K" $2 $3 $4
  ; SHCTX is HKLM for every user, HKCU for one (SetShellVarContext).
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tolvane.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" "$1"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" "$1 /S"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $2
SectionEnd

Function un.onInit
  Call un.ChooseUsers
FunctionEnd

Section "Uninstall"
  Call un.CloseRunningGame
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$INSTDIR\tolvane.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
