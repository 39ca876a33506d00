#include "platform/base/compression.hpp"

#include "platform/base/fault.hpp"

#include <array>
#include <limits>
#include <memory>

#define ZLIB_CONST
#include <zlib.h>

namespace qm {

namespace {

int windowBits(Packing packing) {
    return packing == Packing::RAW ? -MAX_WBITS : MAX_WBITS;
}

z_stream streamOver(ByteView bytes) {
    if (bytes.size() > std::numeric_limits<uInt>::max() / 2) throw DataError("too much data for one zlib stream");
    return {.next_in = bytes.data(), .avail_in = static_cast<uInt>(bytes.size())};
}

/// zlib's state and window for inflating, kept for the thread and reset for each stream: allocating them anew cost a
/// message of the server more than inflating it.
class Inflater {
public:
    Inflater() = default;
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() {
        if (_ready) inflateEnd(&_stream);
    }

    /// Ready to inflate `bytes`, whatever an earlier stream left behind.
    z_stream& over(ByteView bytes, Packing packing) {
        const z_stream fresh = streamOver(bytes);
        if (!_ready) {
            _stream = fresh;
            if (inflateInit2(&_stream, windowBits(packing)) != Z_OK) throw std::bad_alloc();
            _ready = true;
        } else if (inflateReset2(&_stream, windowBits(packing)) != Z_OK) {
            throw std::bad_alloc();
        }
        _stream.next_in = fresh.next_in;
        _stream.avail_in = fresh.avail_in;
        return _stream;
    }

private:
    z_stream _stream{};
    bool _ready = false;
};

} // namespace

Bytes compress(ByteView bytes, Packing packing) {
    constexpr int MEMORY_LEVEL = 8;
    auto stream = streamOver(bytes);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits(packing), MEMORY_LEVEL,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> end(&stream, deflateEnd);

    Bytes packed(deflateBound(&stream, bytes.size()));
    stream.next_out = packed.data();
    stream.avail_out = packed.size();
    deflate(&stream, Z_FINISH); // cannot fail with deflateBound's room
    packed.resize(stream.total_out);
    return packed;
}

Bytes decompress(ByteView bytes, std::size_t maxSize, Packing packing) {
    thread_local Inflater inflater;
    z_stream& stream = inflater.over(bytes, packing);

    Bytes plain;
    std::array<std::uint8_t, 64 * 1024> chunk;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            throw DataError(std::string("the data does not inflate: ") + (stream.msg ? stream.msg : "it ends early"));
        }
        if (stream.total_out > maxSize) {
            throw DataError("the data inflates to more than " + std::to_string(maxSize) + " bytes");
        }
        plain.insert(plain.end(), chunk.data(), stream.next_out);
    }
    return plain;
}

} // namespace qm
