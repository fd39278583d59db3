# Run by CPack on the staged .deb trees: Debian's policy keeps games in /usr/games, where a
# prefix installed by `make install` has them in bin/. The game still finds its data at
# ../share/umbra beside itself.
file(GLOB staged_games "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/umbra")
foreach(program ${staged_games})
  get_filename_component(bin "${program}" DIRECTORY)
  get_filename_component(usr "${bin}" DIRECTORY)
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${program}" "${usr}/games/umbra")
  file(GLOB left "${bin}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${bin}")
  endif()
endforeach()
