/*
 * Lays out the rows of the rating lists. `RatingRowParts` builds the parts that both kinds of row
 * share, and `RatingTile` fills them once from its entry, while `MyRatingTile` is kept and
 * refilled from the player's own data through `updateLanguge`. Either kind shows a player or an
 * alliance in the same space, so parts are hidden and shown by category rather than created anew.
 * The rating, the power and the reward are three blocks against the right edge, of which the first
 * two take turns.
 */
#include "view/dialogs/rating/rating_tiles.hpp"

#include "game/content/file_list.hpp"
#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/language/rating_window.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/records/rating.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/dictionary_info.hpp"
#include "view/graphics/gui_constants.hpp"

namespace qm {
namespace {

constexpr double FRAME_X = 100;
constexpr double FRAME_SIDE = 122;
// Comes to 100 + 122 + 16 = 238, which leaves the names 282 up to `TEXT_RIGHT`.
constexpr double TEXT_X = FRAME_X + FRAME_SIDE + 16;
constexpr double TEXT_RIGHT = 520;
constexpr double VALUE_RIGHT = 706;
// The height of the value when a reward stands below it at `REWARD_Y`; without a reward the value
// is centred in the row.
constexpr double VALUE_HIGH = 28;
constexpr double REWARD_Y = 84;

bool showsPower(int category) {
    return category == RatingDataObject::CATEGORY_ALLIANCE || category == RatingDataObject::CATEGORY_POWER ||
           category == RatingDataObject::CATEGORY_POWER_TOTAL;
}

std::string levelText(int level) {
    return Language::levelNumber(level);
}

} // namespace

// Both subclasses call this from their own `visualize` before they fill any part, since the parts
// don't exist until then.
void RatingRowParts::visualize() {
    const double top = (HEIGHT - FRAME_SIDE) / 2;
    _place = addAt(make<PlaceBadge>(PlaceBadge::Style::TROPHY_NUMBER_OVER, 0), {8, top + 2});
    addStretched("small_tile_template", Rect(FRAME_X, top, FRAME_SIDE, FRAME_SIDE));
    _frame = addImage("outline_120_120_cn", {FRAME_X, top});
    _emblem = addAt(make<EmblemSlot>(FRAME_SIDE), {FRAME_X, top});

    // The pictures first and the texts after them, so that fewer changes of texture break a frame's batches.
    _separator = addImage("quest_block_separator", {0, HEIGHT - 12});
    _rating = valueBlock("rating_rating_icon");
    _ratingPower = valueBlock("rating_power_icon");
    _crystals = valueBlock("rating_crystals_icon");
    _crystals.setVisible(false);

    // Starts at 58, inside the band of the alliance name from 52 to 88. The two overlap, so a
    // filled row shows one or the other.
    _userInfo = addAt(make<View>(), {TEXT_X, 58});
    const auto icon = _userInfo->addImage("level_icon");
    _level = _userInfo->addLabel("", TextStyle::white(26, INK));
    place(_level).rightOf(*icon, 6).centerVertically(*icon);
    _city = _userInfo->add<FittedLabel>(TextStyle::narrow(26, INK), Rect::fromEdges(0, 46, 170, 80));
    _link = _userInfo->addAt(make<View>(), {180, 46});

    _userName = add<FittedLabel>(TextStyle::white(30, INK), Rect::fromEdges(TEXT_X, 14, TEXT_RIGHT, 52));
    _allianceName = add<FittedLabel>(TextStyle::narrow(28, INK), Rect::fromEdges(TEXT_X, 52, TEXT_RIGHT, 88));
    // Comes last, as it measures the icon of a finished block.
    placeValue(false);
}

RatingRowParts::ValueBlock RatingRowParts::valueBlock(std::string_view icon) {
    ValueBlock value{.block = add<View>()};
    value.icon = value.block->addImage(icon);
    // The icon's right edge is fixed at `VALUE_RIGHT`, so icons of different widths still line up
    // down the list.
    value.icon->setX(VALUE_RIGHT - value.icon->width());
    value.text = value.block->addLabel("", TextStyle::white(30, INK));
    value.setText("");
    return value;
}

// The text grows to the left from the icon, so it is placed again after each change. With the icon
// at 666 and a text 100 wide, it starts at 666 - 8 - 100 = 558.
void RatingRowParts::ValueBlock::setText(std::string value) const {
    text->setText(std::move(value));
    text->setPosition({icon->x() - 8 - text->width(), (icon->height() - text->height()) / 2});
}

void RatingRowParts::placeValue(bool high) {
    // The rating icon's height serves for both blocks, so a switch between rating and power
    // doesn't move the value up or down.
    const double y = high ? VALUE_HIGH : (HEIGHT - _rating.icon->height()) / 2;
    _rating.block->setY(y);
    _ratingPower.block->setY(y);
    _crystals.block->setY(REWARD_Y);
}

// Both blocks get the number and at most one is visible, so a later switch of visibility alone
// still shows a filled block.
void RatingRowParts::showValue(bool power, double value, bool none) {
    _rating.setVisible(!none && !power);
    _ratingPower.setVisible(!none && power);
    const std::string text = MathEX::numberToString(value);
    _rating.setText(text);
    _ratingPower.setText(text);
}

// A reward of 0 or less hides the block and returns the value to the middle of the row, so this
// also undoes an earlier reward.
void RatingRowParts::showReward(int crystals) {
    _crystals.setVisible(crystals > 0);
    if (crystals > 0) _crystals.setText(MathEX::numberToString(crystals));
    placeValue(crystals > 0);
}

void RatingRowParts::setLink(std::optional<Point> position, const std::string& text) {
    // The old link is disposed first, so a second call replaces it and doesn't lay a new one over
    // it.
    _link->disposeChildren();
    _link->add<HyperLinkEX>(position, TextStyle::white(26, GuiConstants::LINK_COLOR), text);
}

void RatingTile::visualize() {
    RatingRowParts::visualize();
    const UserDataObject& entry = *_entry;
    showPlace(entry.place);
    showValue(showsPower(_category), entry.rating);
    // An alliance's row has no player name, level, city or link. Only a player's row reads the
    // entry's location.
    if (_category == RatingDataObject::CATEGORY_ALLIANCE) {
        updateAllianceLanguge();
    } else {
        _allianceName->setVisible(false);
        _level->setText(levelText(entry.userLevel));
        // The total list gives no rewards, whatever amount the tile was made with.
        showReward(_type != RatingDataObject::TYPE_TOTAL ? _reward : 0);
        _userName->setText(
            taggedName(entry.alliance.get(), TagRule::NAMED, GameUtils::fullName(entry.firstName, entry.lastName)));
        _city->setText(entry.location->name);
        setLink(entry.location->position());
    }
    createAllianceIcons();
}

void RatingTile::updateAllianceLanguge() {
    const AllianceDataObject* alliance = _entry->alliance.get();
    _userName->setVisible(false);
    _userInfo->setVisible(false);
    showReward(0);
    // An entry without an alliance gets an empty name. The text is set before the name is centred,
    // because its height is needed for that.
    _allianceName->setText(alliance ? "[" + alliance->tag + "] " + alliance->name : std::string());
    place(_allianceName).y((HEIGHT - _allianceName->height()) / 2);
}

void RatingTile::createAllianceIcons() {
    // Named after the place, so the emblem of the third row is "emblem3".
    _emblem->setName("emblem" + std::to_string(_entry->place));
    _emblem->show(_entry->alliance.get());
}

void MyRatingTile::visualize() {
    // Added before the shared parts, so that the tint lies behind them.
    addAt(make<Quad>(WIDTH, HEIGHT, 0xC69946), {})->setAlpha(0.35);
    RatingRowParts::visualize();
    _noAllianceText = addLabel("", TextStyle::narrow(28, INK).centered().wrapped(WIDTH - 80));
    _noAllianceText->setVisible(false);
}

void MyRatingTile::updateAllianceData(int category) {
    const auto alliance = UserProxy::alliance();
    // An alliance record with an id of 0 counts as no alliance, the same as a missing one.
    const bool member = alliance && alliance->id > 0;
    _emblem->show(member ? alliance->arms() : std::string(), member ? alliance->id : 0);
    // The city's name and link are set on the first call only; later refreshes leave the link as
    // it is.
    if (!_linked) {
        _linked = true;
        _city->setText(CityProxy::name());
        setLink(CityProxy::position());
    }
    if (category == RatingDataObject::CATEGORY_ALLIANCE) {
        if (member) {
            _allianceName->setText("[" + alliance->tag + "] " + alliance->name);
            place(_allianceName).y((HEIGHT - _allianceName->height()) / 2);
        } else {
            _noAllianceText->setText(Language::ratingWindow::labelDownText());
            place(_noAllianceText).centerIn(Rect(0, 0, WIDTH, HEIGHT));
        }
        // Comes after the texts in either branch: it makes the final choice between the alliance's
        // parts and the line for a player without one.
        updateTileElements(category, member);
        return;
    }
    const std::string name = GameUtils::fullName(UserProxy::firstName(), UserProxy::lastname());
    _userName->setText(member ? "[" + alliance->tag + "] " + name : name);
    updateTileElements(category, true);
}

// Refills the whole tile for a new table. `updateAllianceData` must come last, since its call to
// `updateTileElements` overrides the visibility that `showValue` and `showReward` have set: a
// player without an alliance sees no value in the alliance category.
void MyRatingTile::updateLanguge(int type, int category, int place, double value) {
    showPlace(place);
    _level->setText(levelText(UserProxy::level()));
    showValue(showsPower(category), value);
    // The same rule as for the rows: no reward in the total list or for alliances. Here the amount
    // is looked up from the player's place, while a row is given its own.
    const bool rewarded = type != RatingDataObject::TYPE_TOTAL && category != RatingDataObject::CATEGORY_ALLIANCE;
    showReward(rewarded ? DictionaryInfo::getRatingMoneyPlace(place, category) : 0);
    updateAllianceData(category);
}

void MyRatingTile::updateTileElements(int category, bool shown) {
    const bool alliances = category == RatingDataObject::CATEGORY_ALLIANCE;
    // The parts have different types, so the list turns them into one common pointer type for the
    // loop.
    for (const auto& part : std::initializer_list<DisplayPtr>{_emblem, _frame, _place}) part->setVisible(shown);
    _userName->setVisible(shown && !alliances);
    _allianceName->setVisible(shown && alliances);
    _userInfo->setVisible(shown && !alliances);
    _noAllianceText->setVisible(!shown);
    _rating.setVisible(shown && !showsPower(category));
    _ratingPower.setVisible(shown && showsPower(category));
    // Only ever hides the reward. Whether a visible tile has one is left to `showReward`.
    if (!shown) _crystals.setVisible(false);
}

} // namespace qm
