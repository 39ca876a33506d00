#pragma once

#include "platform/base/bytes.hpp"
#include "platform/base/fault.hpp"

/// The wire format of both directions (docs/protocol.md), as functions of bytes alone.
namespace qm {

/// The most that a body may hold, on the wire and inflated.
inline constexpr std::size_t MAX_FRAME_BODY = 16 * 1024 * 1024;

/// A frame that cannot be read or written. A stream cannot be resumed after one.
class FrameError : public DataError {
public:
    using DataError::DataError;
};

struct FrameOptions {
    bool compressionEnabled = true;
    /// A message of this many bytes or more is compressed.
    std::size_t compressionThreshold = 1024;
    /// Both ends must agree: with it, a plain frame is refused.
    bool encryptionEnabled = false;
    /// An AES key of 16, 24 or 32 bytes, or empty.
    Bytes encryptionKey;
};

struct Frame {
    int pluginId = 0;
    Bytes message;

    bool operator==(const Frame&) const = default;
};

/// Throws FrameError when the message is too large, or is to be encrypted without a key.
Bytes encodeFrame(int pluginId, ByteView message, const FrameOptions& options = {});

/// Cuts a byte stream into frames, in time proportional to its length however it is split.
class FrameReader {
public:
    void append(ByteView bytes);
    /// The next frame, or nothing until all of it has arrived. Throws FrameError.
    std::optional<Frame> next(const FrameOptions& options = {});
    void clear() { *this = {}; }

private:
    Bytes _buffer;
    std::size_t _consumed = 0;
};

} // namespace qm
