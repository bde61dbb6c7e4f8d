# Sourced by the scripts that run the Windows build under Wine.
# wine_prefix WORK KIT   makes a throwaway 64-bit prefix in WORK whose programs find the kit's
#                        and MinGW's DLLs; `win PROGRAM.exe ...` then runs a program in it.
# The prefix's user folders (Documents, …) lie inside WORK as well, never in the real home.

windows_path() { # a Unix path as Wine's Z: drive spells it
  local path
  path=$(realpath -m "$1")
  echo "Z:${path//\//\\}"
}

wine_prefix() {
  local work=$1 kit=$2 gcc_dir
  gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
  wine_home=$work/home
  mkdir -p "$wine_home"
  export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEPATH="$(windows_path "$kit/bin");$(windows_path "$gcc_dir");$(windows_path /usr/x86_64-w64-mingw32/lib)"
  HOME=$wine_home DISPLAY='' wineboot -i >/dev/null 2>&1
  # One server for the whole run, so each program starts without setting it up again. Not
  # wineboot's: its desktop has no display, and the windows of every later program would land
  # there, unseen.
  HOME=$wine_home wineserver -k
  HOME=$wine_home wineserver -w
  HOME=$wine_home wineserver -p >/dev/null 2>&1 # else it holds the caller's output open
}

win() {
  HOME=$wine_home wine "$@"
}

wine_stop() {
  [ -z "${WINEPREFIX:-}" ] || HOME=${wine_home:-$HOME} wineserver -k 2>/dev/null || true
}
