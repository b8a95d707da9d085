# Tests that cannot run on this machine (a tool missing) are registered all the
# same, and CTest reports them skipped; the reason of each is printed after
# CTest's summary, so that a run never silently leaves a test out.
#   tolvane_test_needing(NAME name NEEDS tool... COMMAND command...)
#     runs the command when every tool is on PATH at test time (so installing
#     a tool later needs no new configure), else is skipped naming what is
#     missing; the command may skip too, writing its reason to the file named
#     by TOLVANE_SKIP_REASON and exiting 77. Every suite skips this one way.
#   tolvane_disable_test(name reason)
#     a test this build turns off on purpose: reported "Disabled", with the reason
set(TOLVANE_SKIP_DIR ${PROJECT_BINARY_DIR}/Testing/skipped)
set(TOLVANE_DISABLED_REASONS ${PROJECT_BINARY_DIR}/Testing/disabled-reasons.txt)
file(REMOVE ${TOLVANE_DISABLED_REASONS})
file(WRITE ${PROJECT_BINARY_DIR}/CTestCustom.cmake
  "# Written by cmake/TolvaneSkips.cmake: forget old skip reasons, report new ones.\n"
  "set(CTEST_CUSTOM_PRE_TEST \"\\\"${CMAKE_COMMAND}\\\" -E rm -rf \\\"${TOLVANE_SKIP_DIR}\\\"\")\n"
  "set(CTEST_CUSTOM_POST_TEST \"\\\"${CMAKE_COMMAND}\\\" -DSKIP_DIR=${TOLVANE_SKIP_DIR} "
  "-DDISABLED=${TOLVANE_DISABLED_REASONS} -P \\\"${CMAKE_CURRENT_LIST_DIR}/report_skips.cmake\\\"\")\n")

function(tolvane_test_needing)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "NEEDS;COMMAND")
  add_test(NAME ${arg_NAME}
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/run_if_installed.sh ${TOLVANE_SKIP_DIR}/${arg_NAME}.txt ${arg_NEEDS}
            -- ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()

function(tolvane_disable_test name reason)
  set_tests_properties(${name} PROPERTIES DISABLED TRUE)
  file(APPEND ${TOLVANE_DISABLED_REASONS} "${name}: disabled: ${reason}\n")
endfunction()
