# Sourced by the scripts that run the Windows build under Wine.
# wine_prefix WORK KIT   makes a throwaway 64-bit prefix in WORK whose programs find the kit's
#                        and MinGW's DLLs; `win PROGRAM.exe ...` then runs a program in it,
#                        within a time limit.
# wine_display           starts a virtual display (Xvfb) for the programs' windows.
# wine_stop              ends the prefix's server and the display.
# The prefix's user folders (Documents, …) lie inside WORK as well, never in the real home.

windows_path() { # a Unix path as Wine's Z: drive spells it
  local path
  path=$(realpath -m "$1")
  echo "Z:${path//\//\\}"
}

wine_prefix() {
  local work=$1 kit=$2 gcc_dir
  wine_work=$work
  gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
  wine_home=$work/home
  mkdir -p "$wine_home"
  export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEPATH="$(windows_path "$kit/bin");$(windows_path "$gcc_dir");$(windows_path /usr/x86_64-w64-mingw32/lib)"
  HOME=$wine_home DISPLAY='' timeout 300 wineboot -i >/dev/null 2>&1
  # One server for the whole run, so each program starts without setting it up again. Not
  # wineboot's: its desktop has no display, and the windows of every later program would land
  # there, unseen.
  HOME=$wine_home wineserver -k
  HOME=$wine_home timeout 60 wineserver -w
  HOME=$wine_home wineserver -p >/dev/null 2>&1 # else it holds the caller's output open
}

# Before the first Wine program that shows a window: the desktop all of them share lives on the
# first one's display.
wine_display() {
  Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$wine_work/display" 2>/dev/null &
  wine_display_pid=$!
  for _ in $(seq 1 100); do [ -s "$wine_work/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$wine_work/display")
}

# Every program has a time limit: wine_time_limit seconds (600 unless set), then it is ended;
# the exit status is then 124 (or 137, when it had to be killed).
win() {
  HOME=$wine_home timeout --kill-after=10 "${wine_time_limit:-600}" wine "$@"
}

wine_stop() {
  [ -z "${WINEPREFIX:-}" ] || HOME=${wine_home:-$HOME} wineserver -k 2>/dev/null || true
  [ -z "${wine_display_pid:-}" ] || kill "$wine_display_pid" 2>/dev/null || true
}
