#!/usr/bin/env bash
# Signs one Windows program in place with osslsigncode (Authenticode, SHA-256): used by scripts/package for
# the programs, and by NSIS for the installer and its uninstaller as it makes them.
# The certificate and key: RAVIK_SIGN_CERTIFICATE, a PKCS#12 file; its password, if any, is read from the
# file RAVIK_SIGN_PASSWORD_FILE names (never given on a command line). RAVIK_SIGN_TIMESTAMP_URL, when set,
# names a time-stamping service.
# Usage: sign-exe.sh <program.exe>
set -euo pipefail
program="$1"
arguments=(sign -h sha256 -n "Ravik / Mirevane" -pkcs12 "$RAVIK_SIGN_CERTIFICATE")
if [[ -n "${RAVIK_SIGN_PASSWORD_FILE:-}" ]]; then
    arguments+=(-readpass "$RAVIK_SIGN_PASSWORD_FILE")
fi
if [[ -n "${RAVIK_SIGN_TIMESTAMP_URL:-}" ]]; then
    arguments+=(-ts "$RAVIK_SIGN_TIMESTAMP_URL")
fi
# osslsigncode writes a new file only.
signed="$program.signed.$$"
rm -f "$signed"
trap 'rm -f "$signed"' EXIT
osslsigncode "${arguments[@]}" -in "$program" -out "$signed" >/dev/null
mv -f "$signed" "$program"
trap - EXIT
