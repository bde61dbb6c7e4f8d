#!/usr/bin/env bash
# sign.sh FILE: signs a Windows program or installer in place with osslsigncode, then verifies
# the signature. The certificate comes from the environment, never from the command line:
#   TIDEWREN_SIGN_PKCS12          the PKCS#12 file of the code-signing certificate
#   TIDEWREN_SIGN_PASSWORD        its password (handed to osslsigncode through a pipe)
#   TIDEWREN_SIGN_CAFILE          (optional) the CA certificates the verification trusts
#   TIDEWREN_SIGN_TIMESTAMP_URL   (optional) a timestamp server, so the signature outlives the certificate
# The makensis run calls it for the installer and its uninstaller as well.
set -euo pipefail
file=$1
: "${TIDEWREN_SIGN_PKCS12:?sign.sh: TIDEWREN_SIGN_PKCS12 names no certificate}"
timestamp=()
[ -z "${TIDEWREN_SIGN_TIMESTAMP_URL:-}" ] || timestamp=(-ts "$TIDEWREN_SIGN_TIMESTAMP_URL")
signed=$file.signing
trap 'rm -f "$signed"' EXIT
rm -f "$signed"
# The password through a pipe that only osslsigncode reads (Debian 12's version takes no stdin).
osslsigncode sign -pkcs12 "$TIDEWREN_SIGN_PKCS12" -readpass <(printf '%s' "${TIDEWREN_SIGN_PASSWORD:-}") -h sha256 \
  -n TIDEWREN "${timestamp[@]}" -in "$file" -out "$signed" >/dev/null
mv -f "$signed" "$file"
ca=()
[ -z "${TIDEWREN_SIGN_CAFILE:-}" ] || ca=(-CAfile "$TIDEWREN_SIGN_CAFILE")
if ! osslsigncode verify "${ca[@]}" -in "$file" >"$file.verify.log" 2>&1; then
  cat "$file.verify.log" >&2
  rm -f "$file.verify.log"
  echo "sign.sh: the signature of $file does not verify" >&2
  exit 1
fi
rm -f "$file.verify.log"
