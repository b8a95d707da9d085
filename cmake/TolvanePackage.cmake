# `cpack` in a build folder makes a Debian package of what `cmake --install`
# puts under the prefix (cmake/TolvaneInstall.cmake): tolvane_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tolvane developers")
set(CPACK_PACKAGE_CONTACT "The Tolvane developers <maintainers@users.noreply.c-seed-cec78f84.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: join the blocks into one track")
set(CPACK_PACKAGE_DESCRIPTION [=[
Tolvane is a single-player puzzle game for the mouse or a touch screen.
Place blocks on a 12x12 board until every block is joined into one track,
but never make five blocks in a straight line: the line vanishes and the
game is lost. Each level brings more rocks in the way.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_games_dir.cmake)

# The libraries the program needs, with the versions it was linked against,
# are best read from the binary itself (dpkg-dev's dpkg-shlibdeps, which CPack
# finds ELF files for with `file`). Without them, name by hand what
# dpkg-shlibdeps reports for a Debian 12 build.
find_program(TOLVANE_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(TOLVANE_FILE file)
if(TOLVANE_DPKG_SHLIBDEPS AND TOLVANE_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.12), libc6 (>= 2.34), libstdc++6 (>= 11), libgcc-s1 (>= 3.0)")
endif()

include(CPack)
