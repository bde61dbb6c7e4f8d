#!/bin/sh
# Runs a test program inside a private D-Bus session with a fresh, unlocked gnome-keyring:
# the Secret Service a Linux desktop offers. Where either is missing the program runs bare
# and skips what needs a credential store, saying so.
if command -v dbus-run-session >/dev/null 2>&1 && command -v gnome-keyring-daemon >/dev/null 2>&1; then
  exec dbus-run-session -- sh -c '
    home=$(mktemp -d)
    export HOME="$home" XDG_RUNTIME_DIR="$home" XDG_DATA_HOME="$home/data"
    printf throwaway | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    TIDEWREN_TEST_KEYRING=1 "$@"
    rc=$?
    rm -rf "$home"
    exit $rc' keyring "$@"
fi
exec "$@"
