#include "platform/runtime/detail/files.hpp"

#include <cerrno>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace qm::files {
namespace fs = std::filesystem;

namespace {

bool writeAll(int descriptor, ByteView data) {
    while (!data.empty()) {
        const auto written = ::write(descriptor, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data = data.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::optional<Bytes> read(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;

    Bytes data(size);
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size))) return std::nullopt;
    return data;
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
