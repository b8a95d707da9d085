# The desktop: the game in a window through SDL2 (platform/sdl), installed
# with its desktop entry, icons and manual page, and made into a Debian
# package. SDL2 runs on Linux, the BSDs and macOS; the parts that only Linux
# has (the single-instance socket's address and peer check, the X11 window
# handling) have portable alternatives, which TOLVANE_SDL_PORTABLE=ON builds
# on Linux too (the portable preset) so that the path a port takes is tested.
# What the build scripts and the build read of it (scripts/platforms):
# tolvane-platform check: desktop
# tolvane-platform deps: build sdl
# tolvane-platform preset: default
# tolvane-platform tests: host
# tolvane-platform default-for: *
find_package(SDL2 REQUIRED CONFIG GLOBAL)
find_package(Threads REQUIRED)
set(TOLVANE_HOST_SUITES ON)

# tolvane: the game in a desktop window, with the options of `tolvane --help`,
# at the top of the build folder, where ./play starts it.
function(tolvane_platform_program target)
  add_executable(${target})
  target_link_libraries(${target} PRIVATE tolvane_shell tolvane_resources tolvane_platform_sdl_main
    tolvane_platform_sdl_options)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# What `cmake --install` installs, and the Debian package `cpack` makes of it.
macro(tolvane_platform_package)
  include(${PROJECT_SOURCE_DIR}/cmake/TolvaneInstall.cmake)
  include(${PROJECT_SOURCE_DIR}/cmake/TolvanePackage.cmake)
endmacro()
