# Common compile rules for every target of the project.

# Applies the project's warnings (and -Werror when asked) to one target.
function(orx_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(ORX_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        POSITION_INDEPENDENT_CODE ON)
endfunction()

# A library of the system (SHARED, or MODULE for the plug-in). A library whose sources are not
# written yet is built from an empty translation unit, so every deliverable exists from the start.
function(orx_library target)
    cmake_parse_arguments(ARG "" "KIND;BUILD_DEFINE" "SOURCES" ${ARGN})
    if(NOT ARG_KIND)
        set(ARG_KIND SHARED)
    endif()
    if(NOT ARG_SOURCES)
        set(empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
        file(WRITE ${empty} "// ${target}: no sources yet.\n")
        set(ARG_SOURCES ${empty})
    endif()
    add_library(${target} ${ARG_KIND} ${ARG_SOURCES})
    orx_target_defaults(${target})
    if(ARG_BUILD_DEFINE)
        target_compile_definitions(${target} PRIVATE ${ARG_BUILD_DEFINE})
    endif()
endfunction()

# A GoogleTest executable registered with ctest.
function(orx_test target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    orx_target_defaults(${target})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()

# A Google Benchmark executable; `make bench` runs every one of them.
set_property(GLOBAL PROPERTY ORX_BENCHMARKS "")
function(orx_benchmark target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    orx_target_defaults(${target})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
    set_property(GLOBAL APPEND PROPERTY ORX_BENCHMARKS ${target})
endfunction()

# Adds every direct subfolder of the current source folder that has a CMakeLists.txt.
function(orx_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
