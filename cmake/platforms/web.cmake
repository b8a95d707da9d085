# The browser page: the game compiled by Emscripten over platform/web, with
# the page's files around it in <build>/site. The unit tests run natively
# (the default preset); this build's tests drive the page in browsers.
include(${PROJECT_SOURCE_DIR}/cmake/TolvaneWebSite.cmake)
set(TOLVANE_BACKEND tolvane_platform_web)
set(TOLVANE_BACKEND_MAIN tolvane_platform_web_main)
set(TOLVANE_BACKEND_TESTS web)
set(TOLVANE_HOST_SUITES OFF)
# The headless backend and the replay tool's runner, for the viewer of run links.
set(TOLVANE_PAGE_VIEWER ON)

# tolvane.js and tolvane.wasm, and the page's files beside them.
function(tolvane_platform_program target)
  add_executable(${target})
  target_link_libraries(${target} PRIVATE tolvane_shell tolvane_resources tolvane_platform_web_main)
  tolvane_web_site(${target})
endfunction()

macro(tolvane_platform_package)
endmacro()
