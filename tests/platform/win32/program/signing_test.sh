#!/bin/sh
# Signing, proved with a throwaway certificate made here: the build's signing
# script signs a copy of the program, makensis signs an installer and its
# uninstaller through the same script, and osslsigncode verifies each against
# the certificate. The build's own program and installer, made without a
# certificate, carry no signature. The key has a password, which only the
# environment carries. Leaves the signed installer and the certificate in
# WORKDIR for the installer's test under Wine, which checks the uninstaller.
#
# Usage: signing_test.sh WORKDIR SIGN_SCRIPT PROGRAM INSTALLER BUILD_CERT -- <installer arguments
#        for cmake/make_windows_installer.cmake>
# BUILD_CERT is the certificate the build itself signs with, or "-" for none.
set -eu
work=$1 sign=$2 program=$3 installer=$4 build_cert=$5
shift 6
rm -rf "$work"
mkdir -p "$work"
failed=0
ok() { echo "ok: $1"; }
fail() { echo "FAIL: $1"; failed=1; }

# A random password, in the environment only.
TOLVANE_SIGN_PASSWORD=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
export TOLVANE_SIGN_PASSWORD
openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -subj "/CN=Tolvane test signer" \
  -keyout "$work/key.pem" -out "$work/cert.pem" -passout env:TOLVANE_SIGN_PASSWORD 2>/dev/null
grep -q "ENCRYPTED PRIVATE KEY" "$work/key.pem" && ok "the throwaway key is protected by its password" \
  || fail "the key is not encrypted"

for unsigned in "$program" "$installer"; do
  if [ "$build_cert" != "-" ]; then
    ok "$(basename "$unsigned") is signed by the build with $build_cert (not checked here)"
  elif osslsigncode verify -in "$unsigned" >/dev/null 2>&1; then
    fail "$(basename "$unsigned") is signed though the build was given no certificate"
  else
    ok "$(basename "$unsigned"), built without a certificate, carries no signature"
  fi
done

cp "$program" "$work/tolvane.exe"
"$sign" "$work/cert.pem" "$work/key.pem" - "$work/tolvane.exe"
if osslsigncode verify -CAfile "$work/cert.pem" -in "$work/tolvane.exe" >"$work/verify-program.txt" 2>&1; then
  ok "the program signed by the build's script verifies"
else
  fail "the signed program does not verify: $(tail -n 3 "$work/verify-program.txt")"
fi

cmake -DMAKENSIS="$(command -v makensis)" "$@" -DPROGRAM="$work/tolvane.exe" -DOUTFILE="$work/tolvane-signed-setup.exe" \
  -DSIGN_SCRIPT="$sign" -DSIGN_CERT="$work/cert.pem" -DSIGN_KEY="$work/key.pem" -DSIGN_TIMESTAMP=- \
  -P "$(dirname "$sign")/make_windows_installer.cmake"
if osslsigncode verify -CAfile "$work/cert.pem" -in "$work/tolvane-signed-setup.exe" >"$work/verify-installer.txt" 2>&1; then
  ok "the installer made with the certificate verifies (its uninstaller is checked once installed)"
else
  fail "the signed installer does not verify: $(tail -n 3 "$work/verify-installer.txt")"
fi

# The password is on no file the run leaves.
if grep -rqF "$TOLVANE_SIGN_PASSWORD" "$work"; then fail "the password was written to a file"; else ok "the password is in no file"; fi
exit $failed
