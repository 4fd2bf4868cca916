# Windows resources of a program: its icon, a version resource with the project's version and a
# description, and the application manifest (run as the user who starts it, Windows 10/11, per-monitor DPI
# awareness v2).
#
#   ravik_windows_resources(<target> ICON <file.ico> DESCRIPTION <text>)
function(ravik_windows_resources target)
    if(NOT WIN32)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "ICON;DESCRIPTION" "")
    set(manifest ${PROJECT_SOURCE_DIR}/resources/windows.manifest)
    set(RC_PROGRAM ${target})
    set(RC_ICON ${arg_ICON})
    set(RC_DESCRIPTION ${arg_DESCRIPTION})
    set(RC_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
    set(RC_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0")
    if(MSVC)
        # MSVC's linker merges a manifest given as a source with its own.
        set(RC_MANIFEST_LINE "")
        target_sources(${target} PRIVATE ${manifest})
    else()
        set(RC_MANIFEST_LINE "1 24 \"${manifest}\"")
    endif()
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows_resources.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${arg_ICON};${manifest}")
endfunction()
