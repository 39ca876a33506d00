#pragma once

#include "platform/base/bitmap.hpp"
#include "platform/display/image.hpp"
#include "platform/display/sprite.hpp"
#include "platform/runtime/timer.hpp"

#include <optional>

namespace qm {

/// A looping frame animation of the overlay, cut once from a sheet and its atlas: every entry whose name contains
/// the prefix is a frame, in the order of the file, drawn at its full frame size. It ticks `frame` times a second
/// from its making and shows nothing until the first tick. Mirrored, unless `noflip`, it reaches to the left of x.
///
/// With `pause` above 0 the last frame stays for that many more ticks on every pass. Without `loop` it stays on the
/// last frame. An atlas that cannot be read is logged, and the clip has no frames.
class MovieClipA : public Sprite {
public:
    MovieClipA(const Bitmap& texture, std::string_view atlasXml, double x = 0, double y = 0, bool noflip = false,
               std::string prefix = "anim", int frame = 24, int pause = -1, bool loop = true)
        : _sheet(texture),
          _xml(atlasXml),
          _at(x, y),
          _noflip(noflip),
          _prefix(std::move(prefix)),
          _rate(frame),
          _pause(pause),
          _holdCount(pause),
          _loop(loop) {}

    int currentFrame() const { return _currentFrame; }
    int totalFrames() const { return int(_frames.size()); }
    Image& picture() const { return *_picture; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void cut();
    void tick();

    Bitmap _sheet; ///< until the frames are cut
    std::string _xml;
    Point _at;
    bool _noflip;
    std::string _prefix;
    int _rate;
    int _pause;
    int _holdCount;
    bool _loop;
    std::vector<Texture> _frames;
    Ref<Image> _picture;
    int _currentFrame = 0;
    std::optional<Timer> _timer;
};

} // namespace qm
