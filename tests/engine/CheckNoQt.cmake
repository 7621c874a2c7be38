# SPDX-License-Identifier: GPL-3.0-or-later
execute_process(COMMAND ldd ${TARGET_FILE} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd failed on ${TARGET_FILE}")
endif()
if(libraries MATCHES "libQt")
    message(FATAL_ERROR "the engine pulls in Qt:\n${libraries}")
endif()
message(STATUS "engine tests link no Qt library")
