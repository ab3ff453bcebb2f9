# Builds the program as it is packaged (the release build with Debian's hardening flags, in a
# build folder of its own that is kept between runs), makes its Debian package and runs
# Debian's checker on it at its most demanding: pedantic, with information tags. Anything it
# reports fails, and the report is printed. Root may run it (--allow-root: lintian only reads
# the package).
#   cmake -DSOURCE=. -DBUILD=folder -DOUT=folder -P lintian_check.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G Ninja
                        -DCMAKE_BUILD_TYPE=Release -DHAKORUNE_TESTS=OFF -DHAKORUNE_BENCH=OFF
                        -DHAKORUNE_X11_TOOLS=OFF -DHAKORUNE_SANITIZE=OFF -DHAKORUNE_HARDENING=ON
                RESULT_VARIABLE configured OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the release build failed:\n${log}")
endif()
if(NOT log MATCHES "Hardening: [^\n]*-D_FORTIFY_SOURCE=[^\n]*-Wl,-z,relro[^\n]*-Wl,-z,now")
  message(FATAL_ERROR "the release build is not hardened:\n${log}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} -j2
                RESULT_VARIABLE built OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the release build failed:\n${log}")
endif()

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${OUT}
                RESULT_VARIABLE packed OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB debs ${OUT}/*.deb)
list(LENGTH debs made)
if(NOT packed EQUAL 0 OR NOT made EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB failed (${debs}):\n${log}")
endif()
execute_process(COMMAND lintian --allow-root --pedantic --display-info
                        --fail-on error,warning,info,pedantic ${debs}
                RESULT_VARIABLE checked OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT checked EQUAL 0 OR report MATCHES "(^|\n)[EWIPX]: ")
  message(FATAL_ERROR "lintian --pedantic --display-info ${debs} (exit ${checked}):\n${report}")
endif()
message(STATUS "lintian: nothing to report on ${debs}\n${report}")
file(REMOVE_RECURSE ${OUT})
