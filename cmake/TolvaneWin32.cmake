# tolvane_win32_flavour(<library> <out-var>)
# The native Windows program calls the system's own functions where the game
# calls Windows by name, so its copy of the game is compiled against the
# system's headers (TOLVANE_WIN32_API), while the tests of the same build use
# the headless backend and our own declarations. This makes <library>_win32:
# the library's sources compiled that way, linked to the _win32 copies of the
# game's libraries it uses, with the Windows backend in place of
# tolvane_platform_common. Sets <out-var> to its name.
function(tolvane_win32_flavour library out_var)
  set(copy ${library}_win32)
  if(NOT TARGET ${copy})
    get_target_property(sources ${library} SOURCES)
    get_target_property(source_dir ${library} SOURCE_DIR)
    set(absolute)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
      list(APPEND absolute ${source})
    endforeach()
    add_library(${copy} STATIC ${absolute})
    tolvane_target(${copy})
    target_compile_definitions(${copy} PUBLIC TOLVANE_WIN32_API)
    get_target_property(links ${library} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(link STREQUAL "tolvane_platform_common")
        target_link_libraries(${copy} PUBLIC tolvane_platform_win32)
      elseif(link MATCHES "^tolvane_" AND NOT link STREQUAL "tolvane_warnings")
        tolvane_win32_flavour(${link} linked)
        target_link_libraries(${copy} PUBLIC ${linked})
      endif()
    endforeach()
  endif()
  set(${out_var} ${copy} PARENT_SCOPE)
endfunction()
