/*
 * Keeps files below fixed roots and small key-value stores in files of their own. Names given to a
 * `Directory` pass `isSafeRelativePath` before they are joined to its root. A `LocalStore` reads
 * its file once when built, answers from memory and rewrites the whole file when a change needs
 * saving. What cannot be read is renamed rather than overwritten, and if that fails too the store
 * lives in memory only.
 */
#include "platform/runtime/storage.hpp"

#include "platform/base/crypto.hpp"
#include "platform/base/fault.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/detail/files.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <limits>

namespace qm {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t MAX_NAME_SIZE = 1024;

/// True also when that cannot be told, so that what may be there is never written over.
bool mayExist(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error) || error;
}

// Takes the first free number: with copies 1 and 2 there already, the file becomes
// `.unreadable-3`. On false the file is still in its place, so callers must not write to that
// path.
bool setAside(const fs::path& file) {
    constexpr int MAX_COPIES = 1000;
    for (int copy = 1; copy <= MAX_COPIES; ++copy) {
        const fs::path aside = fmt::format("{}.unreadable-{}", file.string(), copy);
        if (mayExist(aside)) continue;
        std::error_code error;
        fs::rename(file, aside, error);
        if (error) break;
        reportNotice(fmt::format("{} cannot be read; it is kept as {}", file.string(), aside.filename().string()));
        return true;
    }
    reportNotice(fmt::format("{} cannot be read or moved; changes to it will not be kept", file.string()));
    return false;
}

/// Nothing when a new key could not be kept, for then nothing sealed with it could be read again.
std::optional<Bytes> installationKey(const fs::path& file) {
    // A key of the wrong length counts as unreadable and is set aside like a damaged one. A
    // missing file goes straight on to a new key; a store sealed with an earlier key then fails to
    // load and is set aside in its turn.
    if (auto key = files::read(file); key && key->size() == crypto::GCM_KEY_SIZE) return key;
    if (mayExist(file) && !setAside(file)) return std::nullopt;
    Bytes key = crypto::randomBytes(crypto::GCM_KEY_SIZE);
    if (files::replace(file, key, files::Kind::SECRET)) return key;
    reportNotice(fmt::format("cannot write {}; the encrypted store will not be kept", file.string()));
    return std::nullopt;
}

// A store's file is the count of its entries, then each key and value behind its length.

void appendText(Bytes& to, std::string_view text) {
    appendUint32(to, static_cast<std::uint32_t>(text.size()));
    append(to, text);
}

std::string readText(ByteView from, std::size_t& offset) {
    const std::size_t size = readUint32(from, offset);
    offset += 4;
    // Compared with what is left, as `offset + size` could wrap where `std::size_t` has 32 bits.
    if (size > from.size() - offset) throw DataError("a text runs past the end");
    // The exchange yields the text's start and leaves `offset` behind its end: for a two-byte text
    // whose length stands at 4, it reads from 8 and leaves 10.
    return std::string(asText(from).substr(std::exchange(offset, offset + size), size));
}

fs::path xdgDirectory(const char* variable, const char* belowHome, std::string_view application) {
    // Only an absolute path in the variable counts; an empty or relative one falls back to the
    // home directory, and without `HOME` to the current one.
    if (const char* set = std::getenv(variable); set && *set == '/') return fs::path(set) / application;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / belowHome / application;
}

} // namespace

bool isSafeRelativePath(std::string_view name) {
    if (name.empty() || name.size() > MAX_NAME_SIZE || name.find('\0') != std::string_view::npos) return false;
    const auto separator = [](char each) { return each == '/' || each == '\\'; };
    // Neither from the root nor from a drive, and no step up anywhere; read in place, since an index asks this of
    // every one of its thousands of names.
    if (separator(name[0]) || (name.size() > 1 && name[1] == ':')) return false;
    std::size_t from = 0;
    // Runs one past the end so that the last step is checked as well: in `a/..` the end at 4
    // closes the step that began at 2. Only a whole step of two dots is refused, so `a..b` passes.
    for (std::size_t at = 0; at <= name.size(); ++at) {
        if (at < name.size() && !separator(name[at])) continue;
        if (name.substr(from, at - from) == "..") return false;
        from = at + 1;
    }
    return true;
}

Directory::Directory(fs::path root, std::string_view scheme)
    : _root(std::move(root)), _address(fmt::format("{}://{}/", scheme, toHex(crypto::randomBytes(8)))) {}

bool Directory::exists(std::string_view name) const {
    std::error_code error;
    // An error counts as absent here, the opposite of `mayExist`.
    return isSafeRelativePath(name) && fs::exists(_root / name, error);
}

std::optional<Bytes> Directory::read(std::string_view name) const {
    return isSafeRelativePath(name) ? files::read(_root / name) : std::nullopt;
}

bool Directory::write(std::string_view name, ByteView data) const {
    return isSafeRelativePath(name) && files::replace(_root / name, data);
}

bool Directory::remove(std::string_view name) const {
    std::error_code error;
    // Folders are refused, even empty ones, and a name that is not there gives false.
    return isSafeRelativePath(name) && !fs::is_directory(_root / name, error) && fs::remove(_root / name, error);
}

bool Directory::createFolder(std::string_view name) const {
    if (!isSafeRelativePath(name)) return false;
    std::error_code error;
    // The error is tested and not the result, which is false also for a folder that exists
    // already.
    fs::create_directories(_root / name, error);
    return !error;
}

