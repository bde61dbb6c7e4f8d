# Sourced by the scripts that build the Windows programs.
# configure_windows_build   sets up build/windows-mingw for the kit in $TIDEWREN_WINDOWS_KIT. A
#                           folder set up for another kit starts afresh: CMake's cache keeps the
#                           packages it found there, and would go on building against the old kit.
# build_windows             finds the kit, exports TIDEWREN_WINDOWS_KIT and builds every Windows
#                           program and test; false, saying why, when there is no kit.
configure_windows_build() {
  local cache=build/windows-mingw/CMakeCache.txt fresh=()
  if [ -f "$cache" ] && ! grep -q "^Qt6_DIR:PATH=$TIDEWREN_WINDOWS_KIT/" "$cache"; then
    fresh=(--fresh)
  fi
  cmake --preset windows-mingw "${fresh[@]}" >/dev/null
}

build_windows() {
  local kit
  kit=$(scripts/windows-kit.sh --find) || return 1
  export TIDEWREN_WINDOWS_KIT=$kit
  configure_windows_build
  cmake --build --preset windows-mingw -j "$(nproc)"
}
