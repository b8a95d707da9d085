# tolvane_resource_table(<target> SCRIPT <file.rc> ART <art folder>)
# Compiles a resource script with tolvane-rc (TOLVANE_RC) into an object library that
# defines ProgramResources, the table behind the platform's resource calls.
# Link exactly one such table into a program. It is an object library so that
# the table is always linked, wherever it falls on the link line. The files the
# script names are made in the build folder <target>/ beside the table.
function(tolvane_resource_table target)
  cmake_parse_arguments(arg "" "SCRIPT;ART" "" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(table ${out}/resource_table.cpp)
  add_custom_command(
    OUTPUT ${table}
    COMMAND ${TOLVANE_RC} ${arg_SCRIPT} --art ${arg_ART} --out ${out} --table ${table} --depfile ${table}.d
    DEPENDS ${TOLVANE_RC} ${arg_SCRIPT}
    DEPFILE ${table}.d
    COMMENT "Compiling the resource script ${arg_SCRIPT}"
    VERBATIM)
  add_library(${target} OBJECT ${table})
  tolvane_target(${target})
endfunction()
