#pragma once

#include "platform/base/bytes.hpp"

namespace qm::crypto {

inline constexpr std::size_t AES_BLOCK_SIZE = 16;
inline constexpr std::size_t SHA256_SIZE = 32;
inline constexpr std::size_t GCM_KEY_SIZE = 32;

/// 32 lower-case hex digits. For names and tokens that a peer dictates, not for security.
std::string md5Hex(ByteView bytes);
Bytes sha256(ByteView bytes);
Bytes hmacSha256(ByteView key, ByteView bytes);
/// Takes the same time wherever the two differ.
bool equalInConstantTime(ByteView a, ByteView b);

/// From the system's secure source.
Bytes randomBytes(std::size_t count);

/// Encrypts or decrypts (they are one operation). Throws DataError unless the key has 16, 24 or 32 bytes and the IV 16.
Bytes aesOfb(ByteView key, ByteView iv, ByteView bytes);

/// AES-256-GCM under a fresh nonce: the 12-byte nonce, the cipher text, the 16-byte tag.
Bytes seal(ByteView key, ByteView plain);
/// Nothing when the key is wrong or the bytes were changed.
std::optional<Bytes> unseal(ByteView key, ByteView sealed);

} // namespace qm::crypto
