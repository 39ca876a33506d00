#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/events/server/connection.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/new_error.hpp"
#include "game/model/game_proxy.hpp"
#include "platform/runtime/timer.hpp"
#include "view/graphics/gui_tiles_atlas.hpp"
#include "view/graphics/texture_cache.hpp"

#include <fmt/format.h>

// The GUI atlases, which are loaded by name when a view first waits for one of their textures.
namespace qm::TextureManager {

using namespace detail;

namespace {

constexpr int CONTENT_ERROR = 403;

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

/// The most frames that an atlas's reading waits for the pictures queued before it.
constexpr int FRAMES_READ_WAITS = 10;

/// In a turn that has nothing else to do, and once the pictures queued for a scene that is opening beside the
/// interface are on their way, for at most FRAMES_READ_WAITS frames: those are waited for, and so go to the workers
/// before the atlases, whose decoding waits for idle workers anyway.
void readWhenIdle(CompositeLoad& load, int framesLeft = FRAMES_READ_WAITS) {
    whenIdle(load.scope(), [&load, framesLeft] {
        if (cache().queue.empty() || framesLeft == 0) return load.load();
        nextFrame(load.scope(), [&load, framesLeft] { readWhenIdle(load, framesLeft - 1); });
    });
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
        auto& file = *files.at(picture);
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
        // Each takes a while to go to the GPU, and the pictures of a scene that is loading should not wait for them.
        decodeInBackground(
            scope, file.takeContent(), picture, [=](const Texture& texture) { finish(request, texture); },
            [name](const std::string& error) {
                reportNotice(error);
                failGuiAtlas(name);
            },
            Awaited::NEVER);
    });
    readWhenIdle(*load);
}

} // namespace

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

} // namespace qm::TextureManager
