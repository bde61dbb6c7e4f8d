# Sourced by the scripts that build the Windows programs.
# configure_windows_build   sets up build/windows-mingw for the kit in $TIDEWREN_WINDOWS_KIT. A
#                           folder set up for another kit starts afresh: CMake's cache keeps the
#                           packages it found there, and would go on building against the old kit.
configure_windows_build() {
  local cache=build/windows-mingw/CMakeCache.txt fresh=()
  if [ -f "$cache" ] && ! grep -q "^Qt6_DIR:PATH=$TIDEWREN_WINDOWS_KIT/" "$cache"; then
    fresh=(--fresh)
  fi
  cmake --preset windows-mingw "${fresh[@]}" >/dev/null
}
