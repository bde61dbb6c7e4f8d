#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; exits non-zero on any failure.
# The non-UI tests run under AddressSanitizer and UBSan, the widget tests offscreen
# in the debug build, so nothing is built or run twice.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# The account server's storage tests also run against PostgreSQL, in a throwaway
# cluster that lives as long as this script.
pg_dir=$(mktemp -d /tmp/tidewren-pg.XXXXXX)
trap 'scripts/pg_cluster.sh stop "$pg_dir" || true' EXIT
if pg_url=$(scripts/pg_cluster.sh start "$pg_dir"); then
  export TIDEWREN_TEST_POSTGRES="$pg_url"
else
  echo "PostgreSQL could not be started: its server tests are skipped" >&2
fi

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" --target ui_tests app_tests tidewren tidewren-screenshots tidewren-inspect \
  tidewren-server
ctest --preset dev -L "^ui$" -j "$jobs"

# The Windows build, run under Wine, when there is a kit to build it with; else the Windows
# branches compiled as a Windows build would, syntax only.
if scripts/windows-kit.sh --find >/dev/null; then
  scripts/windows-test.sh
else
  echo "Windows run skipped: no MinGW kit (scripts/windows-kit.sh makes one); syntax check only"
  scripts/check-windows.sh
fi

# The Debian package of this build, unpacked into a temporary root and started.
desktop-file-validate packaging/linux/org.tidewren.Tidewren.desktop
appstreamcli validate --no-net packaging/linux/org.tidewren.Tidewren.metainfo.xml
scripts/try-package.sh "$(scripts/make-deb.sh build/dev)"

# Every parser of outside input gets a short fuzzing run when clang is there.
if command -v clang++ >/dev/null; then
  scripts/fuzz.sh 15
fi
