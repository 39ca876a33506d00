/*
 * Holds the base library to published vectors, hand-made files and round trips: text codings,
 * deflate streams, ciphers and digests, and the bitmap formats. Broken input has to end in a
 * DataError, or in an empty result from fromBase64, fromHex and unseal, and not in partial data.
 * The helpers pngOf, filtered and cmykJpeg build pictures apart from the Bitmap encoders, because
 * a mistake shared by an encoder and its decoder would cancel out in a round trip. The bitmap
 * cases end with drawing: composing, cropping, scaling and pies.
 */
#include "platform/base/bitmap.hpp"
#include "platform/base/compression.hpp"
#include "platform/base/crypto.hpp"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <zlib.h>

namespace qm {
namespace {

// For constants in the tests. A typing error makes value() throw instead of passing empty data on
// to the code under test.
Bytes hex(std::string_view text) {
    return fromHex(text).value();
}

TEST(Bytes, Base64AndHex) {
    // One, two and six bytes cover the three paddings: two signs, one and none.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, coded] : cases) {
        EXPECT_EQ(toBase64(plain), coded);
        EXPECT_EQ(fromBase64(coded), toBytes(plain));
    }
    // A lone character that holds no full byte, data after the padding, and a sign outside the
    // alphabet.
    for (const char* bad : {"Z", "Zg==Zg", "Z!=="}) EXPECT_FALSE(fromBase64(bad)) << bad;
    // An odd number of digits, a letter beyond f, and a minus sign, which a general number parser
    // would take.
    for (const char* bad : {"abc", "0g", "-1"}) EXPECT_FALSE(fromHex(bad)) << bad;
    EXPECT_THROW(readUint32(hex("010203"), 0), DataError);
}

TEST(Compression, HonoursTheCapAndRefusesBrokenStreams) {
    const Bytes plain(200'000, 7);
    for (auto packing : {Packing::ZLIB, Packing::RAW}) {
        const auto packed = compress(plain, packing);
        EXPECT_EQ(decompress(packed, plain.size(), packing), plain);
        // One byte under the true size has to throw. Returning the first 199,999 bytes would hide
        // the loss from the caller.
        EXPECT_THROW(decompress(packed, plain.size() - 1, packing), DataError);
        // In the zlib form the last two bytes belong to the checksum, so the data is complete and
        // the stream must still be refused. The raw form has no checksum and loses part of the
        // deflate data itself.
        EXPECT_THROW(decompress(ByteView(packed).first(packed.size() - 2), plain.size(), packing), DataError);
        EXPECT_THROW(decompress({}, 10, packing), DataError);
        // An empty message is a valid stream and fits a cap of 0, whereas no input at all, just
        // above, is no stream.
        EXPECT_EQ(decompress(compress({}, packing), 0, packing), Bytes());
    }
}

TEST(Compression, ASizeHintMovesNothingButTheFirstRoom) {
    // What a sender says the data inflates to may be short, exact, long or absurd: the stream alone decides.
    Bytes plain(300'001);
    for (std::size_t index = 0; index < plain.size(); ++index)
        plain[index] = static_cast<std::uint8_t>(index * 31 % 253);
    for (auto packing : {Packing::ZLIB, Packing::RAW}) {
        const auto packed = compress(plain, packing);
        // The hints lie on both sides of the true size of 300,001 and far away from it, at 0 and
        // at 1 << 31.
        for (const std::size_t hint : {std::size_t{0}, std::size_t{1}, std::size_t{65'536}, plain.size() - 1,
                                       plain.size(), plain.size() + 1, std::size_t{1} << 31}) {
            EXPECT_EQ(decompress(packed, plain.size(), packing, hint), plain) << hint;
            // A generous hint must not raise the cap: the limit is the second argument alone.
            EXPECT_THROW(decompress(packed, plain.size() - 1, packing, hint), DataError) << hint;
            EXPECT_THROW(decompress(ByteView(packed).first(packed.size() / 2), plain.size(), packing, hint), DataError)
                << hint;
        }
    }
}

TEST(Compression, ABrokenRawStreamIsRefusedWhateverTheHint) {
    // A fixed-code block that uses a length code deflate does not have: some inflaters read it as a length anyway.
    const Bytes broken = hex("4b4c1c830000");
    // The cap of 1 << 20 is far more than six bytes like these call for, so the refusal comes from
    // the bad code and not from the size.
    for (const std::size_t hint : {std::size_t{0}, std::size_t{1}, std::size_t{300}, std::size_t{1} << 20}) {
        EXPECT_THROW(decompress(broken, 1 << 20, Packing::RAW, hint), DataError) << hint;
    }
}

TEST(Compression, EachStreamInflatesAsIfItWereTheFirst) {
    // Unlike streams one after the other, some failing half-way: none is the worse for those before it.
    Bytes first(50'000), second(80'000);
    for (std::size_t index = 0; index < first.size(); ++index)
        first[index] = static_cast<std::uint8_t>(index * 7 % 251);
    for (std::size_t index = 0; index < second.size(); ++index) second[index] = static_cast<std::uint8_t>(index % 13);
    const Bytes garbage(300, 0xAB);
    const auto zlib = compress(first), raw = compress(second, Packing::RAW);
    // The second pass puts the successful streams after the failures at the end of the first,
    // which would expose any state that a failed stream leaves behind.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(decompress(zlib, first.size()), first);
        EXPECT_THROW(decompress(ByteView(zlib).first(zlib.size() / 2), first.size()), DataError);
        EXPECT_EQ(decompress(raw, second.size(), Packing::RAW), second);
        EXPECT_THROW(decompress(raw, second.size() / 3, Packing::RAW), DataError);
        EXPECT_THROW(decompress(garbage, first.size()), DataError);
        // A zlib stream has a header that raw deflate lacks. The packing asked for is taken at its
        // word and not guessed from the data.
        EXPECT_THROW(decompress(zlib, first.size(), Packing::RAW), DataError);
        EXPECT_EQ(decompress(raw, second.size(), Packing::RAW), second);
    }
}

// The four blocks of the OFB examples, with each key size.
TEST(Crypto, AesOfbMatchesNistSp80038a) {
    const auto iv = hex("000102030405060708090a0b0c0d0e0f");
    const auto plain = hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                           "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::pair<const char*, const char*> cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "3b3fd92eb72dad20333449f8e83cfb4a7789508d16918f03f53c52dac54ed825"
                                             "9740051e9c5fecf64344f7a82260edcc304c6528f659c77866a510d9c1d6ae5e"},
        {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
         "cdc80d6fddf18cab34c25909c99a4174fcc28b8d4c63837c09e81700c1100401"
         "8d9a9aeac0f6596f559c6d4daf59a5f26d9f200857ca6c3e9cac524bd9acc92a"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "dc7e84bfda79164b7ecd8486985d38604febdc6740d20b3ac88f6ad82a4fb08d"
         "71ab47a086e86eedf39d1c5bba97c4080126141d67f37be8538f5a8be740e484"}};
    // OFB combines the text with a key stream by exclusive or, so the same call encrypts and
    // decrypts. The shortened message is 21 bytes, one block of 16 and 5 more, and 21 bytes are 42
    // hex digits.
    for (const auto& [key, cipher] : cases) {
        EXPECT_EQ(toHex(crypto::aesOfb(hex(key), iv, plain)), cipher) << key;
        EXPECT_EQ(crypto::aesOfb(hex(key), iv, hex(cipher)), plain) << key;
        // A stream mode: a message that ends inside a block is the same prefix.
        EXPECT_EQ(toHex(crypto::aesOfb(hex(key), iv, ByteView(plain).first(21))),
                  std::string_view(cipher).substr(0, 42));
    }
    // AES takes keys of 16, 24 or 32 bytes, and "short" has five.
    EXPECT_THROW(crypto::aesOfb("short", iv, plain), DataError);
    // The vector has to fill a block of 16 bytes, so 15 are refused and not padded.
    EXPECT_THROW(crypto::aesOfb(hex(cases[0].first), ByteView(iv).first(15), plain), DataError);
}

// RFC 4231's cases but the fifth, whose output is cut short.
TEST(Crypto, HmacSha256MatchesRfc4231) {
    const std::string largerKeyAndData =
        "This is a test using a larger than block-size key and a larger than block-size "
        "data. The key needs to be hashed before being used by the HMAC algorithm.";
    // The keys are shorter than the hash's 64-byte block, where they are padded with zeros, and at
    // 131 bytes longer than it, where the key is hashed first. A fault in either path changes the
    // result.
    const std::tuple<Bytes, Bytes, const char*> cases[] = {
        {Bytes(20, 0x0b), toBytes("Hi There"), "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {toBytes("Jefe"), toBytes("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Bytes(20, 0xaa), Bytes(50, 0xdd), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {hex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Bytes(50, 0xcd),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {Bytes(131, 0xaa), toBytes("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {Bytes(131, 0xaa), toBytes(largerKeyAndData),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"}};
    for (const auto& [key, data, mac] : cases) EXPECT_EQ(toHex(crypto::hmacSha256(key, data)), mac);
}

TEST(Crypto, DigestsMatchTheirStandards) {
    EXPECT_EQ(toHex(crypto::sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(toHex(crypto::sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(crypto::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(crypto::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Crypto, ASealDetectsEveryChangedByte) {
    const auto key = crypto::randomBytes(crypto::GCM_KEY_SIZE);
    const auto sealed = crypto::seal(key, "secret");
    EXPECT_EQ(crypto::unseal(key, sealed), toBytes("secret"));
    // The same key and text must seal differently each time, because a nonce used twice under one
    // key breaks GCM.
    EXPECT_NE(crypto::seal(key, "secret"), sealed);
    // Each byte has one bit flipped, and the message is also cut at each length from 0 up. The
    // shortest cuts cannot even hold the nonce and the tag, and they too have to give an empty
    // result.
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        auto changed = sealed;
        changed[i] ^= 1;
        EXPECT_FALSE(crypto::unseal(key, changed)) << i;
        EXPECT_FALSE(crypto::unseal(key, ByteView(sealed).first(i))) << i;
    }
}

// The published AES-256-GCM case with a 96-bit IV and no additional data, laid out as a sealed store is: the nonce, the
// cipher text, the tag.
TEST(Crypto, UnsealsAKnownGcmMessage) {
    const auto key = hex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
    const auto sealed = hex("cafebabefacedbaddecaf888"
                            "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
                            "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad"
                            "b094dac5d93471bdec1a502270e3cc6c");
    EXPECT_EQ(toHex(crypto::unseal(key, sealed).value()),
              "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
              "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255");
}

constexpr Rgba RED = Rgba::fromRgb(0xFF0000), BLUE = Rgba::fromRgb(0x0000FF);

TEST(Bitmap, DecodesWhatItEncodesAndRefusesEveryTruncation) {
    Bitmap picture(16, 9, RED);
    // Encoded before the translucent pixel is set, because JPEG has no alpha and blurs sharp
    // edges. The comparisons below therefore allow it a difference of 3 and look at one plain red
    // spot.
    const auto jpeg = picture.encodeJpeg();
    // Low colours with a low alpha show whether colours are kept unmultiplied. Scaled by 40/255,
    // the 10 would be stored as 2 and come back as about 13.
    picture.setPixel(3, 4, {10, 20, 30, 40});
    const auto png = picture.encodePng();
    const auto packed = picture.encodePacked();

    EXPECT_EQ(Bitmap::decode(png), picture);
    EXPECT_EQ(Bitmap::decode(packed), picture);
    EXPECT_EQ(Bitmap::decode(jpeg).size(), picture.size());
    EXPECT_NEAR(Bitmap::decode(jpeg).pixel(8, 8).r, 255, 3);
    for (const Bytes* file : {&png, &jpeg, &packed}) {
        EXPECT_EQ(Bitmap::sizeOf(*file), picture.size());
        EXPECT_EQ(Bitmap::hasAlpha(*file), file != &jpeg);
    }
    // Nothing at all, a format that is not supported, and two bare signatures with no size behind
    // them.
    for (const std::string_view file : {"", "GIF89a", "\xFF\xD8\xFF", "\x89LZ4RGBA"}) {
        EXPECT_THROW(Bitmap::sizeOf(toBytes(file)), DataError) << file;
    }
    // The IEND chunk has 4 bytes of length, 4 of type and 4 of check. A file cut inside it still
    // has its whole picture, so those cuts are left out of the loop.
    constexpr std::size_t PNG_TRAILER = 12;
    for (const ByteView file :
         {ByteView(ByteView(png).first(png.size() - PNG_TRAILER)), ByteView(jpeg), ByteView(packed)}) {
        for (std::size_t size = 0; size < file.size(); size += 7) {
            EXPECT_THROW(Bitmap::decode(file.first(size)), DataError) << size;
        }
    }
}

/// A PNG of one IHDR, the chunks given, and the rows given as they are filtered and interlaced, their stream cut into
/// as many IDAT chunks as asked.
Bytes pngOf(int width, int height, int depth, int colorType, int interlace, ByteView rows,
            std::vector<std::pair<std::string, Bytes>> chunks = {}, std::size_t dataChunks = 1) {
    Bytes file = toBytes("\x89PNG\r\n\x1A\n");
    // Writes the length, the type, the body and the check. The CRC runs over type and body but not
    // the length, which is why those two are joined first.
    const auto chunk = [&](std::string_view type, ByteView body) {
        appendUint32(file, static_cast<std::uint32_t>(body.size()));
        Bytes typed = toBytes(type);
        append(typed, body);
        append(file, typed);
        appendUint32(file, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
    };
    Bytes header;
    appendUint32(header, static_cast<std::uint32_t>(width));
    appendUint32(header, static_cast<std::uint32_t>(height));
    append(header, Bytes{std::uint8_t(depth), std::uint8_t(colorType), 0, 0, std::uint8_t(interlace)});
    chunk("IHDR", header);
    for (const auto& [type, body] : chunks) chunk(type, body);
    const Bytes stream = compress(rows);
    // Rounding up keeps the number of chunks at or below the one asked for: 100 bytes in 3 parts
    // gives 34, 34 and 32. It also keeps the step above zero, without which the loop would not
    // end.
    const std::size_t part = stream.size() / dataChunks + 1;
    for (std::size_t at = 0; at < stream.size(); at += part) {
        chunk("IDAT", ByteView(stream).subspan(at, std::min(part, stream.size() - at)));
    }
    chunk("IEND", {});
    return file;
}

/// Filters one row of `channels` bytes a pixel with PNG's filter of that type, against the row above.
Bytes filtered(int type, ByteView row, ByteView above, std::size_t channels) {
    Bytes out{std::uint8_t(type)};
    for (std::size_t at = 0; at < row.size(); ++at) {
        // Neighbours are the same channel of the pixel to the left and of the row above, taken
        // before filtering. Left of the first pixel they count as 0. `above` has to be as long as
        // `row`, and the caller passes zeros for the first one.
        const int left = at >= channels ? row[at - channels] : 0, up = above[at];
        const int upLeft = at >= channels ? above[at - channels] : 0;
        const int guess = left + up - upLeft;
        // Picks the neighbour nearest to the guess, and on a tie prefers left, then up. With left
        // 10, up 20 and upper left 15 the guess is 15, the distances are 5, 5 and 0, and the upper
        // left is taken.
        const int paeth =
            std::abs(guess - left) <= std::abs(guess - up) && std::abs(guess - left) <= std::abs(guess - upLeft) ? left
            : std::abs(guess - up) <= std::abs(guess - upLeft)                                                   ? up
                                                               : upLeft;
        // The index is the PNG filter type, so the order is fixed and the type must be 0 to 4. The
        // average is taken in int, where the sum of two bytes cannot overflow.
        const int predicted[] = {0, left, up, (left + up) / 2, paeth};
        // The difference wraps to a byte: 5 less a prediction of 10 is stored as 251, and the
        // decoder's addition wraps back to 5.
        out.push_back(std::uint8_t(row[at] - predicted[type]));
    }
    return out;
}

TEST(Bitmap, UnfiltersEveryRowOfColourPicturesWithAndWithoutAlpha) {
    struct Case {
        int colorType, width, height;
        std::size_t dataChunks;
        std::vector<std::pair<std::string, Bytes>> chunks;
    };
    // A width of 1 leaves no pixel with a left neighbour. The extra chunks have no bearing on the
    // pixels and must be passed over. The heights are 5 or more, so that the five filters all
    // occur in each picture.
    const Case cases[] = {
        {6, 1, 10, 1, {}},
        {6, 5, 11, 3, {{"tEXt", toBytes("Title\0dust")}}},
        {6, 37, 7, 1, {{"gAMA", Bytes{0, 0, 0xB1, 0x8F}}}},
        {2, 1, 6, 1, {}},
        {2, 3, 12, 2, {}},
        {2, 17, 5, 4, {{"bKGD", Bytes{0, 1, 0, 2, 0, 3}}}},
    };
    for (const Case& test : cases) {
        const std::size_t channels = test.colorType == 6 ? 4 : 3, stride = channels * std::size_t(test.width);
        Bitmap expected(test.width, test.height);
        Bytes rows, above(stride, 0);
        std::uint32_t seed = 7;
        for (int y = 0; y < test.height; ++y) {
            Bytes row(stride);
            // Noise, and now and then a smooth run, so that every predictor picks each of its neighbours.
            for (std::size_t at = 0; at < stride; ++at) {
                // A fixed seed makes the same noise in each run. The top byte is used because the
                // low bits of such a generator repeat after a few steps.
                seed = seed * 1103515245 + 12345;
                row[at] =
                    y % 3 == 2 && at >= channels ? std::uint8_t(row[at - channels] + 1) : std::uint8_t(seed >> 24);
            }
            for (int x = 0; x < test.width; ++x) {
                const std::uint8_t* pixel = row.data() + std::size_t(x) * channels;
                // Colour type 2 has no alpha, so the decoder is expected to fill in 255.
                expected.setPixel(x, y, {pixel[0], pixel[1], pixel[2], channels == 4 ? pixel[3] : std::uint8_t(255)});
            }
            append(rows, filtered(y % 5, row, above, channels));
            // The next row is filtered against the plain bytes, because those are what a decoder
            // has restored by then.
            above = row;
        }
        const Bytes file = pngOf(test.width, test.height, 8, test.colorType, 0, rows, test.chunks, test.dataChunks);
        EXPECT_EQ(Bitmap::decode(file), expected) << test.colorType << " " << test.width << "x" << test.height;
    }
}

TEST(Bitmap, DecodesEveryKindOfPngToStraightRgba) {
    struct Case {
        std::string_view name;
        Bytes file;
        std::vector<Rgba> pixels;
    };
    // In the palette case the byte 00'01'10'00 holds the indices 0, 1 and 2 and two bits of
    // padding, and its one-entry tRNS leaves the other colours opaque. Keeping the high byte turns
    // 0x12FF into 0x12 without rounding up. The transparent key is written as 16-bit samples even
    // though the picture has 8 bits.
    const Case cases[] = {
        {"palette of two bits, one entry transparent",
         pngOf(3, 1, 2, 3, 0, Bytes{0, 0b00'01'10'00},
               {{"PLTE", Bytes{255, 0, 0, 0, 255, 0, 0, 0, 255}}, {"tRNS", Bytes{0}}}),
         {{255, 0, 0, 0}, {0, 255, 0, 255}, {0, 0, 255, 255}}},
        {"grey", pngOf(2, 1, 8, 0, 0, Bytes{0, 7, 200}), {{7, 7, 7, 255}, {200, 200, 200, 255}}},
        {"grey with alpha", pngOf(1, 1, 8, 4, 0, Bytes{0, 90, 30}), {{90, 90, 90, 30}}},
        {"16-bit colour, its high bytes kept",
         pngOf(1, 1, 16, 2, 0, Bytes{0, 0x12, 0xFF, 0x34, 0x00, 0x56, 0x80}),
         {{0x12, 0x34, 0x56, 255}}},
        {"colour with a transparent key",
         pngOf(2, 1, 8, 2, 0, Bytes{0, 1, 2, 3, 4, 5, 6}, {{"tRNS", Bytes{0, 1, 0, 2, 0, 3}}}),
         {{1, 2, 3, 0}, {4, 5, 6, 255}}},
        // Adam7 over 2x2: the first pass has the top left pixel, the sixth the top right, the seventh the lower row.
        {"interlaced",
         pngOf(2, 2, 8, 6, 1, Bytes{0, 1, 1, 1, 255, 0, 2, 2, 2, 254, 0, 3, 3, 3, 253, 4, 4, 4, 252}),
         {{1, 1, 1, 255}, {2, 2, 2, 254}, {3, 3, 3, 253}, {4, 4, 4, 252}}},
    };
    for (const Case& test : cases) {
        const Bitmap picture = Bitmap::decode(test.file);
        EXPECT_EQ(std::vector(picture.pixels().begin(), picture.pixels().end()), test.pixels) << test.name;
    }
    // Rows that end before the picture does, a chunk whose check fails, and a filter that does not exist; in grey and
    // in colour with alpha.
    Bytes damaged = pngOf(2, 1, 8, 0, 0, Bytes{0, 7, 200});
    // The signature takes 8 bytes, the IHDR length and type 8 and its data 13, so byte 29 is the
    // first of that chunk's check.
    damaged[29] ^= 1;
    Bytes damagedColour = pngOf(1, 1, 8, 6, 0, Bytes{0, 1, 2, 3, 4});
    // The IHDR chunk ends at byte 33 and the IDAT data begins 8 later at 41, so this changes its
    // second byte.
    damagedColour[42] ^= 1;
    // The first and third files have one pixel's data for a width of two, and the last names
    // filter 5, one past the highest.
    for (const Bytes& file : {pngOf(2, 1, 8, 0, 0, Bytes{0, 7}), damaged, pngOf(2, 1, 8, 6, 0, Bytes{0, 1, 2, 3, 4}),
                              damagedColour, pngOf(1, 1, 8, 6, 0, Bytes{5, 1, 2, 3, 4})}) {
        EXPECT_THAT([&] { Bitmap::decode(file); },
                    testing::ThrowsMessage<DataError>(testing::HasSubstr("cannot be read")));
    }
}

/// As print shops save it: Adobe's CMYK, inverted.
Bytes cmykJpeg(std::array<std::uint8_t, 4> ink) {
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    // The error handler has to be set before the encoder is created, since creation already
    // reports its failures through it.
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &memory, &size);
    encoder.image_width = 8;
    encoder.image_height = 8;
    encoder.input_components = 4;
    // Set before jpeg_set_defaults, which derives the file's own colour space from it.
    encoder.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 100, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    // One row is 8 pixels of 4 inks, 32 bytes, and it is written again for each of the 8 lines.
    std::array<std::uint8_t, 32> row{};
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = ink[i % 4];
    while (encoder.next_scanline < encoder.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    // The library allocates the buffer and may move it while it grows, so pointer and size are
    // read after the encoder has finished. The bytes are copied, and the buffer is released with
    // free because the library does not do that for the caller.
    Bytes file(memory, memory + size);
    std::free(memory);
    return file;
}

TEST(Bitmap, ReadsACmykJpegAsRgb) {
    // With inverted inks 255 means none, so a channel is its ink times black over 255: 255 gives
    // 200, 128 gives about 100, and 0 gives 0.
    const Rgba pixel = Bitmap::decode(cmykJpeg({255, 128, 0, 200})).pixel(4, 4);
    EXPECT_NEAR(pixel.r, 200, 3);
    EXPECT_NEAR(pixel.g, 100, 3);
    EXPECT_NEAR(pixel.b, 0, 3);
    EXPECT_EQ(pixel.a, 255);
}

TEST(Bitmap, RefusesAHugePictureBeforeDecodingIt) {
    auto png = Bitmap(1, 1).encodePng();
    // The width is stored in bytes 16 to 19, high byte first, so a 1 here adds 65536. The chunk's
    // check no longer fits either, and the size in the message shows that the size is judged
    // first.
    png[17] = 1; // 65537 pixels wide
    EXPECT_THAT([&] { Bitmap::decode(png); }, testing::ThrowsMessage<DataError>(testing::HasSubstr("65537x1")));
    auto packed = Bitmap(1, 1).encodePacked();
    // The height's highest byte, worth 1 << 24, which is added to the height of 1.
    packed[12] = 1; // 16777217 pixels high
    EXPECT_THAT([&] { Bitmap::decode(packed); }, testing::ThrowsMessage<DataError>(testing::HasSubstr("1x16777217")));
}

TEST(Bitmap, ComposesCropsAndScalesWithoutDarkFringes) {
    Bitmap picture(4, 4);
    // Placed at -2, the red picture covers the two left columns, and what lies outside is clipped.
    // Half of the 16 pixels are then opaque, so the average alpha is 127.5, rounded to 128, while
    // the colour stays pure red.
    picture.compose(Bitmap(4, 9, RED), -2, -1);
    EXPECT_EQ(picture.scaled(1, 1).pixel(0, 0), Rgba::fromRgb(0xFF0000, 128));
    // This pixel lies on the border between red and empty. Its colour must not be mixed with the
    // black that the transparent pixels hold; the fading belongs in the alpha.
    EXPECT_EQ(picture.scaled(40, 40).pixel(20, 0).rgb(), RED.rgb());

    picture.compose(Bitmap(1, 1, BLUE), 0, 0, 0.5);
    // The crop begins one column left of the picture. Its first pixel is therefore empty, and the
    // second is the corner where half-strength blue lies on opaque red.
    const auto corner = picture.cropped({-1, 0, 2, 1});
    EXPECT_EQ(corner.pixel(0, 0), Rgba());
    EXPECT_EQ(corner.pixel(1, 0), Rgba::fromRgb(0x800080));
}

TEST(Bitmap, APieRunsClockwiseFromTwelve) {
    Bitmap picture(20, 20);
    // Three quarters of a full circle. With y running downwards these are the upper right, lower
    // right and lower left, and the upper left stays empty. The point (19, 19) lies within the
    // angles but beyond the radius of 10.
    picture.fillPie({10, 10}, 10, 0, toRadians(270), RED);
    for (auto [x, y] : {std::pair{14, 6}, {14, 14}, {6, 14}}) EXPECT_EQ(picture.pixel(x, y), RED);
    for (auto [x, y] : {std::pair{6, 6}, {19, 19}}) EXPECT_EQ(picture.pixel(x, y), Rgba());
}

} // namespace
} // namespace qm
