# Each layer's headers are seen through a folder of its own in the build tree (`layers/<layer>/<layer>`, a
# link to the source folder). A target's include path then holds only its own layer and, through what it
# links, the layers below it: a lower layer that includes a higher one does not compile.
function(ravik_layer_headers target layer)
    set(view ${CMAKE_BINARY_DIR}/layers/${layer})
    if(NOT EXISTS ${view}/${layer})
        file(MAKE_DIRECTORY ${view})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer} ${view}/${layer} RESULT link_error SYMBOLIC)
        if(link_error)
            # Windows without the right to make links: the whole tree is visible; the layering check of
            # scripts/test still catches a wrong include.
            message(STATUS "No link for the ${layer} layer (${link_error}); its headers come from the source tree")
            target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
            return()
        endif()
    endif()
    target_include_directories(${target} PUBLIC ${view})
endfunction()
