#!/bin/sh
# Signs a Windows program or installer in place with osslsigncode (Authenticode,
# SHA-256): the build runs it on tolvane.exe after each link, and makensis on
# the uninstaller and the installer, when the build is given a certificate
# (TOLVANE_SIGN_CERT, cmake/TolvaneWindowsPackage.cmake).
#
# Usage: sign_windows.sh CERT KEY TIMESTAMP_URL FILE
#   CERT  the certificate (PEM or DER), or a PKCS#12 file (.pfx, .p12) holding
#         the key too, when KEY is "-"
#   KEY   the private key (PEM or DER), or "-"
#   TIMESTAMP_URL  an RFC 3161 time-stamping service, or "-" for none
# The key's password, if it has one, is read from the environment variable
# TOLVANE_SIGN_PASSWORD and handed over through a pipe: it never appears on a
# command line (where any user's process list shows it) or in a file.
set -eu
if [ $# -ne 4 ]; then
  sed -n '2,16p' "$0" >&2
  exit 2
fi
cert=$1 key=$2 timestamp=$3 file=$4
signed="$file.signed"
rm -f "$signed"
if [ "$key" = "-" ]; then
  set -- -pkcs12 "$cert"
else
  set -- -certs "$cert" -key "$key"
fi
set -- sign "$@" -h sha256 -n Tolvane -in "$file" -out "$signed"
if [ "$timestamp" != "-" ]; then
  set -- "$@" -ts "$timestamp"
fi
if [ -n "${TOLVANE_SIGN_PASSWORD:-}" ]; then
  printf '%s' "$TOLVANE_SIGN_PASSWORD" | osslsigncode "$@" -readpass - >/dev/null
else
  osslsigncode "$@" >/dev/null
fi
mv -f "$signed" "$file"
