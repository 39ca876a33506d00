/*
 * Builds an action bar from the look that its subclass returns, then lines up the title and the
 * plate. Each setter stores its value first and touches the part only if it exists, so what is set
 * early is picked up when `visualize()` builds the parts. The concrete bars at the end supply
 * their looks.
 */
#include "view/components/action_bars.hpp"

namespace qm {

namespace {

/// A bar's button: its own disabled skin, and a caption a size larger than a regular button's and a little low.
ButtonLook barButton(ButtonLook look, std::string_view disabled) {
    // `look` is a copy, so the shared looks, such as `ButtonLook::BLUE`, stay unchanged.
    look.disabled = disabled;
    look.labelSize = 32;
    look.labelOffset = {0, 2};
    return look;
}

} // namespace

void StylizedActionBar::visualize() {
    // Asked for here and not in the constructor, where a subclass's override cannot be reached
    // yet.
    const auto look = this->look();
    if (_titled) _title = addLabel(_titleText, look.title);

    _plate = add<View>();
    const auto back = _plate->addImage(look.back);
    // Null unless the bar allows an icon and its look names one; the label's area below depends on
    // it.
    const auto icon = _iconAllowed && !look.icon.empty() ? _plate->addImage(look.icon, ICON_OFFSET) : nullptr;

    // The button's border is its frame, at the plate's right end.
    _button = _plate->add<BaseRegularButton>(_buttonLabelText, look.button);
    _button->setEnabled(!_buttonDisabled);
    place(_button).alignRight(back).centerVertically(back);
    onTrigger(_button, [this] { raise(StylizedActionBarEvent::BUTTON_CLICK); });

    // Right after the icon and up to the frame, or with a margin on either side; centred on the plate, a little low.
    const double frame = _button->width();
    // On a plate 500 wide with a button of 150 and no icon, the label runs from 20 to 330, which
    // leaves 20 before the button at 350. With an icon 50 wide at x = 5 it runs from 55 to 350,
    // right up to the button.
    const double left = icon ? icon->right() : LABEL_OFFSET;
    const double width =
        icon ? back->width() - icon->x() - icon->width() - frame : back->width() - frame - 2 * LABEL_OFFSET;
    // A plate too narrow for its icon and button gives a width of 0, not a negative one.
    const Rect labelArea{left, LABEL_DROP, std::max(0.0, width), back->height()};
    _label = _plate->add<FittedLabel>(look.label.centered(), labelArea, _labelText);
    layOut();
}

void StylizedActionBar::layOut() {
    // A bar without a title leaves its plate at the origin. This also covers a title set before
    // the build.
    if (!_title) return;
    // The wider of the two sets the width, and the other moves within it. A title of 200 over a
    // plate of 300 gets x = 0, 50 or 100 for LEFT, CENTER and RIGHT; a title wider than the plate
    // moves the plate instead. Rounding down keeps both on whole units.
    const double width = std::max(_title->width(), _plate->width());
    const double share = _align == LEFT ? 0 : _align == CENTER ? 0.5 : 1;
    _title->setX(std::floor((width - _title->width()) * share));
    _plate->setPosition(std::floor((width - _plate->width()) * share), _title->height());
}

void StylizedActionBar::setTitleText(std::string text) {
    _titleText = std::move(text);
    if (_title) _title->setText(_titleText);
    layOut();
}

void StylizedActionBar::setLabelText(std::string text) {
    _labelText = std::move(text);
    // The label's area is fixed at the build, so a new text needs no new layout, unlike a title.
    if (_label) _label->setText(_labelText);
}

void StylizedActionBar::setButtonLabelText(std::string text) {
    _buttonLabelText = std::move(text);
    if (_button) _button->setLabel(_buttonLabelText);
}

void StylizedActionBar::setButtonDisabled(bool disabled) {
    _buttonDisabled = disabled;
    if (_button) _button->setEnabled(!disabled);
}

ActionBarLook PurchaseBar::look() const {
    return {.title = TextStyle::white(26, 0x077FCE),
            .back = "item_count_back",
            .icon = "ico_diamond",
            .label = TextStyle::of("titles_blue", 32),
            .button = barButton(ButtonLook::BLUE, "regular_blue_btn_disabled")};
}

ActionBarLook UpgradeBar::look() const {
    return {.title = TextStyle::of("titles_dark", 28),
            .back = "item_count_back",
            .icon = "time_icon",
            .label = TextStyle::of("titles_gold", 32),
            .button = barButton(ButtonLook::GREEN, {})};
}

ActionBarLook DemolishBar::look() const {
    // Neither title nor icon is given, because the constructor turns both off.
    return {.back = "demolish_building_back",
            .label = TextStyle::white(35, 0xED3F1C),
            .button = barButton(ButtonLook::RED, "regular_red_btn_disabled")};
}

ActionBarLook RecommendationBar::look() const {
    // Green's own disabled skin is passed back in, so only the caption's size and offset differ
    // from the regular button.
    return {.back = "demolish_building_back",
            .label = TextStyle::of("titles_gold", 32),
            .button = barButton(ButtonLook::GREEN, ButtonLook::GREEN.disabled)};
}

} // namespace qm
