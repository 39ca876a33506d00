/*
 * Maps logical paths to hash names through an index that is installed once, and makes the loaders
 * for the resolved files. `initialize` takes the index already read or loads it, and reports
 * through its callback. Until the table is installed, `resolve` falls back to the logical path as
 * the file name, so files are best requested after that callback.
 */
#include "game/content/resource_manager.hpp"

#include "game/content/content_index.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/timer.hpp"

namespace qm {
using content::ResourceInfo;

namespace {

Ref<ResourceManager> instance;

} // namespace

ResourceManager& ResourceManager::global() {
    // Made on first use, and made anew if called after `finalizeGlobal`.
    if (!instance) instance = make<ResourceManager>();
    return *instance;
}

void ResourceManager::finalizeGlobal() {
    instance.reset();
}

void ResourceManager::initialize(const std::string& pathHash, Callback<bool> complete, std::string rootPath,
                                 std::string embedPath, std::optional<content::ContentIndex> read) {
    // Only the first call counts: a later one returns at once and its `complete` is not called.
    // `finalize` does not clear the flag.
    if (std::exchange(_initialized, true)) return;
    _rootPath = std::move(rootPath);
    _embedPath = std::move(embedPath);
    Logger::addMsg("initialize load");
    if (read) {
        // As a load would, it answers in a later turn.
        _indexTaken =
            soon(scope(), [this, complete, index = std::make_shared<content::ContentIndex>(std::move(*read))] {
                Logger::addMsg("complete load hash file files_md5.json");
                install(std::move(*index));
                complete.finish(true);
            });
        return;
    }

    const auto fail = [complete] {
        Logger::addMsg("error load hash file");
        dispatch(ManagerStream::ERROR_LOAD_DATA, "Error load hash file");
        complete.finish(false);
    };
    // The index's own address is not resolved, so it is requested exactly as `pathHash` gives it.
    _indexLoader = make<URLLoaderEX>(pathHash);
    listen(_indexLoader->errorLoad, fail);
    listen(_indexLoader->completeLoaded, [this, complete, fail] {
        Logger::addMsg("complete load hash file files_md5.json");
        // The exchange empties the member before the callbacks run, while the temporary keeps the
        // loader, and the text that is only a view of its content, alive until `readIndex`
        // returns.
        const bool read = readIndex(std::exchange(_indexLoader, nullptr)->text());
        read ? complete.finish(true) : fail();
    });
    _indexLoader->load();
}

void ResourceManager::finalize() {
    // Dropping the loader and cancelling the deferred call keeps a late answer from installing a
    // table again.
    _indexLoader.reset();
    _indexTaken.cancel();
    _table.reset();
}

ResourceInfo ResourceManager::getFileInfo(std::string path) const {
    ResourceInfo file(std::move(path));
    resolve(file);
    return file;
}

bool ResourceManager::lists(std::string_view path) const {
    // The index's keys have no root and use backslashes: with the root "app/", "app/assets/a.png"
    // is looked up as "assets\a.png". Without a table nothing is listed.
    return _table && path.starts_with(_rootPath) &&
           _table->contains(text::replaceAll(path.substr(_rootPath.size()), "/", "\\"));
}

Ref<LoaderBaseEX> ResourceManager::loadFile(ResourceInfo file, bool) {
    resolve(file);
    // Only a file of the index has a size to count; an address that a server sent, such as a player's photo, adds
    // nothing to either figure, and is not remembered, so that no server can make the set grow without end.
    if (file.size() > 0)
        (_requested.insert(file.alias()).second ? _downloadCacheSizeNew : _downloadCacheSizeCache) += file.size();
    // The type, not the caller, chooses the loader. It comes back not yet started, so that the
    // caller can listen before calling `load`; `loadIcon` starts its own.
    if (file.type() == ResourceInfo::IMAGE_TYPE) return make<LoaderEX>(std::move(file));
    return make<URLLoaderEX>(std::move(file));
}

Ref<CompositeLoad> ResourceManager::loadFileList(std::vector<ResourceInfo> list, bool cash) {
    return make<CompositeLoad>(std::move(list), cash);
}

Ref<LoaderEX> ResourceManager::loadIcon(std::string path, LoaderEX::Parent container, PictureBox box) {
    auto loader = make<LoaderEX>(getFileInfo(std::move(path)), std::move(container), box);
    loader->load();
    return loader;
}

bool ResourceManager::readIndex(std::string_view text) {
    auto index = content::readIndex(text);
    if (!index) return false;
    install(std::move(*index));
    return true;
}

void ResourceManager::install(content::ContentIndex index) {
    // Refused names are only logged; the rest of the index is still used.
    for (const std::string& hash : index.refusedHashes) Logger::addMsg("ERROR: Hash refused - " + hash);
    _table = std::move(index.table);
}

void ResourceManager::resolve(ResourceInfo& file) const {
    const std::string& path = file.alias();
    if (!_table) {
        // Size 0 also keeps such a file out of the download figures in `loadFile`. The error is
        // reported only once `initialize` has been called.
        file.updateData(_rootPath, path, 0, _embedPath);
        if (_initialized) NewError::add("hash file not loaded");
        return;
    }
    // The minimum keeps `substr` from throwing for a path shorter than the root, which gives an
    // empty key instead.
    const auto found = _table->find(text::replaceAll(path.substr(std::min(_rootPath.size(), path.size())), "/", "\\"));
    // A path that is not found keeps its logical path as its address, which lets a full address
    // from a server load unchanged.
    if (found != _table->end()) {
        file.updateData(_rootPath, found->second.hash, found->second.size, _embedPath);
    } else if (_logsMissingHashes) {
        Logger::addMsg("ERROR: Hash not found - " + file.url());
    }
}

} // namespace qm
