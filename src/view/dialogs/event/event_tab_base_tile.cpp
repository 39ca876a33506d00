/*
 * Builds the common row of the event dialog's lists and turns a finished tap into one
 * tileSelected() call. The build runs from the icon back outwards: the icon, its border, the name
 * and the description are placed from _backgroundIcon, so that image has to exist before the other
 * steps run. Subclasses override single steps and usually call the base step first, then fill in
 * the text of the label it made.
 */
#include "view/dialogs/event/event_tab_base_tile.hpp"

namespace qm {

namespace {

constexpr double ICON_INSET = 12;
constexpr double NAME_GAP = 10;
constexpr double ARROW_OVERHANG = 25;
constexpr double SEPARATOR_GAP = 10;

} // namespace

void EventTabBaseTile::visualize() {
    // The nearly transparent quad spans the whole row, so the gaps between pictures and labels
    // belong to the tile too.
    _touchRect = addAt(make<Quad>(WIDTH, HEIGHT), {0, 0});
    _touchRect->setAlpha(0.01);
    _backgroundIcon = addImage("quest_award_background", {0, 0});
    addIcon();
    addBorder();
    addUnitNameLabel();
    addUnitDescriptionLabel();
    if (_clickable) {
        _arrow = addChild(skinnedButton("quest_block_show_quest_btn"));
        _arrow->setName("tileArrow");
        place(_arrow).x(WIDTH - _arrow->width() + ARROW_OVERHANG).centerVertically(*_touchRect);
        // The arrow has no action of its own: a tap on it is a tap on the tile.
        listen(this, Events::TOUCH, &EventTabBaseTile::onTouch);
    }
    if (_addSeparator)
        _separator = addStretched("resource_helper_separator", {0, iconBottom() + SEPARATOR_GAP, WIDTH, 12});
}

double EventTabBaseTile::iconBottom() const {
    // Without an icon back this gives 165 - 10 = 155, which puts the separator at 155 + 10 = 165,
    // the row's lower edge.
    return _backgroundIcon ? _backgroundIcon->bottom() : HEIGHT - SEPARATOR_GAP;
}

void EventTabBaseTile::addIcon() {
    if (_icon) addAt(_icon, {ICON_INSET, ICON_INSET});
}

void EventTabBaseTile::addBorder() {
    _iconBorder = addImage("background_border_cn", {ICON_INSET, ICON_INSET});
}

void EventTabBaseTile::addUnitNameLabel() {
    _unitNameLabel = addLabel({}, TextStyle::white(36, INK).boxed(WIDTH - _backgroundIcon->width() - 2 * NAME_GAP - 40),
                              {_backgroundIcon->right() + NAME_GAP, 8});
}

void EventTabBaseTile::addUnitDescriptionLabel() {
    const double width = WIDTH - _backgroundIcon->width() - 40;
    // A subclass that makes no name label gets its description at a fixed 50 from the top.
    const double top = _unitNameLabel ? _unitNameLabel->bottom() : 50;
    _unitDescriptionLabel =
        addLabel({}, TextStyle::narrow(_descriptionSize, INK).wrapped(width - NAME_GAP).withLeading(-3).limitedTo(3),
                 {_backgroundIcon->right() + NAME_GAP, top});
}

void EventTabBaseTile::addLevelBackground() {
    if (_levelBackground) return;
    _levelBackground = addImage("level_bar_cn");
    place(_levelBackground).alignRight(*_backgroundIcon, 8).alignTop(*_backgroundIcon, 8);
}

void EventTabBaseTile::addLevelValue() {
    if (_levelValue) return;
    _levelValue = addLabel({}, TextStyle::white(27).centered().boxed(44));
    // The number is centred on the badge if there is one, so addLevelBackground() has to come
    // first.
    if (_levelBackground) place(_levelValue).centerIn(*_levelBackground);
}

void EventTabBaseTile::onTouch(const TouchEvent& event) {
    if (_touchId < 0) {
        // The first finger down on the tile is tracked by its id; other fingers are ignored until
        // it lifts.
        if (const Touch* touch = event.touch(this, TouchPhase::BEGAN)) _touchId = touch->id;
        return;
    }
    const Touch* touch = event.touchWithId(_touchId);
    if (!touch || touch->phase != TouchPhase::ENDED) return;
    // The id is released before the selection is reported, so the tile can take its next tap
    // whatever tileSelected() does.
    _touchId = -1;
    // Where the finger went in between does not matter; what lies under it at the end does.
    if (touch->isInside(this)) tileSelected();
}

void EventTabBaseTile::onDispose() {
    discard(_separator);
    discard(_arrow);
    discard(_unitDescriptionLabel);
    discard(_unitNameLabel);
    discard(_iconBorder);
    discard(_icon);
    discard(_backgroundIcon);
    discard(_touchRect);
    TexturizedSprite::onDispose();
}

} // namespace qm
