#include "view/graphics/texture_manager.hpp"

#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/events/server/connection.hpp"
#include "game/core/game_constants.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/new_error.hpp"
#include "game/model/game_proxy.hpp"
#include "platform/display/display.hpp"
#include "platform/runtime/main_loop.hpp"
#include "platform/runtime/timer.hpp"
#include "view/graphics/bitmap_font_manager.hpp"
#include "view/graphics/gui_tiles_atlas.hpp"

#include <fmt/format.h>

#include <deque>
#include <list>

namespace qm::TextureManager {

namespace {

constexpr Milliseconds SWEEP_DELAY{2000};
constexpr int CONTENT_ERROR = 403;

struct CollectionItem {
    Texture texture;
    std::shared_ptr<const TextureAtlas> atlas; ///< null for a single texture
    int priority;
    std::int64_t size;
    int useTexture = 0;
};

using Table = std::map<std::string, CollectionItem, std::less<>>;

struct TextureCreateData {
    std::string aliasTexture;
    bool loadAtlas;
    TextureSource data;
    std::string xmlData;
    int priority;
    std::vector<Callback<>> callbacks{};
    std::vector<Callback<>> errorCallbacks{};
};

struct AtlasListener {
    std::vector<std::string_view> atlases;
    Callback<> callback;
};

void sweepIdle();
void buildNext();

struct Cache {
    Scope scope;
    Table textures;
    Table atlases;
    std::int64_t size = 0;
    std::int64_t budget = GameConstants::GPU_MEMORY_MAX;
    Timer sweepTimer{scope, SWEEP_DELAY, Timer::ONCE, sweepIdle};

    std::deque<TextureCreateData> queue;
    /// Taken from the queue, and decoding in the background. Each ends its decoding when it goes.
    struct Decoding {
        TextureCreateData request;
        Scope scope{};
    };
    std::list<Decoding> decoding;
    Milliseconds interval{0};
    Timer buildTimer{scope, interval, Timer::REPEAT, buildNext};

    std::map<std::string_view, Ref<CompositeLoad>> loadingAtlases;
    std::vector<AtlasListener> atlasListeners;

