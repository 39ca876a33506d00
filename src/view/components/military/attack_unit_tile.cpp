/*
 * Shows one unit type with a slider for how many go, and keeps the count, the slider and the
 * maximum button in step. AttackUnitTileUI makes its labels, slider and button in onCreate, so
 * AttackUnitTileI::update can fill them before visualize adds the artwork. The owner calls update
 * first, since updateCount and updateMaxCount do nothing while the type is -1. Slider changes come
 * back through onSliderChange, which raises UNITS_CHANGE for a new count. Each path that changes
 * the count or the range ends in showMaximumState.
 */
#include "view/components/military/attack_unit_tile.hpp"

#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/language/command_center_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/common_mobile.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

constexpr double PLATE_SIZE = 144;
constexpr Point PLATE_AT{20, 14};
constexpr double PICTURE_SIZE = 132;
constexpr double TEXT_LEFT = 186;
constexpr double SLIDER_TOP = 108;
constexpr Size MAX_BUTTON{140, 60};
constexpr double RIGHT_MARGIN = 22;
constexpr double BUTTON_GAP = 14;
constexpr double MIN_TRACK = 120;
/// The maximum's distance from the caption before it.
constexpr double CAPTION_GAP = 8;

} // namespace

void AttackMobileSlider::addElements() {
    // The track gets what the number field and the gap leave of the length, but at least
    // MIN_TRACK. Of 406, a field 100 wide leaves 296; one 300 wide would leave 96, so the track
    // takes 120 and the whole runs past its length.
    _background->setWidth(std::max(MIN_TRACK, _length - _inputTextBackground->width() - FIELD_GAP));
    setWidth(_background->width() + 2 * BACKGROUND_OFFSET);
    place(_inputTextBackground).rightOf(_background, FIELD_GAP);
    place(_textInput).cover(_inputTextBackground);
    _textInput->setName("count");
    // The owner puts the maximum after its caption, above the track.
    const Point total = _totalAt.value_or(Point{85, -50});
    place(_textTotal).at(total.x, total.y);
}

void AttackMobileSlider::setTotalPosition(Point at) {
    // Kept even when the label already exists, because addElements reads it when it places the
    // label.
    _totalAt = at;
    if (_textTotal) _textTotal->setPosition(at);
}

void AttackUnitTileUI::onCreate() {
    TexturizedSprite::onCreate();
    _icon = addAt(make<Sprite>(), PLATE_AT + Point{PLATE_SIZE / 2, PLATE_SIZE / 2});
    _icon->setName("unitPicture");
    _level = addAt(make<Label>(std::string(), TextStyle::white(27, 0xD3D8EC).centered().boxed(44)), {0, 0});
    _name = addAt(make<Label>(std::string(), TextStyle::white(32, INK).boxed(560)), {TEXT_LEFT, 16});
    _military = addAt(make<Label>(std::string(), TextStyle::narrow(28, INK)), {TEXT_LEFT, 60});
    // With these constants the button starts at 606, and the slider gets 606 - 14 - 186 = 406.
    const double buttonLeft = 768 - RIGHT_MARGIN - MAX_BUTTON.width;
    _slider = addAt(make<AttackMobileSlider>(buttonLeft - BUTTON_GAP - TEXT_LEFT), {TEXT_LEFT, SLIDER_TOP});
    // Its build replaces a label given later, and the tile is filled before it is shown.
    _max = addAt(make<GreenRegularButton>(Language::commonMobile::maximum()), {buttonLeft, SLIDER_TOP - 2});
    _max->setSize(MAX_BUTTON.width, MAX_BUTTON.height);
    _separator = addAt(make<Sprite>(), {0, HEIGHT - 6});
}

void AttackUnitTileUI::visualize() {
    // Index 0 puts the plate behind the picture holder, which onCreate has already added.
    addChildAt(addImage("small_tile_template", PLATE_AT), 0)->setSize({PLATE_SIZE, PLATE_SIZE});
    const auto plate = addImage("level_bar_cn", PLATE_AT + Point{PLATE_SIZE - 36, -8});
    place(_level).centerIn(plate);
    // The badge image was added after the label and would cover it.
    bringToFront(_level);
    _separator->addChild(make<Image>(guiTexture("resource_helper_separator")))->setSize({768, 6});
}

