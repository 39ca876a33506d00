#pragma once

#include "platform/base/bitmap.hpp"

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace qm {

/// Keeps the pixels of a sprite flattened to a picture beyond the process, under a digest of all that they depend on,
/// so that a later start shows them without drawing its quads. The pixels are premultiplied RGBA, top row first, as
/// they go to the GPU.
class PictureMemory {
public:
    virtual ~PictureMemory() = default;

    /// The pixels kept under that key, if they are of that size.
    virtual std::optional<Bitmap> recall(ByteView key, Size size) = 0;
    /// The pixels that were drawn for that key.
    virtual void keep(Bytes key, Bitmap pixels) = 0;
};

/// One picture's pixels in a file, which holds its key, a digest of the rest and the packed pixels. A file that is
/// missing, short or damaged is told of and drawn anew; one of another key or size is drawn anew and replaced.
class PictureFile : public PictureMemory {
public:
    explicit PictureFile(std::filesystem::path file);
    ~PictureFile() override;
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    /// Reads and unpacks the file on a thread of its own, for the first `recall`, which then only waits for it.
    void readAhead();

    std::optional<Bitmap> recall(ByteView key, Size size) override;
    /// Writes the file on a thread of its own, unless it holds that key already.
    void keep(Bytes key, Bitmap pixels) override;

private:
    /// What the file held, or why it could not be used.
    struct Content {
        Bytes key;
        Bitmap pixels;
        std::string problem;
    };

    Content read() const;
    /// Reports what the last write met, and waits for the one under way.
    void finishWriting();

    std::filesystem::path _file;
    std::jthread _reading;
    std::optional<Content> _read; ///< by `_reading`, until the next `recall`
    Bytes _keyOnFile;             ///< of what the file holds, as far as this one knows
    std::jthread _writing;
    std::atomic<bool> _writeFailed = false;
};

} // namespace qm
