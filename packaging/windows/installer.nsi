; The Windows installer: a per-user installation, run by the account that is to be restricted, without
; elevation (an installer elevated through another account would write the first-launch flag and the
; autostart value into that other account's profile).
; makensis -DVERSION=<version> -DSOURCE_DIR=<folder of the Windows programs> -DOUT_FILE=<setup.exe> installer.nsi
;
; Installing over an installation: this session's monitor of this installation is ended before any file is
; written (Windows cannot replace a running program or its DLLs), as is its open settings program after
; asking; at the end the monitor starts again when it was running or the kept settings ask for it at login,
; in which case the login entry is made again too (an uninstall removed it, the settings stayed).
; Removing: with a password set, only after the administrator's password (the settings program asks, in a
; mode for it); a silent removal then stops with exit status 2 and changes nothing.

; 64-bit, as the programs are (and a 64-bit-only Wine can run it).
Target amd64-unicode
ManifestDPIAware true
!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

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
!define PASSWORD_KEY "Software\RavikApp"
; The title of the monitor's hidden root window.
!define MONITOR_WINDOW_TITLE "MirevaneApp"
; Exit status of a removal the administrator did not allow.
!define NOT_ALLOWED 2

; Signed as they are made when a signing command is given (scripts/package with a certificate).
!ifdef SIGN_COMMAND
  !finalize '"${SIGN_COMMAND}" "%1"'
  !uninstfinalize '"${SIGN_COMMAND}" "%1"'
!endif

Name "Ravik / Mirevane ${VERSION}"
OutFile "${OUT_FILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Ravik"
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
BrandingText "Ravik / Mirevane ${VERSION}"

; Whether the monitor of this installation ran before the installation (then it is started again).
Var monitor_was_running

!define MUI_ICON "${SOURCE_DIR}\..\..\resources\mirevane.ico"
!define MUI_UNICON "${SOURCE_DIR}\..\..\resources\mirevane.ico"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Ravik / Mirevane ${VERSION} を、いまサインインしている利用者のアカウントにインストールします(管理者権限は不要です)。$\r$\n$\r$\nRavik(監視)はサインイン中ずっと動き、Mirevane(設定)で決めたルールに従ってPCの利用時間を制限します。インストールの後、Mirevaneで管理者のパスワードを決めてください。$\r$\n$\r$\n動いている監視と設定プログラムは、インストールの間だけ終了します。$\r$\n$\r$\n$_CLICK"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Mirevane.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Mirevaneを起動する"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_WELCOME
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_UNPAGE_FINISH
!insertmacro MUI_LANGUAGE "Japanese"

; Finds or ends the processes of this login session whose program is the given one of this installation:
; found through the top-level windows (window searches see only this session's desktop; the monitor's root
; window is hidden but counts), taken only when a window's process runs exactly that file. A program of
; another user or folder, or any other program, is never touched. On the stack: the program's full path,
; then "find" (stop at the first) or "end". Leaves in $0 how many were found or ended.
!macro END_PROGRAM_FUNCTION prefix
Function ${prefix}ProgramProcesses
  Exch $R1
  Exch
  Exch $R0
  Push $1
  Push $2
  Push $3
  Push $4
  StrCpy $0 0
  StrCpy $1 0
  ${Do}
    System::Call 'user32::FindWindowExW(p 0, p r1, p 0, p 0) p .r1'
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
      ${If} $4 == $R0
        IntOp $0 $0 + 1
        ${If} $R1 == "find"
          System::Call 'kernel32::CloseHandle(p r3)'
          ${Break}
        ${EndIf}
        System::Call 'kernel32::TerminateProcess(p r3, i 0)'
        System::Call 'kernel32::WaitForSingleObject(p r3, i 10000)'
        ; Its windows are gone with it: the search starts again from the first window. A process that
        ; cannot be ended is not tried for ever.
        ${If} $0 >= 20
          System::Call 'kernel32::CloseHandle(p r3)'
          ${Break}
        ${EndIf}
        StrCpy $1 0
      ${EndIf}
      System::Call 'kernel32::CloseHandle(p r3)'
    ${EndIf}
  ${Loop}
  ; The system lets go of an ended program's files a moment after its end.
  ${If} $R1 == "end"
  ${AndIf} $0 > 0
    Sleep 500
  ${EndIf}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $R0
  Pop $R1
FunctionEnd

; Ends this installation's monitor and, after asking (a silent run does not ask), its settings program,
; whose unsaved changes are lost. Aborts when the user would rather keep the settings program open.
Function ${prefix}EndPrograms
  Push "$INSTDIR\Mirevane.exe"
  Push "find"
  Call ${prefix}ProgramProcesses
  ${If} $0 > 0
    MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "設定プログラム(Mirevane)が開いています。続けるには終了する必要があります。$\r$\n保存していない変更は失われます。終了して続けますか？" /SD IDOK IDOK end_settings
      Abort
    end_settings:
    Push "$INSTDIR\Mirevane.exe"
    Push "end"
    Call ${prefix}ProgramProcesses
    DetailPrint "設定プログラム(Mirevane)を終了しました"
  ${EndIf}
  Push "$INSTDIR\Ravik.exe"
  Push "end"
  Call ${prefix}ProgramProcesses
  ${If} $0 > 0
    StrCpy $monitor_was_running 1
    DetailPrint "監視(Ravik)を終了しました"
  ${EndIf}
