# Builds TIDEWREN-Setup.exe on a Windows machine: configure and build with the
# windows-release preset, run the non-UI and server tests, gather the Qt runtime with
# windeployqt, sign the programs, and compile the Inno Setup script.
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
if ($env:TIDEWREN_INTER_DIR) { $configure += "-DTIDEWREN_INTER_DIR=$env:TIDEWREN_INTER_DIR" }
cmake --preset windows-release @configure
if ($LASTEXITCODE) { throw 'configure failed' }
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

$iscc = Join-Path ${env:ProgramFiles(x86)} 'Inno Setup 6\ISCC.exe'
$isccArgs = @("/DAppVersion=$version", "/DPublisher=$publisher", "/DDeployDir=$((Resolve-Path $deploy).Path)",
              "/DOutputDir=$((Resolve-Path $build).Path)")
if ($env:TIDEWREN_SIGN_CERT) {
    $sign = "signtool sign /fd SHA256 /tr http://timestamp.digicert.com /td SHA256 /f `"$env:TIDEWREN_SIGN_CERT`" /p `"$env:TIDEWREN_SIGN_PASSWORD`""
    & signtool sign /fd SHA256 /tr http://timestamp.digicert.com /td SHA256 /f $env:TIDEWREN_SIGN_CERT /p $env:TIDEWREN_SIGN_PASSWORD `
        "$deploy\tidewren.exe" "$deploy\tidewren-inspect.exe"
    if ($LASTEXITCODE) { throw 'signing the programs failed' }
    $isccArgs += @('/DSIGNTOOL_CONFIGURED', "/Ssigntool=$sign `$f")
}
& $iscc @isccArgs packaging\windows\tidewren.iss
if ($LASTEXITCODE) { throw 'Inno Setup failed' }
Write-Host "Built $build\TIDEWREN-Setup.exe"
