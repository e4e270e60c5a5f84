# The installed layout. The programs read their data files from their own
# folder, so they live together in lib/zorvi, and bin holds links to them
# (a program finds its folder through the resolved path of its file).
# Included from the top CMakeLists.txt.
set(ZORVI_PROGRAM_FOLDER lib/zorvi)
set(ZORVI_PROGRAMS)
foreach(program zorvi zorvi-engine zorvi-book)
  if(TARGET ${program})
    list(APPEND ZORVI_PROGRAMS ${program})
  endif()
endforeach()

install(TARGETS ${ZORVI_PROGRAMS} RUNTIME DESTINATION ${ZORVI_PROGRAM_FOLDER})
install(FILES data/Zorvi.bok DESTINATION ${ZORVI_PROGRAM_FOLDER})
# A relative link, so the tree can be moved (DESTDIR, a package).
function(zorvi_install_link folder name target)
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}/${name}\")
    message(STATUS \"Installing: \${link}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}\")
    file(CREATE_LINK ${target} \"\${link}\" SYMBOLIC)")
endfunction()
# The help page and its pictures of the review and the practice screens are
# the same on every machine: they lie in share/zorvi, and links beside the
# programs lead there.
set(ZORVI_SHARED_FOLDER share/zorvi)
install(FILES data/Zorvi.htm DESTINATION ${ZORVI_SHARED_FOLDER})
install(FILES docs/review.png DESTINATION ${ZORVI_SHARED_FOLDER} RENAME ZorviReview.png)
install(FILES docs/practice.png DESTINATION ${ZORVI_SHARED_FOLDER} RENAME ZorviPractice.png)
foreach(name Zorvi.htm ZorviReview.png ZorviPractice.png)
  zorvi_install_link(${ZORVI_PROGRAM_FOLDER} ${name} ../../${ZORVI_SHARED_FOLDER}/${name})
endforeach()
foreach(program ${ZORVI_PROGRAMS})
  zorvi_install_link(bin ${program} ../${ZORVI_PROGRAM_FOLDER}/${program})
endforeach()

# The desktop: menu entry, icons, AppStream metainfo.
set(ZORVI_METAINFO org.zorvi.trainer.metainfo.xml)
configure_file(packaging/${ZORVI_METAINFO} ${CMAKE_BINARY_DIR}/packaging/${ZORVI_METAINFO} @ONLY)
install(FILES packaging/zorvi.desktop DESTINATION share/applications)
install(DIRECTORY data/icons/ DESTINATION share/icons/hicolor)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZORVI_METAINFO} DESTINATION share/metainfo)

# The engine's registration with chess GUIs (the plugin files xboard reads
# at start-up): a UCI engine's .eng file lies in games/plugins/uci, so that
# xboard lists it with -fUCI (one in games/plugins/xboard would be started
# as an xboard-protocol engine), and its logo in games/plugins/logos under
# the name of the engine's command.
if(TARGET zorvi-engine)
  install(FILES packaging/zorvi.eng DESTINATION share/games/plugins/uci)
  install(FILES data/logo/zorvi-engine.png DESTINATION share/games/plugins/logos)
endif()

# Manual pages and changelog, compressed as Debian keeps them (-n: no
# timestamp, so the same sources give the same files); a page is dated by
# the changelog's latest entry.
find_program(ZORVI_GZIP gzip REQUIRED)
set(compressed)
set(changelog_source ${PROJECT_SOURCE_DIR}/packaging/changelog)
foreach(page zorvi.6 zorvi-engine.6 zorvi-book.6)
  set(dated ${CMAKE_BINARY_DIR}/packaging/${page})
  set(out ${dated}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DPAGE=${PROJECT_SOURCE_DIR}/docs/man/${page} -DCHANGELOG=${changelog_source}
            -DOUT=${dated} -P ${PROJECT_SOURCE_DIR}/packaging/man_page.cmake
    COMMAND ${ZORVI_GZIP} -9n -c ${dated} > ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page} ${changelog_source} ${PROJECT_SOURCE_DIR}/packaging/man_page.cmake)
  list(APPEND compressed ${out})
  install(FILES ${out} DESTINATION share/man/man6)
endforeach()
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${ZORVI_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(zorvi_compressed_docs ALL DEPENDS ${compressed} ${changelog})

install(FILES packaging/copyright ${changelog} DESTINATION share/doc/zorvi)
install(FILES packaging/lintian-overrides DESTINATION share/lintian/overrides RENAME zorvi)
