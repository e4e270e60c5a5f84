# --help, --version and an unknown option (named, then the usage), the same
# for every program. The trainer answers them without a display.
set(cases
  # arguments  | exit | stdout             | stderr
  "--help       | 0    | ^usage:.*NAME       | ^$"
  "--version    | 0    | ^NAME VERSION\n$   | ^$"
  "--frobnicate | 2    | ^$                  | ^NAME: [^\n]*--frobnicate\n.*usage:.*NAME")

foreach(program ${PROGRAMS})
  get_filename_component(name ${program} NAME)
  foreach(case ${cases})
    string(REGEX REPLACE " *\\| *" ";" fields "${case}")
    list(GET fields 0 argument)
    list(GET fields 1 expect_rc)
    list(GET fields 2 expect_out)
    list(GET fields 3 expect_err)
    foreach(var expect_out expect_err)
      string(REPLACE "NAME" "${name}" ${var} "${${var}}")
      string(REPLACE "VERSION" "${VERSION}" ${var} "${${var}}")
    endforeach()
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
              ${program} ${argument}
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    if(NOT rc STREQUAL expect_rc OR NOT out MATCHES "${expect_out}" OR NOT err MATCHES "${expect_err}")
      message(FATAL_ERROR "${name} ${argument}: exit ${rc} (expected ${expect_rc})\n"
                          "stdout:\n${out}\nstderr:\n${err}")
    endif()
  endforeach()
endforeach()
