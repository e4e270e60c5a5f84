# zorvi-engine bench: the node total is the engine's signature. Any change
# to the search, the evaluation, the ordering or the move generator that
# alters it changes the engine's play.
execute_process(COMMAND ${ENGINE} bench RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zorvi-engine bench: exit ${rc}\n${out}${err}")
endif()
if(NOT out MATCHES "\nNodes searched: ([0-9]+)\n")
  message(FATAL_ERROR "zorvi-engine bench printed no node total:\n${out}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL SIGNATURE)
  message(FATAL_ERROR "zorvi-engine bench searched ${CMAKE_MATCH_1} nodes, the signature is ${SIGNATURE}.\n"
    "If the change is not meant to alter the engine's play, it has a fault. If it is, update "
    "the figure in tests/search/CMakeLists.txt and the one in README.md together.")
endif()
