/*
 * Loads the sprite sheets of a window's decoration and sets animated clips at its left and right
 * sides, the right ones placed by _distance. onCreate joins the parent and starts the load; when
 * it completes, the subclass's build adds its clips through addClip. That reads the loaded files
 * from _load, so it works only until _load is reset after build.
 */
#include "view/widgets/classic/window_animation.hpp"

#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/core/logger.hpp"
#include "view/graphics/animation/movie_clip_a.hpp"
#include "view/widgets/image_url.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

constexpr std::string_view FOLDER = "/window/";
constexpr std::string_view PREFIX = "anim";
constexpr std::string_view TORCH = "torch.jxr";

std::string sheetPath(std::string_view name, std::string_view extension) {
    // The result must equal animationPath plus an entry of files(), since addClip uses it as the
    // key; the order of those entries does not matter.
    return fmt::format("{}{}{}{}", FileList::animationPath(), FOLDER, name, extension);
}

} // namespace

void WindowAnimation::onCreate() {
    Sprite::onCreate();
    if (auto* parent = _parent.get()) parent->addChild(ref(this));
    std::vector<content::ResourceInfo> list;
    for (const auto& file : files()) list.emplace_back(FileList::animationPath() + file);
    _load = ResourceManager::global().loadFileList(std::move(list), true);
    _load->completeLoaded.connect(scope(), [this] {
        build();
        _load.reset();
    });
    _load->errorLoad.connect(scope(), [this] {
        Logger::addMsg("Error: the sheets of a window's decoration cannot be loaded");
        _load.reset();
    });
    // Started only after both handlers are connected, so that a load that ends at once is still
    // noticed.
    _load->load();
}

// Ends a load that is under way too: a decoration that is gone builds nothing.
void WindowAnimation::onDispose() {
    _load.reset();
    for (auto& clip : std::exchange(_clips, {})) discard(clip);
    Sprite::onDispose();
}

Ref<MovieClipA> WindowAnimation::addClip(std::string_view name, double x, double y, bool upright) {
    const auto& files = _load->listLoadedFile();
    const auto sheet = files.find(sheetPath(name, ".png"));
    const auto atlas = files.find(sheetPath(name, ".xml"));
    // A missing sheet costs only its own clip: build ignores the null and goes on with the rest.
    if (sheet == files.end() || atlas == files.end() || !sheet->second->bitmap()) {
        Logger::addMsg(fmt::format("Error: the sheet {} of a window's decoration is missing", name));
        return nullptr;
    }
    auto clip = make<MovieClipA>(*sheet->second->bitmap(), atlas->second->text(), x, y, upright, std::string(PREFIX),
                                 FRAME_RATE);
    addChild(clip);
    _clips.push_back(clip);
    return clip;
}

std::vector<std::string> TorchAnimation::files() const {
    return {"/window/fire.png",      "/window/fire.xml",  "/window/fr_reflex.xml",
            "/window/fr_reflex.png", "/window/iskry.png", "/window/iskry.xml"};
}

// Bottom to top: the torches, the light on the wall, the fires, the sparks.
void TorchAnimation::build() {
    // At a distance of 300 the torches stand at -8 and 294, the reflections at 60 and 227, the
    // fires at 36 and 248, and the sparks at 30 and 254.
    const double d = _distance;
    using Options = ImageURL::Options;
    _torches[0] = add<ImageURL>(FileList::illustrationPath() + std::string(TORCH),
                                Options{.align = Options::TOP_LEFT, .alphaEffect = true});
    _torches[0]->setPosition(-8, 117);
    _torches[1] = add<ImageURL>(FileList::illustrationPath() + std::string(TORCH),
                                Options{.align = Options::TOP_LEFT, .alphaEffect = false, .flip = true});
    _torches[1]->setPosition(d - 6, 117);
    addClip("fr_reflex", 60, 78, false);
    addClip("fr_reflex", d - 73, 78, true);
    addClip("fire", 36, 93, false);
    addClip("fire", d - 52, 93, true);
    addClip("iskry", 30, 93, false);
    addClip("iskry", d - 46, 93, true);
}

void TorchAnimation::onDispose() {
    // The base discards only what addClip recorded, and the torches were added directly.
    for (auto& torch : _torches) discard(torch);
    WindowAnimation::onDispose();
}

std::vector<std::string> NewYearAnimation::files() const {
    return {"/window/fonarik.png", "/window/fonarik.xml"};
}

void NewYearAnimation::build() {
    // The upright flags are the reverse of the torches': true on the left, false on the right. At
    // a distance of 300 the clips stand at -20 and 304.
    addClip("fonarik", -20, 93, true);
    addClip("fonarik", _distance + 4, 93, false);
}

} // namespace qm
