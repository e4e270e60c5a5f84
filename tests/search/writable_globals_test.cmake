# No think writes a process-wide variable: the engine's libraries define no
# writable global object but the tables filled once at start (ALLOWED).
# nm lists each library's objects with their sections; those in .bss or
# .data (read-only-after-relocation data and the compiler's own references
# excepted) are writable.
set(found "")
foreach(library ${LIBRARIES})
  execute_process(COMMAND ${NM} --defined-only --demangle --format=sysv ${library}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} ${library}: exit ${rc}\n${err}")
  endif()
  string(REPLACE ";" "," out "${out}")
  string(REPLACE "\n" ";" lines "${out}")
  foreach(line ${lines})
    if(NOT line MATCHES "^([^|]*)\\|[^|]*\\|[^|]*\\| *OBJECT *\\|[^|]*\\|[^|]*\\|(.*)$")
      continue()
    endif()
    string(STRIP "${CMAKE_MATCH_1}" name)
    string(STRIP "${CMAKE_MATCH_2}" section)
    if(NOT section MATCHES "^\\.(t?bss|t?data)" OR section MATCHES "^\\.data\\.rel\\.ro")
      continue()
    endif()
    if(name MATCHES "^DW\\.ref\\." OR name MATCHES "^__")
      continue()
    endif()
    list(FIND ALLOWED "${name}" allowed)
    if(allowed EQUAL -1)
      get_filename_component(file ${library} NAME)
      string(APPEND found "  ${name} (${section}) in ${file}\n")
    endif()
  endforeach()
endforeach()
if(NOT found STREQUAL "")
  message(FATAL_ERROR "Writable globals in the engine's libraries:\n${found}"
    "A think must write only the state of its engine (search/engine.h). A table filled once at "
    "start and only read afterwards goes in the list in tests/search/CMakeLists.txt.")
endif()
