# Third-party packages, from the system (Debian packages) or, when cross-compiling for Windows, from
# their sources and headers on the build machine.

# Where a cross build finds the sources and headers of the build machine (the windows-cross preset names
# them); empty elsewhere, where the packages are found as usual.
set(RAVIK_HOST_NLOHMANN_DIR "" CACHE PATH "Folder that holds the nlohmann headers of the build machine")
set(RAVIK_HOST_GTEST_SOURCE_DIR "" CACHE PATH "GoogleTest sources to build along")

find_package(nlohmann_json 3 QUIET)
if(NOT nlohmann_json_FOUND)
    if(NOT RAVIK_HOST_NLOHMANN_DIR)
        message(FATAL_ERROR "nlohmann_json not found: install it or set RAVIK_HOST_NLOHMANN_DIR")
    endif()
    # The cross compiler must not see the build machine's include folder as a whole: give it a folder that
    # holds only nlohmann.
    set(RAVIK_NLOHMANN_DIR ${CMAKE_BINARY_DIR}/third_party/include)
    if(NOT EXISTS ${RAVIK_NLOHMANN_DIR}/nlohmann)
        file(MAKE_DIRECTORY ${RAVIK_NLOHMANN_DIR})
        file(CREATE_LINK ${RAVIK_HOST_NLOHMANN_DIR}/nlohmann ${RAVIK_NLOHMANN_DIR}/nlohmann SYMBOLIC)
    endif()
    add_library(nlohmann_json INTERFACE)
    target_include_directories(nlohmann_json SYSTEM INTERFACE ${RAVIK_NLOHMANN_DIR})
    add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
endif()

if(RAVIK_BUILD_TESTS)
    if(RAVIK_HOST_GTEST_SOURCE_DIR)
        set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
        set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
        add_subdirectory(${RAVIK_HOST_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/third_party/googletest EXCLUDE_FROM_ALL)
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
    find_package(Qt6 6.2 REQUIRED COMPONENTS Core Gui Widgets Network Test)
    # Qt's meta-object compiler runs only for the targets that use Qt: each turns AUTOMOC on for itself.
endif()
