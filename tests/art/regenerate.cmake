# Runs the art generator into a scratch folder and checks that it draws exactly
# the committed art: every PNG byte for byte, and no committed PNG it no longer
# draws. A change to tools/artgen without `cmake --build ... --target art` (or a
# hand edit of a PNG that the generator would undo) fails here.
# Usage: cmake -DARTGEN=<artgen> -DFONTS=<DejaVu folder> -DCOMMITTED=<resources/art> -DOUT=<scratch> -P regenerate.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${ARTGEN}" "${OUT}" "${FONTS}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "artgen failed (${status}): ${errors}")
endif()

file(GLOB drawn RELATIVE "${OUT}" "${OUT}/*.png")
file(GLOB committed RELATIVE "${COMMITTED}" "${COMMITTED}/*.png")
set(faults "")
foreach(name IN LISTS committed)
  if(NOT name IN_LIST drawn)
    string(APPEND faults "\n  ${name}: committed, but artgen no longer draws it")
  endif()
endforeach()
foreach(name IN LISTS drawn)
  if(NOT name IN_LIST committed)
    string(APPEND faults "\n  ${name}: drawn, but not committed")
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${COMMITTED}/${name}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    string(APPEND faults "\n  ${name}: differs from the committed file (redrawn in ${OUT})")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "the committed art is not what artgen draws:${faults}")
endif()
list(LENGTH drawn count)
message(STATUS "artgen redrew all ${count} committed pictures byte for byte")
