# Windows: lays out a folder of programs as windeployqt would, so that they run where they were built (and
# under Wine): the Qt DLLs beside the programs, the plugins in sub-folders, and with MinGW its runtime DLLs.
#
#   ravik_windows_runtime(<name> FOLDER <folder> MODULES <Qt module>... PLUGINS <Qt plugin target>...
#                         TRANSLATIONS <.qm file>...)
#
# makes the target <name> that copies them; every program in <folder> depends on it.

# The MinGW runtime DLLs as the compiler itself finds them.
function(ravik_mingw_runtime_dlls out)
    set(dlls "")
    foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
            message(FATAL_ERROR "The MinGW runtime ${name} was not found (the compiler said: ${path})")
        endif()
        list(APPEND dlls ${path})
    endforeach()
    set(${out} ${dlls} PARENT_SCOPE)
endfunction()

# The sub-folder of a plugin, as Qt looks for it beside the program.
function(ravik_qt_plugin_folder plugin out)
    get_target_property(type ${plugin} QT_PLUGIN_TYPE)
    if(NOT type)
        # Older Qt packages do not record the type; the plugin's own folder names it.
        get_target_property(location ${plugin} IMPORTED_LOCATION_RELEASE)
        if(NOT location)
            get_target_property(location ${plugin} IMPORTED_LOCATION)
        endif()
        get_filename_component(folder ${location} DIRECTORY)
        get_filename_component(type ${folder} NAME)
    endif()
    set(${out} ${type} PARENT_SCOPE)
endfunction()

function(ravik_windows_runtime name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "MODULES;PLUGINS;TRANSLATIONS")
    set(commands "")
    set(outputs "")
    set(sources "")
    foreach(module IN LISTS arg_MODULES)
        set(source $<TARGET_FILE:Qt6::${module}>)
        list(APPEND sources ${source})
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${arg_FOLDER}/)
        list(APPEND outputs ${arg_FOLDER}/Qt6${module}.dll)
    endforeach()
    foreach(plugin IN LISTS arg_PLUGINS)
        ravik_qt_plugin_folder(${plugin} plugin_folder)
        set(source $<TARGET_FILE:${plugin}>)
        list(APPEND sources ${source})
        list(APPEND commands
            COMMAND ${CMAKE_COMMAND} -E make_directory ${arg_FOLDER}/${plugin_folder}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${arg_FOLDER}/${plugin_folder}/)
    endforeach()
    foreach(translation IN LISTS arg_TRANSLATIONS)
        get_filename_component(translation_name ${translation} NAME)
        list(APPEND sources ${translation})
        list(APPEND commands
            COMMAND ${CMAKE_COMMAND} -E make_directory ${arg_FOLDER}/translations
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${translation} ${arg_FOLDER}/translations/)
        list(APPEND outputs ${arg_FOLDER}/translations/${translation_name})
    endforeach()
    if(MINGW)
        ravik_mingw_runtime_dlls(runtime)
        foreach(dll IN LISTS runtime)
            get_filename_component(dll_name ${dll} NAME)
            list(APPEND sources ${dll})
            list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dll} ${arg_FOLDER}/)
            list(APPEND outputs ${arg_FOLDER}/${dll_name})
        endforeach()
    endif()
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${arg_FOLDER}
        ${commands}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${sources}
        BYPRODUCTS ${outputs}
        COMMENT "Laying out the Windows runtime in ${arg_FOLDER}"
        VERBATIM)
    add_custom_target(${name} DEPENDS ${stamp})
endfunction()

# Qt's own Japanese texts (standard buttons, file dialogs): the same file on every platform, so a cross
# build takes the build machine's copy (Debian's qt6-translations-l10n) where Qt for Windows has none.
function(ravik_qt_japanese_translation out)
    find_file(RAVIK_QTBASE_JA_QM qtbase_ja.qm
        PATHS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}" /usr/share/qt6/translations
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT RAVIK_QTBASE_JA_QM)
        message(FATAL_ERROR "Qt's Japanese translation qtbase_ja.qm was not found (Debian: qt6-translations-l10n)")
    endif()
    set(${out} ${RAVIK_QTBASE_JA_QM} PARENT_SCOPE)
endfunction()
