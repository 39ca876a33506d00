# CMake's own precompiled headers hold absolute paths, so ccache would miss in every other checkout. With clang the
# header is built by hand from relative paths, and ccache is given the hash of its text in NAME.pch.sum.
function(_qm_add_precompiled_header name header)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch_${name}.cpp CONTENT "")
        add_library(pch_${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/pch_${name}.cpp)
        target_include_directories(pch_${name} PRIVATE src)
        target_link_libraries(pch_${name} PRIVATE fmt::fmt)
        target_compile_options(pch_${name} PRIVATE ${ARGN})
        target_precompile_headers(pch_${name} PRIVATE cmake/${header})
        return()
    endif()

    file(RELATIVE_PATH root ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
    cmake_path(APPEND root src OUTPUT_VARIABLE sources)
    cmake_path(APPEND root cmake ${header} OUTPUT_VARIABLE header)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
    set(compile ${CMAKE_CXX_COMPILER} ${flags} ${ARGN} -std=c++20 -DFMT_SHARED -I${sources} -x c++-header ${header})
    add_custom_command(
        OUTPUT ${name}.pch
        COMMAND ${compile} -fpch-instantiate-templates -MD -MF ${name}.pch.d -o ${name}.pch
        COMMAND ${compile} -E -dD | sha256sum > ${name}.pch.sum
        DEPFILE ${name}.pch.d
        COMMENT "Precompiling ${name}.pch")
    add_custom_target(pch_${name} DEPENDS ${name}.pch)
endfunction()

function(_qm_use_precompiled_header target name)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_precompile_headers(${target} REUSE_FROM pch_${name})
        return()
    endif()
    add_dependencies(${target} pch_${name})
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -include-pch -Xclang ${name}.pch")
    get_target_property(sources ${target} SOURCES)
    set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS ${PROJECT_BINARY_DIR}/${name}.pch)
endfunction()

_qm_add_precompiled_header(plain precompiled.hpp)
_qm_add_precompiled_header(optimized precompiled.hpp -O2)
_qm_add_precompiled_header(test precompiled_test.hpp -DGTEST_HAS_PTHREAD=1)
