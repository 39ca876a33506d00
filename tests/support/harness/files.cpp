#include "support/harness/files.hpp"

#include <cstdlib>
#include <fstream>

namespace qm::test {

namespace fs = std::filesystem;

fs::path sourceDir() {
    return QM_SOURCE_DIR;
}

fs::path buildDir() {
    return QM_BUILD_DIR;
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
