# Debian's hardening flags, as dpkg-buildflags gives them with every hardening feature on
# (DEB_BUILD_MAINT_OPTIONS=hardening=+all): the C library's fortified functions
# (_FORTIFY_SOURCE), the stack protector, format-string checks, and the relocations made
# read-only once the program is loaded (relro) and bound at its start (now). The build type
# keeps its own optimisation and debug information. The sanitized build goes without them (its
# interceptors stand where the fortified functions would), and so does the web page's.
option(HAKORUNE_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
if(HAKORUNE_HARDENING AND NOT HAKORUNE_SANITIZE AND NOT EMSCRIPTEN)
  find_program(HAKORUNE_DPKG_BUILDFLAGS dpkg-buildflags)
  if(HAKORUNE_DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                              ${HAKORUNE_DPKG_BUILDFLAGS} --get ${kind}
                      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE got)
      if(NOT got EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
      endif()
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(FILTER flags EXCLUDE REGEX "^-(g|O.*|ffile-prefix-map=.*)$")
      if(kind STREQUAL "LDFLAGS")
        add_link_options(${flags})
      else()
        add_compile_options(${flags})
      endif()
      string(JOIN " " HAKORUNE_HARDENING_${kind} ${flags})
    endforeach()
    message(STATUS "Hardening: ${HAKORUNE_HARDENING_CPPFLAGS} ${HAKORUNE_HARDENING_CXXFLAGS} "
                   "${HAKORUNE_HARDENING_LDFLAGS}")
  else()
    message(STATUS "Hardening: no dpkg-buildflags, so none")
  endif()
endif()
