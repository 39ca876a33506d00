#pragma once

#include "platform/display/display_object.hpp"
#include "platform/display/flat_batch.hpp"

namespace qm {

struct DisplayObject::Extras {
    std::vector<Point> hitArea;
    std::optional<Rect> clip;
    std::optional<ColorMatrix> colorMatrix;
    std::optional<Shadow> shadow;
    double horizontalBlur = 0;
    BlendMode blendMode = BlendMode::NORMAL;
    Ref<DisplayObject> mask;
    Weak<DisplayObject> masked;      ///< the object that this one is the mask of
    std::unique_ptr<FlatBatch> flat; ///< of a flattened sprite

    bool needsLayer() const { return mask || shadow || horizontalBlur > 0 || blendMode == BlendMode::LAYER; }
    /// How many pixels its effects reach beyond what it draws.
    double reach() const { return horizontalBlur + (shadow ? shadow->blur + std::abs(shadow->distance) : 0); }
};

} // namespace qm
