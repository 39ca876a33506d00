#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

using Bytes = std::vector<std::uint8_t>;

/// Somebody else's bytes, or the bytes of a text.
class ByteView : public std::span<const std::uint8_t> {
public:
    using span::span;
    ByteView() = default;
    ByteView(std::span<const std::uint8_t> bytes) : span(bytes) {}
    ByteView(std::string_view text) : span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) {}
    ByteView(const std::string& text) : ByteView(std::string_view(text)) {}
    ByteView(const char* text) : ByteView(std::string_view(text)) {}
};

inline std::string_view asText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
Bytes toBytes(ByteView bytes);
void append(Bytes& to, ByteView bytes);

/// Big-endian. A read past the end throws DataError.
void appendUint16(Bytes& to, std::uint16_t value);
void appendUint32(Bytes& to, std::uint32_t value);
std::uint16_t readUint16(ByteView bytes, std::size_t offset);
std::uint32_t readUint32(ByteView bytes, std::size_t offset);

/// Lower case.
std::string toHex(ByteView bytes);
std::optional<Bytes> fromHex(std::string_view text);

std::string toBase64(ByteView bytes);
/// Takes white space and missing padding.
std::optional<Bytes> fromBase64(std::string_view text);

} // namespace qm
