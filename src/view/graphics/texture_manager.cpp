#include "view/graphics/texture_manager.hpp"

#include "game/core/new_error.hpp"
#include "platform/display/display.hpp"
#include "platform/runtime/main_loop.hpp"
#include "platform/runtime/timer.hpp"
#include "view/graphics/bitmap_font_manager.hpp"
#include "view/graphics/gui_tiles_atlas.hpp"
#include "view/graphics/texture_cache.hpp"

#include <fmt/format.h>

#include <deque>

namespace qm::TextureManager {
namespace detail {

namespace {

Cache* instance = nullptr;

/// Pixels from which a picture that others wait for goes to the GPU in an idle turn.
constexpr double LARGE_PICTURE = 1 << 20;
/// The longest that a picture nobody waits for holds back its way to the GPU for those that others wait for.
constexpr int FRAMES_HELD_BACK = 10;

/// Pictures that others wait for, from when they are handed to a worker until the loop has heard back (or their owner
/// has gone). Only the loop counts them: had the workers counted down as each decoding ended, whether a picture that
/// nobody waits for went to the GPU in this frame or a later one would hang on how fast the workers ran.
int awaitedDecoding = 0;

/// Counts one such picture for as long as it lives, which is as long as the report that the loop hears.
struct AwaitedDecoding {
    AwaitedDecoding() { ++awaitedDecoding; }
    ~AwaitedDecoding() { --awaitedDecoding; }
    AwaitedDecoding(const AwaitedDecoding&) = delete;
    AwaitedDecoding& operator=(const AwaitedDecoding&) = delete;
};

/// Decoded pictures that nobody waits for, on their way to the GPU: one in each turn that has nothing else to do, once
/// no picture that others wait for is decoding, or once they have been held back for FRAMES_HELD_BACK frames.
struct HeldBack {
    Scope scope;
    std::deque<Callback<>> pictures;
    int framesHeld = 0;
    bool releasing = false;
};

HeldBack& heldBack() {
    static HeldBack* held = new HeldBack;
    return *held;
}

void releaseHeldBack() {
    auto& held = heldBack();
    while (!held.pictures.empty() && !held.pictures.front().active()) held.pictures.pop_front();
    if (held.pictures.empty()) {
        held.releasing = false;
        held.framesHeld = 0;
        return;
    }
    if (awaitedDecoding > 0 && held.framesHeld < FRAMES_HELD_BACK) {
        ++held.framesHeld;
        nextFrame(held.scope, releaseHeldBack);
        return;
    }
    const auto picture = std::move(held.pictures.front());
    held.pictures.pop_front();
    whenIdle(held.scope, releaseHeldBack);
    picture.finish();
}

/// Drops what is held back and ends its way out, for a manager that starts anew.
void clearHeldBack() {
    auto& held = heldBack();
    held.scope.clear();
    held.pictures.clear();
    held.framesHeld = 0;
    held.releasing = false;
}

void holdBack(Callback<> picture) {
    auto& held = heldBack();
    held.pictures.push_back(std::move(picture));
    if (!std::exchange(held.releasing, true)) releaseHeldBack();
}

/// In a turn that has nothing else to do, or, while another picture that others wait for is still decoding, with
/// those that nobody waits for: that one may come back during the upload, and its owner, such as a scene that waits
/// for all its ground, should hear of it at once.
void uploadWhenIdle(const Texture& texture) {
    const auto upload = [texture] {
        if (hasDisplay()) display().upload(texture);
    };
    if (awaitedDecoding > 1) {
        holdBack(Callback<>(heldBack().scope, upload));
    } else {
        qm::whenIdle(heldBack().scope, upload);
    }
}

} // namespace

Cache& cache() {
    if (!instance) instance = new Cache;
    return *instance;
}

const CollectionItem* countUse(Table& table, std::string_view alias, int change) {
    const auto found = table.find(alias);
    if (found == table.end()) return nullptr;
    found->second.useTexture += change;
    return &found->second;
}

void addEntry(const TextureCreateData& request, const Texture& texture, bool atf) {
    const auto& alias = request.aliasTexture;
    if (request.loadAtlas) {
        addTextureAtlas(alias, TextureAtlas(texture, request.xmlData, alias), request.priority, atf);
    } else {
        addTexture(alias, texture, request.priority, atf);
    }
}

void uploadTaken(CollectionItem& item) {
    if (std::exchange(item.uploadWhenTaken, false)) uploadWhenIdle(item.texture);
}

void decodeInBackground(Scope& owner, Bytes file, const std::string& name, std::function<void(const Texture&)> made,
                        std::function<void(const std::string&)> failed, Awaited awaited,
                        std::function<std::optional<Bytes>()> read) {
    const bool whenIdle = awaited == Awaited::NEVER;
    auto picture = std::make_shared<DecodedPicture>();
    // The file is moved along rather than copied, which would take the loop milliseconds for a large one.
    auto work = [picture, file = std::move(file), name, read = std::move(read)]() mutable {
        if (read) {
            auto content = read();
            if (!content) {
                picture->error = name + ": the file cannot be read";
                return;
            }
            file = std::move(*content);
        }
        *picture = Texture::decodeAhead(std::move(file), name);
    };
    // The count stays with the report, which never leaves the loop.
    auto counted = awaited == Awaited::NOW ? std::make_shared<AwaitedDecoding>() : nullptr;
    auto finish = [picture, awaited, counted = std::move(counted), made = std::move(made), failed = std::move(failed)] {
        const double pixels = double(picture->pixels.width()) * picture->pixels.height();
        Texture texture;
        try {
            texture = Texture::fromDecoded(std::move(*picture));
        } catch (const DataError& error) {
            return failed(error.what());
        }
        // Drawn soon in all likelihood, and the decoded copy goes once it is on the GPU. A large picture that others
        // wait for takes the loop many milliseconds there, which the pictures decoded beside it should not wait for:
        // it goes in a turn that has nothing else to do, unless a picture that shows it has taken it there first. One
        // decoded ahead of its scene waits for the scene to take it.
        if (awaited == Awaited::NOW && pixels >= LARGE_PICTURE) {
            uploadWhenIdle(texture);
        } else if (awaited != Awaited::SOON && hasDisplay()) {
            display().upload(texture);
        }
        made(texture);
    };
    if (whenIdle) {
        // A large picture takes the loop a while to put on the GPU, and those of a scene that is loading go first.
        mainLoop().inBackgroundWhenIdle(std::move(work), Callback<>(owner, [&owner, finish = std::move(finish)] {
                                            holdBack(Callback<>(owner, finish));
                                        }));
        return;
    }
    if (awaited == Awaited::SOON) {
        // Behind the work that the start waits for now, such as its rules.
        mainLoop().inBackgroundAhead(std::move(work), Callback<>(owner, std::move(finish)));
        return;
    }
    mainLoop().inBackground(std::move(work), Callback<>(owner, std::move(finish)));
}

namespace {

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
    const bool ahead = request.ahead;
    auto& decoding = cache().decoding;
    const auto entry = decoding.emplace(decoding.end(), std::move(request));
    const auto take = [entry] {
        TextureCreateData done = std::move(entry->request);
        cache().decoding.erase(entry);
        return done;
    };
    // One made ahead that a request has joined meanwhile is made again from what that request brought.
    const auto fail = [](TextureCreateData done, const std::string& error) {
        if (!done.ahead || !done.fallback) return reportFailure(done, error);
        reportNotice(fmt::format("Error create texture: {}; it is made from the file asked for", error));
        done.data = std::move(*done.fallback);
        done.fallback.reset();
        done.ahead = false;
        startBuilding(std::move(done));
    };
    decodeInBackground(
        entry->scope, std::move(std::get<Bytes>(entry->request.data)), entry->request.aliasTexture,
        [take, fail](const Texture& texture) {
            auto done = take();
            auto& table = cache().table(done.loadAtlas);
            if (!table.contains(done.aliasTexture)) {
                try {
                    addEntry(done, texture, true);
                } catch (const DataError& error) {
                    return fail(std::move(done), error.what());
                }
                table.find(done.aliasTexture)->second.uploadWhenTaken = done.ahead;
            }
            for (const auto& callback : done.callbacks) callback();
        },
        [take, fail](const std::string& error) { fail(take(), error); }, ahead ? Awaited::SOON : Awaited::NOW,
        std::move(entry->request.read));
}

} // namespace

void sweepIdle() {
    bool freed = false;
    for (const int priority : {PRIORITY_LOW, PRIORITY_MEDIUM, PRIORITY_HIGH}) {
        freed |= forget(
            [=](const auto& entry) { return entry.second.useTexture <= 0 && entry.second.priority == priority; });
        if (freed && cache().size < cache().budget) return;
    }
}

void buildNext() {
    auto& queue = cache().queue;
    if (queue.empty()) cache().buildTimer.stop();

    // A request whose entry has come by another way costs nothing, and so does not use up the tick. Nor does a
    // picture file, which is only handed to a worker here: waiting for the next tick to hand over the next one would
    // leave the workers idle for up to a frame while a scene waits for its pictures.
    for (bool built = false; !built && !queue.empty();) {
        auto request = std::move(queue.front());
        queue.pop_front();
        if (cache().table(request.loadAtlas).contains(request.aliasTexture)) {
            for (const auto& callback : request.callbacks) callback();
            continue;
        }
        built = !std::holds_alternative<Bytes>(request.data);
        startBuilding(std::move(request));
    }
}

} // namespace detail

