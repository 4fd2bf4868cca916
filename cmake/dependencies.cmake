# Third-party packages, from the system (Debian packages) or, when cross-compiling for Windows, from
# their sources and headers on the build machine.

find_package(nlohmann_json 3 QUIET)
if(NOT nlohmann_json_FOUND)
    # The cross compiler must not see /usr/include as a whole: give it a folder that holds only nlohmann.
    set(RAVIK_NLOHMANN_DIR ${CMAKE_BINARY_DIR}/third_party/include)
    if(NOT EXISTS ${RAVIK_NLOHMANN_DIR}/nlohmann)
        file(MAKE_DIRECTORY ${RAVIK_NLOHMANN_DIR})
        file(CREATE_LINK /usr/include/nlohmann ${RAVIK_NLOHMANN_DIR}/nlohmann SYMBOLIC)
    endif()
    add_library(nlohmann_json INTERFACE)
    target_include_directories(nlohmann_json SYSTEM INTERFACE ${RAVIK_NLOHMANN_DIR})
    add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
endif()

if(RAVIK_BUILD_TESTS)
    if(CMAKE_CROSSCOMPILING)
        set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
        set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
        add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/third_party/googletest EXCLUDE_FROM_ALL)
        # googletest 1.11 and later define these names themselves.
        if(NOT TARGET GTest::gtest)
            add_library(GTest::gtest ALIAS gtest)
            add_library(GTest::gmock ALIAS gmock)
        endif()
    else()
        find_package(GTest REQUIRED)
    endif()
endif()

if(NOT RAVIK_CORE_ONLY)
    find_package(Qt6 6.2 REQUIRED COMPONENTS Core Gui Widgets Test)
    set(CMAKE_AUTOMOC ON)
endif()
