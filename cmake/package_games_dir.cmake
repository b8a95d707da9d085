# Run by cpack before it makes the Debian package: Debian's policy puts games in
# /usr/games, so the game moves there from bin/ in the package's staging tree.
# (`cmake --install` keeps it in bin/, which is on every user's PATH.)
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/tolvane")
if(NOT programs)
  file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/bin/tolvane")
endif()
foreach(program IN LISTS programs)
  get_filename_component(bin ${program} DIRECTORY)
  get_filename_component(prefix ${bin} DIRECTORY)
  file(MAKE_DIRECTORY ${prefix}/games)
  file(RENAME ${program} ${prefix}/games/tolvane)
  file(REMOVE_RECURSE ${bin})
endforeach()