using namespace detail;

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
    if (const auto found = cache().textures.find(alias); found != cache().textures.end()) {
        ++found->second.useTexture;
        uploadTaken(found->second);
        return found->second.texture;
    }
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

namespace {

/// The request under way for an entry, queued or decoding; null when there is none.
TextureCreateData* findRequest(std::string_view alias, bool loadAtlas) {
    const auto matches = [&](const TextureCreateData& request) {
        return request.aliasTexture == alias && request.loadAtlas == loadAtlas;
    };
    for (auto& waiting : cache().queue) {
        if (matches(waiting)) return &waiting;
    }
    for (auto& waiting : cache().decoding) {
        if (matches(waiting.request)) return &waiting.request;
    }
    return nullptr;
}

} // namespace

void createTexture(std::string aliasTexture, bool loadAtlas, TextureSource data, std::string xmlData, int priority,
                   Callback<> callback, Callback<> onError) {
    if (cache().table(loadAtlas).contains(aliasTexture)) return callback();

    if (auto* waiting = findRequest(aliasTexture, loadAtlas)) {
        if (waiting->ahead && !waiting->fallback) waiting->fallback = std::move(data);
        waiting->errorCallbacks.push_back(std::move(onError));
        waiting->callbacks.push_back(std::move(callback));
        return;
    }
    auto& queue = cache().queue;
    const bool urgent = priority == PRIORITY_HIGH;
    queue.insert(
        urgent ? queue.begin() : queue.end(),
        {std::move(aliasTexture), loadAtlas, std::move(data), std::move(xmlData), priority, {callback}, {onError}});
    cache().buildTimer.restart(cache().interval * (urgent ? 1 : 2));
}

void decodeAhead(std::string alias, std::function<std::optional<Bytes>()> read, int priority) {
    if (isTexture(alias) || findRequest(alias, false)) return;
    // Handed to a worker at once: the loop may be busy for a while before the creation timer's next tick.
    startBuilding({.aliasTexture = std::move(alias),
                   .loadAtlas = false,
                   .data = Bytes(),
                   .priority = priority,
                   .ahead = true,
                   .read = std::move(read)});
}

bool addDecoded(std::string alias, DecodedPicture picture, int priority) {
    if (isTexture(alias) || findRequest(alias, false)) return true;
    Texture texture;
    try {
        texture = Texture::fromDecoded(std::move(picture));
    } catch (const DataError&) {
        return false;
    }
    // Sized as the pictures decoded on the workers are.
    addTexture(alias, texture, priority, true);
    cache().textures.find(alias)->second.uploadWhenTaken = true;
    return true;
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
    // The uploads held back belong to the pictures of the manager that goes: none of them reaches the GPU after it.
    clearHeldBack();
    delete std::exchange(instance, nullptr);
}

} // namespace qm::TextureManager
