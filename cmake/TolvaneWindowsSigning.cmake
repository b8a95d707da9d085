# Signing the Windows build (Authenticode, with osslsigncode): the program
# after each link, and the installer and its uninstaller as makensis writes
# them. Nothing is signed unless a certificate is given:
#
#   cmake --preset windows -DTOLVANE_SIGN_CERT=/path/cert.pem -DTOLVANE_SIGN_KEY=/path/key.pem
#   TOLVANE_SIGN_PASSWORD=... cmake --build --preset windows      (only if the key has a password)
#
# TOLVANE_SIGN_CERT may instead name a PKCS#12 file (.pfx or .p12) holding the
# key, with TOLVANE_SIGN_KEY left empty. The password is read from the
# environment when the build signs, never from the cache, so it is stored
# nowhere (cmake/sign_windows.sh pipes it to osslsigncode). A time-stamping
# service (TOLVANE_SIGN_TIMESTAMP_URL) keeps the signature valid after the
# certificate expires; it is asked over the network, so it is off by default.
set(TOLVANE_SIGN_CERT "" CACHE FILEPATH "Certificate (PEM/DER) or PKCS#12 file to sign the Windows program and installer with; empty: no signing")
set(TOLVANE_SIGN_KEY "" CACHE FILEPATH "Private key for TOLVANE_SIGN_CERT (empty when the certificate is a PKCS#12 file); its password comes from the environment variable TOLVANE_SIGN_PASSWORD")
set(TOLVANE_SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 time-stamping service for the signatures; empty: none")
set(TOLVANE_SIGN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/sign_windows.sh)

# The arguments of sign_windows.sh before the file, or nothing when no certificate is given.
set(TOLVANE_SIGN_ARGUMENTS)
if(TOLVANE_SIGN_CERT)
  find_program(TOLVANE_OSSLSIGNCODE osslsigncode REQUIRED)
  if(TOLVANE_SIGN_KEY)
    set(key ${TOLVANE_SIGN_KEY})
  else()
    set(key -)
  endif()
  if(TOLVANE_SIGN_TIMESTAMP_URL)
    set(timestamp ${TOLVANE_SIGN_TIMESTAMP_URL})
  else()
    set(timestamp -)
  endif()
  set(TOLVANE_SIGN_ARGUMENTS ${TOLVANE_SIGN_CERT} ${key} ${timestamp})
  message(STATUS "Signing the Windows program and installer with ${TOLVANE_SIGN_CERT}")
endif()

# tolvane_sign_after_link(<target>): signs the target's file after each link.
function(tolvane_sign_after_link target)
  if(TOLVANE_SIGN_ARGUMENTS)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${TOLVANE_SIGN_SCRIPT} ${TOLVANE_SIGN_ARGUMENTS} $<TARGET_FILE:${target}>
      COMMENT "Signing $<TARGET_FILE_NAME:${target}>"
      VERBATIM)
  endif()
endfunction()
