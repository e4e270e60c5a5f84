# The Debian package of the build, made into a scratch folder, passes
# lintian --pedantic with no hint shown: no error, warning, info or pedantic
# tag (the package's own overrides, each with its reason, are the only ones
# let pass). lintian's hardening tags make sure the programs carry Debian's
# hardening flags: bind-now, RELRO, fortified functions, the stack protector.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(STATUS "SKIPPED: lintian is not installed (scripts/install-deps installs it)")
  return()
endif()

execute_process(COMMAND ${CPACK} -G DEB -B ${WORK} --config ${BUILD}/CPackConfig.cmake
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}${err}")
endif()
file(GLOB deb ${WORK}/zorvi_*.deb)
list(LENGTH deb debs)
if(NOT debs EQUAL 1)
  message(FATAL_ERROR "not one package in ${WORK}: ${deb}")
endif()

execute_process(COMMAND ${LINTIAN} --pedantic --display-info --tag-display-limit 0 ${deb}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "(^|\n)[EWIPX]: [^\n]*" hints "${out}")
if(NOT rc EQUAL 0 OR hints)
  message(FATAL_ERROR "lintian --pedantic (exit ${rc}):\n${out}${err}")
endif()

# The programs within, as the package holds them.
execute_process(COMMAND dpkg-deb -x ${deb} ${WORK}/root RESULT_VARIABLE rc)
foreach(program zorvi zorvi-engine zorvi-book)
  set(file ${WORK}/root/usr/lib/zorvi/${program})
  execute_process(COMMAND readelf -d -l ${file} OUTPUT_VARIABLE elf RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT elf MATCHES "BIND_NOW" OR NOT elf MATCHES "GNU_RELRO" OR NOT elf MATCHES "DYN \\(Position-Independent")
    message(FATAL_ERROR "${program} is not built hardened (bind-now, RELRO, PIE):\n${elf}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
