# Every library comes from a package of scripts/packages.txt.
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
