/*
 * Pins the byte layout of a frame with fixed hex samples and then checks encoding and reading
 * against each other for compression, encryption and size limits. A frame has 8 header bytes, with
 * the flags in byte 1, the id in byte 3 and the body length in bytes 4 to 7, and then the body.
 * The local read helper takes raw bytes to a decoded frame or a FrameError.
 */
#include "game/protocol/frame/frame.hpp"
#include "platform/base/compression.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr std::string_view MESSAGE = R"([{"e":"srv.tim","t":1700000000}])";

// Made by an independent implementation.
const std::string PLAIN = "06000101000000205b7b2265223a227372762e74696d222c2274223a313730303030303030307d5d";
// Flag 1: the 0x26 = 38 body bytes are a 4-byte raw length, 0x20 for the 32 bytes of MESSAGE, and
// 34 bytes of zlib data.
const std::string COMPRESSED =
    "060101010000002600000020789c8bae564a55b2522a2e2ad32bc9cc55d2512a51b23234378082da5800982e08b1";
// Flag 2: the 0x50 = 80 body bytes are a 32-byte HMAC, the 16-byte IV 00 to 0f and 32 bytes of
// ciphertext, so no padding is added.
const std::string ENCRYPTED =
    "0602010100000050f7a279c5c5331790b5d0951aa449975422c7f556e9012e474e174f9b3b989766000102030405060708090a0b0c0d0e0f"
    "0b8545a9bb5710c5a87f199df2c2ce4cfbd0f8e039a513af5bbb0d46b0d12b29";
// Flag 3: 0x56 = 86 is 32 + 16 + 38, so the message is compressed first and its raw length is
// encrypted with it.
const std::string BOTH =
    "060301010000005609a101703f659758e3ffc06e5fbf1414ac7366d398fb992beee35105dc11be12000102030405060708090a0b0c0d0e0f"
    "50fe67ece1f1b9188c43625bc985c24a0a8f13165d4072b53a390f42b761d4aeff88817637b2";

const FrameOptions SECRET{.encryptionEnabled = true, .encryptionKey = *fromHex("2b3f4c92420bce57e3989dce43c2c7c5")};

// A new reader for each call keeps leftover bytes of one case out of the next.
std::optional<Frame> read(ByteView bytes, const FrameOptions& options = {}) {
    FrameReader reader;
    reader.append(bytes);
    return reader.next(options);
}

TEST(Frame, ReadsWhatAnotherImplementationWrote) {
    const Frame expected{1, toBytes(MESSAGE)};
    EXPECT_EQ(read(*fromHex(PLAIN)), expected);
    EXPECT_EQ(read(*fromHex(COMPRESSED)), expected);
    EXPECT_EQ(read(*fromHex(ENCRYPTED), SECRET), expected);
    EXPECT_EQ(read(*fromHex(BOTH), SECRET), expected);
}

TEST(Frame, IgnoresSpareFlagsTheIdsCopyAndTheRawLength) {
    // Flags 0xf1 still have bit 0 set, so the body is inflated. Byte 2 says 9, but the id comes
    // from byte 3, which is 7. substr(24) skips the 12 bytes that are replaced here.
    EXPECT_EQ(read(*fromHex("06f1090700000026ffffffff" + COMPRESSED.substr(24))), (Frame{7, toBytes(MESSAGE)}));
}

TEST(Frame, CompressesFromTheThresholdOn) {
    EXPECT_EQ(toHex(encodeFrame(1, MESSAGE)), PLAIN);
    EXPECT_EQ(encodeFrame(1, Bytes(1023))[1], 0);
    EXPECT_EQ(encodeFrame(1, Bytes(1024), {.compressionEnabled = false})[1], 0);
    const Bytes frame = encodeFrame(1, Bytes(1024));
    EXPECT_EQ(frame[1], 1);
    EXPECT_EQ(readUint32(frame, 8), 1024u);
    EXPECT_EQ(read(frame), (Frame{1, Bytes(1024)}));
}

TEST(Frame, EncryptsUnderEveryKeySizeWithAFreshIv) {
    for (std::size_t keySize : {16, 24, 32}) {
        const FrameOptions options{.encryptionEnabled = true, .encryptionKey = Bytes(keySize, 7)};
        for (const Bytes& message : {Bytes(1, 'x'), Bytes(5000, 'x')}) {
            const Bytes frame = encodeFrame(1, message, options);
            EXPECT_EQ(read(frame, options), (Frame{1, message}));
            // Encoding the same message under the same key twice must differ, which holds only if
            // the IV changes.
            EXPECT_NE(encodeFrame(1, message, options), frame);
        }
    }
}

TEST(Frame, NamesEachFault) {
    // The length 0x01000001 is refused from the header alone, with no body present. An empty
    // message can be encrypted, but its 48 bytes of HMAC and IV are refused on reading.
    const struct {
        std::string hex;
        FrameOptions options;
        const char* fault;
    } cases[] = {
        {"0700010100000020", {}, "header acknowledgement"},
        {"0600010101000001", {}, "too large"},
        {ENCRYPTED, {}, "Encryption must be enabled"},
        {ENCRYPTED, {.encryptionEnabled = true}, "Encryption key must be provided"},
        {toHex(encodeFrame(1, "", SECRET)), SECRET, "Encrypted message size is invalid"},
        {ENCRYPTED.substr(0, ENCRYPTED.size() - 1) + "8", SECRET, "Incorrect message HMAC"},
        {PLAIN, SECRET, "Unencrypted message"},
        {COMPRESSED, {.compressionEnabled = false}, "Compression must be enabled"},
        {"060101010000000400000020", {}, "Compressed message size is invalid"},
        {"06010101000000050000002078", {}, "Unable to uncompress"},
    };
    for (const auto& one : cases) {
        EXPECT_THAT([&] { read(*fromHex(one.hex), one.options); }, ThrowsMessage<FrameError>(HasSubstr(one.fault)));
    }
}

TEST(Frame, CapsTheInflatedSize) {
    const Bytes tooLarge(MAX_FRAME_BODY + 1);
    EXPECT_THROW(encodeFrame(1, tooLarge), FrameError);

    // encodeFrame refuses this message, so the frame is put together by hand. Its raw length
    // claims 0 and the packed body is small, so only a limit on the inflated output itself can
    // stop it.
    const Bytes packed = compress(tooLarge);
    Bytes bomb{6, 1, 1, 1};
    appendUint32(bomb, static_cast<std::uint32_t>(4 + packed.size()));
    appendUint32(bomb, 0);
    append(bomb, packed);
    EXPECT_THROW(read(bomb), FrameError);
}

} // namespace
} // namespace qm
