# Builds TIDEWREN-Setup.exe on a Windows machine: configure and build with the
# windows-release preset, run the non-UI and server tests, gather the Qt runtime with
# windeployqt, sign the programs, and build packaging\windows\tidewren.nsi with NSIS.
#
#   powershell -ExecutionPolicy Bypass -File packaging\windows\build-installer.ps1
#
# Inter's OTF files come from TIDEWREN_INTER_DIR (see the README).
# Signing happens only when TIDEWREN_SIGN_CERT (path to a .pfx) and TIDEWREN_SIGN_PASSWORD
# are set; the CI workflow fills both from its secrets.
$ErrorActionPreference = 'Stop'
Set-Location (Join-Path $PSScriptRoot '..\..')

$build = 'build\windows-release'
$deploy = "$build\deploy"
$version = (Select-String -Path CMakeLists.txt -Pattern 'project\(tidewren VERSION ([0-9.]+)').Matches[0].Groups[1].Value
$publisher = if ($env:TIDEWREN_PUBLISHER) { $env:TIDEWREN_PUBLISHER } else { 'TIDEWREN' }

$configure = @("-DTIDEWREN_PUBLISHER=$publisher")
if ($env:TIDEWREN_BUILD) { $configure += "-DTIDEWREN_BUILD=$env:TIDEWREN_BUILD" }
if ($env:TIDEWREN_INTER_DIR) { $configure += "-DTIDEWREN_INTER_DIR=$env:TIDEWREN_INTER_DIR" }
cmake --preset windows-release @configure
if ($LASTEXITCODE) { throw 'configure failed' }
$buildNumber = (Select-String -Path "$build\CMakeCache.txt" -Pattern '^TIDEWREN_BUILD:STRING=([0-9]+)').Matches[0].Groups[1].Value
cmake --build --preset windows-release
if ($LASTEXITCODE) { throw 'build failed' }
# The widget tests need a desktop session; the rest runs anywhere.
ctest --preset windows-release -LE '^ui$'
if ($LASTEXITCODE) { throw 'tests failed' }

Remove-Item -Recurse -Force $deploy -ErrorAction SilentlyContinue
New-Item -ItemType Directory $deploy | Out-Null
Copy-Item "$build\src\app\tidewren.exe", "$build\src\app\tidewren-inspect.exe" $deploy
Copy-Item "$build\src\app\*.dll" $deploy -ErrorAction SilentlyContinue   # libraries vcpkg placed beside the programs
windeployqt --release --no-translations --no-system-d3d-compiler --no-opengl-sw "$deploy\tidewren.exe"
if ($LASTEXITCODE) { throw 'windeployqt failed' }
New-Item -ItemType Directory "$deploy\licences" | Out-Null
Copy-Item assets\licences\*.txt "$deploy\licences"
Copy-Item assets\fonts\OFL.txt "$deploy\licences\inter.txt"
Copy-Item assets\icons\LICENSE "$deploy\licences\lucide.txt"

# The uninstaller removes these files and folders, and nothing else (as scripts/windows-installer.sh).
$deployFull = (Resolve-Path $deploy).Path
$uninstallList = Join-Path $env:TEMP 'tidewren-uninstall-files.nsh'
$entries = Get-ChildItem -Recurse -File $deployFull | ForEach-Object { "  Delete `"`$INSTDIR\$($_.FullName.Substring($deployFull.Length + 1))`"" }
$entries += Get-ChildItem -Recurse -Directory $deployFull | Sort-Object { $_.FullName.Length } -Descending |
    ForEach-Object { "  RMDir `"`$INSTDIR\$($_.FullName.Substring($deployFull.Length + 1))`"" }
Set-Content -Encoding UTF8 $uninstallList $entries

$nsisArgs = @('-INPUTCHARSET', 'UTF8', "-DVERSION=$version", "-DBUILD=$buildNumber", "-DPUBLISHER=$publisher", "-DDEPLOY_DIR=$deployFull",
              "-DUNINSTALL_LIST=$uninstallList", "-DOUT_FILE=$((Resolve-Path $build).Path)\TIDEWREN-Setup.exe")
if ($env:TIDEWREN_SIGN_CERT) {
    # Into the user's certificate store, so that signtool names the certificate by its thumbprint
    # and the password never appears on a command line.
    $password = ConvertTo-SecureString $env:TIDEWREN_SIGN_PASSWORD -AsPlainText -Force
    $cert = Import-PfxCertificate -FilePath $env:TIDEWREN_SIGN_CERT -CertStoreLocation Cert:\CurrentUser\My -Password $password
    $sign = "signtool sign /fd SHA256 /tr http://timestamp.digicert.com /td SHA256 /sha1 $($cert.Thumbprint)"
    & signtool sign /fd SHA256 /tr http://timestamp.digicert.com /td SHA256 /sha1 $cert.Thumbprint `
        "$deploy\tidewren.exe" "$deploy\tidewren-inspect.exe"
    if ($LASTEXITCODE) { throw 'signing the programs failed' }
    $nsisArgs += "-DSIGN_COMMAND=$sign"
}
makensis @nsisArgs packaging\windows\tidewren.nsi
if ($LASTEXITCODE) { throw 'makensis failed' }
if ($env:TIDEWREN_SIGN_CERT) {
    & signtool verify /pa "$build\TIDEWREN-Setup.exe"
    if ($LASTEXITCODE) { throw 'TIDEWREN-Setup.exe carries no valid signature' }
}
Write-Host "Built $build\TIDEWREN-Setup.exe"
