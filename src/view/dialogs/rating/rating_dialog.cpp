/*
 * Shows one rating table at a time, chosen by a category and a type that are kept in the game
 * settings. A choice goes through `updateRatings`, which saves it and dispatches a request; the
 * answer comes back later as a notice on `ManagerStream`, and `updateIcons` then rebuilds the rows
 * from the table in `UserProxy`. `_ratingInfo` points to the table last drawn, and `updateTime`
 * words the headline from it on each tick. `RatingDialog` is only the frame around this single
 * tab.
 */
#include "view/dialogs/rating/rating_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/rating.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/rating_mobile.hpp"
#include "game/language/rating_window.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/records/rating.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/base/numbers.hpp"
#include "platform/runtime/clock.hpp"

namespace qm {
namespace {

constexpr double MARGIN = 24;
constexpr double PICKER_GAP = 12;
constexpr double PICKERS_Y = 58;
constexpr double TILE_GAP = 6;

// A stored choice that comes out as 0 becomes 1, which is also the starting value of both fields.
int storedChoice(std::string_view key) {
    const int value = toInt(parseInt(GameProxy::settings().getParams(key).value_or("")));
    return value == 0 ? 1 : value;
}

// These categories have only a total list, so the type picker is hidden for them and the type is
// set to total.
bool forcesTotal(int category) {
    return category == RatingDataObject::CATEGORY_ALLIANCE || category == RatingDataObject::CATEGORY_POWER_TOTAL;
}

// Gives -1 for an id that isn't in the list.
template <std::size_t N>
int indexOf(const std::array<int, N>& list, int id) {
    const auto found = std::ranges::find(list, id);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace

void RatingTab::visualize() {
    // The page itself stays still; only the list inside it scrolls.
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    const double width = contentWidth() - 2 * MARGIN;
    _caption = addLabel("", TextStyle::white(30, INK).centered());
    _caption->setPosition({MARGIN, 14});

    _idComboBox = addAt(make<SimpleComboBox>(), {MARGIN, PICKERS_Y});
    _typeComboBox = addAt(make<SimpleComboBox>(), {MARGIN + PickerListUpdated::WIDTH + PICKER_GAP, PICKERS_Y});

    const double ribbonY = PICKERS_Y + SimpleComboBoxItem::HEIGHT + 24;
    const auto ribbon = addStretched("rating_title_back_cn", Rect(MARGIN, ribbonY, width, 48));
    const auto ribbonText = addLabel(Language::ratingWindow::description(), TextStyle::white(28).centered());
    place(ribbonText).centerIn(*ribbon);

    _userTile = addAt(make<MyRatingTile>(), {MARGIN, ribbon->bottom() + TILE_GAP});
    // Hidden until the first notice fills it. The list is placed below it all the same, so nothing
    // jumps when it appears.
    _userTile->setVisible(false);

    const double listTop = _userTile->y() + RatingRowParts::HEIGHT + TILE_GAP;
    _scroll = addAt(make<ScrollContainer>(), {MARGIN, listTop});
    _scroll->setName("ratingList");
    // The list takes all the height that is left under the player's own tile.
    _scroll->setSize(width, contentHeight() - listTop);
    _scroll->scrollOnly(Axis::VERTICAL);
    _scroll->setLayout(ItemLayout::vertical(0));

    // Both choices are read before the pickers are filled, as the selection below depends on them.
    _typeRating = storedChoice(GameSettings::SHARED_RATING_TYPE);
    _idRating = storedChoice(GameSettings::SHARED_RATING_ID);
    for (std::size_t index = 0; index < RatingDataObject::LIST_CATEGORYS.size(); ++index) {
        const int id = RatingDataObject::LIST_CATEGORYS[index];
        _idComboBox->addItem(Language::ratingWindow::listIds(id), id, {},
                             index + 1 == RatingDataObject::LIST_CATEGORYS.size());
    }
    _idComboBox->updateBackground();
    for (std::size_t index = 0; index < RatingDataObject::LIST_TYPES.size(); ++index) {
        const int id = RatingDataObject::LIST_TYPES[index];
        _typeComboBox->addItem(Language::ratingWindow::listTypes(id), id, {},
                               index + 1 == RatingDataObject::LIST_TYPES.size());
    }
    _typeComboBox->updateBackground();
    // The first selections are made before the listeners are attached, so they don't run the
    // change handlers. The one explicit `updateRatings` further down asks for the list instead.
    _typeComboBox->selectIndex(indexOf(RatingDataObject::LIST_TYPES, _typeRating));
    _idComboBox->selectIndex(indexOf(RatingDataObject::LIST_CATEGORYS, _idRating));
    // The lists lie over the page below them.
    bringToFront(_typeComboBox);
    // Brought forward last, so the category picker also lies over the type picker.
    bringToFront(_idComboBox);
    listen(_idComboBox, SimpleComboBox::ITEM_CHANGE, &RatingTab::onCategoryChange);
    listen(_typeComboBox, SimpleComboBox::ITEM_CHANGE, &RatingTab::onTypeChange);

    updateRatings();
    _userTile->updateAllianceData(_idRating);
    // The player's own tile leads to the player's city whatever the link carries, while a row
    // leads to the position in its click and does nothing without one. Listening on `_scroll`
    // serves all rows at once, including those that later rebuilds create.
    listen(_userTile, HyperLinkEX::CLICKED, [this](const LinkClick&, const DisplayEvent& event) {
        event.stopPropagation();
        goTo(CityProxy::position(), false);
    });
    listen(_scroll, HyperLinkEX::CLICKED, [this](const LinkClick& click, const DisplayEvent& event) {
        event.stopPropagation();
        if (click.position) goTo(*click.position, true);
    });

    listen(ManagerStream::UPDATE_TIME, &RatingTab::updateTime);
    listen(ManagerStream::GAME_UPDATE_LIST_RAITING_TOURNAMENT, [this] { onListNotice(true); });
    listen(ManagerStream::GAME_UPDATE_LIST_RAITING_WINNERS, [this] { onListNotice(false); });
    listen(ManagerStream::GAME_UPDATE_LIST_RAITING_TOTAL, [this] { onListNotice(false); });
    listen(ManagerStream::GAME_UPDATE_LIST_RAITING_ALLIANCE, [this] { onListNotice(false); });
}

void RatingTab::finalize() {
    // Drops the tab's own references to the rows.
    _tilesList.clear();
}

void RatingTab::onCategoryChange(const ComboBoxRow& row) {
    _idRating = row.id;
    GameProxy::settings().setParams(GameSettings::SHARED_RATING_ID, std::to_string(_idRating));
    updateRatings();
    _scroll->setVerticalScrollPosition(0);
}

void RatingTab::onTypeChange(const ComboBoxRow& row) {
    // `updateRatings` is moving the picker. Going on would save total as the player's choice and
    // send a second request from inside the first.
    if (_movingType) return;
    _typeRating = row.id;
    GameProxy::settings().setParams(GameSettings::SHARED_RATING_TYPE, std::to_string(_typeRating));
    updateRatings();
    // A new list starts from its top, not from where the last one was scrolled to.
    _scroll->setVerticalScrollPosition(0);
}

// Saves the choice, settles the type and dispatches one request. The rows on screen stay as they
// are until the notice arrives.
void RatingTab::updateRatings() {
    _typeComboBox->setVisible(!forcesTotal(_idRating));
    // Saved before a forced category changes the type below. With week chosen, a move to the
    // alliance category leaves week in the settings while `_typeRating` becomes total; the next
    // save then writes total.
    GameProxy::settings().setParams(GameSettings::SHARED_RATING_TYPE, std::to_string(_typeRating));
    GameProxy::settings().setParams(GameSettings::SHARED_RATING_ID, std::to_string(_idRating));
    if (forcesTotal(_idRating)) {
        _typeRating = RatingDataObject::TYPE_TOTAL;
        _movingType = true;
        _typeComboBox->selectIndex(indexOf(RatingDataObject::LIST_TYPES, _typeRating));
        _movingType = false;
    }
    if (_idRating == RatingDataObject::CATEGORY_ALLIANCE) {
        // The alliance list has a request of its own without a category, so it leaves before the
        // choice by type.
        dispatch(UserActionStream::GET_LIST_RATING_ALLIANCE);
        return;
    }
    updateTileUser();
    const RatingCategory category{.category = _idRating};
    switch (_typeRating) {
    case RatingDataObject::TYPE_WEEK: dispatch(UserActionStream::GET_LIST_RATING_TOURNAMENT, category); break;
    case RatingDataObject::TYPE_WINNERS: dispatch(UserActionStream::GET_LIST_RATING_WINNERS, category); break;
    case RatingDataObject::TYPE_TOTAL: dispatch(UserActionStream::GET_LIST_RATING_TOTAL, category); break;
    default: break;
    }
}

// Swaps the rating icon for the power icon right after the choice. The number beside it stays the
// old one until `updateIcons` fills the tile.
void RatingTab::updateTileUser() {
    const bool power = _idRating == RatingDataObject::CATEGORY_ALLIANCE ||
                       _idRating == RatingDataObject::CATEGORY_POWER ||
                       _idRating == RatingDataObject::CATEGORY_POWER_TOTAL;
    const bool none =
        _idRating == RatingDataObject::CATEGORY_ALLIANCE && !(UserProxy::alliance() && UserProxy::alliance()->id > 0);
    _userTile->_rating.setVisible(!none && !power);
    _userTile->_ratingPower.setVisible(!none && power);
}

// The alliance category has one table whatever the type. An unknown type gives null, which the
// callers take as nothing to show.
const model::RatingInfo* RatingTab::tableOfChoice() const {
    if (_idRating == RatingDataObject::CATEGORY_ALLIANCE) return &UserProxy::ratingAlliance();
    switch (_typeRating) {
    case RatingDataObject::TYPE_WEEK: return &UserProxy::ratingTournament();
    case RatingDataObject::TYPE_WINNERS: return &UserProxy::ratingWinners();
    case RatingDataObject::TYPE_TOTAL: return &UserProxy::ratingTotal();
    default: return nullptr;
    }
}

void RatingTab::onListNotice(bool tournament) {
    // The table's `time` counts from its arrival, so the moment is noted for `updateTime` to take
    // the passed seconds off.
    if (tournament) _timeUpdate = uptimeMs();
    // Whichever list has arrived, the table of the current choice is drawn, so a late answer to an
    // earlier choice doesn't replace it.
    updateIcons();
}

void RatingTab::updateIcons() {
    // A notice may arrive before the tab is built, when there is no list to fill.
    if (!_initialized || !_scroll) return;
    // The references go first, then the rows themselves, so `_tilesList` never holds disposed
    // tiles.
    _tilesList.clear();
    _scroll->disposeChildren();
    _userTile->setVisible(true);
    _ratingInfo = tableOfChoice();
    const auto* list = _ratingInfo ? findValue(_ratingInfo->dicts, _idRating) : nullptr;
    // Without a list for this category the rows stay empty and the player's tile keeps its earlier
    // values; only the headline is refreshed.
    if (!list) return updateTime();

    for (const auto& entry : *list) {
        if (!entry) continue;
        const int reward = DictionaryInfo::getRatingMoneyPlace(entry->place, _idRating);
        _tilesList.push_back(_scroll->addChild(make<RatingTile>(entry, reward, _ratingInfo->type, _idRating)));
    }
    // A category without a place or a value for the player counts as 0.
    _userTile->updateLanguge(_ratingInfo->type, _idRating, valueAt(_ratingInfo->place, _idRating, 0),
                             valueAt(_ratingInfo->myRating, _idRating, 0.0));
    updateTime();
}

void RatingTab::updateTime() {
    if (!_ratingInfo) return _caption->setText("");
    std::string text;
    // The alliance table is told apart by its address and gets no countdown, even if its type says
    // week.
    if (_ratingInfo->type == RatingDataObject::TYPE_WEEK && _ratingInfo != &UserProxy::ratingAlliance()) {
        // Whole seconds since the notice: 90,500 ms give 90. The remaining time is held at 0, so a
        // tournament that has run out doesn't count into negative numbers.
        const auto passed = static_cast<int>((uptimeMs() - _timeUpdate) / 1000);
        text = Language::ratingMobile::tournamentEndsOver() +
               GameUtils::getTimeToStringUniversal(std::max(0, secondsBetween(passed, _ratingInfo->time)));
    } else if (_ratingInfo->type == RatingDataObject::TYPE_WINNERS) {
        text = Language::ratingWindow::labelWinner();
    } else {
        text = Language::ratingWindow::labelChampion();
    }
    _caption->setText(text);
    // The width changes with the text, so the headline is centred again after each change.
    place(_caption).centerHorizontally(Rect(0, 0, contentWidth(), 0));
}

void RatingTab::goTo(Point position, bool row) {
    // Only a jump from a row is counted in the analytics, not one from the player's own tile.
    if (row) AnaliticsManager::uiWindow("rating_dialog", "go_location");
    goToPositionFrom({Panels::RATING_DIALOG}, position);
}

void RatingDialog::initialize() {
    drawImageBackground();
    addTab(make<RatingTab>(), 0, 105);
    hideResources();
    hideTabsButtons();
    // With its buttons hidden the only tab can't be picked by hand, so it is applied here, after
    // it has been added.
    applyTab(0);
    setCaption(GameUtils::capitalizeFirst(Language::ratingWindow::caption()));
}

} // namespace qm
