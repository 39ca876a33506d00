option(QM_TESTS "Build the tests" ON)
option(QM_SANITIZE "AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QM_FUZZ "Link the fuzz targets with libFuzzer" OFF)
option(QM_WARNINGS_AS_ERRORS "Fail on any warning" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
# A folder compiles without waiting for the libraries below it to be archived.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Line tables are enough for stack traces, and cost a fraction of full debug information.
set(CMAKE_CXX_FLAGS_DEBUG "-g1 -D_GLIBCXX_ASSERTIONS")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Formulas must round as written on every processor, hence no fused multiply-add.
string(APPEND CMAKE_CXX_FLAGS " -pthread -ffp-contract=off -Wall -Wextra -Wno-missing-field-initializers")
# Lower folders forward-declare records without knowing whether they are structs or classes.
string(APPEND CMAKE_CXX_FLAGS " -Wno-mismatched-tags")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 raises these inside the standard library's own inlined code.
    string(APPEND CMAKE_CXX_FLAGS " -Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow")
endif()
if(QM_WARNINGS_AS_ERRORS)
    string(APPEND CMAKE_CXX_FLAGS " -Werror")
endif()
if(QM_SANITIZE)
    string(APPEND CMAKE_CXX_FLAGS " -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer")
endif()
if(QM_FUZZ)
    string(APPEND CMAKE_CXX_FLAGS " -O1 -fsanitize=fuzzer-no-link")
endif()

find_program(QM_MOLD mold)
if(QM_MOLD)
    add_link_options(-fuse-ld=mold)
endif()
add_link_options(LINKER:--as-needed)

# Every checkout of the project shares one cache: paths below the sources count as relative, and a precompiled header
# by the hash of its text (PrecompiledHeaders.cmake). In depend mode a miss takes its headers from the compiler's own
# list of them, which saves running the preprocessor as well.
find_program(QM_CCACHE ccache)
if(QM_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1
        CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${QM_CCACHE})
endif()
