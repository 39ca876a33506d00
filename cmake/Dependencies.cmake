# Every library comes from a package of scripts/packages.txt.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    set(Boost_USE_STATIC_LIBS ON) # see qm_link_archives below
endif()
find_package(Boost 1.81 REQUIRED CONFIG COMPONENTS json) # Boost::json; Boost::headers has Asio and Beast
find_package(CLI11 REQUIRED)                             # CLI11::CLI11
find_package(CURL REQUIRED)                              # CURL::libcurl
find_package(fmt REQUIRED)                               # fmt::fmt
find_package(Freetype REQUIRED)                          # Freetype::Freetype
find_package(JPEG REQUIRED)                              # JPEG::JPEG
find_package(OpenSSL REQUIRED)                           # OpenSSL::Crypto
find_package(PNG REQUIRED)                               # PNG::PNG
find_package(pugixml REQUIRED)                           # pugixml::pugixml
find_package(litehtml REQUIRED CONFIG)                   # litehtml-static: only it carries the headers, with gumbo
find_package(ZLIB REQUIRED)                              # ZLIB::ZLIB
find_package(GTest REQUIRED CONFIG)                      # GTest::gmock
find_package(benchmark REQUIRED)                         # benchmark::benchmark

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)    # PkgConfig::SDL2, and so on
pkg_check_modules(SDL2_mixer REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLES2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(lz4 REQUIRED IMPORTED_TARGET liblz4)
pkg_check_modules(libdeflate REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(X11 IMPORTED_TARGET x11)          # optional: a window puts its changes on X by hand
pkg_check_modules(utf8proc REQUIRED IMPORTED_TARGET libutf8proc)
pkg_check_modules(rsvg REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(duktape REQUIRED IMPORTED_TARGET duktape) # the sandbox's page host

# A release carries the libraries of its own code in itself, rather than beside it: the loader searches every library
# that a program is linked against for each symbol that it looks up by name, and the graphics driver that the window
# loads looks up some twenty thousand, so that a dozen libraries more cost the start several milliseconds. The system's
# own libraries (graphics, sound, windows, the C and C++ runtimes) stay shared, and so does fmt, which has no archive.
# So does libcrypto: the HTTP library loads it shared in any case, and a copy of it inside the program besides would
# only be a second one in the process, with state of its own. The archive of each lies beside its shared library.
function(qm_link_archives)
    foreach(target IN LISTS ARGN)
        foreach(property IMPORTED_LOCATION IMPORTED_LOCATION_RELEASE IMPORTED_LOCATION_NOCONFIG INTERFACE_LINK_LIBRARIES)
            get_target_property(paths ${target} ${property})
            if(NOT paths)
                continue()
            endif()
            set(archives "")
            foreach(path IN LISTS paths)
                string(REGEX REPLACE "\\.so(\\.[0-9.]+)?$" ".a" archive "${path}")
                if(NOT archive STREQUAL path AND EXISTS "${archive}")
                    set(path "${archive}")
                endif()
                list(APPEND archives "${path}")
            endforeach()
            set_target_properties(${target} PROPERTIES ${property} "${archives}")
        endforeach()
    endforeach()
endfunction()

if(CMAKE_BUILD_TYPE STREQUAL "Release")
    qm_link_archives(JPEG::JPEG PNG::PNG ZLIB::ZLIB Freetype::Freetype PkgConfig::lz4
        PkgConfig::libdeflate PkgConfig::utf8proc)
    # What the shared libraries bring with them, the archives leave to the program.
    find_library(QM_BROTLI_DECODER libbrotlidec.a REQUIRED)
    find_library(QM_BROTLI_COMMON libbrotlicommon.a REQUIRED)
    find_library(QM_BZIP2 libbz2.a REQUIRED)
    target_link_libraries(Freetype::Freetype INTERFACE PNG::PNG ZLIB::ZLIB ${QM_BROTLI_DECODER} ${QM_BROTLI_COMMON}
        ${QM_BZIP2})
    set_target_properties(pugixml::pugixml PROPERTIES INTERFACE_LINK_LIBRARIES pugixml::static)
    # Named plainly by the HTML library's package and by ours.
    find_library(QM_GUMBO libgumbo.a REQUIRED)
    add_library(gumbo STATIC IMPORTED GLOBAL)
    set_target_properties(gumbo PROPERTIES IMPORTED_LOCATION ${QM_GUMBO})
endif()
