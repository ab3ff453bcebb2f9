# Makes the Debian package of a build folder and runs Debian's checker on it: any error or
# warning fails, and lintian's report is printed. Root may run it (--allow-root: lintian only
# reads the package).
#   cmake -DBINARY=build -DOUT=folder -P lintian_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack -G DEB --config ${BINARY}/CPackConfig.cmake -B ${OUT}
                RESULT_VARIABLE packed OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB debs ${OUT}/*.deb)
list(LENGTH debs made)
if(NOT packed EQUAL 0 OR NOT made EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB failed (${debs}):\n${log}")
endif()
execute_process(COMMAND lintian --allow-root --fail-on error,warning ${debs}
                RESULT_VARIABLE checked OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT checked EQUAL 0 OR report MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian ${debs} (exit ${checked}):\n${report}")
endif()
message(STATUS "lintian: nothing to report on ${debs}\n${report}")
file(REMOVE_RECURSE ${OUT})
