/*
 * Turns a squad's record into a drawn list line. SquadSides first reduces either kind of record to
 * the same plain texts, levels, positions and totals, so AlliesTileUI lays out both kinds with one
 * code and never sees a record. SquadTile ties them together: building makes the layout, and once
 * that layout reports itself drawn, the sides are worked out and filled in and the links get their
 * targets. The layout's parts exist only after it has been drawn, so filling must come after that.
 * A title band that keeps its measured bounds stands apart from this path.
 */
#include "view/components/military/squad_tiles.hpp"

#include "game/core/math_ex.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/command_center_allies_tab.hpp"
#include "game/language/common.hpp"
#include "game/language/common_mobile.hpp"
#include "game/language/game_radar.hpp"
#include "game/language/phrases.hpp"
#include "game/model/city_info.hpp"
#include "game/model/distance_text.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/march_captions.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "view/components/location_links.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/fitted_label.hpp"

namespace qm {

namespace {

using namespace Language;

// These add up to the height that SquadTile declares: the separator starts at 60 + 3 * 44 + 12 =
// 204 and is 12 high, which gives 216. A change to STRIP or LINE needs a matching change there.
constexpr double STRIP = 48;
constexpr double MARGIN = 12;
constexpr double LINE = 44;
constexpr double ARROW = 120;
constexpr double MORE = 92;
constexpr double SIDE_TEXT = 32;
/// Of the first of the sides' lines.
constexpr double TOP = STRIP + 12;
/// A level badge and the gap before it.
constexpr double BADGE_ROOM = 52;
constexpr Color LINK_BLUE = 0x0070D0;
constexpr Color GOLD = 0xF6C453;

std::string coordinates(Point at, bool blank) {
    return Language::mapPosition(toInt(at.x), toInt(at.y),
                                 blank ? Language::PositionSpacing::SPACED : Language::PositionSpacing::TIGHT);
}

// The level is looked up by coordinates, not read from the given record. A city, or a place that
// the lookup does not find, gives none and so shows no badge.
std::optional<std::string> heldLevelAt(const LocationDataObject& place) {
    if (place.type == LocationData::TYPE_CITY) return std::nullopt;
    const auto held = HelperUserInfo::getLocationInfoByXY(place.x, place.y);
    if (!held) return std::nullopt;
    return std::to_string(held->level);
}

int totalOf(const UnitsDataObject& units) {
    return GameUtils::countUnits(units.listUnits);
}

/// A side's name or place, drawn smaller when it is too long for its box, down to the smallest that is read; beyond
/// that it is cut. A tag before a name makes many names too long for the room between the arrow and the badges.
/// A smaller text keeps the line's baseline, which its level badge stands on.
void fitInBox(Label& label, double lineTop) {
    // Each call starts again from full size, so a label refilled with a shorter text grows back. A
    // text 185 wide in a box of 148 gets size 32 * 148 / 185 = 25.6, unless the smallest scale
    // sets a higher floor.
    const TextStyle style = label.style().sized(SIDE_TEXT);
    label.setStyle(style);
    label.setY(lineTop);
    const double needed = label.renderer().measureText().width;
    if (!style.width || needed <= *style.width) return;
    const double baseline = label.renderer().baseline();
    label.setStyle(style.sized(std::max(SIDE_TEXT * FittedLabel::SMALLEST_SCALE, SIDE_TEXT * *style.width / needed)));
    label.setY(lineTop + baseline - label.renderer().baseline());
}

/// Everything after the first colon in bold.
std::string boldAfterColon(std::string text) {
    // Only the first colon counts: "Units: 5" becomes "Units:<b> 5</b>". A text without a colon
    // comes back unchanged.
    const auto colon = text.find(':');
    if (colon == std::string::npos) return text;
    return text.insert(colon + 1, "<b>") + "</b>";
}

} // namespace

// The left side is the player with the place where the squad stands now, the right side the
// squad's owner with the record's other location. Both locations, the user and the units must be
// set in the record.
SquadSides SquadSides::ofDefence(const model::DefenceInfo& defence) {
    SquadSides sides;
    const auto& here = *defence.locationCurrent;
    const auto& home = *defence.locationDefence;
    sides.left = {.name = model::ownName(),
                  .level = std::to_string(UserProxy::level()),
                  .place = HelperUserInfo::getLocationName(here.x, here.y),
                  .placeLevel = heldLevelAt(here),
                  .position = here.position(),
                  .link = coordinates(here.position(), false)};
    const auto& owner = *defence.user;
    sides.right = {.name =
                       model::allianceTag(owner.alliance.get()) + GameUtils::fullName(owner.firstName, owner.lastName),
                   .level = std::to_string(owner.userLevel),
                   .place = home.name,
                   .position = home.position(),
                   .link = coordinates(home.position(), false)};
    sides.total = totalOf(*defence.units);
    sides.distance = qm::distance(home.position(), here.position());
    return sides;
}

SquadSides SquadSides::ofReinforce(const model::ReinforceInfo& reinforce) {
    SquadSides sides;
    // The squad's own city, which need not be the one on screen.
    const auto home = HelperUserInfo::getCityInfoById(reinforce.cityId);
    // When the city is not found, its name stays empty and a default Point stands in for its
    // position, in the link and in the distance as well.
    const Point homeAt = home && home->position ? *home->position : Point();
    sides.left = {.name = model::ownName(),
                  .level = std::to_string(UserProxy::level()),
                  .place = home ? home->name : std::string(),
                  .position = homeAt,
                  .link = coordinates(homeAt, true)};
    const auto& place = *reinforce.location;
    const auto& owner = *reinforce.user;
    // At these places the right side shows the alliance's tag without the owner's name, and no
    // owner's level.
    const bool alliancePlace = place.type == LocationData::TYPE_WONDER || place.type == LocationData::TYPE_OBELUS;
    // The name is taken from the record, then from the lookup by coordinates, then from the type
    // alone; each step runs only if the one before gave an empty text.
    std::string placeName = place.name;
    if (placeName.empty()) placeName = HelperUserInfo::getLocationName(place.x, place.y);
    if (placeName.empty()) placeName = LocationData::nameStatic(place.type);
    sides.right = {.name = model::allianceTag(owner.alliance.get()) + (alliancePlace ? "" : model::fullName(owner)),
                   .place = placeName,
                   .position = place.position(),
                   .link = coordinates(place.position(), true)};
    // The owner's record is as the squad was first told and keeps no later level: on the player's own place it is
    // his level now, as the left side shows it.
    const bool own = owner.id != 0 && owner.id == UserProxy::userId();
    // An owner id of 0 never counts as the player's own, even if his own id reads 0. Where the
    // level is left unset, the badge is hidden and the text moves into its room.
    if (!alliancePlace) sides.right.level = std::to_string(own ? UserProxy::level() : owner.userLevel);
    if (place.type != LocationData::TYPE_CITY && place.type != LocationData::TYPE_OBELUS) {
        sides.right.placeLevel = std::to_string(place.level);
    }
    sides.total = totalOf(*reinforce.units);
    sides.distance = qm::distance(place.position(), homeAt);
    return sides;
}

void BlueTitleBand::visualize() {
    // Dropped first, so that the measuring at the end goes to the real parts and does not return
    // an older result.
    _bounds.reset();
    addStretched("blue_title_back", {0, 0, _width, HEIGHT});
    // Each piece is one unit wider than its share, so that neighbours overlap and no seam shows.
    // At a width of 720 a piece is 37 wide and the next starts after 36.
    constexpr int PIECES = 20;
    for (double y : {-3.0, HEIGHT - 2}) {
        for (int piece = 0; piece < PIECES; ++piece) {
            addStretched("border_panel_tile", {piece * _width / PIECES, y, _width / PIECES + 1, 5});
        }
    }
    _label = addLabel(_caption, TextStyle::of("titles_white", 30).centered().boxed(_width));
    place(_label).centerVertically(Rect(0, 0, 1, HEIGHT));
    _bounds = TexturizedSprite::localBounds();
}

Rect BlueTitleBand::localBounds() const {
    return _bounds ? *_bounds : TexturizedSprite::localBounds();
}

// Makes the parts with empty texts and fixes what does not depend on them; `fill` then sets the
// texts and moves whatever follows a text's width.
void AlliesTileUI::visualize() {
    const auto strip = addSliced("resource_big_border", {0, 0, WIDTH, STRIP});
    const TextStyle stripStyle =
        TextStyle::of("titles_gold_narrow", 31, WHITE).withBold(TextStyle::of("titles_gold", 32, GOLD));
    // Both strip texts are boxed to 360 - 24 = 336. This one ends at 348 and the distance starts
    // at 372, so they keep 24 between them around the middle.
    textTroopsNumber = addLabel({}, stripStyle.rightAligned().boxed(WIDTH / 2 - 2 * MARGIN), {MARGIN, 0});
    distance = addLabel({}, stripStyle.boxed(WIDTH / 2 - 2 * MARGIN), {WIDTH / 2 + MARGIN, 0});
    place(textTroopsNumber).centerVertically(strip);
    place(distance).centerVertically(strip);

    const double top = TOP;
    // Each side's texts take the room between the edge, or the arrow that opens more, and the direction arrow.
    const double left = WIDTH / 2 - ARROW / 2 - MARGIN - 8 - BADGE_ROOM;
    // The left box is 360 - 60 - 12 - 8 - 52 = 228 wide. The right one runs from 428, just past
    // the arrow, to 576, before the badge at 584, so it is 148 wide.
    const double rightEnd = WIDTH - MORE;
    const double right = rightEnd - BADGE_ROOM - (WIDTH / 2 + ARROW / 2 + 8);
    const TextStyle text = TextStyle::white(SIDE_TEXT, INK);
    textName = addAt(make<MeasurableLabel>("", text.boxed(left)), {MARGIN, top});
    levelLeft = add<LevelTextUI>();
    textCityName = addLabel({}, text.boxed(left), {MARGIN, top + LINE});
    levelLeftLocation = add<LevelTextUI>();
    textEnemyName = addAt(make<MeasurableLabel>("", text.rightAligned().boxed(right)), {0, top});
    levelRight = add<LevelTextUI>();
    textEnemyCity = addLabel({}, text.rightAligned().boxed(right), {0, top + LINE});
    levelRightLocation = add<LevelTextUI>();
    levelRight->setPosition(rightEnd - 44, top - 2);
    levelRightLocation->setPosition(rightEnd - 44, top + LINE - 2);
    textEnemyName->setX(levelRight->x() - 8 - textEnemyName->width());
    textEnemyCity->setX(levelRightLocation->x() - 8 - textEnemyCity->width());

    const TextStyle link = TextStyle::white(31, LINK_BLUE);
    leftLink = addAt(make<HyperLinkEX>(std::nullopt, link, " "), {MARGIN, top + 2 * LINE});
    rightLink = addAt(make<HyperLinkEX>(std::nullopt, link, " "), {0, top + 2 * LINE});
    directionArrow = addImage(_reinforce ? "arrows_green" : "arrows_blue", {WIDTH / 2 - ARROW / 2, top});
    directionArrow->setName(_reinforce ? "reinforcement" : "allies");
    arrowIcon = addImage("quest_block_show_quest_btn");
    place(arrowIcon).alignRight(Rect(0, 0, WIDTH, 0)).centerVertically(directionArrow);
    separator = addStretched("resource_helper_separator", {0, top + 3 * LINE + 12, WIDTH, 12});
}

// May be called again with other sides, but only after `visualize`, which makes the labels. Within
// a line the order matters: set the text, fit it, then place what stands beside it.
void AlliesTileUI::fill(const SquadSides& sides) {
    textTroopsNumber->setText(boldAfterColon(GameUtils::followedBy(
        StringUtils::format(commandCenterAlliesTab::unitsCount(), MathEX::numberToString(sides.total, false)),
        commonMobile::count())));
    distance->setText(
        boldAfterColon(gameRadar::rasstoyanie() + common::doubleDot() + " " + model::distanceText(sides.distance)));
    for (Label* label : {textTroopsNumber.get(), distance.get()}) place(label).centerVertically(Rect(0, 0, 1, STRIP));
    // Without a level the badge is only hidden and keeps its old text, which is replaced before it
    // is shown again.
    const auto badge = [](LevelTextUI& level, const std::optional<std::string>& text) {
        level.setVisible(text.has_value());
        if (text) level.setText(*text);
    };
    textName->setText(sides.left.name);
    fitInBox(*textName, TOP);
    badge(*levelLeft, sides.left.level);
    // Uses the width after fitting. A name 100 wide puts the badge at 12 + 100 + 8 = 120; the
    // widest that fits, 228, puts it at 248, still short of the arrow at 300.
    levelLeft->setPosition(textName->x() + textName->textWidth() + 8, TOP - 2);
    textCityName->setText(sides.left.place);
    fitInBox(*textCityName, TOP + LINE);
    badge(*levelLeftLocation, sides.left.placeLevel);
    levelLeftLocation->setPosition(textCityName->x() + textCityName->textSize().width + 8, TOP + LINE - 2);
    textEnemyName->setText(sides.right.name);
    fitInBox(*textEnemyName, TOP);
    badge(*levelRight, sides.right.level);
    textEnemyCity->setText(sides.right.place);
    fitInBox(*textEnemyCity, TOP + LINE);
    badge(*levelRightLocation, sides.right.placeLevel);
    // A hidden badge leaves its place to the text.
    const double rightEnd = WIDTH - MORE;
    // The box is right-aligned, so moving its left edge sets where the text ends: at 576 before a
    // badge, at 628 without one.
    textEnemyName->setX((sides.right.level ? levelRight->x() - 8 : rightEnd) - textEnemyName->width());
    textEnemyCity->setX((sides.right.placeLevel ? levelRightLocation->x() - 8 : rightEnd) - textEnemyCity->width());
    leftLink->setText(sides.left.link);
    rightLink->setText(sides.right.link);
    // The link has no fixed box, so its place can be worked out only once its text is set.
    rightLink->setX(rightEnd - rightLink->width());
}

template <class Info>
bool SquadTile<Info>::separatorVisible() const {
    return _separator;
}

template <class Info>
void SquadTile<Info>::setSeparatorVisible(bool visible) {
    // The wish is kept even when nothing is drawn yet; `build` applies it once the layout has its
    // separator.
    _separator = visible;
    if (_layout && _layout->separator) _layout->separator->setVisible(visible);
}

template <class Info>
void SquadTile<Info>::onAddedToStage() {
    Sprite::onAddedToStage();
    if (!_lazy) build();
}

template <class Info>
void SquadTile<Info>::build() {
    // Repeated calls do nothing, and a call off the stage is dropped, not remembered: the caller
    // must ask again once the tile stands on one.
    if (_layout || !stage()) return;
    constexpr bool reinforce = std::is_same_v<Info, model::ReinforceInfo>;
    _layout = make<AlliesTileUI>(reinforce);
    listen(_layout, TexturizedObjectEvent::VISUALIZED, [this](const DisplayEvent& event) {
        // Its parts announce themselves too.
        if (&event.target() != _layout.get()) return;
        SquadSides sides;
        if constexpr (reinforce) {
            sides = SquadSides::ofReinforce(*_info);
        } else {
            sides = SquadSides::ofDefence(*_info);
        }
        _layout->fill(sides);
        _layout->separator->setVisible(_separator);
        const auto goThere = [](Point at) { goToPosition(at, GoTo::BY_SCREEN, Closing::ALL_AFTER); };
        // The position is copied into the handler, since `sides` is gone by the time a link is
        // clicked.
        listen(_layout->leftLink, HyperLinkEX::CLICKED, [goThere, at = sides.left.position] { goThere(at); });
        listen(_layout->rightLink, HyperLinkEX::CLICKED, [goThere, at = sides.right.position] { goThere(at); });
    });
    // Added after the listener is in place, so that a layout drawn as soon as it is added still
    // gets filled.
    addChild(_layout);
    onTap(
        this, [this] { raise(TAPPED, _info); }, Tap::STILL);
}

// The template's bodies stand in this source, so another kind of record needs its own line here
// and an extern one in the header.
template class SquadTile<model::DefenceInfo>;
template class SquadTile<model::ReinforceInfo>;

} // namespace qm
