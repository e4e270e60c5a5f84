# Installs the build into a scratch DESTDIR and runs the installed programs
# through their links in bin: each finds its folder and the engine its book.
set(dest ${BUILD}/install-test)
set(prefix /usr)
set(root ${dest}${prefix})
file(REMOVE_RECURSE ${dest})

# check(<condition words> MESSAGE <text>): fails the test unless the condition holds.
function(check)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "MESSAGE")
  if(NOT (${arg_UNPARSED_ARGUMENTS}))
    message(FATAL_ERROR ${arg_MESSAGE})
  endif()
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${dest} ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
check(rc EQUAL 0 MESSAGE "install failed:\n${out}${err}")

set(programs zorvi-engine zorvi-book)
if(TRAINER)
  list(APPEND programs zorvi)
endif()
foreach(program ${programs})
  check(IS_SYMLINK ${root}/bin/${program} MESSAGE "${prefix}/bin/${program} is not a link")
  file(REAL_PATH ${root}/bin/${program} target)
  check(target STREQUAL "${root}/lib/zorvi/${program}" MESSAGE "${prefix}/bin/${program} leads to ${target}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=QT_QPA_PLATFORM ${root}/bin/${program} --version
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  check(rc EQUAL 0 AND out STREQUAL "${program} ${VERSION}\n" MESSAGE "${program} --version: exit ${rc}\n${out}${err}")
endforeach()
foreach(file lib/zorvi/Zorvi.bok lib/zorvi/Zorvi.htm lib/zorvi/ZorviReview.png lib/zorvi/ZorviPractice.png share/zorvi/Zorvi.htm share/man/man6/zorvi.6.gz share/man/man6/zorvi-engine.6.gz
             share/man/man6/zorvi-book.6.gz share/doc/zorvi/copyright share/icons/hicolor/scalable/apps/zorvi.svg
             share/icons/hicolor/48x48/apps/zorvi.png share/games/plugins/logos/zorvi-engine.png)
  check(EXISTS ${root}/${file} MESSAGE "${prefix}/${file} was not installed")
endforeach()

# The help page and its picture are shared data, reached from beside the
# programs.
foreach(name Zorvi.htm ZorviReview.png ZorviPractice.png)
  check(IS_SYMLINK ${root}/lib/zorvi/${name} MESSAGE "${prefix}/lib/zorvi/${name} is not a link")
  file(REAL_PATH ${root}/lib/zorvi/${name} target)
  check(target STREQUAL "${root}/share/zorvi/${name}" MESSAGE "${prefix}/lib/zorvi/${name} leads to ${target}")
endforeach()

# Each manual page is dated by the changelog's latest entry.
file(STRINGS ${SOURCE}/packaging/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX MATCH "([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9])" date "${trailer}")
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
string(FIND "JanFebMarAprMayJunJulAugSepOctNovDec" ${CMAKE_MATCH_2} at)
math(EXPR month "${at} / 3 + 1" OUTPUT_FORMAT DECIMAL)
foreach(page zorvi zorvi-engine zorvi-book)
  execute_process(COMMAND gzip -dc ${root}/share/man/man6/${page}.6.gz OUTPUT_VARIABLE text)
  string(REGEX MATCH "^\\.TH [^ ]+ 6 \"([0-9]+)-0*([0-9]+)-0*([0-9]+)\"" th "${text}")
  check(th AND CMAKE_MATCH_1 EQUAL year AND CMAKE_MATCH_2 EQUAL month AND CMAKE_MATCH_3 EQUAL day
        MESSAGE "${page}.6 is dated otherwise than the changelog (${date}): ${th}")
endforeach()

# The engine's plugin file names the installed command, as UCI.
file(STRINGS ${root}/share/games/plugins/uci/zorvi.eng plugin)
check(plugin STREQUAL "plugin spec 0.0;zorvi-engine;chess" MESSAGE "zorvi.eng holds: ${plugin}")

# The engine, started through its link, plays from the book beside its file.
file(WRITE ${dest}/uci-input "uci\nisready\nposition startpos\ngo depth 1\n")
execute_process(COMMAND ${root}/bin/zorvi-engine INPUT_FILE ${dest}/uci-input
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
check(rc EQUAL 0 AND out MATCHES "uciok" MESSAGE "the installed engine failed:\n${out}${err}")
check(NOT out MATCHES "no book file" MESSAGE "the installed engine did not find its book:\n${out}")
if(NOT out MATCHES "info string book move ([a-h][1-8][a-h][1-8])\n")
  message(FATAL_ERROR "the installed engine played no book move:\n${out}")
endif()
check(out MATCHES "bestmove ${CMAKE_MATCH_1}" MESSAGE "the book move was not the best move:\n${out}")

# The desktop entry opens PGN files given by a file manager.
file(READ ${root}/share/applications/zorvi.desktop entry)
check(entry MATCHES "\nExec=zorvi %f\n" AND entry MATCHES "\nMimeType=application/x-chess-pgn;\n"
      MESSAGE "the desktop entry does not open PGN files:\n${entry}")

# The desktop files, by their validators where installed.
find_program(DESKTOP_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(DESKTOP_VALIDATE)
  execute_process(COMMAND ${DESKTOP_VALIDATE} ${root}/share/applications/zorvi.desktop
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # It exits 0 also on warnings, which it prints.
  if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${out}${err}")
  endif()
else()
  message(STATUS "SKIPPED: desktop-file-validate is not installed (scripts/install-deps installs it)")
endif()
if(APPSTREAMCLI)
  file(GLOB metainfo ${root}/share/metainfo/*.metainfo.xml)
  check(metainfo MESSAGE "no metainfo installed")
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  check(rc EQUAL 0 MESSAGE "appstreamcli validate:\n${out}${err}")
else()
  message(STATUS "SKIPPED: appstreamcli is not installed (scripts/install-deps installs it)")
endif()
file(REMOVE_RECURSE ${dest})
