# Tests of the Windows build, run under Wine in the one prefix each test run
# makes (the wine_prefix fixture, tests/windows). Without Wine they are
# reported as skipped, with the reason.
set(TOLVANE_WINE_PREFIX ${PROJECT_BINARY_DIR}/wineprefix CACHE PATH "The Wine prefix the tests make and run in")
# The run's temporary folder: Wine's server makes its socket folder in it, and
# the programs theirs; the run's end (the wine_prefix fixture's cleanup) stops
# the server and removes it, so a run leaves nothing in /tmp.
set(TOLVANE_WINE_TMPDIR ${PROJECT_BINARY_DIR}/wine-tmp CACHE PATH "The temporary folder of the Wine tests' run")

# tolvane_skipped_test(<name> <reason>): a test that only says why it cannot run.
function(tolvane_skipped_test name reason)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
endfunction()

# tolvane_wine_test(<name> COMMAND <command>...): add_test under Wine in the shared prefix.
function(tolvane_wine_test name)
  cmake_parse_arguments(arg "" "" "COMMAND" ${ARGN})
  if(NOT TOLVANE_WINE)
    tolvane_skipped_test(${name} "wine is not installed (Debian: wine, wine64)")
    return()
  endif()
  add_test(NAME ${name} COMMAND ${arg_COMMAND})
  # One Wine test at a time: the game's window tests share the prefix's one
  # desktop, and a start beside another Wine program was seen to go wrong.
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED wine_prefix
    RESOURCE_LOCK wine_game
    ENVIRONMENT "WINEPREFIX=${TOLVANE_WINE_PREFIX};TMPDIR=${TOLVANE_WINE_TMPDIR};WINEDEBUG=-all")
endfunction()
