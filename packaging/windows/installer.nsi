; The Windows installer: a per-user installation, run by the account that is to be restricted, without
; elevation (an installer elevated through another account would write the first-launch flag and the
; autostart value into that other account's profile).
; makensis -DVERSION=<version> -DSOURCE_DIR=<folder of the Windows programs> -DOUT_FILE=<setup.exe> installer.nsi

; 64-bit, as the programs are (and a 64-bit-only Wine can run it).
Target amd64-unicode
!include "MUI2.nsh"
!include "LogicLib.nsh"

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
; The title of the monitor's hidden root window.
!define MONITOR_WINDOW_TITLE "MirevaneApp"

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
  SetOutPath "$INSTDIR\translations"
  File "${SOURCE_DIR}\translations\*.qm"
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

; Ends the monitor that runs from this installation in this login session: found by its hidden root window
; (window searches see only this session's desktop), and ended only when that window's process is this
; folder's Ravik.exe. A monitor of another user, or any other program, is never touched.
Function un.EndMonitor
  StrCpy $1 0
  ${Do}
    System::Call 'user32::FindWindowExW(p 0, p r1, p 0, w "${MONITOR_WINDOW_TITLE}") p .r1'
    ${If} $1 P= 0
      ${Break}
    ${EndIf}
    StrCpy $2 0
    System::Call 'user32::GetWindowThreadProcessId(p r1, *i .r2)'
    ; PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE
    System::Call 'kernel32::OpenProcess(i 0x101001, i 0, i r2) p .r3'
    ${If} $3 P<> 0
      StrCpy $4 ""
      System::Call 'kernel32::QueryFullProcessImageNameW(p r3, i 0, w .r4, *i ${NSIS_MAX_STRLEN})'
      ${If} $4 == "$INSTDIR\Ravik.exe"
        DetailPrint "監視(Ravik)を終了します"
        System::Call 'kernel32::TerminateProcess(p r3, i 0)'
        System::Call 'kernel32::WaitForSingleObject(p r3, i 10000)'
        System::Call 'kernel32::CloseHandle(p r3)'
        ${Break}
      ${EndIf}
      System::Call 'kernel32::CloseHandle(p r3)'
    ${EndIf}
  ${Loop}
FunctionEnd

Section "Uninstall"
  Call un.EndMonitor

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
  RMDir /r "$INSTDIR\translations"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; The data folder (settings, usage record, holidays) and the password stay unless the user asks; a
  ; silent removal keeps them.
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "設定・使用記録・パスワードも削除しますか？" /SD IDNO IDNO keep_data
    RMDir /r "$LOCALAPPDATA\Mirevane"
    DeleteRegKey HKCU "Software\RavikApp"
  keep_data:
SectionEnd
