/*
 * Packs messages into frames and cuts them out of a byte stream again. A frame is an 8-byte header
 * and a body that is compressed first and encrypted second, so reading undoes the two in reverse.
 * encodeFrame works on its arguments alone, while FrameReader keeps unread bytes between calls:
 * append adds what arrived, then next is called until it returns nothing.
 */
#include "game/protocol/frame/frame.hpp"

#include "platform/base/compression.hpp"
#include "platform/base/crypto.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

constexpr std::size_t HDR_SIZE = 8;
constexpr std::uint8_t HDR_MAGIC = 6;
// Bits of one byte, so a body both compressed and encrypted carries 3.
constexpr std::uint8_t HDR_COMPRESSED = 1;
constexpr std::uint8_t HDR_ENCRYPTED = 2;
constexpr std::size_t CMP_LENGTH_SIZE = 4;
constexpr std::size_t ENC_HMAC_SIZE = 32;
constexpr std::size_t ENC_IV_SIZE = 16;

void require(bool condition, const char* fault) {
    if (!condition) throw FrameError(fault);
}

// The HMAC key is the SHA-256 of the encryption key, not the key itself. The tag covers the IV
// too, so a change to either part breaks it.
Bytes tagOf(ByteView ivAndCipherText, const Bytes& key) {
    return crypto::hmacSha256(crypto::sha256(key), ivAndCipherText);
}

Bytes compressBody(ByteView message) {
    Bytes body;
    appendUint32(body, static_cast<std::uint32_t>(message.size()));
    append(body, compress(message));
    return body;
}

// Lays the body out as tag (32), IV (16) and ciphertext. OFB keeps the length, so 100 plain bytes
// become 148.
Bytes encryptBody(ByteView plain, const Bytes& key) {
    require(!key.empty(), "Encryption is enabled, but valid encryption key is not provided. "
                          "The encryption key must be provided in order to use messages encryption.");
    Bytes tagged = crypto::randomBytes(ENC_IV_SIZE);
    // `tagged` holds just the IV while aesOfb runs; the ciphertext is appended after that.
    append(tagged, crypto::aesOfb(key, tagged, plain));
    Bytes body = tagOf(tagged, key);
    append(body, tagged);
    return body;
}

Bytes decryptBody(ByteView body, const FrameOptions& options) {
    const Bytes& key = options.encryptionKey;
    require(options.encryptionEnabled, "Error: Encryption must be enabled to successfully decrypt received message.");
    require(!key.empty(), "Error: Encryption key must be provided to successfully decrypt received message.");
    require(body.size() > ENC_HMAC_SIZE + ENC_IV_SIZE,
            "Error: Incorrect encrypted message received from server. Encrypted message size is invalid.");

    const auto tagged = body.subspan(ENC_HMAC_SIZE);
    const Bytes tag = tagOf(tagged, key);
    require(tag.size() == ENC_HMAC_SIZE,
            "Error: Incorrect HMAC is calculated. Internal error in cryptographic library. Refer to developer");
    // Checked before decrypting, because OFB itself turns a wrong key or altered bytes into
    // garbage without an error.
    require(crypto::equalInConstantTime(tag, body.first(ENC_HMAC_SIZE)),
            "Error: Incorrect message HMAC. The message integrity is broken. "
            "Possibly, the invalid encryption key is provided.");
    return crypto::aesOfb(key, tagged.first(ENC_IV_SIZE), tagged.subspan(ENC_IV_SIZE));
}

Bytes inflateBody(ByteView body, const FrameOptions& options) {
    require(options.compressionEnabled,
            "Error: Compression must be enabled to successfully uncompress received message.");
    require(body.size() > CMP_LENGTH_SIZE,
            "Error: Incorrect compressed message received from server. Compressed message size is invalid.");
    try {
        // Peers are not held to the length in front: it only tells how much room to make at first.
        return decompress(body.subspan(CMP_LENGTH_SIZE), MAX_FRAME_BODY, Packing::ZLIB, readUint32(body, 0));
    } catch (const DataError& error) {
        // Turned into FrameError so that a bad body is reported by the same type as a bad header.
        throw FrameError(fmt::format("Error: Unable to uncompress received message: {}", error.what()));
    }
}

Bytes decodeBody(ByteView body, std::uint8_t flags, const FrameOptions& options) {
    // Declared outside the branch because `body` becomes a view into it and is read after the
    // branch ends.
    Bytes decrypted;
    if (flags & HDR_ENCRYPTED) {
        decrypted = decryptBody(body, options);
        body = decrypted;
    } else {
        require(!options.encryptionEnabled, "Error: Unencrypted message received from server, but encryption is "
                                            "enabled and it is allowed to receive encrypted messages only.");
    }
    return flags & HDR_COMPRESSED ? inflateBody(body, options) : toBytes(body);
}

} // namespace

Bytes encodeFrame(int pluginId, ByteView message, const FrameOptions& options) {
    const bool compressed = options.compressionEnabled && message.size() >= options.compressionThreshold;
    Bytes body = compressed ? compressBody(message) : toBytes(message);
    if (options.encryptionEnabled) body = encryptBody(body, options.encryptionKey);
    // Both sizes count, as the reader limits the inflated message as well as the wire body: 20 MiB
    // that compress to 1 MiB are refused.
    require(std::max(message.size(), body.size()) <= MAX_FRAME_BODY, "Error: The message is too large to be sent.");

    std::uint8_t flags = 0;
    if (compressed) flags |= HDR_COMPRESSED;
    if (options.encryptionEnabled) flags |= HDR_ENCRYPTED;
    // The header has one byte for the id, so only its low eight bits travel; next reads the second
    // copy.
    const auto plugin = static_cast<std::uint8_t>(pluginId);
    Bytes frame{HDR_MAGIC, flags, plugin, plugin};
    appendUint32(frame, static_cast<std::uint32_t>(body.size()));
    append(frame, body);
    return frame;
}

void FrameReader::append(ByteView bytes) {
    // Here rather than after each frame, so that a read of many small frames moves its remainder only once.
    _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(std::exchange(_consumed, 0)));
    // Qualified, since the member of the same name hides the free function.
    qm::append(_buffer, bytes);
}

std::optional<Frame> FrameReader::next(const FrameOptions& options) {
    const auto unread = ByteView(_buffer).subspan(_consumed);
    if (unread.size() < HDR_SIZE) return std::nullopt;

    require(unread[0] == HDR_MAGIC, "Error: Incorrect message received from server. "
                                    "Unable to determine message header acknowledgement.");
    const std::uint8_t flags = unread[1];
    const int pluginId = unread[3];
    const std::size_t length = readUint32(unread, 4);
    // Refused from the header alone, before a body of that length is waited for and buffered.
    require(length <= MAX_FRAME_BODY, "Error: Incorrect message received from server. Message size is too large.");
    // Nothing is consumed yet, so the next call reads the same header again: with a length of 100
    // and 50 body bytes here, it waits for 50 more.
    if (unread.size() - HDR_SIZE < length) return std::nullopt;

    _consumed += HDR_SIZE + length;
    return Frame{pluginId, decodeBody(unread.subspan(HDR_SIZE, length), flags, options)};
}

} // namespace qm
