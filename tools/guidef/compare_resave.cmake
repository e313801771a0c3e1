# Runs `guidef resave INPUT` and compares its output with EXPECTED byte for
# byte; the output is kept in ACTUAL for review.
execute_process(COMMAND ${TOOL} resave ${INPUT} OUTPUT_FILE ${ACTUAL} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "guidef resave ${INPUT} failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ACTUAL} ${EXPECTED} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "guidef resave ${INPUT} differs from ${EXPECTED}; see ${ACTUAL}")
endif()
