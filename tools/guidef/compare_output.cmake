# Runs `guidef MODE INPUT` and compares its output with EXPECTED byte for
# byte; the output is kept in ACTUAL for review.
execute_process(COMMAND ${TOOL} ${MODE} ${INPUT} OUTPUT_FILE ${ACTUAL} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "guidef ${MODE} ${INPUT} failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ACTUAL} ${EXPECTED} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "guidef ${MODE} ${INPUT} differs from ${EXPECTED}; see ${ACTUAL}")
endif()
