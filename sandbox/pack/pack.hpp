#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sandbox/pack/atlas.hpp"
#include "sandbox/pack/cache.hpp"
#include "sandbox/pack/render.hpp"
#include "sandbox/pack/svg.hpp"
#include "sandbox/pack/table.hpp"

namespace qm::pack {

/// The files of a content pack, by logical path ("assets/units/icon_1.jxr"). Steps only say what each file is; the
/// costly work is done by `writePack`, on all cores and through the cache. Adding a path twice is a `SourceError`.
class Pack {
public:
    void addFile(const std::string& path, std::string bytes);

    /// A file that is slow to make. `recipe` must determine the bytes (put a version in it and raise that when the
    /// code changes): `make` runs on any thread, after the step has returned, and only if the cache lacks the recipe.
    void addCached(const std::string& path, std::string_view recipe, std::function<std::string()> make);

    /// The client decodes pictures by their leading bytes, so the path's extension need not match the encoding.
    void addPicture(const std::string& path, const Svg& picture, Encoding encoding = Encoding::AUTO);

    /// A picture under `base` + ".atf", ".jxr" and ".png": the client appends one of them, by device and quality.
    void addTexture(const std::string& base, const Svg& picture, Encoding encoding = Encoding::PNG);

    /// `base` + ".xml" and the texture that it describes, under the names of `addTexture`, as a PNG or packed.
    void addAtlas(const std::string& base, std::vector<Sprite> sprites, int maxSize = AtlasLayout::MAX_SIZE,
                  Encoding encoding = Encoding::PNG);

    /// A picture that a web server hands out under `path` itself, beside the indexes and not in them.
    void addLoosePicture(const std::string& path, const Svg& picture, Encoding encoding = Encoding::PNG);
    /// Any other file that the web server hands out under `path`.
    void addLooseFile(const std::string& path, std::string bytes);
    bool isLoose(const std::string& path) const { return _loose.contains(path); }

    /// A second path for a file added before. (Equal files share their stored copy in any case.)
    void addAlias(const std::string& path, const std::string& existing);

    /// A second path below `folder` for each file added so far below `existing`. Both end in "/".
    void addFolderAlias(const std::string& folder, const std::string& existing);

    bool contains(const std::string& path) const { return _paths.contains(path); }

    /// The bytes of one file, made now.
    std::string read(const std::string& path, const Cache& cache = {}) const;

    /// The paths of each distinct file, in the order in which the files were added.
    std::vector<std::vector<std::string>> pathsByFile() const;

private:
    using Maker = std::function<std::string(const Cache&)>;

    std::size_t makerOf(const std::string& path) const;
    void add(const std::string& path, std::size_t maker);
    void addKeyed(const std::string& path, const std::string& key, Maker make);
    void addTextureAliases(const std::string& base);

    std::vector<Maker> _makers;
    std::map<std::string, std::size_t> _paths; ///< to an index of `_makers`
    std::map<std::string, std::size_t> _keys;  ///< likewise, so that one recipe is made once
    std::set<std::string> _loose;
};

} // namespace qm::pack
