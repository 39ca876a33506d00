/*
 * Tiles the screen with one picture as a batch, and lays it again only when the grid or the scale
 * differs from what the last call stored.
 */
#include "view/scenes/world/view_background.hpp"

#include "platform/base/numbers.hpp"

#include <cmath>

namespace qm {
namespace {

/// A bound against a scale so small that the screen would take millions of copies.
constexpr int MOST_A_SIDE = 200;

} // namespace

void ViewBackground::onCreate() {
    QuadBatch::onCreate();
    setTouchable(false);
}

void ViewBackground::updateSise(double width, double height, double scale) {
    const double tileWidth = _texture.width() * scale;
    const double tileHeight = _texture.height() * scale;
    const bool usable = tileWidth > 0 && tileHeight > 0 && std::isfinite(tileWidth) && std::isfinite(tileHeight);
    // The added one covers the partial copy at the far edge: 1000 pixels over copies of 300 give
    // 4.33, cut to 4 columns.
    const int columns = usable ? std::clamp(toInt(width / tileWidth + 1), 0, MOST_A_SIDE) : 0;
    const int rows = usable ? std::clamp(toInt(height / tileHeight + 1), 0, MOST_A_SIDE) : 0;
    if (columns == _columns && rows == _rows && scale == _scale) return;

    reset();
    _columns = columns;
    _rows = rows;
    _scale = scale;
    if (!usable) return;
    const auto stamp = make<Image>(_texture);
    stamp->setScale(scale);
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            stamp->setPosition(_texture.width() * i * scale, _texture.height() * j * scale);
            addImage(*stamp);
        }
    }
}

void ViewBackground::finalise() {
    reset();
    // A stored scale of zero matches no usable scale, so the next usable updateSise lays the
    // copies again.
    _columns = _rows = 0;
    _scale = 0;
}

} // namespace qm
