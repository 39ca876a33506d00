#include "support/harness/files.hpp"

#include <cstdlib>
#include <fstream>

namespace qm::test {

namespace fs = std::filesystem;

// Found at run time rather than compiled in, so that this file compiles alike in every checkout and its object comes
// out of the shared cache. Every program of a build lies in its bin/.
fs::path buildDir() {
    static const fs::path folder = fs::canonical("/proc/self/exe").parent_path().parent_path();
    return folder;
}

Bytes readFile(const fs::path& path) {
    Bytes bytes(fs::file_size(path));
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes))) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return bytes;
}

void writeFile(const fs::path& path, ByteView bytes) {
    fs::create_directories(fs::absolute(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    if (!(file << asText(bytes)).flush()) throw std::runtime_error("cannot write " + path.string());
}

TempDir::TempDir() {
    auto pattern = (fs::temp_directory_path() / "quillmoor-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

} // namespace qm::test
