# CMake's own precompiled headers hold absolute paths, so ccache would miss in every other checkout. With clang the
# header is built by hand from relative paths, and ccache is given the hash of its text in NAME.pch.sum.
#
# _qm_add_precompiled_header(NAME HEADER LIBRARIES lib... [FLAGS flag...]): LIBRARIES are those whose headers it
# includes, for their compile flags, which every user of the header must share with it.
function(_qm_add_precompiled_header name header)
    cmake_parse_arguments(arg "" "" "LIBRARIES;FLAGS" ${ARGN})
    set(library_flags)
    foreach(library IN LISTS arg_LIBRARIES)
        get_target_property(definitions ${library} INTERFACE_COMPILE_DEFINITIONS)
        get_target_property(options ${library} INTERFACE_COMPILE_OPTIONS)
        list(TRANSFORM definitions PREPEND -D)
        list(APPEND library_flags ${definitions} ${options})
    endforeach()
    list(FILTER library_flags EXCLUDE REGEX "NOTFOUND$")

    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch_${name}.cpp CONTENT "")
        add_library(pch_${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/pch_${name}.cpp)
        target_include_directories(pch_${name} PRIVATE src)
        target_link_libraries(pch_${name} PRIVATE ${arg_LIBRARIES})
        target_compile_options(pch_${name} PRIVATE ${arg_FLAGS})
        target_precompile_headers(pch_${name} PRIVATE cmake/${header})
        return()
    endif()

    file(RELATIVE_PATH root ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
    cmake_path(APPEND root src OUTPUT_VARIABLE sources)
    cmake_path(APPEND root cmake ${header} OUTPUT_VARIABLE header)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
    set(compile ${CMAKE_CXX_COMPILER} ${flags} ${arg_FLAGS} ${library_flags} -std=c++20 -I${sources} -x c++-header
        ${header})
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

_qm_add_precompiled_header(plain precompiled.hpp LIBRARIES fmt::fmt)
_qm_add_precompiled_header(optimized precompiled.hpp LIBRARIES fmt::fmt FLAGS -O2)
_qm_add_precompiled_header(test precompiled_test.hpp LIBRARIES GTest::gtest fmt::fmt)
