/*
 * Converts byte buffers to and from big-endian integers, hex and Base64. The 32-bit functions go
 * through the 16-bit ones, high half first, so byte order and bounds check are each settled in one
 * place. Reading past the end throws DataError, whereas malformed text yields nullopt.
 */
#include "platform/base/bytes.hpp"

#include "platform/base/fault.hpp"

#include <charconv>

namespace qm {

namespace {
constexpr std::string_view BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

Bytes toBytes(ByteView bytes) {
    return {bytes.begin(), bytes.end()};
}

// `bytes` must not view `to` itself, as growing may move the storage.
void append(Bytes& to, ByteView bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

void appendUint16(Bytes& to, std::uint16_t value) {
    to.push_back(value >> 8);
    to.push_back(value & 0xFF);
}

void appendUint32(Bytes& to, std::uint32_t value) {
    appendUint16(to, value >> 16);
    appendUint16(to, value & 0xFFFF);
}

std::uint16_t readUint16(ByteView bytes, std::size_t offset) {
    // The size is tested first because `size() - 2` would wrap around for shorter data.
    if (bytes.size() < 2 || offset > bytes.size() - 2) throw DataError("the data ends early");
    return bytes[offset] << 8 | bytes[offset + 1];
}

std::uint32_t readUint32(ByteView bytes, std::size_t offset) {
    const std::uint32_t high = readUint16(bytes, offset);
    return high << 16 | readUint16(bytes, offset + 2);
}

std::string toHex(ByteView bytes) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (auto byte : bytes) text.append({DIGITS[byte >> 4], DIGITS[byte & 15]});
    return text;
}

std::optional<Bytes> fromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    Bytes bytes(text.size() / 2);
    const char* digits = text.data();
    for (auto& byte : bytes) {
        // Both characters must be consumed: "0x" stops after the zero and is refused.
        if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) return std::nullopt;
        digits += 2;
    }
    return bytes;
}

std::string toBase64(ByteView bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    unsigned bits = 0;
    int count = 0;
    for (auto byte : bytes) {
        // Old bits may fall off the top; only the lowest `count` matter.
        bits = bits << 8 | byte;
        for (count += 8; count >= 6; count -= 6) text += BASE64[bits >> (count - 6) & 63];
    }
    // Pads the leftover bits with zeros: 0xFF gives '/', then 3 << 4 = 48, 'w', hence "/w==".
    if (count > 0) text += BASE64[bits << (6 - count) & 63];
    while (text.size() % 4 != 0) text += '=';
    return text;
}

std::optional<Bytes> fromBase64(std::string_view text) {
    Bytes bytes;
    unsigned bits = 0;
    int count = 0;
    bool padded = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        const auto digit = BASE64.find(c);
        // After a '=' only whitespace or more '=' may follow.
        if (digit == std::string_view::npos || padded) return std::nullopt;
        bits = bits << 6 | digit;
        // Four digits leave 6, 4, 2, then 0 bits pending, giving three bytes.
        if ((count += 6) >= 8) bytes.push_back(bits >> (count -= 8));
    }
    if (count == 6) return std::nullopt; // a lone digit holds no whole byte
    return bytes;
}

} // namespace qm
