# Makes the Windows installer with makensis from resources/installer/tolvane.nsi
# (cmake -P): the build's windows_installer target runs it, and so does the
# signing test, with a certificate of its own.
# -DMAKENSIS=<makensis> -DSCRIPT=<tolvane.nsi> -DVERSION=<x.y.z> -DPROGRAM=<tolvane.exe>
# -DLICENSE=<licence, CRLF> -DICON=<Icon.ico> -DOUTFILE=<installer.exe>
# [-DSIGN_SCRIPT=<sign_windows.sh> -DSIGN_CERT=<cert> -DSIGN_KEY=<key or -> -DSIGN_TIMESTAMP=<url or ->]
foreach(name MAKENSIS SCRIPT VERSION PROGRAM LICENSE ICON OUTFILE)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "make_windows_installer.cmake needs -D${name}=...")
  endif()
endforeach()
set(defines -DVERSION=${VERSION} -DPROGRAM=${PROGRAM} -DLICENSE=${LICENSE} -DICON=${ICON} -DOUTFILE=${OUTFILE})
if(SIGN_CERT)
  list(APPEND defines "-DSIGN=\"${SIGN_SCRIPT}\" \"${SIGN_CERT}\" \"${SIGN_KEY}\" \"${SIGN_TIMESTAMP}\"")
endif()
execute_process(COMMAND ${MAKENSIS} -V2 -NOCD ${defines} ${SCRIPT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "makensis failed (${status})")
endif()
