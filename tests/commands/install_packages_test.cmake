# scripts/install-packages as a user who is not root: without sudo it names
# the missing packages and the root command, and fails; with sudo it uses it.
# dpkg-query, id and sudo are stand-ins on a PATH of their own.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin)
find_program(BASH bash REQUIRED)
find_program(GREP grep REQUIRED)
file(CREATE_LINK ${GREP} ${WORK}/bin/grep SYMBOLIC)
function(stand_in name body)
  file(WRITE ${WORK}/bin/${name} "#!${BASH}\n${body}\n")
  file(CHMOD ${WORK}/bin/${name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()
stand_in(dpkg-query "[ \"\$3\" = present ] && echo 'install ok installed'; exit 0")
stand_in(id "echo 1000")

function(install expect_rc)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=${WORK}/bin ${BASH} ${SCRIPT} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL ${expect_rc})
    message(FATAL_ERROR "install-packages ${ARGN}: exit ${rc}, expected ${expect_rc}\n${out}${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

install(0 present)
install(1 present cmake zlib1g-dev)
if(NOT err MATCHES "missing Debian packages: cmake zlib1g-dev\n"
   OR NOT err MATCHES "needs root; as root run: apt-get install cmake zlib1g-dev\n")
  message(FATAL_ERROR "without sudo:\n${err}")
endif()

stand_in(sudo "echo \"\$@\" >> ${WORK}/sudo.log")
install(0 present cmake)
file(READ ${WORK}/sudo.log log)
if(NOT log MATCHES "apt-get install -y -qq --no-install-recommends cmake\n")
  message(FATAL_ERROR "with sudo:\n${log}")
endif()
