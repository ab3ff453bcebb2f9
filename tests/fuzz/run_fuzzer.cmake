# One short fuzzing run as a test: every seed is run, then the fuzzer mutates for SECONDS. New
# inputs go to a folder of the build emptied first, so the run stays as short the hundredth time
# as the first and the seeds in the source tree are only read; an input that fails is kept
# beside it (WORK-crash-..., WORK-leak-..., WORK-timeout-...).
# Run with -DFUZZER=<the program> -DSEEDS=<its seed folder> -DWORK=<a folder of the build>
# -DSECONDS=<the time to mutate>.
cmake_minimum_required(VERSION 3.25)
foreach(variable FUZZER SEEDS WORK SECONDS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "run_fuzzer.cmake needs -D${variable}=")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${SEEDS}")
  message(FATAL_ERROR "No seeds: ${SEEDS} is no folder")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${FUZZER}" -max_total_time=${SECONDS} -print_final_stats=1
                        -artifact_prefix=${WORK}- "${WORK}" "${SEEDS}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found a fault (exit ${result}); the input is kept as ${WORK}-*")
endif()
