# The program loads at start only what its first window needs: libcups and the libraries it
# brings (GnuTLS, Kerberos, Avahi, ...) are opened when the spooler is first asked.
# readelf words its output in the user's language: read in C's.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C readelf --dynamic ${PROGRAM} OUTPUT_VARIABLE dynamic
                RESULT_VARIABLE read)
if(NOT read EQUAL 0)
  message(FATAL_ERROR "readelf cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
if(NOT needed MATCHES "libQt6Widgets")
  message(FATAL_ERROR "no libraries read from ${PROGRAM}: ${dynamic}")
endif()
if(needed MATCHES "libcups")
  message(FATAL_ERROR "the program is linked with libcups: ${needed}")
endif()
