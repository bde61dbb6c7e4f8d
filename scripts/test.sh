#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; exits non-zero on any failure.
# The non-UI tests run under AddressSanitizer and UBSan, the widget tests offscreen
# in the debug build, so nothing is built or run twice.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
. scripts/windows/configure.sh

# Each stage's time, said at the end, also when a stage fails.
stage_times=()
stage_name=""
stage_begin() { stage_name=$1; stage_start=$SECONDS; }
stage_end() {
  stage_times+=("$(printf '  %-24s %5d s' "$stage_name" $((SECONDS - stage_start)))")
  stage_name=""
}
report_stages() {
  [ -z "$stage_name" ] || stage_times+=("$(printf '  %-24s %5d s, failed' "$stage_name" $((SECONDS - stage_start)))")
  echo "Stage times ($(nproc) cores):"
  printf '%s\n' "${stage_times[@]}"
  printf '  %-24s %5d s\n' "whole run" "$SECONDS"
}

# The account server's storage tests also run against PostgreSQL, in a throwaway
# cluster that lives as long as this script.
pg_dir=$(mktemp -d /tmp/tidewren-pg.XXXXXX)
trap 'report_stages; scripts/pg_cluster.sh stop "$pg_dir" || true' EXIT
stage_begin "setup"
scripts/deps.sh
if pg_url=$(scripts/pg_cluster.sh start "$pg_dir"); then
  export TIDEWREN_TEST_POSTGRES="$pg_url"
else
  echo "PostgreSQL could not be started: its server tests are skipped" >&2
fi
stage_end

stage_begin "Linux sanitizer suite"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
stage_end

stage_begin "widget tests"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" --target ui_tests app_tests tidewren tidewren-screenshots tidewren-inspect \
  tidewren-server
ctest --preset dev -L "^ui$" -j "$jobs"
stage_end

# The Windows build, run under Wine, when there is a kit to build it with; else the Windows
# branches compiled as a Windows build would, syntax only.
if no_kit=$(scripts/windows-kit.sh --find 2>&1 >/dev/null); then
  stage_begin "Windows build"
  build_windows
  stage_end
  stage_begin "Wine run"
  scripts/windows-test.sh
  stage_end
else
  echo "Windows run skipped: ${no_kit#windows-kit: } (scripts/windows-kit.sh makes one); syntax check only"
  stage_begin "Windows syntax check"
  scripts/check-windows.sh
  stage_end
fi

# The Debian package of this build, unpacked into a temporary root and started.
stage_begin "package"
desktop-file-validate packaging/linux/org.tidewren.Tidewren.desktop
appstreamcli validate --no-net packaging/linux/org.tidewren.Tidewren.metainfo.xml
scripts/try-package.sh "$(scripts/make-deb.sh build/dev)"
stage_end

# Every parser of outside input gets a short fuzzing run when clang is there.
if command -v clang++ >/dev/null; then
  stage_begin "fuzzing"
  scripts/fuzz.sh 15
  stage_end
fi
