#!/usr/bin/env bash
# Checks the signing of the Windows packages with a certificate made for the test (self-signed, for code
# signing, its key behind a password read from a file): the installer made with it and both programs in
# the folder it was made from carry valid Authenticode signatures by that certificate, and the unsigned
# programs of the build stay as they were.
# Run from the project's folder after the Windows build.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/windows-build.sh
work="$(mktemp -d "${TMPDIR:-/tmp}/ravik-signing.XXXXXX")"
trap 'rm -rf "$work" build-win/signed' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

openssl rand -hex 16 >"$work/password.txt"
openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -subj "/CN=Ravik test signing" \
    -addext "extendedKeyUsage=codeSigning" -keyout "$work/key.pem" -out "$work/certificate.pem" \
    -passout "file:$work/password.txt" 2>/dev/null
# openssl reads two passwords from one file as its first and second lines: the same one from a copy.
cp "$work/password.txt" "$work/password-again.txt"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" -out "$work/certificate.p12" \
    -passin "file:$work/password.txt" -passout "file:$work/password-again.txt"

setup="$work/ravik-signed.exe"
RAVIK_SIGN_CERTIFICATE="$work/certificate.p12" RAVIK_SIGN_PASSWORD_FILE="$work/password.txt" \
    make_windows_installer "$setup" >/dev/null
for program in "$setup" build-win/signed/Ravik.exe build-win/signed/Mirevane.exe; do
    osslsigncode verify -CAfile "$work/certificate.pem" -in "$program" >"$work/verify.txt" 2>&1 ||
        { cat "$work/verify.txt" >&2; fail "$(basename "$program") carries no valid signature"; }
    grep -q "Ravik test signing" "$work/verify.txt" || fail "$(basename "$program") is signed by another"
done
for program in Ravik.exe Mirevane.exe; do
    if osslsigncode verify -in "build-win/bin/$program" >/dev/null 2>&1; then
        fail "the build's own $program was signed"
    fi
done
echo "The installer and both programs carry valid signatures by the given certificate."
