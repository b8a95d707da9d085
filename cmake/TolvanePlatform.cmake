# The platform the game's program is built for, chosen here and nowhere else:
# one of cmake/platforms/<name>.cmake. By default the toolchain decides (the
# Emscripten toolchain: web; a Windows one: win32; otherwise sdl); a preset
# or -DTOLVANE_PLATFORM=<name> names another. Each platform file defines the
# same few things, which the rest of the build uses without asking which
# platform it is:
#   TOLVANE_BACKEND            the backend's library (platform/<name>)
#   TOLVANE_BACKEND_MAIN       the library holding the program's main, if it has a program
#   tolvane_platform_program(<target>)   makes the game's program and gives it its properties
#   TOLVANE_BACKEND_TESTS      the folder of the backend's own tests (tests/platform/<name>)
#   TOLVANE_HOST_SUITES        ON where the unit tests, tools and benchmarks are built
#   tolvane_platform_package()  what the platform installs or ships, once every target exists
#                              (a macro: the packaging settings it makes are the build's own)
# The headless backend (platform/headless) is built beside the chosen one
# wherever the host suites are: the tests, the replay tool and the fuzzers run on it.
if(EMSCRIPTEN)
  set(default_platform web)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(default_platform win32)
else()
  set(default_platform sdl)
endif()
set(TOLVANE_PLATFORM ${default_platform} CACHE STRING "The platform the game's program is built for")
set_property(CACHE TOLVANE_PLATFORM PROPERTY STRINGS headless sdl web win32)
if(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/platforms/${TOLVANE_PLATFORM}.cmake)
  message(FATAL_ERROR "No platform named '${TOLVANE_PLATFORM}': see cmake/platforms/")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/platforms/${TOLVANE_PLATFORM}.cmake)
message(STATUS "Tolvane platform: ${TOLVANE_PLATFORM}")
