/*
 * Writes a pack into a folder as files named by the MD5 of their content, together with the
 * indexes that lead to them. Worker threads read and store the content first; then one thread
 * builds the index, stores it like any other file, derives the version list from its hash and at
 * last clears out stale files. Folder carries the state between these steps: the names claimed in
 * this run, which the version list, the cleaning and the summary all read.
 */
#include "sandbox/pack/writer.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/base/bitmap.hpp"
#include "platform/base/crypto.hpp"
#include "platform/base/json.hpp"
#include "sandbox/pack/files.hpp"

namespace qm::pack {
namespace {

constexpr std::string_view STORE = "files";
constexpr std::string_view CONTENT_INDEX = "settings/files_md5.json";
constexpr unsigned long MAX_VERSION = 65535;
constexpr int FILE_ADD = 1;

struct Stored {
    std::string hashName;
    std::size_t size = 0;
};

/// A picture is named for what it holds, so that its ".atf", ".jxr" and ".png" paths share one file.
std::string extensionOf(const std::string& path, std::string_view bytes) {
    // The content decides before the path does: PNG bytes under "a/b.atf" are stored as ".png".
    // Only unrecognised bytes keep the extension of their path.
    if (bytes.starts_with("\x89PNG")) return ".png";
    if (bytes.starts_with("\xff\xd8\xff")) return ".jpg";
    if (bytes.starts_with(Bitmap::PACKED_MAGIC)) return ".lz4";
    return std::filesystem::path(path).extension().string();
}

Json indexEntry(std::string path, const Stored& file) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return Json::object({{"file", path}, {"hash", file.hashName}, {"size", file.size}});
}

/// Runs `work` for 0 to `count` - 1. Of several failures it throws the earliest, whatever the threads' timing.
void inParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work) {
    // One slot per index, so that threads record failures without a lock.
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next = 0;
    {
        // The block's end joins the threads, so the failures are read only when no worker can
        // still write one.
        std::vector<std::jthread> workers;
        // With threads given as 0 there is still one worker.
        while (workers.size() < std::max(threads, 1u)) {
            workers.emplace_back([&] {
                for (auto i = next++; i < count; i = next++) {
                    try {
                        work(i);
                    } catch (...) {
                        failures[i] = std::current_exception();
                        // Stops the handing out of further indices, while work already begun runs
                        // on. Indices go out in rising order, so if 5 fails first, 3 was taken
                        // before it and its failure is still recorded and found first.
                        next = count;
                    }
                }
            });
        }
    }
    for (const auto& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

class Folder {
public:
    explicit Folder(std::filesystem::path root) : _root(std::move(root)) {}

    // Handed out without the lock, so it is for use once the workers are done.
    const std::map<std::string, std::size_t>& sizes() const { return _sizes; }
    std::size_t written() const { return _written; }

    /// Gives whether the file had to be written.
    bool put(const std::string& name, std::string_view bytes) const {
        if (loadFile(_root / name) == bytes) return false;
        if (!storeFile(_root / name, bytes)) throw std::runtime_error("cannot write " + (_root / name).string());
        return true;
    }

    /// May be called from any thread.
    Stored store(const std::string& path, std::string_view bytes) {
        Stored file{fmt::format("{}/{}{}", STORE, crypto::md5Hex(bytes), extensionOf(path, bytes)), bytes.size()};
        // The lock covers only the claiming of the name, not the slow write. The first caller
        // writes; a second one with the same content returns at once, perhaps before the file is
        // on disk.
        if (const std::lock_guard lock(_mutex); !_sizes.try_emplace(file.hashName, file.size).second) return file;
        if (put(file.hashName, bytes)) ++_written;
        return file;
    }

    void removeUnnamed() const {
        for (const auto& entry : std::filesystem::directory_iterator(_root / STORE)) {
            const auto name = entry.path().filename().string();
            // True for 32 lower-case hex digits followed by something else, such as an extension.
            // Other names are left alone.
            const bool ours = name.find_first_not_of("0123456789abcdef") == 32;
            if (ours && !_sizes.contains(fmt::format("{}/{}", STORE, name))) std::filesystem::remove(entry.path());
        }
    }

private:
    std::filesystem::path _root;
    std::mutex _mutex;
    std::map<std::string, std::size_t> _sizes; ///< by hash name
    std::atomic<std::size_t> _written = 0;
};

/// The same sources must give the same bytes, so the version is a fingerprint of the content and not a count.
Json versionList(const Folder& folder, const Stored& index) {
    // Seven hex digits fit any unsigned long, and the result lies in 1 to 65535, never 0:
    // "0010000" is 65536, which leaves 1 and gives version 2.
    const auto version = 1 + std::stoul(crypto::md5Hex(index.hashName).substr(0, 7), nullptr, 16) % MAX_VERSION;
    auto files = Json::array();
    for (const auto& [name, size] : folder.sizes()) {
        files.push(Json::object({{"n", name}, {"s", FILE_ADD}, {"l", size}, {"v", version}}));
    }
    return Json::array({Json::object({{"v", version}, {"files", files}})});
}

} // namespace

Summary writePack(const Pack& pack, const std::filesystem::path& root, const Cache& cache, unsigned threads) {
    Folder folder(root);
    const auto paths = pack.pathsByFile();
    // Each worker fills only the slot of its own index, so no lock is needed.
    std::vector<Stored> files(paths.size());
    std::atomic<std::size_t> looseWritten = 0;
    inParallel(paths.size(), threads, [&](std::size_t i) {
        const auto bytes = pack.read(paths[i].front(), cache);
        bool indexed = false;
        for (const auto& path : paths[i]) {
            if (!pack.isLoose(path)) {
                indexed = true;
            } else if (folder.put(path, bytes)) {
                ++looseWritten;
            }
        }
        // Paths of one group share one stored file, while loose paths were written under their own
        // names above.
        if (indexed) files[i] = folder.store(paths[i].front(), bytes);
    });

    auto entries = Json::array();
    // Runs in the order of paths and not in that of the threads, so the index has the same bytes
    // each time.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        for (const auto& path : paths[i]) {
            if (!pack.isLoose(path)) entries.push(indexEntry(path, files[i]));
        }
    }
    const std::string indexPath(CONTENT_INDEX);
    // Stored before the version list is made, which takes its version from this hash and must name
    // the index too.
    const auto index = folder.store(indexPath, entries.dump());
    folder.put("version.json", versionList(folder, index).dump());
    folder.put("preloader_md5.json", Json::array({indexEntry(indexPath, index)}).dump());
    // Comes after the last store, or files named later would count as stale.
    folder.removeUnnamed();

    // Paths counts index entries only. The loose pictures count in written but not in files or
    // bytes, and the two fixed-name lists in none of them.
    Summary summary{entries.size(), folder.sizes().size(), folder.written() + looseWritten};
    for (const auto& [name, size] : folder.sizes()) summary.bytes += size;
    return summary;
}

} // namespace qm::pack
