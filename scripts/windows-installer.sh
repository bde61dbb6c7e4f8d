#!/usr/bin/env bash
# Builds build/windows-mingw/TIDEWREN-Setup.exe from the MinGW build (the kit comes from
# scripts/windows-kit.sh): the programs, exactly the DLLs and Qt plugins they need, the licence
# texts, packed by NSIS from packaging/windows/tidewren.nsi.
#
#   scripts/windows-installer.sh                     signed when a certificate is given (below)
#   scripts/windows-installer.sh --test-certificate  signed with a throwaway certificate from a
#                                                    throwaway CA, whose certificate it leaves in
#                                                    build/windows-mingw/test-signing-ca.pem
#   ... --next-build                                 also TIDEWREN-Setup-next.exe: the same app one
#                                                    build number on, for the update trial under
#                                                    Wine (scripts/windows-test.sh)
#
# The certificate comes from the environment (see scripts/windows/sign.sh): TIDEWREN_SIGN_PKCS12
# and TIDEWREN_SIGN_PASSWORD. The programs, the uninstaller and the installer are signed, each
# verified right after.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/apt-install.sh nsis osslsigncode openssl
kit=$(scripts/windows-kit.sh --find) || { echo "windows-installer: no kit; scripts/windows-kit.sh makes one" >&2; exit 1; }
export TIDEWREN_WINDOWS_KIT=$kit
build=$root/build/windows-mingw
. scripts/windows/configure.sh
configure_windows_build
test_certificate=false
next_build=false
for option in "$@"; do
  case $option in
    --test-certificate) test_certificate=true ;;
    --next-build) next_build=true ;;
    *) echo "usage: scripts/windows-installer.sh [--test-certificate] [--next-build]" >&2; exit 2 ;;
  esac
done
programs=(tidewren tidewren-inspect)
! $next_build || programs+=(tidewren-next-build)
cmake --build --preset windows-mingw -j "$(nproc)" --target "${programs[@]}"
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
publisher=$(cache_value TIDEWREN_PUBLISHER)
build_number=$(cache_value TIDEWREN_BUILD)

work=$(mktemp -d /tmp/tidewren-installer.XXXXXX)
trap 'rm -rf "$work"' EXIT

if $test_certificate; then
  # A Windows prefix can be made to trust its CA.
  . scripts/windows/throwaway_cert.sh
  throwaway_ca "$work/ca.key" "$build/test-signing-ca.pem" "TIDEWREN Test-CA"
  throwaway_leaf "$work/ca.key" "$build/test-signing-ca.pem" "$work/signer.key" "$work/signer.pem" "$publisher" \
    "keyUsage=critical,digitalSignature" "extendedKeyUsage=codeSigning"
  export TIDEWREN_SIGN_PASSWORD
  TIDEWREN_SIGN_PASSWORD=$(openssl rand -hex 16)
  openssl pkcs12 -export -inkey "$work/signer.key" -in "$work/signer.pem" -certfile "$build/test-signing-ca.pem" \
    -passout env:TIDEWREN_SIGN_PASSWORD -out "$work/signer.p12"
  export TIDEWREN_SIGN_PKCS12=$work/signer.p12 TIDEWREN_SIGN_CAFILE=$build/test-signing-ca.pem
fi

# --- What goes in, and the installer around it.
gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
system_dirs=(/usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
[ -z "${SYSTEMROOT:-}" ] || system_dirs+=("$SYSTEMROOT/System32")
licences=(assets/licences/*.txt assets/fonts/OFL.txt=inter.txt assets/icons/LICENSE=lucide.txt
  packaging/windows/mingw-licences/*.txt)
sign=()
[ -z "${TIDEWREN_SIGN_PKCS12:-}" ] || sign=("-DSIGN_COMMAND=$root/scripts/windows/sign.sh")

make_installer() { # APP_EXE BUILD_NUMBER DEPLOY_DIR OUT_FILE
  local app=$1 number=$2 deploy=$3 out=$4
  python3 scripts/windows/deploy.py --out "$deploy" \
    --program "$app=tidewren.exe" "$build/tidewren-inspect.exe" \
    --plugin-root "$kit/plugins" --plugin platforms/qwindows.dll tls/qschannelbackend.dll \
    --dll-dir "$kit/bin" "$gcc_dir" /usr/x86_64-w64-mingw32/lib \
    --system-dir "${system_dirs[@]}" --licence "${licences[@]}"
  if [ ${#sign[@]} -gt 0 ]; then
    scripts/windows/sign.sh "$deploy/tidewren.exe"
    scripts/windows/sign.sh "$deploy/tidewren-inspect.exe"
  fi
  # The uninstaller removes these files and folders, and nothing else.
  (cd "$deploy" &&
    find . -type f | sort | sed 's#^\./##; s#/#\\#g; s#.*#  Delete "$INSTDIR\\&"#' &&
    find . -mindepth 1 -type d | sort -r | sed 's#^\./##; s#/#\\#g; s#.*#  RMDir "$INSTDIR\\&"#') >"$work/uninstall-files.nsh"
  makensis -V2 -INPUTCHARSET UTF8 "-DVERSION=$version" "-DBUILD=$number" "-DPUBLISHER=$publisher" \
    "-DDEPLOY_DIR=$deploy" "-DUNINSTALL_LIST=$work/uninstall-files.nsh" "-DOUT_FILE=$out" "${sign[@]}" \
    packaging/windows/tidewren.nsi
  # makensis carries on when a !finalize command fails: the installer's signature is checked here.
  [ ${#sign[@]} = 0 ] ||
    osslsigncode verify ${TIDEWREN_SIGN_CAFILE:+-CAfile "$TIDEWREN_SIGN_CAFILE"} -in "$out" >/dev/null ||
    { echo "windows-installer: $out carries no valid signature" >&2; exit 1; }
  echo "windows-installer: $out (build $number, $(du -h "$out" | cut -f1), $([ ${#sign[@]} -gt 0 ] && echo signed || echo unsigned))"
}

make_installer "$build/tidewren.exe" "$build_number" "$build/deploy" "$build/TIDEWREN-Setup.exe"
! $next_build ||
  make_installer "$build/tidewren-next-build.exe" $((build_number + 1)) "$build/deploy-next" "$build/TIDEWREN-Setup-next.exe"
