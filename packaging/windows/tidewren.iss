; Inno Setup 6 script of TIDEWREN-Setup.exe. Built by build-installer.ps1, which passes:
;   /DAppVersion=0.9.4            the version being built (the project's version)
;   /DPublisher=TIDEWREN          the TIDEWREN_PUBLISHER build setting; the app's update check
;                                 accepts an installer only when its signature names this publisher
;   /DDeployDir=...               the folder windeployqt filled (tidewren.exe, tidewren-inspect.exe, Qt)
;   /DOutputDir=...               where TIDEWREN-Setup.exe goes
;   /Ssigntool=...                (optional) the signing command; without it the setup is unsigned

#ifndef AppVersion
  #error Pass /DAppVersion=<version>
#endif
#ifndef Publisher
  #define Publisher "TIDEWREN"
#endif
#ifndef DeployDir
  #error Pass /DDeployDir=<folder filled by windeployqt>
#endif
#ifndef OutputDir
  #define OutputDir "."
#endif

[Setup]
; Never change the AppId: it ties updates and the uninstaller to earlier installations.
AppId={{6A0E8F43-4C2B-4B8E-9D61-2F1C7E5A9B30}
AppName=TIDEWREN
AppVersion={#AppVersion}
AppVerName=TIDEWREN {#AppVersion}
AppPublisher={#Publisher}
VersionInfoVersion={#AppVersion}
; Per user and without administrator rights: %LOCALAPPDATA%\Programs\TIDEWREN.
PrivilegesRequired=lowest
DefaultDirName={autopf}\TIDEWREN
DefaultGroupName=TIDEWREN
DisableProgramGroupPage=yes
DisableDirPage=auto
OutputDir={#OutputDir}
OutputBaseFilename=TIDEWREN-Setup
SetupIconFile=tidewren.ico
UninstallDisplayIcon={app}\tidewren.exe
Compression=lzma2/max
SolidCompression=yes
WizardStyle=modern
ArchitecturesAllowed=x64
ArchitecturesInstallIn64BitMode=x64
; An update runs the setup with /SILENT /CLOSEAPPLICATIONS while the app is open: the
; Restart Manager closes it, and the setup starts it again at the end.
CloseApplications=yes
RestartApplications=no
#ifdef SIGNTOOL_CONFIGURED
SignTool=signtool
SignedUninstaller=yes
#endif

[Languages]
Name: "german"; MessagesFile: "compiler:Languages\German.isl"

[Tasks]
Name: "desktopicon"; Description: "{cm:CreateDesktopIcon}"; GroupDescription: "{cm:AdditionalIcons}"; Flags: unchecked

[Files]
Source: "{#DeployDir}\*"; DestDir: "{app}"; Flags: ignoreversion recursesubdirs createallsubdirs

[Icons]
Name: "{autoprograms}\TIDEWREN"; Filename: "{app}\tidewren.exe"
Name: "{autodesktop}\TIDEWREN"; Filename: "{app}\tidewren.exe"; Tasks: desktopicon

[Run]
; After an interactive install the athlete may start the app; after a silent update it starts by itself.
Filename: "{app}\tidewren.exe"; Description: "{cm:LaunchProgram,TIDEWREN}"; Flags: nowait postinstall skipifsilent
Filename: "{app}\tidewren.exe"; Flags: nowait; Check: WizardSilent

; The athlete's data lives in %APPDATA%\TIDEWREN and the imported files in Documents: the
; uninstaller removes only what the setup put into {app}, so both stay.
