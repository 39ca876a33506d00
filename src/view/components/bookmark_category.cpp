/*
 * Shows a radio button under a label and reports when a touch selects it. Text, size, selection
 * and icons may be set before the build: they are stored, and visualize applies them. After the
 * build the setters change the parts directly.
 */
#include "view/components/bookmark_category.hpp"

#include "platform/display/touch.hpp"

namespace qm::bookmark {

namespace {

constexpr double LABEL_GAP = 4;

} // namespace

void ItemCategory::setTextValue(std::string text) {
    _text = std::move(text);
    if (_label) {
        _label->setText(_text);
        placeParts();
    }
}

void ItemCategory::setTextSize(int size) {
    _textSize = size;
    if (_label) {
        _label->setStyle(TextStyle::white(_textSize, INK).centered());
        placeParts();
    }
}

bool ItemCategory::enable() const {
    // Once built, the button is the one to ask: the group can deselect it without changing
    // _enabled.
    return _button ? _button->isSelected() : _enabled;
}

void ItemCategory::setEnable(bool enabled) {
    _enabled = enabled;
    if (_button) _button->setSelected(enabled);
}

void ItemCategory::addIcon(std::string_view texture, double x, double y) {
    _icons.emplace_back(std::string(texture), Point{x, y});
    if (!_button) return;
    const auto icon = addImage(texture);
    icon->setTouchable(false);
    icon->setPosition(_button->position() + Point{x, y});
}

void ItemCategory::visualize() {
    _label = addLabel(_text, TextStyle::white(_textSize, INK).centered());
    _label->setTouchable(false);
    _button = addChild(make<Radio>(guiTexture("radio_btn_round_enabled_cn"), guiTexture("radio_btn_round_pressed_cn")));
    if (_group) _group->add(_button);
    _button->setSelected(_enabled);
    placeParts();
    for (const auto& [texture, offset] : _icons) {
        const auto icon = addImage(texture);
        icon->setTouchable(false);
        icon->setPosition(_button->position() + offset);
    }
    listen(this, Events::TOUCH, &ItemCategory::onTouch);
}

void ItemCategory::placeParts() {
    const double width = std::max(_label->width(), _button->width());
    // Both parts are centred on the wider one and cut to whole pixels: a label of 101 over a
    // button of 60 puts the button at x 20.
    place(_label).x(std::trunc((width - _label->width()) / 2)).y(0);
    // Without a text the button moves up to the top, with no gap left for the label.
    const double top = _text.empty() ? 0 : _label->height() + LABEL_GAP;
    place(_button).x(std::trunc((width - _button->width()) / 2)).y(top);
}

void ItemCategory::onTouch(const TouchEvent& event) {
    if (enable() || !event.touch(this, TouchPhase::BEGAN)) return;
    // Selected before the event is raised, so listeners already see the new state.
    setEnable(true);
    raise(SELECTED);
}

} // namespace qm::bookmark
