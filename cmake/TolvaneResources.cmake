# tolvane_resource_table(<target> SCRIPT <file.rc> ART <art folder> [APART <number>... APART_FILE <file>])
# Compiles a resource script with tolvane-rc (TOLVANE_RC) into an object library that
# defines ProgramResources, the table behind the platform's resource calls.
# Link exactly one such table into a program. It is an object library so that
# the table is always linked, wherever it falls on the link line. The files the
# script names are made in the build folder <target>/ beside the table.
# APART keeps the resources of those numbers out of the program, in APART_FILE,
# which the program's host must copy into the table's space for them before
# the program reads them (the page's pictures that its first frame does not show).
function(tolvane_resource_table target)
  cmake_parse_arguments(arg "" "SCRIPT;ART;APART_FILE" "APART" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(table ${out}/resource_table.cpp)
  set(apart_options)
  set(apart_outputs)
  if(arg_APART)
    list(JOIN arg_APART "," apart_list)
    set(apart_options --apart ${apart_list} --apart-file ${arg_APART_FILE})
    set(apart_outputs ${arg_APART_FILE})
  endif()
  add_custom_command(
    OUTPUT ${table} ${apart_outputs}
    COMMAND ${TOLVANE_RC} ${arg_SCRIPT} --art ${arg_ART} --out ${out} --table ${table} --depfile ${table}.d
            ${apart_options}
    DEPENDS ${TOLVANE_RC} ${arg_SCRIPT}
    DEPFILE ${table}.d
    COMMENT "Compiling the resource script ${arg_SCRIPT}"
    VERBATIM)
  add_library(${target} OBJECT ${table})
  tolvane_target(${target})
endfunction()