void AttackUnitTileI::onCreate() {
    Sprite::onCreate();
    _layout = add<AttackUnitTileUI>();
}

void AttackUnitTileI::update(int type, int value, int allUnits, int level) {
    _type = type;
    _value = value;
    _allUnits = allUnits;
    _level = level;
    // A negative type has no unit data; fill then leaves the name blank.
    _unitData = type >= 0 ? DictionaryInfo::units()[type] : nullptr;
    fill();
    // A tile may be updated many times, but its handlers are attached once; otherwise one change
    // would be handled several times.
    if (_listening) return;
    _listening = true;
    listen(_layout->slider(), Events::CHANGE, &AttackUnitTileI::onSliderChange);
    onTap(_layout->iconConatainer(), &AttackUnitTileI::openCard, Tap::STILL);
    listen(_layout->btnMax(), Events::TRIGGERED, &AttackUnitTileI::takeMaximum);
}

void AttackUnitTileI::fill() {
    auto& layout = *_layout;
    layout.levelLabel()->setText(std::to_string(_level));
    layout.nameLabel()->setText(_unitData ? _unitData->name() : std::string());
    layout.militaryLabel()->setText(Language::commandCenterDialog::totalCaption() + Language::common::doubleDot());
    const std::string url = _unitData ? _unitData->iconSource() : std::string();
    // The picture is made anew just when its address differs, so a repeated update for the same
    // unit keeps the one on show.
    if (!_picture || _picture->url() != url) {
        discard(_picture);
        _picture = layout.iconConatainer()->addChild(
            make<ImageURL>(url, ImageURL::Options{.box = Size{PICTURE_SIZE, PICTURE_SIZE}}));
    }
}

void AttackUnitTileI::updateCount(int value) {
    if (_type == -1) return;
    _layout->slider()->setValue(value);
    // The count is read back from the slider, so it holds what the slider accepted. It is set
    // after setValue: a CHANGE raised during that call still meets the old count, and
    // onSliderChange passes it on as UNITS_CHANGE.
    _count = static_cast<int>(_layout->slider()->value());
    showMaximumState();
}

void AttackUnitTileI::updateMaxCount(int value) {
    if (_type == -1) return;
    // With 50 chosen and a new maximum of 30, the count goes to 30 while the old range still
    // holds, and then the range shrinks to 0..30.
    if (_count > value) updateCount(value);
    _value = value;
    _layout->slider()->setRange(0, std::max(0, value));
    showMaximumState();
}

void AttackUnitTileI::onSliderChange() {
    const int count = static_cast<int>(_layout->slider()->value());
    // The cast drops fractions, so a move from 12.2 to 12.7 is no new count and raises nothing.
    if (count == _count) return showMaximumState();
    _count = count;
    showMaximumState();
    raise(UNITS_CHANGE);
}

void AttackUnitTileI::showMaximumState() {
    auto& layout = *_layout;
    // The button is off once the count is at the maximum, which includes 0 of 0.
    layout.btnMax()->setEnabled(_count != static_cast<int>(layout.slider()->maximum()));
    // The maximum reads right after its caption, also when the slider builds later.
    const double captionEnd = layout.militaryLabel()->x() + layout.militaryLabel()->textSize().width + CAPTION_GAP;
    // Turns tile coordinates into the slider's own. A caption 100 wide at x 186 ends, with the
    // gap, at 294, which is 108 from the slider plus BACKGROUND_OFFSET; vertically it is 60 - 108
    // = -48.
    layout.slider()->setTotalPosition({captionEnd - layout.slider()->x() + AttackMobileSlider::BACKGROUND_OFFSET,
                                       layout.militaryLabel()->y() - layout.slider()->y()});
}

void AttackUnitTileI::openCard() {
    if (_type >= 0) PanelManager::open(Panels::UNIT_PARAMS_DIALOG, {.id = _type});
}

void AttackUnitTileI::takeMaximum() {
    updateCount(static_cast<int>(_layout->slider()->maximum()));
}

} // namespace qm
