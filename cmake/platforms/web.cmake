# The browser page: the game compiled by Emscripten over platform/web, with
# the page's files around it in <build>/site. The unit tests run natively
# (the default preset); this build's tests drive the page in browsers.
# What the build scripts and the build read of it (scripts/platforms):
# tolvane-platform check: web
# tolvane-platform deps: build web
# tolvane-platform preset: web
# tolvane-platform host-tools: tolvane-rc tolvane-replay
# tolvane-platform prepare: command -v npm >/dev/null || scripts/install-deps npm; cd tests/platform/web && npm ci --no-audit --no-fund --silent
# tolvane-platform tests: host
# tolvane-platform default-for: Emscripten
include(${PROJECT_SOURCE_DIR}/cmake/TolvaneWebSite.cmake)
set(TOLVANE_HOST_SUITES OFF)
# The headless backend and the replay tool's runner, for the viewer of run links.
set(TOLVANE_PAGE_VIEWER ON)

# tolvane.js and tolvane.wasm, and the page's files beside them.
function(tolvane_platform_program target)
  add_executable(${target})
  target_link_libraries(${target} PRIVATE tolvane_shell tolvane_page_resources tolvane_platform_web_main)
  tolvane_web_site(${target})
endfunction()

macro(tolvane_platform_package)
endmacro()
