# Run by CPack on the staged tree: Debian keeps the programs of a game in
# /usr/games (policy 11.11), so the package's links move there from bin.
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(GLOB links RELATIVE ${usr}/bin ${usr}/bin/*)
file(MAKE_DIRECTORY ${usr}/games)
foreach(name ${links})
  file(CREATE_LINK ../lib/zorvi/${name} ${usr}/games/${name} SYMBOLIC)
endforeach()
file(REMOVE_RECURSE ${usr}/bin)
