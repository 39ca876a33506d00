include(GoogleTest)

# Includes are written from src/ ("game/core/logger.hpp"), from the root ("sandbox/pack/step.hpp") or from tests/
# ("support/harness/faults.hpp"). scripts/lint keeps them pointing downward.
include_directories(${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)

# qm_library([USES lib...] [PRIVATE lib...] [SOURCES file...] [EXCLUDE regex] [OPTIMIZE]
#            [TEST_USES lib...] [TEST_NEEDS target...])
#
# Declares the calling folder as a library of the folder's name, from every .cpp below it but those named main.cpp or
# *_main.cpp, and the mirrored folder of tests/ as the program test_NAME with the CTest label NAME.
#   USES, PRIVATE  what its headers need, and what only its sources need
#   SOURCES        more sources, such as generated ones
#   EXCLUDE        sources that belong to another target
#   OPTIMIZE       optimised in every preset: for pixel and byte loops that all tests wait on
#   TEST_USES      more libraries for the tests, such as support_NAME
#   TEST_NEEDS     targets whose output the tests read
function(qm_library)
    cmake_parse_arguments(arg "OPTIMIZE" "EXCLUDE" "USES;PRIVATE;SOURCES;TEST_USES;TEST_NEEDS" ${ARGN})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME name)
    _qm_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
    endif()
    add_library(${name} STATIC ${sources} ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
    if(arg_OPTIMIZE)
        target_compile_options(${name} PRIVATE -O2)
        _qm_use_precompiled_header(${name} optimized)
    else()
        _qm_use_precompiled_header(${name} plain)
    endif()

    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "^src/" "" path ${path})
    qm_tests(${name} ${PROJECT_SOURCE_DIR}/tests/${path} USES ${name} ${arg_TEST_USES} NEEDS ${arg_TEST_NEEDS})
endfunction()

# qm_tests(NAME FOLDER [USES lib...] [NEEDS target...]): the program test_NAME from every .cpp below FOLDER.
function(qm_tests name folder)
    cmake_parse_arguments(arg "" "" "USES;NEEDS" ${ARGN})
    _qm_sources(sources ${folder})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT QM_TESTS OR NOT sources)
        return()
    endif()
    add_executable(test_${name} ${sources})
    target_link_libraries(test_${name} PRIVATE ${arg_USES} test_main)
    _qm_use_precompiled_header(test_${name} test)
    if(arg_NEEDS)
        # Through a target of its own, so that the tests compile while what they need is still being made.
        add_custom_target(test_${name}_needs)
        add_dependencies(test_${name}_needs ${arg_NEEDS})
        add_dependencies(test_${name} test_${name}_needs)
    endif()
    gtest_discover_tests(test_${name} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
        NO_PRETTY_VALUES PROPERTIES LABELS ${name} TIMEOUT 600)
endfunction()

# qm_test_support([USES lib...] [PRIVATE lib...]): the calling folder, tests/support/NAME, as the library support_NAME.
function(qm_test_support)
    cmake_parse_arguments(arg "" "" "USES;PRIVATE" ${ARGN})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME name)
    _qm_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    add_library(support_${name} STATIC EXCLUDE_FROM_ALL ${sources})
    set_target_properties(support_${name} PROPERTIES LINKER_LANGUAGE CXX)
    target_link_libraries(support_${name} PUBLIC base GTest::gmock ${arg_USES} PRIVATE ${arg_PRIVATE})
    _qm_use_precompiled_header(support_${name} test)
endfunction()

# qm_program(NAME SOURCE [USES lib...]): a program in bin/.
function(qm_program name source)
    cmake_parse_arguments(arg "" "" "USES" ${ARGN})
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE base ${arg_USES})
    _qm_use_precompiled_header(${name} plain)
    if(CMAKE_BUILD_TYPE STREQUAL "Release")
        # The compiler puts each source's static initialisers in .text.startup, and code that it deems cold in
        # .text.unlikely. Kept apart from the rest, the client's four hundred-odd initialisers lie together on a few
        # dozen pages, rather than one to a page across 12 MB of code, each page a fault before main.
        target_link_options(${name} PRIVATE LINKER:-z,keep-text-section-prefix)
    endif()
endfunction()

# qm_benchmark(NAME [USES lib...]): bench_NAME from bench/NAME.cpp, which has its own main(); run by scripts/bench.
function(qm_benchmark name)
    qm_program(bench_${name} ${PROJECT_SOURCE_DIR}/bench/${name}.cpp ${ARGN} USES benchmark::benchmark)
endfunction()

# qm_fuzzer(NAME [USES lib...]): fuzz_NAME from tests/fuzz/NAME.cpp. In the fuzz preset it is a libFuzzer program; in
# the others it is a test that replays the files of tests/fuzz/seeds/NAME, labelled like the calling folder.
function(qm_fuzzer name)
    if(NOT QM_TESTS)
        return()
    endif()
    qm_program(fuzz_${name} ${PROJECT_SOURCE_DIR}/tests/fuzz/${name}.cpp ${ARGN})
    if(QM_FUZZ)
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        return()
    endif()
    target_link_libraries(fuzz_${name} PRIVATE fuzz_replay_main)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME label)
    add_test(NAME ${label}.seeds.${name} COMMAND fuzz_${name} ${PROJECT_SOURCE_DIR}/tests/fuzz/seeds/${name})
    set_tests_properties(${label}.seeds.${name} PROPERTIES LABELS ${label})
endfunction()

function(_qm_sources result folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.hpp)
    list(FILTER files EXCLUDE REGEX "[/_]main\\.cpp$")
    set(${result} ${files} PARENT_SCOPE)
endfunction()
