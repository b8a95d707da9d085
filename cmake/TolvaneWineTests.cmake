# Tests of the Windows build, run under Wine in the one prefix each test run
# makes (the wine_prefix fixture, tests/platform/win32/program). Without Wine they are
# reported as skipped when they run, with the reason.
set(TOLVANE_WINE_PREFIX ${PROJECT_BINARY_DIR}/wineprefix CACHE PATH "The Wine prefix the tests make and run in")
# The run's temporary folder: Wine's server makes its socket folder in it, and
# the programs theirs; the run's end (the wine_prefix fixture's cleanup) stops
# the server and removes it, so a run leaves nothing in /tmp.
set(TOLVANE_WINE_TMPDIR ${PROJECT_BINARY_DIR}/wine-tmp CACHE PATH "The temporary folder of the Wine tests' run")

# tolvane_wine_test(<name> [NEEDS tool...] COMMAND <command>...): a test under
# Wine in the shared prefix, one at a time (the game's window tests share the
# prefix's one desktop, and a start beside another Wine program was seen to go
# wrong). A command that starts with one of the build's programs runs it under
# wine; Wine and the other tools are looked for when the test runs, and the
# test is skipped naming what is missing (cmake/TolvaneSkips.cmake).
function(tolvane_wine_test name)
  cmake_parse_arguments(arg "" "" "NEEDS;COMMAND" ${ARGN})
  list(GET arg_COMMAND 0 first)
  if(TARGET ${first})
    list(POP_FRONT arg_COMMAND)
    list(PREPEND arg_COMMAND wine $<TARGET_FILE:${first}>)
  endif()
  tolvane_test_needing(NAME ${name} NEEDS wine ${arg_NEEDS} COMMAND ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED wine_prefix
    RESOURCE_LOCK wine_game
    ENVIRONMENT "WINEPREFIX=${TOLVANE_WINE_PREFIX};TMPDIR=${TOLVANE_WINE_TMPDIR};WINEDEBUG=-all")
endfunction()
