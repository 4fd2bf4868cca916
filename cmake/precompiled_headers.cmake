# Headers that most files of a target include and that cost the most to parse (the JSON library, Qt
# Widgets, GoogleTest), compiled once per target instead of once per file: the build machine has two cores.
#   ravik_precompile(<target> JSON QT GTEST)
# RAVIK_PRECOMPILED_HEADERS=OFF turns it off (e.g. to check that every file includes what it uses).
option(RAVIK_PRECOMPILED_HEADERS "Precompile the heaviest common headers" ON)

function(ravik_precompile target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "JSON;QT;GTEST" "" "")
    if(NOT RAVIK_PRECOMPILED_HEADERS)
        return()
    endif()
    set(headers <chrono> <filesystem> <functional> <map> <memory> <optional> <string> <string_view> <vector>)
    if(arg_JSON)
        list(APPEND headers <nlohmann/json.hpp>)
    endif()
    if(arg_QT)
        list(APPEND headers <QApplication> <QCheckBox> <QDialog> <QHBoxLayout> <QLabel> <QLineEdit>
             <QPushButton> <QString> <QTimer> <QVBoxLayout> <QWidget>)
    endif()
    if(arg_GTEST)
        list(APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
