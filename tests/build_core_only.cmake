# Configures and builds only the core library, with every Qt package hidden from CMake.
# BUILD_TYPE and WERROR (ON: warnings are errors), when given, are passed on.
set(options)
if(DEFINED BUILD_TYPE)
  list(APPEND options -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
endif()
if(DEFINED WERROR)
  list(APPEND options -DHAKORUNE_WERROR=${WERROR})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja
          -DCMAKE_CXX_COMPILER=${CXX} -DHAKORUNE_QT=OFF -DHAKORUNE_TESTS=OFF
          -DHAKORUNE_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON ${options}
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the core alone failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target hakorune_core
                RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the core alone failed")
endif()
