# The headless platform: no window system at all. The game's layers, the
# tools and every test that needs no screen, for a machine without SDL2 or
# as the first step of a port; the game's program here is the replay tool.
# What the build scripts and the build read of it (scripts/platforms):
# tolvane-platform deps: build
# tolvane-platform preset: headless
# tolvane-platform tests: host
set(TOLVANE_HOST_SUITES ON)

# The replay tool (tools/replay) runs the whole program from a script: there
# is no other program to make.
function(tolvane_platform_program target)
endfunction()

macro(tolvane_platform_package)
endmacro()
