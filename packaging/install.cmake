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
install(FILES data/Zorvi.bok data/Zorvi.htm DESTINATION ${ZORVI_PROGRAM_FOLDER})
# The help page's picture of the review screen.
install(FILES docs/review.png DESTINATION ${ZORVI_PROGRAM_FOLDER} RENAME ZorviReview.png)
install(FILES docs/practice.png DESTINATION ${ZORVI_PROGRAM_FOLDER} RENAME ZorviPractice.png)
foreach(program ${ZORVI_PROGRAMS})
  # A relative link, so the tree can be moved (DESTDIR, a package).
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${program}\")
    message(STATUS \"Installing: \${link}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(CREATE_LINK ../${ZORVI_PROGRAM_FOLDER}/${program} \"\${link}\" SYMBOLIC)")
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
# timestamp, so the same sources give the same files).
find_program(ZORVI_GZIP gzip REQUIRED)
set(compressed)
foreach(page zorvi.6 zorvi-engine.6 zorvi-book.6)
  set(out ${CMAKE_BINARY_DIR}/packaging/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${ZORVI_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/docs/man/${page} > ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page})
  list(APPEND compressed ${out})
  install(FILES ${out} DESTINATION share/man/man6)
endforeach()
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${ZORVI_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(zorvi_compressed_docs ALL DEPENDS ${compressed} ${changelog})

install(FILES packaging/copyright ${changelog} DESTINATION share/doc/zorvi)
