/*
 * Plays a frame animation made from GUI textures, passes on its COMPLETE, and watches each frame
 * for the flag frame once playing starts.
 */
#include "view/widgets/texturized_movie_clip.hpp"

#include "view/graphics/texture_manager.hpp"

namespace qm {

void TexturizedMovieClip::onCreate() {
    Sprite::onCreate();
    _animation = add<FrameClip>(TextureManager::getGuiFrames(_texturesName, _framesCount), _animationFPS);
    _animation->gotoAndStop(1);
    listen(_animation, Events::COMPLETE, [this] { raise(Events::COMPLETE); });
}

void TexturizedMovieClip::onDispose() {
    discard(_animation);
    Sprite::onDispose();
}

void TexturizedMovieClip::gotoAndStop(int frame) {
    if (_animation) _animation->gotoAndStop(frame);
}

void TexturizedMovieClip::gotoAndPlay(int frame) {
    if (!_animation) return;
    _animation->gotoAndPlay(frame);
    // The default of -1 starts no watcher.
    if (_flagFrame > 0) listen(this, Events::ENTER_FRAME, &TexturizedMovieClip::watchFlagFrame);
}

void TexturizedMovieClip::watchFlagFrame() {
    if (currentFrame() != _flagFrame) return;
    // Unlistening comes before the event, so a listener that calls `gotoAndPlay` again keeps its
    // new watcher.
    unlisten(this, Events::ENTER_FRAME, &TexturizedMovieClip::watchFlagFrame);
    raise(FLAG_FRAME);
}

} // namespace qm
