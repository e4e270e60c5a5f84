# Run by CPack on the staged tree: Debian keeps the programs of a game in
# /usr/games (policy 11.11), so the package's links move there from bin;
# and the programs lose the compiler's notes, as dh_strip strips them.
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(GLOB links RELATIVE ${usr}/bin ${usr}/bin/*)
file(MAKE_DIRECTORY ${usr}/games)
foreach(name ${links})
  file(CREATE_LINK ../lib/zorvi/${name} ${usr}/games/${name} SYMBOLIC)
endforeach()
file(REMOVE_RECURSE ${usr}/bin)

foreach(program zorvi zorvi-engine zorvi-book)
  set(file ${usr}/${CPACK_ZORVI_PROGRAM_FOLDER}/${program})
  if(EXISTS ${file} AND NOT IS_SYMLINK ${file})
    execute_process(COMMAND ${CPACK_ZORVI_STRIP} --remove-section=.comment --remove-section=.note ${file}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
