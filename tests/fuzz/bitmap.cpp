#include "platform/base/bitmap.hpp"
#include "platform/base/fault.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace qm;

std::optional<Bitmap> decoded(std::string_view file) {
    try {
        return Bitmap::decode(ByteView(file));
    } catch (const DataError&) {
        return std::nullopt;
    }
}

void putUint32(std::string& to, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) to += char(value >> shift & 0xFF);
}

void putChunk(std::string& to, std::string_view type, std::string_view body) {
    putUint32(to, std::uint32_t(body.size()));
    const std::string typed = std::string(type) + std::string(body);
    to += typed;
    putUint32(to, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

/// A PNG of sound chunks around rows as the input gives them, filter bytes and all, whether or not they are as many
/// as the header says; with a palette before the data when `palette`, which a colour picture may carry and ignore.
std::string pngOf(int width, int height, bool alpha, int parts, std::string_view rows, bool palette) {
    std::string file = "\x89PNG\r\n\x1A\n";
    std::string header;
    putUint32(header, std::uint32_t(width));
    putUint32(header, std::uint32_t(height));
    header += std::string{char(8), char(alpha ? 6 : 2), 0, 0, 0};
    putChunk(file, "IHDR", header);
    if (palette) putChunk(file, "PLTE", std::string_view("\x10\x20\x30", 3));
    uLongf size = compressBound(uLong(rows.size()));
    std::string stream(size, '\0');
    compress(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
             uLong(rows.size()));
    stream.resize(size);
    const std::size_t part = stream.size() / std::size_t(parts) + 1;
    for (std::size_t at = 0; at < stream.size(); at += part)
        putChunk(file, "IDAT", std::string_view(stream).substr(at, part));
    putChunk(file, "IEND", {});
    return file;
}

} // namespace

/// A picture as a content server might send it. With a first byte of 0 the rest is the file as it stands. Otherwise
/// the next three bytes give a colour picture's width, height, alpha and number of data chunks, and the rest are its
/// rows before compression, so that filter bytes and stream lengths of every kind get past the chunks' checks. Such a
/// picture must decode to the same pixels as it does when a palette sends it down the general path, or fail both
/// ways.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) return 0;
    if (input[0] == 0) {
        if (const auto bitmap = decoded(input.substr(1));
            bitmap && bitmap->pixels().size() != std::size_t(bitmap->width()) * std::size_t(bitmap->height()))
            std::abort();
        return 0;
    }
    if (input.size() < 4) return 0;
    const int width = 1 + std::uint8_t(input[1]) % 40, height = 1 + std::uint8_t(input[2]) % 40;
    const bool alpha = input[3] & 1;
    const int parts = 1 + (input[3] >> 1 & 3);
    const auto rows = input.substr(4);
    const auto quick = decoded(pngOf(width, height, alpha, parts, rows, false));
    const auto general = decoded(pngOf(width, height, alpha, parts, rows, true));
    if (quick.has_value() != general.has_value()) std::abort();
    if (quick &&
        !std::equal(quick->pixels().begin(), quick->pixels().end(), general->pixels().begin(), general->pixels().end()))
        std::abort();
    return 0;
}
