/*
 * Loads the atlas of one animation and, once it is in, builds the view in the parent. `play`,
 * `stop`, `setShown` and the position setters record their value first and then pass it to the
 * view if there is one, so calls made before the atlas arrives take effect in `makeMovie`. A
 * finished clip ends the holder.
 */
#include "view/graphics/animation/animation_conteiner.hpp"

#include "game/core/logger.hpp"
#include "view/graphics/texture_manager.hpp"

#include <fmt/format.h>

namespace qm {

AnimationConteiner::AnimationConteiner(AnimationConfig config, Weak<Sprite> parent, HolderOptions options)
    : AnimationBase(std::move(parent), options), _config(std::move(config)) {}

void AnimationConteiner::onDispose() {
    // The view goes first, as its pictures come from the atlas that the skin holds.
    discard(_movie);
    _skin.release();
    AnimationBase::onDispose();
}

void AnimationConteiner::load(bool autoPlay) {
    if (_skin || disposed()) return;
    // Set before the skin is awaited: with an atlas already loaded, `makeMovie` runs within this
    // call and reads it.
    _played = autoPlay;
    _skin.take(_config.key(), _config.key(), _config.pathXml, _config.pathTexture());
    _skin.await(&AtlasSkin::loadImageComplete, [this] {
        makeMovie();
        created.emit();
    });
    // The clip is left out, and the scene goes on without it.
    _skin.await(&AtlasSkin::loadError, [this] {
        Logger::addMsg(fmt::format("Error: cannot load the clip {} or {}", _config.pathXml, _config.pathTexture()));
    });
    _skin->initialize(effect() ? TextureManager::PRIORITY_HIGH : TextureManager::PRIORITY_LOW);
}

void AnimationConteiner::makeMovie() {
    if (!_parent) return;
    auto pictures = Animation::picturesOf(*_skin->atlas(), _config.id);
    if (pictures.empty() || _config.fps <= 0) return reportNotice(_config.key() + " has no pictures or no frame rate");

    _movie = make<Animation>(std::move(pictures), _config, _played);
    _movie->setVisible(_shown);
    // Creation has already placed the view by its config or script, so the offset is added to
    // that.
    _movie->setPosition(_movie->position() + _options.offset);
    _movie->on(scope(), Animation::PLAY_COMPLETE, [this] { onClipComplete(); });
    restack();
}

void AnimationConteiner::restack() {
    if (auto* parent = _parent.get()) parent->addChildAt(_movie, _config.layerUp ? parent->numChildren() : 0);
}

void AnimationConteiner::onClipComplete() {
    // Listeners run while the view and the skin are still held; `dispose` then gives up both.
    completed.emit();
    dispose();
}

void AnimationConteiner::play() {
    _played = true;
    if (_movie) _movie->play();
}

void AnimationConteiner::stop() {
    _played = false;
    if (_movie) _movie->stop();
}

void AnimationConteiner::setShown(bool shown) {
    _shown = shown;
    if (_movie) _movie->setVisible(shown);
}

void AnimationConteiner::setX(double x) {
    _options.offset.x = x;
    if (_movie) _movie->setX(x);
}

void AnimationConteiner::setY(double y) {
    _options.offset.y = y;
    if (_movie) _movie->setY(y);
}

} // namespace qm
