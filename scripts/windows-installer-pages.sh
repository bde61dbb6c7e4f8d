#!/usr/bin/env bash
# Screenshots of TIDEWREN-Setup.exe's pages, for people to look at: the installer (built by
# scripts/windows-installer.sh when there is none) is clicked through with Enter under Wine and
# Xvfb, into build/windows-mingw/screens/installer-*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/apt-install.sh wine64 wine xvfb xauth imagemagick xdotool
build=$PWD/build/windows-mingw
[ -f "$build/TIDEWREN-Setup.exe" ] || scripts/windows-installer.sh
kit=$(scripts/windows-kit.sh --find)
work=$(mktemp -d /tmp/tidewren-pages.XXXXXX)
trap 'wine_stop; rm -rf "$work"' EXIT
. scripts/windows/wine.sh
wine_prefix "$work" "$kit"
wine_display
mkdir -p "$build/screens"
win "$build/TIDEWREN-Setup.exe" >/dev/null 2>&1 &
# The pages in order; Enter takes the default button (Weiter, Installieren). The pause lets a page
# draw; the finish page stays open.
for page in welcome components folder progress finish; do
  sleep 4
  window=$(xdotool search --name "TIDEWREN" | head -1)
  import -display "$DISPLAY" -window root "$work/page.png"
  convert "$work/page.png" -trim +repage "$build/screens/installer-$page.png"
  [ $page = finish ] || xdotool key --window "$window" Return 2>/dev/null
done
echo "installer pages in $build/screens/installer-*.png"
