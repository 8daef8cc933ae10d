; The Windows installer: a per-user install, without administrator rights, of the program and
; everything it needs beside it, with a Start-menu entry and an uninstaller listed in "Apps".
; makensis -DVERSION=1.0 -DSOURCE=FOLDER -DOUTPUT=FILE installer.nsi; FOLDER holds the program's
; files as the portable zip does.
; A 64-bit installer for a 64-bit program: it runs where the program does, wine without 32-bit
; support too.
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
!include "MUI2.nsh"

Name "ZORVANO - Zwinkerbuch"
OutFile "${OUTPUT}"
InstallDir "$LOCALAPPDATA\Programs\Zwinkerbuch"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zwinkerbuch"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Zwinkerbuch.lnk" "$INSTDIR\zwinkerbuch.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "ZORVANO - Zwinkerbuch"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "ZORVANO"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zwinkerbuch.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Zwinkerbuch.lnk"
  RMDir /r "$INSTDIR"
  ; The folder of per-user programs, where the install made it and nothing else is in it.
  RMDir "$LOCALAPPDATA\Programs"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
