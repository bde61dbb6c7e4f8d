#!/usr/bin/env bash
# Builds, once, the MinGW-w64 kit of every library the Windows programs link: Qt (qtbase), zlib,
# SQLite, OpenSSL, libzip, pugixml, libsodium, QCoro, QtKeychain, GoogleTest,
# nlohmann-json and cpp-httplib. Sources come only from Debian's mirror through `apt-get
# source`, with a private apt folder; the machine's own apt configuration stays untouched.
# The recipe itself is scripts/windows/kit-recipe.sh.
#
#   scripts/windows-kit.sh          build the kit (or say where the finished one is)
#   scripts/windows-kit.sh --find   print the folder of a finished kit; exit 1 if there is none,
#                                   saying in one line which key it looked for and which it found
#
# The kit lives in $TIDEWREN_WINDOWS_KIT when that is set, else in
# ~/.cache/tidewren/windows-kit-KEY, KEY made of the recipe and the source versions. Beside it
# lies the same kit packed as windows-kit-KEY.tar.zst, usable anywhere: --find unpacks one from
# ../shared/windows-kit/ into the cache when there is no other.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tidewren
recipe=$root/scripts/windows/kit-recipe.sh
toolchain=$root/cmake/mingw-w64-toolchain.cmake
recipe_key=$(cat "$recipe" "$toolchain" "$root/scripts/windows/fetch-orig.py" | sha256sum | cut -c1-12)
shared=$root/../shared/windows-kit

finished_kit() {
  if [ -n "${TIDEWREN_WINDOWS_KIT:-}" ]; then
    [ -f "$TIDEWREN_WINDOWS_KIT/.complete" ] && { echo "$TIDEWREN_WINDOWS_KIT"; return 0; }
    return 1
  fi
  local kit packed
  for kit in $(ls -dt "$cache"/windows-kit-"$recipe_key"-*/ 2>/dev/null); do
    [ -f "$kit/.complete" ] && { echo "${kit%/}"; return 0; }
  done
  for packed in $(ls -t "$shared"/windows-kit-"$recipe_key"-*.tar.zst 2>/dev/null); do
    mkdir -p "$cache"
    tar -C "$cache" -I zstd -xf "$packed" || continue
    kit=$cache/$(basename "$packed" .tar.zst)
    [ -f "$kit/.complete" ] && { echo "$kit"; return 0; }
  done
  return 1
}

# The recipe keys of the kits there are, finished in the cache or packed in ../shared.
keys_found() {
  local found
  found=$( { ls -d "$cache"/windows-kit-*-*/.complete "$shared"/windows-kit-*-*.tar.zst 2>/dev/null || true; } |
           sed -n 's|.*/windows-kit-\([0-9a-f]*\)-.*|\1|p' | sort -u | paste -sd ' ')
  echo "${found:-none}"
}

if [ "${1:-}" = --find ]; then
  finished_kit && exit 0
  if [ -n "${TIDEWREN_WINDOWS_KIT:-}" ]; then
    echo "windows-kit: no finished kit in TIDEWREN_WINDOWS_KIT=$TIDEWREN_WINDOWS_KIT" >&2
  else
    echo "windows-kit: no kit for recipe key $recipe_key; keys found: $(keys_found)" >&2
  fi
  exit 1
fi

. "$recipe"
build_kit
