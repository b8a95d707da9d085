# The platform the game's program is built for, chosen here and nowhere else:
# one of cmake/platforms/<name>.cmake. By default the target system decides
# (each platform file names the systems it is the default for, "*" for any
# other); a preset or -DTOLVANE_PLATFORM=<name> names another.
#
# A platform file opens with lines "# tolvane-platform KEY: VALUE", which the
# build scripts read without running CMake (scripts/platforms explains every
# key); of them the build itself reads
#   default-for   the CMAKE_SYSTEM_NAME values the platform is chosen for by default
#   tests         where its tests run, as TOLVANE_PLATFORM_TESTS: host, emulator or none
# and then defines the same few things, which the rest of the build uses
# without asking which platform it is:
#   TOLVANE_HOST_SUITES        ON where the unit tests, tools and benchmarks are built
#   tolvane_platform_program(<target>)   makes the game's program and gives it its properties
#   tolvane_platform_package()  what the platform installs or ships, once every target exists
#                              (a macro: the packaging settings it makes are the build's own)
#   tolvane_emulator_test(<name> COMMAND <command>...)   with tests "emulator": a test
#                              run under the platform's emulator
# Its backend is platform/<name>, its own tests tests/platform/<name>.
# The headless backend (platform/headless) is built beside the chosen one
# wherever the host suites are: the tests, the replay tool and the fuzzers run on it.

# tolvane_platform_key(<out-var> <platform> <key>): one header line's value.
function(tolvane_platform_key out_var platform key)
  file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/platforms/${platform}.cmake lines
       REGEX "^# tolvane-platform ${key}:")
  set(value "")
  if(lines)
    list(GET lines 0 line)
    string(REGEX REPLACE "^# tolvane-platform ${key}: *" "" value "${line}")
  endif()
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

file(GLOB platform_files RELATIVE ${CMAKE_CURRENT_LIST_DIR}/platforms ${CMAKE_CURRENT_LIST_DIR}/platforms/*.cmake)
list(TRANSFORM platform_files REPLACE "\\.cmake$" "")
set(default_platform "")
set(fallback_platform "")
foreach(platform IN LISTS platform_files)
  tolvane_platform_key(systems ${platform} default-for)
  separate_arguments(systems UNIX_COMMAND "${systems}")
  if(CMAKE_SYSTEM_NAME IN_LIST systems)
    set(default_platform ${platform})
  elseif("*" IN_LIST systems)
    set(fallback_platform ${platform})
  endif()
endforeach()
if(NOT default_platform)
  set(default_platform ${fallback_platform})
endif()

set(TOLVANE_PLATFORM "${default_platform}" CACHE STRING "The platform the game's program is built for")
set_property(CACHE TOLVANE_PLATFORM PROPERTY STRINGS ${platform_files})
if(NOT TOLVANE_PLATFORM OR NOT TOLVANE_PLATFORM IN_LIST platform_files)
  message(FATAL_ERROR "No platform named '${TOLVANE_PLATFORM}' for ${CMAKE_SYSTEM_NAME}: see cmake/platforms/")
endif()
tolvane_platform_key(TOLVANE_PLATFORM_TESTS ${TOLVANE_PLATFORM} tests)
if(NOT TOLVANE_PLATFORM_TESTS MATCHES "^(host|emulator|none)$")
  message(FATAL_ERROR "cmake/platforms/${TOLVANE_PLATFORM}.cmake: its tests must be host, emulator or none")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/platforms/${TOLVANE_PLATFORM}.cmake)
if(TOLVANE_PLATFORM_TESTS STREQUAL "emulator" AND NOT COMMAND tolvane_emulator_test)
  message(FATAL_ERROR "cmake/platforms/${TOLVANE_PLATFORM}.cmake: tests run under an emulator, "
                      "but it defines no tolvane_emulator_test()")
endif()
message(STATUS "Tolvane platform: ${TOLVANE_PLATFORM}")
