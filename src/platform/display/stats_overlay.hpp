#pragma once

#include "platform/display/sprite.hpp"

namespace qm {

/// A corner box with the renderer's figures, renewed once a second: `display().overlay().add<StatsOverlay>()`.
class StatsOverlay : public Sprite {
protected:
    void onCreate() override;

private:
    void refresh();

    Ref<Quad> _box;
    Ref<BitmapText> _figures;
    std::size_t _framesDrawn = 0;
    double _seconds = 0;
};

} // namespace qm
