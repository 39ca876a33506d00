#include "platform/display/stats_overlay.hpp"

#include "platform/display/display.hpp"

#include <fmt/format.h>

namespace qm {

void StatsOverlay::onCreate() {
    Sprite::onCreate();
    setTouchable(false);
    addQuad({0, 0, 150, 100}, BLACK, 0.7);
    _figures = addText("", TextStyle::narrow(18), {6, 5});
    _framesDrawn = display().stats().framesDrawn;
    refresh();
    listen(this, Events::ENTER_FRAME, [this](double seconds) {
        if ((_seconds += seconds) >= 1) refresh();
    });
}

void StatsOverlay::refresh() {
    const RenderStats stats = display().stats();
    _figures->setText(fmt::format("Frames drawn: {}\nDraw calls: {}\nTextures: {:.1f} MB\nObjects: {}",
                                  stats.framesDrawn - _framesDrawn, stats.drawCalls,
                                  double(stats.textureBytes) / (1 << 20), DisplayObject::liveCount()));
    _framesDrawn = stats.framesDrawn;
    _seconds = 0;
}

} // namespace qm
