/*
 * Tabs with gold titles at rest and light blue ones when pressed. The first two kinds are buttons
 * that keep the pressed look while selected, and the dialog's can show a separator below. The
 * third is a list row, which works out its height from the list it belongs to.
 */
#include "view/widgets/tab_buttons.hpp"

#include "platform/base/numbers.hpp"

namespace qm {

namespace {

TextStyle restingTitle(double size) {
    return TextStyle::of("titles_gold", size);
}

TextStyle pressedTitle(double size) {
    return TextStyle::of("titles_light_blue", size);
}

} // namespace

void SkinnableTabButton::onCreate() {
    SkinnableButton::onCreate();
    if (_firstSize.width > 0 && _firstSize.height > 0) setSize(_firstSize);
}

void SkinnableTabButton::setFontSize(int size) {
    _fontSize = size;
    // The styles carry the size, so they are all set anew.
    initLabel();
}

void SkinnableTabButton::initLabel() {
    setLabelStyle(restingTitle(_fontSize));
    setLabelStyle(ButtonState::DOWN, pressedTitle(_fontSize));
    setLabelStyle(ButtonState::SELECTED, pressedTitle(_fontSize));
}

void DialogTabButton::visualize() {
    SkinnableTabButton::visualize();
    _visualized = true;
}

void DialogTabButton::initStates() {
    setSkins(slicedImage("AllianceTabButton"), slicedImage("AllianceTabButtonPressed"));
    setSkin(ButtonState::SELECTED, slicedImage("AllianceTabButtonPressed"));
}

void DialogTabButton::updateSeparator(bool visible) {
    // The separator is made when first shown. Later calls fit it to the button's present size, so
    // a resized button needs another call.
    if (!_separator && !visible) return;
    if (!_separator) _separator = addImage("resource_helper_separator");
    _separator->setTouchable(false);
    _separator->setY(height() + 9);
    _separator->setWidth(width());
    _separator->setVisible(visible);
}

int ItemDialogTab::tabHeight(double listHeight, int items) {
    // There is one gap fewer than there are items, of which there must be at least one. A single
    // item in a list 410 high gets 400, or the minimum if that is more.
    return std::max(MIN_TAB_HEIGHT, toInt((listHeight - 10 - TAB_SPACE * (items - 1)) / items));
}

void ItemDialogTab::initialize() {
    constexpr int FONT_SIZE = 50;

    ListItemRenderer::initialize();
    setSkins(slicedImage(_up), slicedImage(_down));
    setLabelStyle(restingTitle(FONT_SIZE));
    setLabelStyle(ButtonState::DOWN, pressedTitle(FONT_SIZE));
    _separator = addImage(_separatorTexture);
    _separator->setTouchable(false);
}

void ItemDialogTab::setData(const std::string& text) {
    setLabel(text);
    const auto* list = owner();
    if (!list || !_separator) return;
    _separator->setY(tabHeight(list->height(), list->length()) + 12);
    // The last row has none below it: of three rows, those with index 0 and 1 show theirs.
    _separator->setVisible(index() < list->length() - 1);
}

void ItemDialogTab::refresh() {
    ListItemRenderer::refresh();
    if (_separator) _separator->setWidth(actualSize().width);
}

} // namespace qm
