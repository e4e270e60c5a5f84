# zorvi-engine review --engine on the scripted UCI engine: the engine named
# in the Annotator tag, jobs that write what one job writes, and each fault
# told with its exit status and no engine process left behind.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(games "")
foreach(n RANGE 1 5)
  string(APPEND games "[Event \"Game ${n}\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 *\n\n")
endforeach()
file(WRITE ${WORK}/games.pgn "${games}")
set(pids ${WORK}/pids)

function(review)
  cmake_parse_arguments(R "" "EXIT;STDOUT;STDERR;MODE" "ARGS" ${ARGN})
  if(NOT R_MODE)
    set(R_MODE normal)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env FAKE_UCI_PIDS=${pids} "FAKE_UCI_MODE=${R_MODE}"
    ${ENGINE} review ${R_ARGS}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL R_EXIT)
    message(SEND_ERROR "review ${R_ARGS}: exit ${rc}, not ${R_EXIT}\n${err}")
  endif()
  set(${R_STDOUT} "${out}" PARENT_SCOPE)
  set(${R_STDERR} "${err}" PARENT_SCOPE)
endfunction()

function(expect text pattern what)
  if(NOT text MATCHES "${pattern}")
    message(SEND_ERROR "${what}: no match for ${pattern} in\n${text}")
  endif()
endfunction()

# Every engine the command started is gone once it has ended: reaped, not a zombie.
function(expect_engines_gone what)
  if(NOT EXISTS ${pids})
    message(SEND_ERROR "${what}: no engine was started")
    return()
  endif()
  file(STRINGS ${pids} started)
  foreach(pid ${started})
    if(EXISTS /proc/${pid})
      message(SEND_ERROR "${what}: engine process ${pid} is still there")
    endif()
  endforeach()
  file(REMOVE ${pids})
endfunction()

review(ARGS ${WORK}/games.pgn -o ${WORK}/one.pgn --engine ${FAKE} --engine-option "Score=cp 30" --jobs 1 EXIT 0
  STDOUT out STDERR err)
expect_engines_gone("one job")
file(READ ${WORK}/one.pgn one)
expect("${one}" "\\[Annotator \"zorvi-engine [^\"]+, Fake Engine 1.0, 50000 nodes a position\"\\]" "the judge named")
expect("${one}" "%eval 0.30" "the engine's option sent")
review(ARGS ${WORK}/games.pgn -o ${WORK}/four.pgn --engine ${FAKE} --engine-option "Score=cp 30" --jobs 4
  --nodes 50000 EXIT 0 STDOUT out STDERR err)
expect_engines_gone("four jobs")
file(READ ${WORK}/four.pgn four)
if(NOT one STREQUAL four)
  message(SEND_ERROR "four jobs wrote other than one job:\n${one}\n---\n${four}")
endif()

# Never more engines than games: one game, one engine, whatever the jobs.
file(WRITE ${WORK}/single.pgn "[Event \"Single\"]\n[Result \"*\"]\n\n1. d4 d5 *\n")
review(ARGS ${WORK}/single.pgn --engine ${FAKE} --jobs 4 EXIT 0 STDOUT out STDERR err)
file(STRINGS ${pids} started)
list(LENGTH started engines)
if(NOT engines EQUAL 1)
  message(SEND_ERROR "${engines} engines started for one game")
endif()
expect_engines_gone("one game on four jobs")

# Each engine leaves at its third `go`, the restart too: the game is told
# from the move where the analyser stopped, and the next game goes on; the
# output is written with the games cut short (exit 3).
review(ARGS ${WORK}/games.pgn --engine ${FAKE} MODE "exit 3" EXIT 3 STDOUT out STDERR err)
expect_engines_gone("an engine that leaves")
expect("${err}" "game 1: analyser fault at move 2... Nc6: the engine closed its output [^\n]*; reviewed up to the move before it"
  "the fault and its move")
expect("${err}" "game 5: analyser fault at move 2... Nc6" "each game on a fresh engine")
expect("${out}" "The analyser failed at move 2... Nc6" "the fault in the annotated game")
foreach(fault "garbage;the engine sent a line that is not text" "illegal-best;the engine's best move e1e3 is not legal"
    "bounds-only;the engine gave no score" "crash 1;the engine closed its output"
    "overlong;the engine sent an overlong line")
  list(GET fault 0 mode)
  list(GET fault 1 message)
  review(ARGS ${WORK}/single.pgn --engine ${FAKE} MODE ${mode} EXIT 3 STDOUT out STDERR err)
  expect_engines_gone(${mode})
  expect("${err}" "game 1: analyser fault at move [^\n]*: ${message}" ${mode})
endforeach()

review(ARGS ${WORK}/games.pgn --engine /nonexistent/engine -o ${WORK}/none.pgn EXIT 2 STDOUT out STDERR err)
expect("${err}" "the engine /nonexistent/engine is not found" "a missing engine")
if(EXISTS ${WORK}/none.pgn)
  message(SEND_ERROR "an output was written without an engine")
endif()
# An engine that closes its input at the start is told before any game.
review(ARGS ${WORK}/games.pgn --engine ${FAKE} MODE close-input EXIT 2 STDOUT out STDERR err)
expect("${err}" "the engine closed its input" "an engine that closed its input")
expect("${out}" "^$" "no game without an engine")
expect_engines_gone("an engine that closed its input")
review(ARGS ${WORK}/games.pgn --engine-option Hash=1 EXIT 2 STDOUT out STDERR err)
expect("${err}" "--engine-option needs --engine" "an option without an engine")
review(ARGS ${WORK}/games.pgn --engine ${FAKE} --engine-option Hash EXIT 2 STDOUT out STDERR err)
expect("${err}" "--engine-option takes NAME=VALUE" "an option without a value")
