# Runs `guidef MODE [ARGS...] INPUT` and compares its output with EXPECTED
# byte for byte; the output is kept in ACTUAL for review.
#
# With GOLDEN_MODULE and MODULE set, the expected text names the toolkit as
# GOLDEN_MODULE: that path is replaced by MODULE and the import block sorted
# again as gofmt sorts it (by path, byte order), so one golden file serves
# every toolkit module path.
separate_arguments(tool_args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${TOOL} ${MODE} ${tool_args} ${INPUT} OUTPUT_FILE ${ACTUAL} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "guidef ${MODE} ${ARGS} ${INPUT} failed (${rc})")
endif()

set(expected ${EXPECTED})
if(DEFINED MODULE AND DEFINED GOLDEN_MODULE AND NOT MODULE STREQUAL GOLDEN_MODULE)
  file(READ ${EXPECTED} text)
  string(REPLACE "\"${GOLDEN_MODULE}\"" "\"${MODULE}\"" text "${text}")
  string(REPLACE "\"${GOLDEN_MODULE}/" "\"${MODULE}/" text "${text}")
  string(FIND "${text}" "\nimport (\n" begin)
  if(begin GREATER_EQUAL 0)
    math(EXPR first "${begin} + 10")
    string(SUBSTRING "${text}" ${first} -1 rest)
    string(FIND "${rest}" "\n)\n" length)
    string(SUBSTRING "${rest}" 0 ${length} block)
    string(SUBSTRING "${text}" 0 ${first} head)
    string(SUBSTRING "${rest}" ${length} -1 tail)
    # The generator writes the imports as one group, sorted as a whole.
    string(REPLACE "\n" ";" lines "${block}")
    list(SORT lines)
    list(JOIN lines "\n" block)
    set(text "${head}${block}${tail}")
  endif()
  set(expected ${ACTUAL}.expected)
  file(WRITE ${expected} "${text}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ACTUAL} ${expected} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "guidef ${MODE} ${ARGS} ${INPUT} differs from ${expected}; see ${ACTUAL}")
endif()
