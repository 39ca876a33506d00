/*
 * Shows render figures over a dark box, adding up the seconds of each entered frame and rewriting
 * the text once they reach one.
 */
#include "platform/display/stats_overlay.hpp"

#include "platform/display/display.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

constexpr double MARGIN = 6;

} // namespace

void StatsOverlay::onCreate() {
    Sprite::onCreate();
    setTouchable(false);
    // Added before the text so that it lies behind; refresh gives it its size.
    _box = addQuad({}, BLACK, 0.7);
    _figures = addText("", TextStyle::narrow(18), {MARGIN, MARGIN});
    // Without this start the first text would show the whole count so far instead of 0.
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
    _box->setNaturalSize({_figures->width() + 2 * MARGIN, _figures->height() + 2 * MARGIN});
    _framesDrawn = stats.framesDrawn;
    _seconds = 0;
}

} // namespace qm
