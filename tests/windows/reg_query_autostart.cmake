# Reads the autostart value back with the system's own `reg query` (under Wine) and compares it with the
# command the settings program saved (VALUE_FILE). Run with
#   cmake -DREG_QUERY=<wine reg> -DVALUE_FILE=<file> -P reg_query_autostart.cmake
separate_arguments(command UNIX_COMMAND "${REG_QUERY}")
set(key "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run")
execute_process(COMMAND ${command} query "${key}" /v RavikApp OUTPUT_VARIABLE output RESULT_VARIABLE status)
message(STATUS "reg query ${key} /v RavikApp:\n${output}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "reg query failed (${status})")
endif()
file(READ ${VALUE_FILE} expected)
if(NOT output MATCHES "RavikApp[ \t]+REG_SZ[ \t]+([^\r\n]+)")
    message(FATAL_ERROR "no text value RavikApp in the output")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL expected)
    message(FATAL_ERROR "reg query shows '${CMAKE_MATCH_1}', the settings program saved '${expected}'")
endif()
