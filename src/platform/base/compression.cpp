#include "platform/base/compression.hpp"

#include "platform/base/fault.hpp"

#include <limits>
#include <memory>

#include <libdeflate.h>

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

/// Inflates a whole zlib stream into `plain` at once, some times faster than zlib, when it fits there; false, with
/// `plain` of no meaning, when it does not or anything else goes wrong, so that zlib's stream tells what it was.
/// Only for a zlib stream: libdeflate takes some broken deflate data that zlib refuses (codes that deflate does not
/// have, a length repeated past the table), and only the zlib stream's checksum still refuses what that makes of it.
bool inflateZlibAtOnce(ByteView bytes, Bytes& plain) {
    thread_local const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) return false;
    std::size_t size = 0;
    const auto status =
        libdeflate_zlib_decompress(inflater.get(), bytes.data(), bytes.size(), plain.data(), plain.size(), &size);
    if (status != LIBDEFLATE_SUCCESS) return false;
    plain.resize(size);
    return true;
}

DataError tooLarge(std::size_t maxSize) {
    return DataError("the data inflates to more than " + std::to_string(maxSize) + " bytes");
}

/// Inflates with zlib into `plain`, which is doubled each time it is full.
void inflateGrowing(ByteView bytes, std::size_t maxSize, Packing packing, Bytes& plain) {
    thread_local Inflater inflater;
    z_stream& stream = inflater.over(bytes, packing);
    for (int status = Z_OK; status != Z_STREAM_END;) {
        if (stream.total_out == plain.size()) plain.resize(std::min(plain.size() * 2, maxSize + 1));
        const std::size_t room =
            std::min<std::size_t>(plain.size() - stream.total_out, std::numeric_limits<uInt>::max());
        stream.next_out = plain.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            throw DataError(std::string("the data does not inflate: ") + (stream.msg ? stream.msg : "it ends early"));
        }
        if (stream.total_out > maxSize) {
            throw tooLarge(maxSize);
        }
    }
    plain.resize(stream.total_out);
}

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

Bytes decompress(ByteView bytes, std::size_t maxSize, Packing packing, std::size_t sizeHint) {
    // Deflate packs at most about a thousand to one, so no hint gets more room than the stream could fill.
    constexpr std::size_t MOST_RATIO = 1032;
    constexpr std::size_t FIRST_ROOM = 64 * 1024;
    // Inflated straight into the result, which grows by doubling where the hint fell short: copied out of a chunk, a
    // large message moved every byte twice and let go of each smaller buffer on the way.
    Bytes plain;
    const std::size_t most = std::min(maxSize, bytes.size() * MOST_RATIO);
    plain.resize(std::min(most, sizeHint ? sizeHint : FIRST_ROOM) + 1);
    // Where the hint gives the room, a zlib stream is inflated at once; zlib takes over when it was short, and tells
    // why a broken stream is broken.
    if (!sizeHint || packing != Packing::ZLIB || !inflateZlibAtOnce(bytes, plain)) {
        inflateGrowing(bytes, maxSize, packing, plain);
    } else if (plain.size() > maxSize) {
        throw tooLarge(maxSize);
    }
    // A hint far beyond the data gives its room back rather than holding it as long as the result lives.
    if (plain.capacity() > 2 * plain.size() + FIRST_ROOM) plain.shrink_to_fit();
    return plain;
}

} // namespace qm
