#pragma once

#include "platform/base/bytes.hpp"

namespace qm {

/// ZLIB has the two-byte header and the checksum; RAW is the bare deflate stream.
enum class Packing { ZLIB, RAW };

Bytes compress(ByteView bytes, Packing packing = Packing::ZLIB);
/// Throws DataError when the stream is broken, ends early or would exceed `maxSize` bytes. `sizeHint`, what the sender
/// says the data inflates to, only sets the room made at first; the stream alone decides the result.
Bytes decompress(ByteView bytes, std::size_t maxSize, Packing packing = Packing::ZLIB, std::size_t sizeHint = 0);

} // namespace qm
