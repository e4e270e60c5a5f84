# Debian's hardening flags (dpkg-buildflags with hardening=+all: fortified
# sources, a strong stack protector, format checks, full RELRO and bind-now)
# for every build but the sanitizer and fuzzer ones, so that the programs
# tested are the programs packaged. The optimisation and debug words of the
# flags are left to the build type. Included from the top CMakeLists.txt.
find_program(ZORVI_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT ZORVI_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: built without Debian's hardening flags")
  return()
endif()

function(zorvi_hardening_flags kind out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${ZORVI_DPKG_BUILDFLAGS} --get ${kind}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O|ffile-prefix-map=)")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

zorvi_hardening_flags(CPPFLAGS cpp)
zorvi_hardening_flags(CXXFLAGS cxx)
zorvi_hardening_flags(CFLAGS c)
zorvi_hardening_flags(LDFLAGS ld)
# Fortified functions need an optimised build (glibc warns in every file
# of a Debug one).
foreach(flag ${cpp})
  if(flag MATCHES "^-D_FORTIFY_SOURCE")
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
  else()
    add_compile_options(${flag})
  endif()
endforeach()
foreach(flag ${cxx})
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:${flag}>)
endforeach()
foreach(flag ${c})
  add_compile_options($<$<COMPILE_LANGUAGE:C>:${flag}>)
endforeach()
add_link_options(${ld})
message(STATUS "Debian's hardening flags: ${cpp} ${cxx} ${ld}")
set(ZORVI_HARDENED ON)
