# Checks the Windows resources built into a program: the icon Qt and Explorer show, the version resource
# and the manifest. Run with
#   cmake -DWINDRES=<windres> -DPROGRAM=<program.exe> -DVERSION=<major.minor> -P check_resources.cmake
execute_process(COMMAND ${WINDRES} -i ${PROGRAM} -O rc OUTPUT_VARIABLE resources RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "windres could not read the resources of ${PROGRAM}")
endif()
string(REPLACE "." ", " version_commas "${VERSION}")
set(expected
    "\"IDI_ICON1\" 14 /\\* RT_GROUP_ICON"
    "FILEVERSION ${version_commas}, 0, 0"
    "VALUE \"ProductVersion\", \"${VERSION}\""
    "1 24 /\\* RT_MANIFEST"
    "requestedExecutionLevel level=\"\"asInvoker\"\""
    "supportedOS Id=\"\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"\""
    ">PerMonitorV2<")
foreach(pattern IN LISTS expected)
    if(NOT resources MATCHES "${pattern}")
        message(FATAL_ERROR "${PROGRAM}: no resource matches ${pattern}")
    endif()
endforeach()
message(STATUS "${PROGRAM}: icon, version ${VERSION} and manifest are in place")
