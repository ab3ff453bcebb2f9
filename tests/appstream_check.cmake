# Installs the build under /usr in a staging folder and has AppStream validate what software
# centres read: the metadata, and that its launchable names the installed menu entry. No
# network (the metadata names no web address). Its latest release is this version.
#   cmake -DBINARY=build -DDESTDIR=folder -DVERSION=x.y -P appstream_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${DESTDIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DESTDIR}
                        ${CMAKE_COMMAND} --install ${BINARY} --prefix /usr
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
execute_process(COMMAND appstreamcli validate-tree --no-net ${DESTDIR}
                RESULT_VARIABLE valid OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT valid EQUAL 0 OR NOT report MATCHES "Validation was successful")
  message(FATAL_ERROR "appstreamcli validate-tree (exit ${valid}):\n${report}")
endif()
file(READ ${DESTDIR}/usr/share/metainfo/org.example.hakorune.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<releases>[ \n]*<release version=\"${VERSION}\"")
  message(FATAL_ERROR "the metadata's latest release is not ${VERSION}")
endif()
file(REMOVE_RECURSE ${DESTDIR})
