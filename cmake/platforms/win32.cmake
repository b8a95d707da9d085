# The native Windows program over the system's own calls (platform/win32),
# cross-built with mingw-w64, with its zip and installer; its tests run under
# Wine. The program calls the system's own functions where the game calls
# Windows by name, so the game is compiled a second time for it, against the
# system's headers (TOLVANE_WIN32_API), while the suites of the same build
# use the headless backend and our own declarations.
# What the build scripts and the build read of it (scripts/platforms):
# tolvane-platform check: windows
# tolvane-platform deps: build win32
# tolvane-platform preset: windows
# tolvane-platform host-tools: tolvane-rc tolvane-pack tolvane-replay
# tolvane-platform prepare: cd build/windows && cpack && cmake --build . --target windows_installer
# tolvane-platform tests: emulator
# tolvane-platform default-for: Windows
enable_language(RC)
include(${CMAKE_CURRENT_LIST_DIR}/../TolvaneWindowsSigning.cmake)
set(TOLVANE_HOST_SUITES ON)
# zlib (the run links of --watch) linked into the one program, not beside it as a DLL.
set(ZLIB_USE_STATIC_LIBS ON)

# tolvane_win32_copy(<library> <copy>): the library's sources compiled again
# against the system's headers, as a library of the same kind named <copy>.
function(tolvane_win32_copy library copy)
  get_target_property(sources ${library} SOURCES)
  get_target_property(source_dir ${library} SOURCE_DIR)
  get_target_property(kind ${library} TYPE)
  set(absolute)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
    list(APPEND absolute ${source})
  endforeach()
  if(kind STREQUAL "OBJECT_LIBRARY")
    add_library(${copy} OBJECT ${absolute})
  else()
    add_library(${copy} STATIC ${absolute})
  endif()
  tolvane_target(${copy})
  target_compile_definitions(${copy} PUBLIC TOLVANE_WIN32_API)
endfunction()

# tolvane_win32_sources(<out-var> FROM <library> <file>...): the paths of
# those files of the library's folder, for the Windows backend to compile
# against the system's headers: it takes from common/ only what Windows lacks.
function(tolvane_win32_sources out_var from library)
  get_target_property(source_dir ${library} SOURCE_DIR)
  set(paths)
  foreach(file IN LISTS ARGN)
    list(APPEND paths ${source_dir}/${file})
  endforeach()
  set(${out_var} ${paths} PARENT_SCOPE)
endfunction()

# The game's layers, lowest first, as the Windows program takes them.
set(TOLVANE_WIN32_GAME_LIBRARIES
  tolvane_unpack tolvane_images tolvane_rules tolvane_display tolvane_board_painter tolvane_start_screen
  tolvane_placement tolvane_ui tolvane_shell)

# tolvane.exe: one statically linked window program (no console) holding
# every resource, compiled from resources/tolvane.rc by windres.
function(tolvane_platform_program target)
  # Each copy links the copies of the layers its original links, and the
  # backend where the original has common/.
  foreach(library IN LISTS TOLVANE_WIN32_GAME_LIBRARIES)
    tolvane_win32_copy(${library} ${library}_win32)
    get_target_property(links ${library} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(link IN_LIST TOLVANE_WIN32_GAME_LIBRARIES)
        target_link_libraries(${library}_win32 PUBLIC ${link}_win32)
      elseif(link STREQUAL "tolvane_platform_common")
        target_link_libraries(${library}_win32 PUBLIC tolvane_platform_win32)
      endif()
    endforeach()
  endforeach()

  # The project's version for the script's version block: windres reads it
  # through the preprocessor, from a header made here (a quoted -D value would
  # not survive windres's own command line).
  set(version_header ${PROJECT_BINARY_DIR}/tolvane_version.h)
  file(CONFIGURE OUTPUT ${version_header} CONTENT [[
#define TOLVANE_VERSION_MAJOR @PROJECT_VERSION_MAJOR@
#define TOLVANE_VERSION_MINOR @PROJECT_VERSION_MINOR@
#define TOLVANE_VERSION_PATCH @PROJECT_VERSION_PATCH@
#define TOLVANE_VERSION_TEXT "@PROJECT_VERSION@"
#define TOLVANE_DESCRIPTION "@PROJECT_DESCRIPTION@"
]] @ONLY)

  # windres compiles the script as it stands; the files it names (plain and
  # packed images, the icon) are the ones our resource compiler makes from the
  # art for the resource table, in its build folder.
  set(resource_files ${PROJECT_BINARY_DIR}/resources/tolvane_resources)
  set(resource_script ${PROJECT_SOURCE_DIR}/resources/tolvane.rc)
  # The manifest, with the project's version, beside them.
  configure_file(${PROJECT_SOURCE_DIR}/resources/tolvane.manifest.in ${resource_files}/tolvane.manifest @ONLY)
  set_source_files_properties(${resource_script} PROPERTIES
    OBJECT_DEPENDS "${resource_files}/resource_table.cpp;${version_header};${resource_files}/tolvane.manifest"
    COMPILE_OPTIONS "--preprocessor-arg=-include;--preprocessor-arg=${version_header}")

  add_executable(${target} WIN32 ${resource_script})
  tolvane_target(${target})
  target_include_directories(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:${resource_files}>)
  target_link_libraries(${target} PRIVATE tolvane_shell_win32 tolvane_platform_win32_main)
  target_link_options(${target} PRIVATE $<$<CONFIG:MinSizeRel,Release>:-s>)
  add_dependencies(${target} tolvane_resources)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  tolvane_sign_after_link(${target})
endfunction()

# The start-up measurement's reference program, the zip and the installer.
macro(tolvane_platform_package)
  add_subdirectory(${PROJECT_SOURCE_DIR}/bench/windows ${PROJECT_BINARY_DIR}/bench/windows)
  include(${PROJECT_SOURCE_DIR}/cmake/TolvaneWindowsPackage.cmake)
endmacro()

# Its tests run under Wine, in the one prefix each test run makes.
include(${PROJECT_SOURCE_DIR}/cmake/TolvaneWineTests.cmake)
function(tolvane_emulator_test name)
  tolvane_wine_test(${name} ${ARGN})
endfunction()