std::int64_t Directory::freeSpace() const {
    std::error_code error;
    // The root may not have been made yet, and `fs::space` needs a path that exists. Its error
    // replaces this one, so that alone decides whether 0 is returned.
    fs::create_directories(_root, error);
    const std::uintmax_t available = fs::space(_root, error).available;
    return error ? 0 : std::min<std::uintmax_t>(available, std::numeric_limits<std::int64_t>::max());
}

LocalStore::LocalStore(fs::path file, std::optional<Bytes> key) : _file(std::move(file)), _key(std::move(key)) {
    // A missing file is no failure: the store starts empty. With an unreadable file that cannot be
    // moved, the path is cleared, which makes every `save` return false and leaves the file
    // untouched.
    if (mayExist(_file) && !load() && !setAside(_file)) _file.clear();
}

std::optional<std::string> LocalStore::get(std::string_view key) const {
    const auto found = _entries.find(key);
    return found == _entries.end() ? std::nullopt : std::optional(found->second);
}

bool LocalStore::set(std::string_view key, std::string_view value) {
    // Each start sets the chosen servers to what they were already; a write would cost a file and a rename on the
    // main thread, before the connection is asked for.
    if (const auto found = _entries.find(key); _inFile && found != _entries.end() && found->second == value) {
        return true;
    }
    _entries.insert_or_assign(std::string(key), std::string(value));
    // False means only that the file was not written; `get` gives the new value all the same.
    return save();
}

bool LocalStore::remove(std::string_view key) {
    if (_inFile && !_entries.contains(key)) return true;
    _entries.erase(std::string(key));
    return save();
}

bool LocalStore::clear() {
    // A finished update empties its list of downloads at every start, though it is empty already.
    if (_inFile && _entries.empty()) return true;
    _entries.clear();
    return save();
}

// Entries are gathered apart and moved in only once the whole file has proved sound, so a failure
// leaves the store as it was. One entry of `a` with `bc` takes 15 bytes: 4 for the count, 5 for
// the key and 6 for the value.
bool LocalStore::load() {
    auto content = files::read(_file);
    if (content && _key) content = crypto::unseal(*_key, *content);
    if (!content) return false;
    try {
        decltype(_entries) entries;
        std::size_t offset = 4;
        for (std::uint32_t count = readUint32(*content, 0); count > 0; --count) {
            std::string key = readText(*content, offset);
            entries[std::move(key)] = readText(*content, offset);
        }
        // Bytes left over after the last entry make the file unreadable too.
        if (offset != content->size()) return false;
        _entries = std::move(entries);
        _inFile = true;
        return true;
    } catch (const DataError&) {
        return false;
    }
}

bool LocalStore::save() {
    // Stays false after a failed write, so that the next `set`, `remove` or `clear` tries again
    // even if it changes nothing.
    _inFile = false;
    if (_file.empty()) return false;
    Bytes content;
    appendUint32(content, static_cast<std::uint32_t>(_entries.size()));
    for (const auto& [key, value] : _entries) {
        appendText(content, key);
        appendText(content, value);
    }
    const bool saved = _key ? files::replace(_file, crypto::seal(*_key, content), files::Kind::SECRET)
                            : files::replace(_file, content);
    if (!saved) reportNotice(fmt::format("cannot write {}", _file.string()));
    _inFile = saved;
    return saved;
}

Storage::Storage(fs::path dataDirectory, fs::path applicationDirectory)
    : _dataDirectory(std::move(dataDirectory)),
      _files(_dataDirectory / "files", "storage"),
      _application(std::move(applicationDirectory), "application") {
    // An empty data directory would otherwise put `files` below whatever directory the program was
    // started in.
    if (_dataDirectory.empty() || _application.root().empty()) throw std::invalid_argument("a directory is not named");
}

LocalStore& Storage::sharedObject(std::string_view name) {
    const fs::path file = _dataDirectory / "objects" / (text::urlEncode(name) + ".store");
    // The file is read on the first request for a name; later ones get the same store, so that two
    // copies never overwrite each other's changes.
    return _sharedObjects.try_emplace(std::string(name), file).first->second;
}

LocalStore& Storage::encrypted() {
    if (!_encrypted) {
        auto key = installationKey(_dataDirectory / "secrets.key");
        // Without a key that will last, the store gets no file and keeps its entries for this run
        // only. The outcome is held, so a failed key is not tried again.
        _encrypted = key ? LocalStore(_dataDirectory / "secrets.store", std::move(key)) : LocalStore();
    }
    return *_encrypted;
}

std::optional<fs::path> Storage::localPath(std::string_view address) const {
    for (const Directory* directory : {&_files, &_application}) {
        if (!address.starts_with(directory->address())) continue;
        // The query is cut off before the prefix, so an address ending in `a/b.png?v=2` names
        // `a/b.png`. Whether the file exists is not asked.
        const std::string_view name = address.substr(0, address.find('?')).substr(directory->address().size());
        if (isSafeRelativePath(name)) return directory->root() / name;
    }
    return std::nullopt;
}

fs::path userDataDirectory(std::string_view application) {
    return xdgDirectory("XDG_DATA_HOME", ".local/share", application);
}

fs::path userConfigDirectory(std::string_view application) {
    return xdgDirectory("XDG_CONFIG_HOME", ".config", application);
}

} // namespace qm
