/*
 * Builds three small widgets whose pictures come only in visualize(). What is set earlier waits in
 * fields; showIcon(), arrange() and showText() apply it, and return early while the object they
 * check for is null. The build calls them again once the pictures exist.
 */
#include "view/widgets/empty_ui.hpp"

#include "platform/base/numbers.hpp"

namespace qm {

namespace {

constexpr int SCREEN_WIDTH = 768;
// Kept free on each side, so the text wraps at 768 - 2 * 30 = 708.
constexpr int TEXT_MARGIN = 30;

} // namespace

void EmptyUI::onCreate() {
    Texturized::onCreate();
    setSize(_area);
    scrollOnly(Axis::VERTICAL);
    _label =
        addLabel(std::move(_firstText), TextStyle::white(32, INK).centered().wrapped(SCREEN_WIDTH - 2 * TEXT_MARGIN));
}

void EmptyUI::visualize() {
    _plate = addImage("empty_dialog_tile_back");
    place(_plate).centerIn(Rect(0, 0, SCREEN_WIDTH, _area.height)).movedBy(_shift.x, _shift.y);
    place(_label).x(TEXT_MARGIN).below(_plate, 35);
    showIcon();
    if (_image) place(addChild(_image)).centerIn(_plate);
}

void EmptyUI::update(std::string text, std::string iconUrl) {
    _label->setText(std::move(text));
    if (iconUrl.empty()) return;
    _iconUrl = std::move(iconUrl);
    showIcon();
}

void EmptyUI::showIcon() {
    if (!_plate || _iconUrl.empty()) return;
    discard(_icon);
    _icon = addPicture(_iconUrl, _plate->bounds().center());
}

void SlotUI::setWidth(double width) {
    _width = toInt(width);
    arrange();
}

void SlotUI::setHeight(double height) {
    _height = toInt(height);
    arrange();
}

void SlotUI::addSlot(Ref<DisplayObject> content) {
    // Content that is passed in again must not be disposed before it is added back.
    if (content != _content) discard(_content);
    _content = addChild(std::move(content));
    arrange();
}

void SlotUI::visualize() {
    // Goes to the bottom, since content may have been added before the build.
    _backdrop = addChildAt(addImage("roulette_icon_background"), 0);
    _frame = addImage("image_container_120");
    arrange();
}

void SlotUI::arrange() {
    if (!_frame) return;
    const Size natural = _frame->naturalSize();
    // A side that was never set keeps the frame's natural length.
    const Size size(_width ? *_width : natural.width, _height ? *_height : natural.height);
    _backdrop->setSize(size);
    _frame->setSize(size);
    if (_content) _content->setPosition(_backdrop->bounds().center());
    // Content added after the frame would otherwise cover it.
    bringToFront(_frame);
}

void LevelTextUI::setText(std::string text) {
    // The same text again keeps the label as it was fitted to the plate: a list's rows set it at each reuse.
    if (_label && text == _text) return;
    _text = std::move(text);
    showText();
}

void LevelTextUI::showText() {
    if (!_label) return;
    _label->setText(_text);
    // Back to full size before fitting, or a short text would keep the scale of a longer one
    // before it.
    _label->setScale(1);
    place(_label).shrinkToFit(_plate->width()).centerIn(_plate);
}

void LevelTextUI::visualize() {
    _plate = addImage("level_bar_cn");
    _label = addLabel({}, TextStyle::white(27, 0xD3D8EC));
    showText();
}

} // namespace qm
