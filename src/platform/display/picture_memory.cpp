/*
 * Keeps one picture in a file and hands it back when both key and size match. Reading ahead and
 * writing run on threads of their own, and each is joined before its result is used, so the only
 * flag shared without a join is atomic.
 */
#include "platform/display/picture_memory.hpp"

#include "platform/base/crypto.hpp"
#include "platform/base/fault.hpp"
#include "platform/runtime/detail/files.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace qm {

namespace {

constexpr std::string_view MAGIC = "QMPIXELS";
constexpr std::size_t MAX_KEY = 64;

} // namespace

// The file: the magic, the key behind its length, the SHA-256 of the rest, then the pixels in the packed format.

PictureFile::PictureFile(std::filesystem::path file) : _file(std::move(file)) {}

PictureFile::~PictureFile() {
    // Both threads must end here: members go in reverse order, so `_read` and `_writeFailed` would
    // be destroyed before the threads that set them.
    if (_reading.joinable()) _reading.join();
    finishWriting();
}

void PictureFile::readAhead() {
    // The thread is tested first, so that `_read` is not looked at while it may be being written.
    if (_reading.joinable() || _read) return;
    _reading = std::jthread([this] { _read = read(); });
}

PictureFile::Content PictureFile::read() const {
    const std::optional<Bytes> file = files::read(_file);
    // Empty content without a problem, so `recall` finds no match and gives no notice.
    if (!file) return {};
    const ByteView bytes(*file);
    const auto problem = [](std::string why) { return Content{.problem = std::move(why)}; };
    // Compares only as many bytes as there are, so a file cut off within the magic is said to end
    // early.
    if (!std::ranges::equal(bytes.first(std::min(bytes.size(), MAGIC.size())), ByteView(MAGIC))) {
        return problem("is not a kept picture");
    }
    std::size_t offset = MAGIC.size();
    if (bytes.size() < offset + 4) return problem("ends early");
    const std::size_t keySize = readUint32(bytes, offset);
    offset += 4;
    if (keySize > MAX_KEY) return problem("has a key of the wrong size");
    // With a key of 32 bytes, the digest starts at 44 and the pixels at 76.
    if (bytes.size() < offset + keySize + crypto::SHA256_SIZE) return problem("ends early");
    Content content{.key = toBytes(bytes.subspan(offset, keySize))};
    offset += keySize;
    const ByteView digest = bytes.subspan(offset, crypto::SHA256_SIZE);
    const ByteView packed = bytes.subspan(offset + crypto::SHA256_SIZE);
    if (!std::ranges::equal(crypto::sha256(packed), digest)) return problem("is damaged");
    try {
        content.pixels = Bitmap::decode(packed);
    } catch (const DataError& error) {
        return problem(fmt::format("cannot be unpacked: {}", error.what()));
    }
    return content;
}

std::optional<Bitmap> PictureFile::recall(ByteView key, Size size) {
    if (_reading.joinable()) _reading.join();
    // What was read ahead serves one call; later calls read the file again.
    Content content = _read ? std::move(*_read) : read();
    _read.reset();
    if (!content.problem.empty()) {
        reportNotice(fmt::format("{} {}; the picture is drawn anew", _file.string(), content.problem));
    }
    _keyOnFile = content.key;
    if (!std::ranges::equal(content.key, key) || content.pixels.size() != size) return std::nullopt;
    return std::move(content.pixels);
}

void PictureFile::keep(Bytes key, Bitmap pixels) {
    finishWriting();
    // Tested after the wait, because a failed write clears the remembered key and the same picture
    // must then be written again.
    if (key == _keyOnFile) return;
    _keyOnFile = key;
    _writing = std::jthread([this, key = std::move(key), pixels = std::move(pixels)] {
        const Bytes packed = pixels.encodePacked();
        Bytes file;
        file.reserve(MAGIC.size() + 4 + key.size() + crypto::SHA256_SIZE + packed.size());
        append(file, MAGIC);
        appendUint32(file, static_cast<std::uint32_t>(key.size()));
        append(file, key);
        append(file, crypto::sha256(packed));
        append(file, packed);
        if (!files::replace(_file, file)) _writeFailed = true;
    });
}

void PictureFile::finishWriting() {
    if (_writing.joinable()) _writing.join();
    // The exchange resets the flag, so each failure is reported once.
    if (!_writeFailed.exchange(false)) return;
    _keyOnFile.clear();
    reportNotice(fmt::format("cannot write {}; the picture will be drawn again at the next start", _file.string()));
}

} // namespace qm
