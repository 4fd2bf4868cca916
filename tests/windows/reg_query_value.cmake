# Reads a REG_SZ value back with the system's own `reg query` (under Wine) and compares it with what the
# program wrote to VALUE_FILE. Run with
#   cmake "-DREG_QUERY=<wine reg>" "-DKEY=<HKCU\...>" -DNAME=<value name> -DVALUE_FILE=<file> -P reg_query_value.cmake
separate_arguments(command UNIX_COMMAND "${REG_QUERY}")
execute_process(COMMAND ${command} query "${KEY}" /v ${NAME} OUTPUT_VARIABLE output RESULT_VARIABLE status)
message(STATUS "reg query ${KEY} /v ${NAME}:\n${output}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "reg query failed (${status})")
endif()
file(READ ${VALUE_FILE} expected)
if(NOT output MATCHES "${NAME}[ \t]+REG_SZ[ \t]+([^\r\n]+)")
    message(FATAL_ERROR "no text value ${NAME} in the output")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL expected)
    message(FATAL_ERROR "reg query shows '${CMAKE_MATCH_1}', the program wrote '${expected}'")
endif()
