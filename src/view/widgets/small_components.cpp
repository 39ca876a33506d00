/*
 * Small views put together from GUI textures, texts and pictures. The level badges make their
 * number in `onCreate` and their back only in `visualize`, which slips it in as the lowest child;
 * so the number can be written before the badge is built.
 */
#include "view/widgets/small_components.hpp"

#include "view/widgets/image_frames.hpp"

namespace qm {

void TexturizedIconContainer::onRemovedFromStage() {
    discard(_icon);
    TexturizedSprite::onRemovedFromStage();
}

void LevelTileComponent::onCreate() {
    LevelBadge::onCreate();
    value = addLabel({}, TextStyle::white(NUMBER_SIZE, NUMBER_COLOR).centered().boxed(42), {1, 4});
}

void LevelTile::onCreate() {
    LevelBadge::onCreate();
    const VectorStyle style{.face = "PT Sans Narrow",
                            .size = NUMBER_SIZE,
                            .color = NUMBER_COLOR,
                            .bold = true,
                            .align = TextAlign::CENTER,
                            .verticalAlign = VerticalAlign::CENTER};
    value = addAt(make<VectorText>(44, 39, "", style), {0, -2});
}

void EmptyListPlug::visualize() {
    _background = addImage("empty_dialog_tile_back");
    // The backing moves first, as the picture and the text are placed by it. One of 200 by 100
    // goes to (-100, -50), which brings its centre to the origin.
    if (_align == ImageURL::ALIGN_CENTER) _background->setPosition(-_background->bounds().center());
    _icon = addPicture(_imageUrl, _background->bounds().center());
    _labelText = addLabel(_label, TextStyle::white(41, INK).centered().wrapped(600));
    place(_labelText).below(_background, 20).centerHorizontally(_background);
}

void BlueTitleBorderComponent::visualize() {
    const auto back = addImage("blue_title_back");
    if (_width > 0) back->setWidth(_width);
    // The border is fitted to the back's size, so the width has to be set by now. Half of the
    // returned measure, rounded down, then shifts the text: 7 gives 3.
    const double ornament = addBorderTiles(*this, back->size());
    const auto style = _bold ? TextStyle::white(28) : TextStyle::narrow(28);
    const auto label = addLabel(_text, style.centered().atMost(back->width()));
    place(label).centerHorizontally(back).centerVertically(back, std::floor(ornament / 2));
}

} // namespace qm
