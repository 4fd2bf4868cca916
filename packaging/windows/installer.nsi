; The Windows installer: a per-user installation, run by the account that is to be restricted, without
; elevation (an installer elevated through another account would write the first-launch flag and the
; autostart value into that other account's profile).
; makensis -DVERSION=<version> -DSOURCE_DIR=<folder of the Windows programs> -DOUT_FILE=<setup.exe> installer.nsi

; 64-bit, as the programs are (and a 64-bit-only Wine can run it).
Target amd64-unicode
!include "MUI2.nsh"

!ifndef VERSION
  !error "VERSION is not defined"
!endif
!ifndef SOURCE_DIR
  !error "SOURCE_DIR is not defined"
!endif
!ifndef OUT_FILE
  !error "OUT_FILE is not defined"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ravik"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "Ravik / Mirevane ${VERSION}"
OutFile "${OUT_FILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Ravik"
SetCompressor /SOLID lzma
ShowInstDetails show

!define MUI_ICON "${SOURCE_DIR}\..\..\resources\mirevane.ico"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

Section "Install"
  SetOutPath "$INSTDIR"
  File "${SOURCE_DIR}\Ravik.exe"
  File "${SOURCE_DIR}\Mirevane.exe"
  File "${SOURCE_DIR}\*.dll"
  SetOutPath "$INSTDIR\platforms"
  File "${SOURCE_DIR}\platforms\*.dll"
  SetOutPath "$INSTDIR\styles"
  File "${SOURCE_DIR}\styles\*.dll"
  SetOutPath "$INSTDIR\tls"
  File "${SOURCE_DIR}\tls\*.dll"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Ravik"
  CreateShortcut "$SMPROGRAMS\Ravik\Mirevane.lnk" "$INSTDIR\Mirevane.exe"

  ; The settings program offers to set a password at its first start.
  CreateDirectory "$LOCALAPPDATA\Mirevane"
  FileOpen $0 "$LOCALAPPDATA\Mirevane\first_launch_prompt.flag" w
  FileClose $0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Ravik / Mirevane"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Ravik developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Mirevane.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ; The autostart value, only when it starts this installation's monitor.
  ReadRegStr $0 HKCU "${RUN_KEY}" "RavikApp"
  StrCmp $0 '"$INSTDIR\Ravik.exe"' 0 +2
    DeleteRegValue HKCU "${RUN_KEY}" "RavikApp"

  Delete "$SMPROGRAMS\Ravik\Mirevane.lnk"
  RMDir "$SMPROGRAMS\Ravik"
  Delete "$INSTDIR\Ravik.exe"
  Delete "$INSTDIR\Mirevane.exe"
  Delete "$INSTDIR\*.dll"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\tls"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The data folder (settings, usage, holidays) stays.
SectionEnd
