# `make package`: a Debian package of the installed layout, under /usr.
# Included from the top CMakeLists.txt after install.cmake.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvi)
set(CPACK_PACKAGE_VENDOR "the Zorvi authors")
set(CPACK_PACKAGE_CONTACT "Zorvi Trainer developers <zorvi@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chess trainer with an engine at Elo levels 1000 to 2300")
set(CPACK_PACKAGE_DESCRIPTION
  "Zorvi is a chess trainer: you play a game against a built-in engine whose
strength is an Elo level from 1000 to 2300, with a clock, takebacks, a move
list, PGN saving and help. The engine is a classical alpha-beta searcher
with endgame tables and an opening book; as zorvi-engine it speaks UCI, so
any chess interface can use it. zorvi-book makes and reads its books.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The trainer's fonts, the viewer Game, Help opens the help page in, and
# stockfish, which the coach judges with when it is installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, xdg-utils, stockfish")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xboard | pychess")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_games.cmake)
# The staged programs are stripped as dh_strip does it, of the compiler's
# notes too (CPack's strip leaves .comment and .note).
set(CPACK_ZORVI_STRIP ${CMAKE_STRIP})
set(CPACK_ZORVI_PROGRAM_FOLDER ${ZORVI_PROGRAM_FOLDER})
include(CPack)