FunctionEnd
!macroend
!insertmacro END_PROGRAM_FUNCTION ""
!insertmacro END_PROGRAM_FUNCTION "un."

; The scheduler's guard would start the monitor again within a minute while its files are replaced or
; removed: it goes first (the settings program sets it up again with the autostart entry).
; Each user has a task of their own, named after the logon name (as the monitor names it).
!macro REMOVE_GUARD
  ExpandEnvStrings $0 "%USERNAME%"
  nsExec::Exec '"$SYSDIR\schtasks.exe" /delete /tn "\Ravik guard ($0)" /f'
  Pop $0
!macroend

Section "Install"
  !insertmacro REMOVE_GUARD
  StrCpy $monitor_was_running 0
  SetOutPath "$INSTDIR"
  Call EndPrograms

  File "${SOURCE_DIR}\Ravik.exe"
  File "${SOURCE_DIR}\Mirevane.exe"
  File "${SOURCE_DIR}\*.dll"
  SetOutPath "$INSTDIR\platforms"
  ; The offscreen platform is for the tests alone.
  File /x qoffscreen.dll "${SOURCE_DIR}\platforms\*.dll"
  Delete "$INSTDIR\platforms\qoffscreen.dll"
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
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Mirevane.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"

  ; Settings kept from an earlier installation that ask for the monitor at login get their entry again
  ; (the settings program reads them as it reads them itself); exit status 0 when they do.
  StrCpy $1 1
  ${If} ${FileExists} "$LOCALAPPDATA\Mirevane\Mirevane.json"
    ClearErrors
    ExecWait '"$INSTDIR\Mirevane.exe" --restore-autostart' $1
    ${If} ${Errors}
      StrCpy $1 1
    ${EndIf}
  ${EndIf}
  ${If} $1 == 0
    DetailPrint "ログイン時の監視の開始を設定しました"
  ${EndIf}
  ${If} $1 == 0
  ${OrIf} $monitor_was_running == 1
    DetailPrint "監視(Ravik)を開始します"
    Exec '"$INSTDIR\Ravik.exe"'
  ${EndIf}
SectionEnd

; A removal needs the administrator's password when one is set: the settings program asks for it and
; answers by its exit status. A silent removal cannot ask and stops. Nothing is changed before.
Function un.onInit
  ClearErrors
  ReadRegStr $0 HKCU "${PASSWORD_KEY}" "PasswordHash"
  ${If} $0 == ""
    Return
  ${EndIf}
  ${If} ${Silent}
    SetErrorLevel ${NOT_ALLOWED}
    Quit
  ${EndIf}
  ClearErrors
  ExecWait '"$INSTDIR\Mirevane.exe" --authorize-removal' $1
  ${If} ${Errors}
  ${OrIf} $1 != 0
    MessageBox MB_OK|MB_ICONSTOP "パスワードが確認できなかったため、削除を中止しました。"
    SetErrorLevel ${NOT_ALLOWED}
    Quit
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !insertmacro REMOVE_GUARD
  Call un.EndPrograms

  ; The autostart value, only when it starts this installation's monitor.
  ReadRegStr $0 HKCU "${RUN_KEY}" "RavikApp"
  StrCmp $0 '"$INSTDIR\Ravik.exe"' 0 +2
    DeleteRegValue HKCU "${RUN_KEY}" "RavikApp"

  Delete "$SMPROGRAMS\Ravik\Mirevane.lnk"
  RMDir "$SMPROGRAMS\Ravik"
  ; Anything still held (a program that could not be ended) goes at the next restart.
  Delete /REBOOTOK "$INSTDIR\Ravik.exe"
  Delete /REBOOTOK "$INSTDIR\Mirevane.exe"
  Delete /REBOOTOK "$INSTDIR\*.dll"
  RMDir /r /REBOOTOK "$INSTDIR\platforms"
  RMDir /r /REBOOTOK "$INSTDIR\styles"
  RMDir /r /REBOOTOK "$INSTDIR\tls"
  RMDir /r /REBOOTOK "$INSTDIR\translations"
  Delete "$INSTDIR\uninstall.exe"
  RMDir /REBOOTOK "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; The data folder (settings, usage record, holidays) and the password stay unless the user asks; a
  ; silent removal keeps them.
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "設定・使用記録・パスワードも削除しますか？" /SD IDNO IDNO keep_data
    RMDir /r "$LOCALAPPDATA\Mirevane"
    DeleteRegKey HKCU "Software\RavikApp"
  keep_data:
SectionEnd
