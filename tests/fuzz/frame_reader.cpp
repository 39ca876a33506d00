/*
 * Reads arbitrary bytes through FrameReader whole and in pieces, plain and encrypted, and aborts
 * if the outcomes differ; the same bytes are then framed as a message and read back.
 */
#include "game/protocol/frame/frame.hpp"

#include <cstdlib>

namespace {

using namespace qm;

struct Outcome {
    std::vector<Frame> frames;
    // Stays empty unless reading threw; frames completed before the fault are kept and compared
    // too.
    std::string fault;

    bool operator==(const Outcome&) const = default;
};

Outcome read(ByteView stream, std::size_t pieceSize, const FrameOptions& options) {
    Outcome outcome;
    FrameReader reader;
    try {
        for (std::size_t at = 0; at < stream.size(); at += pieceSize) {
            reader.append(stream.subspan(at, std::min(pieceSize, stream.size() - at)));
            while (auto frame = reader.next(options)) outcome.frames.push_back(std::move(*frame));
        }
    } catch (const FrameError& error) {
        outcome.fault = error.what();
    }
    return outcome;
}

} // namespace

/// Any stream reads the same however it is split, and any message comes back from its frame.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FrameOptions plain{.compressionThreshold = 64};
    static const FrameOptions secret{.compressionThreshold = 64,
                                     .encryptionEnabled = true,
                                     .encryptionKey = *fromHex("2b7e151628aed2a6abf7158809cf4f3c")};
    // The size serves as a piece size below, and with a step of zero the loop in read would never
    // advance.
    if (size == 0) return 0;

    const ByteView input(data, size);
    for (const FrameOptions* options : {&plain, &secret}) {
        // Pieces are 1 to 7 bytes: an input of 10 gives 1 + 3 = 4, so it arrives as 4, 4 and 2.
        if (read(input, size, *options) != read(input, 1 + size % 7, *options)) std::abort();
        if (read(encodeFrame(1, input, *options), size, *options) != Outcome{{{1, toBytes(input)}}}) std::abort();
    }
    return 0;
}
