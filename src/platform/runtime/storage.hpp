#pragma once

#include "platform/base/bytes.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

/// Whether `name` stays below the folder it is looked up in: it is not empty, not absolute, and has no ".." segment,
/// drive letter or NUL. Both "/" and "\" count as separators.
bool isSafeRelativePath(std::string_view name);

/// A folder through which nothing outside it can be reached: every operation fails for a name that is not a safe
/// relative path.
class Directory {
public:
    Directory(std::filesystem::path root, std::string_view scheme);

    const std::filesystem::path& root() const { return _root; }

    /// What `Http` and `Sound` read this folder by; it ends in "/" and a file's name is appended to it. It holds a
    /// token drawn at launch, so an address made up by a server or another player never reaches the disk.
    const std::string& address() const { return _address; }

    bool exists(std::string_view name) const;
    std::optional<Bytes> read(std::string_view name) const;

    /// Replaces the file whole or not at all, creating folders as needed.
    [[nodiscard]] bool write(std::string_view name, ByteView data) const;

    /// True when the file was there and is now gone.
    bool remove(std::string_view name) const;
    bool createFolder(std::string_view name) const;

    /// In bytes.
    std::int64_t freeSpace() const;

private:
    std::filesystem::path _root;
    std::string _address;
};

/// Texts by key that outlive the process. Every change is written at once, and its result says whether it was; a
/// change that was not still holds for this run. A file that cannot be read is set aside and reported, never
/// overwritten.
class LocalStore {
public:
    /// One that is kept in memory only.
    LocalStore() = default;
    /// With a key the file is sealed with AES-256-GCM.
    explicit LocalStore(std::filesystem::path file, std::optional<Bytes> key = std::nullopt);

    bool contains(std::string_view key) const { return _entries.contains(key); }
    std::optional<std::string> get(std::string_view key) const;

    /// Each writes the file only when an entry changes, or when the file may not hold what memory does.
    bool set(std::string_view key, std::string_view value);
    bool remove(std::string_view key);
    bool clear();

private:
    bool load();
    bool save();

    std::filesystem::path _file;
    std::optional<Bytes> _key;
    std::map<std::string, std::string, std::less<>> _entries;
    /// The file holds the entries: it was read or written last, and the write succeeded.
    bool _inFile = false;
};

/// All that the application keeps on the device. The stores lie beside `files()`, not in it, so that neither a
/// download nor a load can touch them.
class Storage {
public:
    Storage(std::filesystem::path dataDirectory, std::filesystem::path applicationDirectory);

    /// The storage directory: downloaded content and the application's own files.
    const Directory& files() const { return _files; }

    /// The application directory: what ships with the program.
    const Directory& application() const { return _application; }

    /// The plain store of that name, which may be any text.
    LocalStore& sharedObject(std::string_view name);

    /// The store for secrets, under a key made for this installation and kept in an owner-only file.
    LocalStore& encrypted();

    /// The file that an address below `files()` or `application()` names; nothing for any other address.
    std::optional<std::filesystem::path> localPath(std::string_view address) const;

private:
    std::filesystem::path _dataDirectory;
    Directory _files;
    Directory _application;
    std::map<std::string, LocalStore, std::less<>> _sharedObjects;
    std::optional<LocalStore> _encrypted;
};

/// The installed runtime's storage.
Storage& storage();

/// The application's folders by the XDG rules: below $XDG_DATA_HOME and $XDG_CONFIG_HOME, or their defaults.
std::filesystem::path userDataDirectory(std::string_view application);
std::filesystem::path userConfigDirectory(std::string_view application);

} // namespace qm
