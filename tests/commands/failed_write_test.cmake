# Every command with its standard output on /dev/full (a device whose every
# write fails with "No space left on device") says so and exits non-zero.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/games.txt "e2e4 e7e5\n")
file(WRITE ${WORK}/game.pgn "1. e4 e5 *\n")
file(WRITE ${WORK}/uci.txt "uci\nisready\nposition startpos\ngo depth 2\nquit\n")
get_filename_component(bin ${BOOK_TOOL} DIRECTORY)

function(expect_failed_write)
  execute_process(COMMAND ${ARGN} INPUT_FILE ${WORK}/uci.txt OUTPUT_FILE /dev/full
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "cannot write to standard output")
    message(SEND_ERROR "${ARGN} >/dev/full: exit ${rc}\n${err}")
  endif()
endfunction()

expect_failed_write(${ENGINE} perft 3)
expect_failed_write(${ENGINE} eval)
expect_failed_write(${ENGINE} bench 1)
expect_failed_write(${ENGINE} review ${WORK}/game.pgn --nodes 100)
expect_failed_write(${ENGINE})
expect_failed_write(${BOOK_TOOL} show ${bin}/Zorvi.bok)
expect_failed_write(${BOOK_TOOL} from-moves ${WORK}/games.txt -o ${WORK}/z.bok)

# A failing standard output stops the review at its first game: no summary
# of a later game.
set(games "")
foreach(k RANGE 20)
  string(APPEND games "[Event \"${k}\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n\n")
endforeach()
file(WRITE ${WORK}/games.pgn "${games}")
execute_process(COMMAND ${ENGINE} review ${WORK}/games.pgn --nodes 100 OUTPUT_FILE /dev/full
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR err MATCHES "game 2," OR NOT err MATCHES "cannot write to standard output")
  message(SEND_ERROR "review >/dev/full went on after its first game: exit ${rc}\n${err}")
endif()
