# The programs that run while building (the resource compiler). A native build
# makes them itself and writes where they are to TolvaneHostTools.cmake in its
# build folder; a cross build (the browser page, Windows) cannot run what it
# compiles, so it imports them from a native build instead. TOLVANE_RC is the
# command that compiles a resource script either way.
if(CMAKE_CROSSCOMPILING)
  set(TOLVANE_HOST_TOOLS "${PROJECT_SOURCE_DIR}/build/default/TolvaneHostTools.cmake"
      CACHE FILEPATH "The native build's list of its build-time programs")
  if(NOT EXISTS "${TOLVANE_HOST_TOOLS}")
    message(FATAL_ERROR "A cross build runs the native build's tools, and ${TOLVANE_HOST_TOOLS} is missing. "
                        "Build them first: cmake --preset default && cmake --build --preset default --target tolvane-rc")
  endif()
  include("${TOLVANE_HOST_TOOLS}")
  set(TOLVANE_RC host::tolvane-rc)
else()
  set(TOLVANE_RC tolvane-rc)
endif()

# Called by tools/ in a native build, once the tools exist as targets.
function(tolvane_export_host_tools)
  export(TARGETS tolvane-rc tolvane-pack NAMESPACE host:: FILE "${PROJECT_BINARY_DIR}/TolvaneHostTools.cmake")
endfunction()
