/*
 * Draws framed pictures, tiled backgrounds and the ornament along a strip's edges. OutlineImage
 * keeps its backing lowest and its frame on top, slips the content between them, and centres that
 * again whenever the frame size or the content changes.
 */
#include "view/widgets/image_frames.hpp"

namespace qm {

void OutlineImage::onCreate() {
    View::onCreate();
    _bgImage = add<Image>();
    _outlineImage = add<Image>();
    dress();
}

void OutlineImage::setFrameSize(std::string_view size) {
    _size = size;
    dress();
}

// Needs the two images from onCreate, so setFrameSize may be called only after that. The new
// textures have other sizes, hence the content is centred anew.
void OutlineImage::dress() {
    _bgImage->setTexture(guiTexture("cover_back_" + _size));
    _bgImage->readjustSize();
    _outlineImage->setTexture(guiTexture("border_" + _size));
    _outlineImage->readjustSize();
    _outlineImage->centerPivot();
    _outlineImage->setPosition(std::trunc(_bgImage->width() / 2), std::trunc(_bgImage->height() / 2) + 3);
    centerContent();
}

void OutlineImage::setContent(const std::string& url) {
    if (url == _url) return;
    setContent(make<ImageURL>(url));
    // Set only now, because the overload called above clears it. Content given as an object thus
    // leaves no address behind that a later call could take for the same picture.
    _url = url;
}

void OutlineImage::setContent(const Ref<DisplayObject>& display) {
    if (!display) throw std::invalid_argument("Unsupported content: null");
    if (display == _display) return;
    _url.reset();
    discard(_display);
    // Index 1 lies above the backing and below the frame.
    _display = addChildAt(display, 1);
    centerContent();
}

void OutlineImage::centerContent() {
    if (_display) _display->setPosition(_bgImage->bounds().center());
}

void ImageBackground::visualize() {
    build("background_4_ccc", "windows_side", "windows_side_top", "windows_side_bottom");
}

void ImageBackground::build(std::string_view tile, std::string_view side, std::string_view top,
                            std::string_view bottom) {
    if (_withBorder) {
        const auto left = addImage(side, {-3, 0});
        const auto right = addImage(side, {_width + 3, 0});
        const auto upper = addImage(top, {1, -2});
        const auto lower = addImage(bottom, {1, _height});
        // Mirrored about its origin, the right edge reaches leftward from _width + 3, as the left
        // one reaches rightward from -3.
        right->setScaleX(-1);
        for (const auto& edge : {left, right}) edge->setHeight(_height);
        for (const auto& edge : {upper, lower}) edge->setWidth(_width - 2);
        for (const auto& edge : {left, right, upper, lower}) setChildIndex(edge, 0);
    }
    // Put at the bottom after the edges, so the tiles lie under them and under what was already
    // there.
    const auto tiles = addChildAt(addTiled(tile, {0, 0, _width, _height}, _scale), 0);
    tiles->setAlpha(_alpha);
    // The parchment has no transparent pixel: nothing below it needs drawing where it lies.
    tiles->setOpaque(true);
}

double addBorderTiles(Sprite& strip, Size size) {
    constexpr int BORDER_TILES = 20;
    constexpr double STRETCH = 1.5;

    const auto tile = guiTexture("border_panel_tile");
    for (const double y : {0.0, size.height - tile.height()}) {
        // The count is fixed and the step follows the width: a strip 1000 wide gets a tile every
        // 50.
        for (int i = 0; i < BORDER_TILES; ++i)
            strip.addImage(tile, {i * size.width / BORDER_TILES, y})->setScaleY(STRETCH);
    }
    return tile.height() * STRETCH;
}

} // namespace qm
