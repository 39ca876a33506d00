#include "platform/runtime/detail/files.hpp"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm::files {
namespace fs = std::filesystem;

namespace {

/// Repeats a read or a write until all of `data` is done; false once it fails or the file ends.
template <class Span, class Step>
bool whole(Span data, Step step) {
    while (!data.empty()) {
        const auto done = step(data);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data = data.subspan(static_cast<std::size_t>(done));
    }
    return true;
}

bool writeAll(int descriptor, ByteView data) {
    return whole(data, [descriptor](ByteView rest) { return ::write(descriptor, rest.data(), rest.size()); });
}

bool readAll(int descriptor, std::span<std::uint8_t> data) {
    return whole(data,
                 [descriptor](std::span<std::uint8_t> rest) { return ::read(descriptor, rest.data(), rest.size()); });
}

} // namespace

std::optional<Stamp> Stamp::of(const fs::path& path) {
    std::error_code error;
    Stamp stamp{.size = fs::file_size(path, error)};
    if (!error) stamp.modified = fs::last_write_time(path, error);
    if (error) return std::nullopt;
    return stamp;
}

std::optional<Bytes> read(const fs::path& path) {
    // One descriptor for the size and the bytes, read straight into the buffer: a stream would stat the path apart,
    // and go through its own buffer for a file of some size. Without blocking, so that a pipe is refused at once.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return std::nullopt;
    struct stat status {};
    std::optional<Bytes> content;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        try {
            Bytes data(static_cast<std::size_t>(status.st_size));
            // What was there when it was opened: a file that shrank meanwhile fails, the part of one that grew is left.
            if (readAll(descriptor, data)) content = std::move(data);
        } catch (...) { // a size that no buffer can hold
            ::close(descriptor);
            throw;
        }
    }
    ::close(descriptor);
    return content;
}

bool replace(const fs::path& path, ByteView data, Kind kind) {
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);

    const bool secret = kind == Kind::SECRET;
    const std::string temporary = path.string() + ".part-" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, secret ? 0600 : 0666);
    if (descriptor < 0) return false;

    const bool written = writeAll(descriptor, data) && (!secret || ::fsync(descriptor) == 0);
    if (::close(descriptor) == 0 && written && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

} // namespace qm::files
