/*
 * Maps logical paths to makers, functions that give a file's bytes when called. Adding a file
 * stores a maker and, under the path, its index; aliases and equal recipes point further paths at
 * the same index. Rendering waits until read calls the maker, where a keyed one asks the cache
 * first.
 */
#include "sandbox/pack/pack.hpp"

namespace qm::pack {
namespace {

// The encoding enters as its number, so reordering the enumerators would give old cache entries a
// new meaning unless the renderer's revision is raised too.
std::string pictureKey(const Svg& picture, Encoding encoding) {
    return Cache::keyOf(fmt::format("{} {} {}", rendererVersion(), static_cast<int>(encoding), picture.document()));
}

/// Loose files lie beside the indexes, so they may not take an index's name.
void refuseIndexName(const std::string& path) {
    if (path.starts_with("files/") || path.ends_with(".json")) throw SourceError({path}, "is the name of an index");
}

} // namespace

void Pack::addFile(const std::string& path, std::string bytes) {
    // This is the index that the maker is about to get. Adding the path first means that a
    // duplicate throws before a maker without a path is left behind.
    add(path, _makers.size());
    _makers.emplace_back([bytes = std::move(bytes)](const Cache&) { return bytes; });
}

void Pack::addCached(const std::string& path, std::string_view recipe, std::function<std::string()> make) {
    addKeyed(path, Cache::keyOf(recipe), [make = std::move(make)](const Cache&) { return make(); });
}

void Pack::addPicture(const std::string& path, const Svg& picture, Encoding encoding) {
    addKeyed(path, pictureKey(picture, encoding),
             [picture, encoding](const Cache&) { return render(picture, encoding); });
}

void Pack::addTexture(const std::string& base, const Svg& picture, Encoding encoding) {
    addPicture(base + ".png", picture, encoding);
    addTextureAliases(base);
}

void Pack::addAtlas(const std::string& base, std::vector<Sprite> sprites, int maxSize, Encoding encoding) {
    auto layout = layOutAtlas(sprites, maxSize);
    // The part after the last slash names the image: "a/b/units" gives "units.png". Without a
    // slash rfind gives npos, and npos + 1 is 0, so the whole base is used.
    auto recipe = describeAtlas(sprites, layout, base.substr(base.rfind('/') + 1) + ".png");
    addFile(base + ".xml", recipe);

    std::vector<std::string> keys;
    // One call stores the sprite's key and extends the recipe by it, so a change in one sprite
    // changes the atlas's key as well.
    for (const auto& sprite : sprites) recipe += keys.emplace_back(pictureKey(sprite.picture, Encoding::PNG));
    recipe += fmt::format("{}x{}", layout.width, layout.height);
    if (encoding != Encoding::PNG) recipe += fmt::format(" encoding {}", static_cast<int>(encoding));

    // The sprites are cached one by one too, so that changing a row renders only that row.
    auto make = [sprites = std::move(sprites), keys = std::move(keys), layout = std::move(layout),
                 encoding](const Cache& cache) {
        std::vector<std::string> pngs;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            try {
                // This is the key that addPicture forms for a PNG, so a sprite that is also added
                // by itself shares the cached file.
                pngs.push_back(cache.fetch(keys[i], [&] { return render(sprites[i].picture, Encoding::PNG); }));
            } catch (const std::runtime_error& error) {
                throw SourceError(sprites[i].where, error.what());
            }
        }
        return composeAtlas(pngs, layout, encoding);
    };
    addKeyed(base + ".png", Cache::keyOf(recipe), std::move(make));
    addTextureAliases(base);
}

void Pack::addLoosePicture(const std::string& path, const Svg& picture, Encoding encoding) {
    refuseIndexName(path);
    addPicture(path, picture, encoding);
    _loose.insert(path);
}

void Pack::addLooseFile(const std::string& path, std::string bytes) {
    refuseIndexName(path);
    addFile(path, std::move(bytes));
    _loose.insert(path);
}

void Pack::addAlias(const std::string& path, const std::string& existing) {
    add(path, makerOf(existing));
}

void Pack::addFolderAlias(const std::string& folder, const std::string& existing) {
    // The map is sorted, so the matching paths lie in one run, and inserting into a map leaves the
    // iterator valid. From "a/" to "b/", "a/x.png" also becomes "b/x.png".
    for (auto file = _paths.lower_bound(existing); file != _paths.end() && file->first.starts_with(existing); ++file) {
        add(folder + file->first.substr(existing.size()), file->second);
    }
}

std::string Pack::read(const std::string& path, const Cache& cache) const {
    const auto& make = _makers[makerOf(path)];
    try {
        return make(cache);
    } catch (const std::exception& error) {
        throw SourceError({path}, error.what());
    }
}

std::vector<std::vector<std::string>> Pack::pathsByFile() const {
    // Indexed by maker, hence in the order of adding. Each maker was added along with a path, so
    // no group is empty.
    std::vector<std::vector<std::string>> paths(_makers.size());
    for (const auto& [path, maker] : _paths) paths[maker].push_back(path);
    return paths;
}

std::size_t Pack::makerOf(const std::string& path) const {
    const auto found = _paths.find(path);
    if (found == _paths.end()) throw SourceError({path}, "is not in the pack");
    return found->second;
}

void Pack::add(const std::string& path, std::size_t maker) {
    if (!_paths.try_emplace(path, maker).second) throw SourceError({path}, "is added to the pack twice");
}

void Pack::addKeyed(const std::string& path, const std::string& key, Maker make) {
    // A known recipe only gains another path, and the new maker is dropped unused.
    if (const auto known = _keys.find(key); known != _keys.end()) return add(path, known->second);
    add(path, _makers.size());
    _keys[key] = _makers.size();
    _makers.emplace_back(
        [key, make = std::move(make)](const Cache& cache) { return cache.fetch(key, [&] { return make(cache); }); });
}

void Pack::addTextureAliases(const std::string& base) {
    addAlias(base + ".atf", base + ".png");
    addAlias(base + ".jxr", base + ".png");
}

} // namespace qm::pack
