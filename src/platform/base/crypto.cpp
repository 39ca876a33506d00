/*
 * Wraps OpenSSL's digests, HMAC, random source and AES in functions that take views and return
 * byte vectors. Where the library fails, one check throws a runtime_error, while a tag that does
 * not match is an ordinary empty result. Both AES modes share one cipher object, which is
 * constructed and then run; GCM also finishes it, with the tag read after that step when sealing
 * and supplied before it when unsealing.
 */
#include "platform/base/crypto.hpp"

#include "platform/base/fault.hpp"

#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace qm::crypto {

namespace {

constexpr std::size_t NONCE_SIZE = 12;
constexpr std::size_t TAG_SIZE = 16;

void require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("the cryptography library failed");
}

Bytes digest(const EVP_MD* algorithm, ByteView bytes) {
    Bytes result(EVP_MD_get_size(algorithm));
    require(EVP_Digest(bytes.data(), bytes.size(), result.data(), nullptr, algorithm, nullptr) == 1);
    return result;
}

/// A cipher in a mode whose output is as long as its input.
class StreamCipher {
public:
    enum Direction { DECRYPT, ENCRYPT };

    // The lengths are checked first, since OpenSSL gets bare pointers and would read past a short
    // key or IV.
    StreamCipher(const EVP_CIPHER* cipher, ByteView key, ByteView iv, Direction direction) {
        if (std::ssize(key) != EVP_CIPHER_get_key_length(cipher) ||
            std::ssize(iv) != EVP_CIPHER_get_iv_length(cipher)) {
            throw DataError("a key or IV of the wrong length");
        }
        require(_context && EVP_CipherInit_ex(_context.get(), cipher, nullptr, key.data(), iv.data(), direction) == 1);
    }

    Bytes run(ByteView input) {
        Bytes output(input.size());
        int written = 0;
        // An empty view may hold a null pointer, so the library is not called for it.
        require(input.empty() ||
                EVP_CipherUpdate(_context.get(), output.data(), &written, input.data(), std::ssize(input)) == 1);
        return output;
    }
    /// False when the tag does not match.
    bool finish() {
        std::uint8_t nothing = 0;
        int written = 0;
        return EVP_CipherFinal_ex(_context.get(), &nothing, &written) == 1;
    }
    // The size of `tag` tells OpenSSL how many bytes to write or read, so the caller sizes it
    // beforehand.
    void exchangeTag(int request, Bytes& tag) {
        require(EVP_CIPHER_CTX_ctrl(_context.get(), request, std::ssize(tag), tag.data()) == 1);
    }

private:
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> _context{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

} // namespace

std::string md5Hex(ByteView bytes) {
    return toHex(digest(EVP_md5(), bytes));
}

Bytes sha256(ByteView bytes) {
    return digest(EVP_sha256(), bytes);
}

Bytes hmacSha256(ByteView key, ByteView bytes) {
    Bytes result(SHA256_SIZE);
    const void* keyData = key.empty() ? "" : asText(key).data(); // null would mean "the previous key"
    require(HMAC(EVP_sha256(), keyData, std::ssize(key), bytes.data(), bytes.size(), result.data(), nullptr));
    return result;
}

bool equalInConstantTime(ByteView a, ByteView b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

Bytes randomBytes(std::size_t count) {
    Bytes bytes(count);
    require(RAND_bytes(bytes.data(), std::ssize(bytes)) == 1);
    return bytes;
}

Bytes aesOfb(ByteView key, ByteView iv, ByteView bytes) {
    // Any length but 16 or 24 picks AES-256, and the constructor then refuses all but 32 bytes.
    const auto* cipher = key.size() == 16   ? EVP_aes_128_ofb()
                         : key.size() == 24 ? EVP_aes_192_ofb()
                                            : EVP_aes_256_ofb();
    return StreamCipher(cipher, key, iv, StreamCipher::ENCRYPT).run(bytes);
}

Bytes seal(ByteView key, ByteView plain) {
    auto sealed = randomBytes(NONCE_SIZE);
    // `sealed` holds just the nonce here and so serves as the IV; the cipher has its own copy
    // before the appends below can move the buffer.
    StreamCipher cipher(EVP_aes_256_gcm(), key, sealed, StreamCipher::ENCRYPT);
    append(sealed, cipher.run(plain));
    require(cipher.finish());
    Bytes tag(TAG_SIZE);
    cipher.exchangeTag(EVP_CTRL_GCM_GET_TAG, tag);
    append(sealed, tag);
    return sealed;
}

std::optional<Bytes> unseal(ByteView key, ByteView sealed) {
    // With fewer than 28 bytes the subtraction below would wrap round. Of 40 sealed bytes, 12 are
    // nonce, 12 cipher text and 16 tag.
    if (key.size() != GCM_KEY_SIZE || sealed.size() < NONCE_SIZE + TAG_SIZE) return std::nullopt;
    StreamCipher cipher(EVP_aes_256_gcm(), key, sealed.first(NONCE_SIZE), StreamCipher::DECRYPT);
    auto plain = cipher.run(sealed.subspan(NONCE_SIZE, sealed.size() - NONCE_SIZE - TAG_SIZE));
    auto tag = toBytes(sealed.last(TAG_SIZE));
    cipher.exchangeTag(EVP_CTRL_GCM_SET_TAG, tag);
    // The text is already decrypted but not yet authenticated, so it is handed out only once the
    // tag has matched.
    if (!cipher.finish()) return std::nullopt;
    return plain;
}

} // namespace qm::crypto
