/*
 * Turns an emblem's name into a finished pin picture and shares it among those who ask. A first
 * request starts a load; the loaded bitmap waits for the pin's frame atlas, is drawn into a pin,
 * and the result goes to the waiting callbacks. A release can erase the entry between these steps,
 * so the later ones carry the name and look the entry up again.
 */
#include "view/scenes/alliance/alliance_emblems.hpp"

#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "platform/display/display.hpp"
#include "platform/display/image.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/widgets/classic/aliance_map_pointer.hpp"

namespace qm {

Token AllianceEmblems::request(const std::string& armsName, Callback<const Texture&> done) {
    auto& entry = _entries[armsName];
    // The use is counted even if the emblem has failed or is still loading, so a request needs its
    // own release() whatever comes of it.
    ++entry.uses;
    if (entry.framed) {
        done(entry.framed);
        return {};
    }
    // The token is taken before the callback is moved into the waiting list, as `done` must not be
    // read afterwards.
    const auto token = done.token();
    if (!entry.failed) entry.waiting.push_back(std::move(done));
    if (!entry.loader && !entry.failed) load(armsName, entry);
    return token;
}

void AllianceEmblems::release(const std::string& armsName) {
    const auto found = _entries.find(armsName);
    if (found == _entries.end() || --found->second.uses > 0) return;
    // Erasing the entry also drops its loader reference and the callbacks that still wait.
    _entries.erase(found);
}

void AllianceEmblems::load(const std::string& armsName, Entry& entry) {
    entry.loader = ResourceManager::global().loadFile(
        content::ResourceInfo(FileList::contentArmsPath() + armsName, content::ResourceInfo::IMAGE_TYPE), false);
    listen(entry.loader->completeLoaded, [this, armsName] { onLoaded(armsName); });
    listen(entry.loader->errorLoad, [this, armsName] {
        // The hexes go on without it, and ask no more while it is in use.
        if (const auto found = _entries.find(armsName); found != _entries.end()) {
            found->second.failed = true;
            found->second.waiting.clear();
        }
    });
    entry.loader->load();
}

void AllianceEmblems::onLoaded(const std::string& armsName) {
    const auto found = _entries.find(armsName);
    if (found == _entries.end()) return;
    const auto bitmap = found->second.loader->bitmap();
    if (!bitmap || bitmap->empty()) {
        found->second.failed = true;
        found->second.waiting.clear();
        return;
    }
    TextureManager::checkTextureAtlasReady({std::string(AlianceMapPointer::FRAME_TEXTURE)},
                                           {scope(), [this, armsName, bitmap] { frame(armsName, *bitmap); }});
}

void AllianceEmblems::frame(const std::string& armsName, const Bitmap& emblem) {
    const auto found = _entries.find(armsName);
    if (found == _entries.end()) return;
    auto& entry = found->second;

    const auto pin = make<AlianceMapPointer>();
    const auto picture = pin->icon()->addImage(Texture::fromBitmap(emblem));
    picture->setSize(EMBLEM_SIZE, EMBLEM_SIZE);
    // The icon's origin is the middle of the emblem, so a side of 50 is shifted by -25 both ways.
    picture->setPosition(-EMBLEM_SIZE / 2.0, -EMBLEM_SIZE / 2.0);
    picture->setSmoothing(true);
    entry.framed = Texture::fromBitmap(display().drawToBitmap(pin, pin->frameWidth(), pin->frameHeight()));
    entry.loader.reset();

    // The picture is stored before the callbacks run, so a new request for it from one of them is
    // answered at once.
    for (auto& done : std::exchange(entry.waiting, {})) done.finish(entry.framed);
}

} // namespace qm
