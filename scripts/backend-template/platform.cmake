# The @name@ platform: the game over platform/@name@, made by scripts/new-backend
# from its template. Its program is the game over that backend; its tests
# run on this machine (tests/platform/@name@).
# What the build scripts and the build read of it (scripts/platforms):
# tolvane-platform deps: build @name@
# tolvane-platform preset: @name@
# tolvane-platform tests: host
# tolvane-platform default-for:
set(TOLVANE_HOST_SUITES ON)

# The game's program, at the top of the build folder.
function(tolvane_platform_program target)
  add_executable(${target})
  target_link_libraries(${target} PRIVATE tolvane_shell tolvane_resources tolvane_platform_@name@_main)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# What the platform installs or ships: nothing yet.
macro(tolvane_platform_package)
endmacro()
