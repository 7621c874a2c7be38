# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the program links a library matching FORBIDDEN (by default any of Qt's).
if(NOT DEFINED FORBIDDEN)
    set(FORBIDDEN "libQt")
endif()
execute_process(COMMAND ldd ${TARGET_FILE} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd failed on ${TARGET_FILE}")
endif()
if(libraries MATCHES "${FORBIDDEN}")
    message(FATAL_ERROR "${TARGET_FILE} pulls in ${FORBIDDEN}:\n${libraries}")
endif()
message(STATUS "${TARGET_FILE} links nothing matching ${FORBIDDEN}")
