# Runs `guidef gen INPUT` with SHELL set to a script that leaves a mark in
# WORK when started, and fails when the mark is there afterwards or guidef
# fails. gofmt must be on the PATH.
find_program(GOFMT gofmt)
if(NOT GOFMT)
  message(FATAL_ERROR "gofmt is not on the PATH")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/shell "#!/bin/sh\ntouch '${WORK}/login-shell-started'\nexec /bin/sh \"$@\"\n")
file(CHMOD ${WORK}/shell PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -E env SHELL=${WORK}/shell ${TOOL} gen ${INPUT}
                OUTPUT_VARIABLE code RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "guidef gen failed: ${status}")
endif()
if(NOT code MATCHES "package main")
  message(FATAL_ERROR "guidef gen printed no code")
endif()
if(EXISTS ${WORK}/login-shell-started)
  message(FATAL_ERROR "guidef gen started the login shell although gofmt is on the PATH")
endif()
