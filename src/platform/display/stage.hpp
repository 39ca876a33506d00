#pragma once

#include "platform/display/sprite.hpp"

namespace qm {

/// A root of the display list, as large as the screen and in its pixels. The Display has two.
class Stage final : public Sprite {
public:
    explicit Stage(Size size) : _size(size) {}

    double stageWidth() const { return _size.width; }
    double stageHeight() const { return _size.height; }
    Rect localBounds() const override { return {{}, _size}; }

private:
    void onCreate() override;

    Size _size;
};

} // namespace qm