    Table& table(bool ofAtlases) { return ofAtlases ? atlases : textures; }
};

Cache* instance = nullptr;

Cache& cache() {
    if (!instance) instance = new Cache;
    return *instance;
}

std::int64_t estimatedSize(const Texture& texture, int bytesPerPixel) {
    return std::int64_t(texture.nativeWidth()) * texture.nativeHeight() * bytesPerPixel;
}

void add(Table& table, std::string alias, CollectionItem item) {
    const auto size = item.size;
    if (!table.emplace(std::move(alias), std::move(item)).second) {
        throw std::logic_error("This texture is already loaded");
    }
    cache().size += size;
    if (cache().size > cache().budget) cache().sweepTimer.restart();
}

const CollectionItem* countUse(Table& table, std::string_view alias, int change) {
    const auto found = table.find(alias);
    if (found == table.end()) return nullptr;
    found->second.useTexture += change;
    return &found->second;
}

/// Whether any entry was picked.
bool forget(const std::function<bool(const Table::value_type&)>& picks) {
    bool any = false;
    for (auto* table : {&cache().textures, &cache().atlases}) {
        any |= 0 < std::erase_if(*table, [&](const auto& entry) {
                   if (!picks(entry)) return false;
                   cache().size -= entry.second.size;
                   entry.second.texture.evict();
                   return true;
               });
    }
    return any;
}

void sweepIdle() {
    bool freed = false;
    for (const int priority : {PRIORITY_LOW, PRIORITY_MEDIUM, PRIORITY_HIGH}) {
        freed |= forget(
            [=](const auto& entry) { return entry.second.useTexture <= 0 && entry.second.priority == priority; });
        if (freed && cache().size < cache().budget) return;
    }
}

/// Decodes a picture file off the loop, then calls `made` with its texture on the loop, or `failed` with the error;
/// neither once `owner` has ended.
void decodeInBackground(Scope& owner, const Bytes& file, const std::string& name,
                        std::function<void(const Texture&)> made, std::function<void(const std::string&)> failed) {
    auto picture = std::make_shared<DecodedPicture>();
    mainLoop().inBackground([picture, file, name] { *picture = Texture::decodeAhead(file, name); },
                            {owner, [picture, made = std::move(made), failed = std::move(failed)] {
                                 Texture texture;
                                 try {
                                     texture = Texture::fromDecoded(std::move(*picture));
                                 } catch (const DataError& error) {
                                     return failed(error.what());
                                 }
                                 // Drawn soon in all likelihood, and the decoded copy goes once it is on the GPU.
                                 if (hasDisplay()) display().upload(texture);
                                 made(texture);
                             }});
}

/// Throws DataError.
void addEntry(const TextureCreateData& request, const Texture& texture, bool atf) {
    const auto& alias = request.aliasTexture;
    if (request.loadAtlas) {
        addTextureAtlas(alias, TextureAtlas(texture, request.xmlData, alias), request.priority, atf);
    } else {
        addTexture(alias, texture, request.priority, atf);
    }
}

void reportFailure(const TextureCreateData& request, const std::string& error) {
    reportNotice(fmt::format("Error create texture: {}", error));
    for (const auto& onError : request.errorCallbacks) onError();
}

/// Throws DataError.
void build(const TextureCreateData& request) {
    const auto* bytes = std::get_if<Bytes>(&request.data);
    const auto* bitmap = std::get_if<std::shared_ptr<const Bitmap>>(&request.data);
    if (!bytes && !*bitmap) throw DataError(request.aliasTexture + " has no picture");
    addEntry(request, bytes ? Texture::decode(*bytes, request.aliasTexture) : Texture::fromBitmap(**bitmap),
             bytes != nullptr);
}

/// A picture file is decoded in the background, and its callbacks wait for that; a bitmap is made at once.
void startBuilding(TextureCreateData request) {
    const auto* bytes = std::get_if<Bytes>(&request.data);
    if (!bytes) {
        try {
            build(request);
        } catch (const DataError& error) {
            return reportFailure(request, error.what());
        }
        for (const auto& callback : request.callbacks) callback();
        return;
    }
    auto& decoding = cache().decoding;
    const auto entry = decoding.emplace(decoding.end(), std::move(request));
    const auto take = [entry] {
        TextureCreateData done = std::move(entry->request);
        cache().decoding.erase(entry);
        return done;
    };
    decodeInBackground(
        entry->scope, std::get<Bytes>(entry->request.data), entry->request.aliasTexture,
        [take](const Texture& texture) {
            const auto done = take();
            if (!cache().table(done.loadAtlas).contains(done.aliasTexture)) {
                try {
                    addEntry(done, texture, true);
                } catch (const DataError& error) {
                    return reportFailure(done, error.what());
                }
            }
            for (const auto& callback : done.callbacks) callback();
        },
        [take](const std::string& error) { reportFailure(take(), error); });
    entry->request.data = Bytes();
}

void buildNext() {
    auto& queue = cache().queue;
    if (queue.empty()) cache().buildTimer.stop();

    // A request whose entry has come by another way costs nothing, and so does not use up the tick.
    for (bool built = false; !built && !queue.empty();) {
        auto request = std::move(queue.front());
        queue.pop_front();
        built = !cache().table(request.loadAtlas).contains(request.aliasTexture);
        if (built) {
            startBuilding(std::move(request));
        } else {
            for (const auto& callback : request.callbacks) callback();
        }
    }
}

void failGuiAtlas(std::string_view name) {
    // Forgotten first: the error may restart the client, whose views then ask for the atlas again.
    cache().loadingAtlases.erase(name);
    dispatch(ServerStream::ERROR, CONTENT_ERROR);
    NewError::add("loadErrorHandler guiAtlas");
}

void guiAtlasLoaded(std::string_view name) {
    cache().loadingAtlases.erase(name);

    std::vector<Callback<>> ready;
    std::erase_if(cache().atlasListeners, [&](const AtlasListener& listener) {
        const bool complete = std::all_of(listener.atlases.begin(), listener.atlases.end(), isTextureAtlas);
        if (complete) ready.push_back(listener.callback);
        return complete || !listener.callback;
    });
    for (const auto& callback : ready) callback();
}

void loadGuiAtlas(std::string_view name) {
    if (isTextureAtlas(name) || cache().loadingAtlases.contains(name)) return;

    const bool compressed = GameProxy::settings().quality() != 1;
    const auto stem = FileList::guiAtlases() + std::string(name);
    const auto description = stem + ".xml";
    const auto picture = stem + (compressed ? ".atf" : ".png");
    const auto load = ResourceManager::global().loadFileList({description, picture}, false);
    cache().loadingAtlases[name] = load;

    load->errorLoad.connect(load->scope(), [name] { failGuiAtlas(name); });
    load->completeLoaded.connect(load->scope(), [=, &scope = load->scope(), &files = load->listLoadedFile()] {
        const auto& file = *files.at(picture);
        const auto finish = [name, compressed](const TextureCreateData& request, const Texture& texture) {
            try {
                addEntry(request, texture, compressed);
            } catch (const DataError& error) {
                reportNotice(error.what());
                return failGuiAtlas(name);
            }
            // Never given back: a view that has been built may draw any GUI texture later.
            countUse(cache().atlases, name, 1);
            guiAtlasLoaded(name);
        };
        TextureCreateData request{.aliasTexture = std::string(name),
                                  .loadAtlas = true,
                                  .xmlData = std::string(files.at(description)->text()),
                                  .priority = PRIORITY_HIGH};
        if (!compressed) {
            if (file.bitmap()) return finish(request, Texture::fromBitmap(*file.bitmap()));
            reportNotice(fmt::format("{} has no picture", picture));
            return failGuiAtlas(name);
        }
        decodeInBackground(
            scope, file.content(), picture, [=](const Texture& texture) { finish(request, texture); },
            [name](const std::string& error) {
                reportNotice(error);
                failGuiAtlas(name);
            });
    });
    load->load();
}

} // namespace

void initialize(int quality, bool gpuRender, int intervalCreateTexture) {
    cache().interval = Milliseconds(quality * intervalCreateTexture * (gpuRender ? 1 : 2));
}

std::int64_t sizeTextures() {
    return cache().size;
}

void setBudget(std::int64_t bytes) {
    cache().budget = bytes;
}

bool isTexture(std::string_view alias) {
    return cache().textures.contains(alias);
}

Texture getTexture(std::string_view alias) {
    if (const auto* item = countUse(cache().textures, alias, 1)) return item->texture;
    NewError::add(fmt::format("texture not found, name = {}", alias));
    return {};
}

void addTexture(std::string alias, Texture texture, int priority, bool atf) {
    add(cache().textures, std::move(alias), {texture, nullptr, priority, estimatedSize(texture, atf ? 1 : 5)});
}

void removeTexture(std::string_view alias) {
    countUse(cache().textures, alias, -1);
}

bool isTextureAtlas(std::string_view alias) {
    return cache().atlases.contains(alias);
}

std::shared_ptr<const TextureAtlas> getTextureAtlas(std::string_view alias) {
    if (const auto* item = countUse(cache().atlases, alias, 1)) return item->atlas;
    reportNotice(fmt::format("atlas not found, name = {}", alias));
    return nullptr;
}

void addTextureAtlas(std::string alias, TextureAtlas atlas, int priority, bool atf) {
    const auto shared = std::make_shared<const TextureAtlas>(std::move(atlas));
    const auto& texture = shared->texture();
    add(cache().atlases, std::move(alias), {texture, shared, priority, estimatedSize(texture, atf ? 1 : 4)});
}

void removeTextureAtlas(std::string_view alias) {
    countUse(cache().atlases, alias, -1);
}

void createTexture(std::string aliasTexture, bool loadAtlas, TextureSource data, std::string xmlData, int priority,
                   Callback<> callback, Callback<> onError) {
    if (cache().table(loadAtlas).contains(aliasTexture)) return callback();

    auto& queue = cache().queue;
    const auto join = [&](TextureCreateData& waiting) {
        if (waiting.aliasTexture != aliasTexture || waiting.loadAtlas != loadAtlas) return false;
        waiting.errorCallbacks.push_back(std::move(onError));
        waiting.callbacks.push_back(std::move(callback));
        return true;
    };
    for (auto& waiting : queue) {
        if (join(waiting)) return;
    }
    for (auto& waiting : cache().decoding) {
        if (join(waiting.request)) return;
    }
    const bool urgent = priority == PRIORITY_HIGH;
    queue.insert(
        urgent ? queue.begin() : queue.end(),
        {std::move(aliasTexture), loadAtlas, std::move(data), std::move(xmlData), priority, {callback}, {onError}});
    cache().buildTimer.restart(cache().interval * (urgent ? 1 : 2));
}

bool checkTextureAtlasReady(const TextureNames& aliases, Callback<> onLoaded) {
    std::vector<std::string_view> missing;
    for (const auto& alias : aliases) {
        const auto atlas = GuiTilesAtlas::getAtlasForTexture(alias);
        if (!isTextureAtlas(atlas)) missing.push_back(atlas);
    }
    if (missing.empty()) {
        onLoaded();
    } else if (onLoaded) {
        cache().atlasListeners.push_back({missing, std::move(onLoaded)});
        for (const auto atlas : missing) loadGuiAtlas(atlas);
    }
    return missing.empty();
}

void preloadGuiAtlases() {
    for (const auto atlas : GuiTilesAtlas::ATLAS_NAMES) loadGuiAtlas(atlas);
}

Texture getGuiTexture(std::string_view alias) {
    const auto atlas = GuiTilesAtlas::getAtlasForTexture(alias);
    const auto found = cache().atlases.find(atlas);
    if (found != cache().atlases.end()) return found->second.atlas->find(alias);

    reportFault(fmt::format("atlas not found, name = {}: \"{}\" is drawn before it has been waited for", atlas, alias));
    return Texture::fromBitmap(Bitmap(1, 1));
}

std::vector<Texture> getGuiFrames(std::string_view name, int count) {
    std::vector<Texture> frames;
    for (int number = 1; number <= count; ++number) {
        frames.push_back(getGuiTexture(GuiTilesAtlas::frameName(name, number)));
    }
    return frames;
}

void removeAllTextuere() {
    cache().buildTimer.stop();
    cache().queue.clear();
    cache().decoding.clear();
    forget([](const auto& entry) {
        const auto& gui = GuiTilesAtlas::ATLAS_NAMES;
        const bool isGui = std::find(gui.begin(), gui.end(), entry.first) != gui.end();
        return !entry.second.atlas || !(isGui || entry.first == BitmapFontManager::ATLAS_NAME);
    });
}

void reset() {
    delete std::exchange(instance, nullptr);
}

} // namespace qm::TextureManager
