; TIDEWREN-Setup.exe. Built by scripts/windows-installer.sh, which passes:
;   /DVERSION=0.9.4           the version being built
;   /DBUILD=6                 its build number
;   /DPUBLISHER=TIDEWREN      the TIDEWREN_PUBLISHER build setting
;   /DDEPLOY_DIR=...          the folder scripts/windows/deploy.py filled
;   /DUNINSTALL_LIST=...      the generated list of what the uninstaller removes (uninstall-files.nsh)
;   /DOUT_FILE=...            where the installer goes
;   /DSIGN_COMMAND=...        (optional) signs a file given as its last argument
;
; Command line: /SILENT installs without pages. /CLOSEAPPLICATIONS asks a running TIDEWREN to
; close first (the named event and running mark of src/platform/installer_handshake.h) and starts
; it again after a silent install: the update's way.

Unicode true
; 64-bit like the programs: Windows on 32 bits refuses it before it starts.
Target amd64-unicode
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!ifndef VERSION | BUILD | DEPLOY_DIR | UNINSTALL_LIST | OUT_FILE
  !error "scripts/windows-installer.sh passes VERSION, BUILD, DEPLOY_DIR, UNINSTALL_LIST and OUT_FILE"
!endif
!ifndef PUBLISHER
  !define PUBLISHER "TIDEWREN"
!endif
; Never change it: it ties updates and the uninstaller to earlier installations.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TIDEWREN"

Name "TIDEWREN"
OutFile "${OUT_FILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\TIDEWREN"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
ManifestDPIAware true
BrandingText "TIDEWREN ${VERSION}"

!ifdef SIGN_COMMAND
  !finalize '${SIGN_COMMAND} "%1"'
  !uninstfinalize '${SIGN_COMMAND} "%1"'
!endif

VIProductVersion "${VERSION}.${BUILD}"
VIFileVersion "${VERSION}.${BUILD}"
VIAddVersionKey /LANG=1031 "ProductName" "TIDEWREN"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}.${BUILD}"
VIAddVersionKey /LANG=1031 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1031 "FileDescription" "TIDEWREN – Installation"
VIAddVersionKey /LANG=1031 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "tidewren.ico"
!define MUI_UNICON "tidewren.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "welcome.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "welcome.bmp"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\tidewren.exe"
!define MUI_FINISHPAGE_RUN_TEXT "TIDEWREN jetzt starten"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Var closeApplications

; Asks a running TIDEWREN to close, then waits for it to end, at most 10 s.
Function CloseRunningApp
  System::Call 'kernel32::OpenEventW(i 0x0002, i 0, w "Local\TIDEWREN-Close") p .r0'
  ${If} $0 P= 0
    Return
  ${EndIf}
  System::Call 'kernel32::SetEvent(p r0)'
  System::Call 'kernel32::CloseHandle(p r0)'
  ${For} $1 1 40
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Local\TIDEWREN-Running") p .r2'
    ${If} $2 P= 0
      Return
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r2)'
    Sleep 250
  ${Next}
FunctionEnd

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/SILENT" $R1
  ${IfNot} ${Errors}
    SetSilent silent
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CLOSEAPPLICATIONS" $R1
  ${IfNot} ${Errors}
    StrCpy $closeApplications 1
    Call CloseRunningApp
  ${EndIf}
FunctionEnd

Section "TIDEWREN" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File /r "${DEPLOY_DIR}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\TIDEWREN.lnk" "$INSTDIR\tidewren.exe"

  ; The user's Apps list.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "TIDEWREN"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tidewren.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "Verknüpfung auf dem Desktop" SecDesktop
  CreateShortcut "$DESKTOP\TIDEWREN.lnk" "$INSTDIR\tidewren.exe"
SectionEnd

Function .onInstSuccess
  ; An update closed the app; the athlete finds it open again.
  ${If} ${Silent}
  ${AndIf} $closeApplications == 1
    Exec '"$INSTDIR\tidewren.exe"'
  ${EndIf}
FunctionEnd

; Only what the installer put there: the athlete's data in %APPDATA%\TIDEWREN and the documents
; folders stay, and so does anything else someone keeps in the program folder.
Section "Uninstall"
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\TIDEWREN.lnk"
  Delete "$DESKTOP\TIDEWREN.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
