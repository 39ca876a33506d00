#pragma once

#include "game/content/composite_load.hpp"
#include "game/content/content_index.hpp"

#include <unordered_map>
#include <unordered_set>

namespace qm {

/// The content registry. A file is asked for by its logical path (`FileList`) and kept under a hash name that changes
/// with its content; the index, loaded once a start, leads from the one to the other.
class ResourceManager : public Object {
public:
    /// Made on first use, and anew after `finalizeGlobal`.
    static ResourceManager& global();
    static void finalizeGlobal();

    /// Loads the index from `pathHash`, or takes `read` as what that file holds, and tells `complete` whether it is in.
    /// Only the first call does anything.
    void initialize(const std::string& pathHash, Callback<bool> complete, std::string rootPath,
                    std::string embedPath = "", std::optional<content::ContentIndex> read = std::nullopt);
    void finalize();

    /// A path that the index lacks is requested as it stands, and logged. The "local" network, whose content has no
    /// hash names, switches the logging off.
    void setLogsMissingHashes(bool value) { _logsMissingHashes = value; }

    content::ResourceInfo getFileInfo(std::string path) const;
    /// Whether the index is in and names the file at this logical path.
    bool lists(std::string_view path) const;

    /// A fresh loader, not yet started. Nothing is kept between requests, whatever `cache` says.
    [[nodiscard]] Ref<LoaderBaseEX> loadFile(content::ResourceInfo file, bool cache = true);
    [[nodiscard]] Ref<CompositeLoad> loadFileList(std::vector<content::ResourceInfo> list, bool cash);

    /// Starts loading a picture for a container, which holds the loader meanwhile. A failure leaves it empty.
    [[nodiscard]] Ref<LoaderEX> loadIcon(std::string path, LoaderEX::Parent container,
                                         PictureBox box = {.align = PictureBox::CENTER});

    /// The bytes of the files requested for the first time, and of those requested again.
    std::int64_t downloadCacheSizeNew() const { return _downloadCacheSizeNew; }
    std::int64_t downloadCacheSizeCache() const { return _downloadCacheSizeCache; }

protected:
    void onDispose() override { finalize(); }

private:
    bool readIndex(std::string_view text);
    void install(content::ContentIndex index);
    void resolve(content::ResourceInfo& file) const;

    bool _initialized = false;
    bool _logsMissingHashes = true;
    std::string _rootPath;
    std::string _embedPath;
    Ref<LoaderBaseEX> _indexLoader;
    Token _indexTaken; ///< the answer for an index that was read already
    std::optional<content::IndexTable> _table;
    std::unordered_set<std::string> _requested;
    std::int64_t _downloadCacheSizeNew = 0;
    std::int64_t _downloadCacheSizeCache = 0;
};

} // namespace qm
