/*
 * Searches for places of a chosen type and level range and lists them by distance from the city. A
 * type change refills the level box and selects a row there; the level change stores the choice
 * and dispatches the search, whose answer comes back through onFound, while onSearchDone covers a
 * search that brought no matching answer. _type and _range tell a current answer from an outdated
 * one, and _waiting tells whether an answer is still due. The handlers must be listening before
 * the first type is selected, since that selection starts the whole chain.
 */
#include "view/dialogs/building/radar/radar_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/building.hpp"
#include "game/core/game_constants.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/common.hpp"
#include "game/language/game_radar.hpp"
#include "game/language/location.hpp"
#include "game/language/phrases.hpp"
#include "game/model/city_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/distance_text.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/base/numbers.hpp"
#include "view/components/location_links.hpp"
#include "view/dialogs/building/radar/radar_tiles.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/simple_combo_box.hpp"

#include <span>

namespace qm {

namespace {

// A label of the first column is at most 384 - 24 = 360 wide, so from its left edge at 24 it ends
// where the second column begins.
constexpr double MARGIN = 24;
constexpr double COLUMN = 384;
constexpr double LABEL_TOP = 14;
constexpr double FILTER_TOP = 56;
constexpr double SEPARATOR_TOP = 136;
constexpr double LIST_TOP = 146;
constexpr double NOTICE_RISE = 120;
constexpr int WATCHTOWER = BuildingCodes::TYPE_RADAR;

// The four resource types share one table. An unknown type gives an empty span, which onTypeChange
// reports and answers with an empty level box.
std::span<const GameConstants::LevelRange> rangesOf(int type) {
    switch (type) {
    case LocationData::TYPE_CITY: return GameConstants::LIST_LEVEL_CITY;
    case LocationData::TYPE_FOOD:
    case LocationData::TYPE_METAL:
    case LocationData::TYPE_WOOD:
    case LocationData::TYPE_STONE: return GameConstants::LIST_LEVEL_WILDS;
    case LocationData::TYPE_ENEMY: return GameConstants::LIST_LEVEL_ENEMY;
    default: return {};
    }
}

int towerLevel() {
    const auto towers = HelperUserInfo::getCityBuildingsForType(CityProxy::cityId(), WATCHTOWER);
    return towers.empty() || !towers.front() ? 0 : towers.front()->level;
}

// A tower at level 0 counts as none here, so the page then shows its notice instead of the
// filters.
bool towerWorks() {
    const auto best = HelperUserInfo::getCityBuildingInfoMaxLevel(CityProxy::cityId(), WATCHTOWER);
    return best && best->level > 0;
}

} // namespace

double RadarTab::roundedDistance(Point from, Point to) {
    // For example, 12.34 becomes 123.4, then 123, then 12.3; 2.25 becomes 22.5, then 23, then 2.3.
    return roundHalfUp(distance(from, to) * 10) / 10;
}

int RadarTab::storedIndex(std::string_view key, int size) {
    const auto stored = GameProxy::settings().getParams(key);
    // The number stays a double until it has passed the range check, so one too large for an int
    // is turned away before the conversion. With a size of 0 the result is 0.
    const double index = stored ? parseInt(*stored) : 0;
    // The page writes only indexes of its tables; anything else is read as the first row.
    return index >= 0 && index < size ? toInt(index) : 0;
}

std::string RadarTab::radiusText(int level) {
    int radius = 0;
    // The radius stays 0 when there is no tower, no data for the building or no record for the
    // level.
    if (level > 0) {
        if (const auto& tower = DictionaryInfo::buildings()[WATCHTOWER])
            if (const auto& record = tower->levels[level]) radius = record->searchRadius;
    }
    return Language::gameRadar::searchRadiusDD() + " " + std::to_string(radius) + " " + model::distanceWord(radius);
}

void RadarTab::visualize() {
    // Makes the type selection at the end of the build restore the stored level too; later type
    // changes start at the first level row.
    _firstEntry = true;
    _filters = add<Sprite>();
    _radius = _filters->addChild(make<Label>(std::string(), TextStyle::narrow(30, INK).atMost(COLUMN - MARGIN)));
    _radius->setPosition({MARGIN, LABEL_TOP});
    _count = _filters->addChild(make<Label>(std::string(), TextStyle::narrow(30, INK).atMost(COLUMN - MARGIN)));
    _count->setPosition({COLUMN, LABEL_TOP});
    _typeFilter = _filters->addChild(make<SimpleComboBox>());
    _typeFilter->setPosition({MARGIN, FILTER_TOP});
    _typeFilter->setName("radarType");
    _levelFilter = _filters->addChild(make<SimpleComboBox>(true));
    _levelFilter->setPosition({COLUMN, FILTER_TOP});
    _levelFilter->setName("radarLevel");
    _separator = addStretched("resource_helper_separator", {MARGIN, SEPARATOR_TOP, RadarBaseTile::ROW_WIDTH, 6});

    const auto& types = GameConstants::LIST_TYPE;
    // A row's id is the type itself, but the settings keep its index in this table, so reordering
    // the table changes what a stored index means.
    for (std::size_t row = 0; row < types.size(); ++row) {
        const int type = types[row];
        _typeFilter->addItem(type == LocationData::TYPE_CITY ? Language::location::wordCity()
                                                             : LocationData::nameStatic(type),
                             type, {}, row + 1 == types.size());
    }
    _typeFilter->updateBackground();
    // The filters stand still above the list while it scrolls.
    _filters->flatten();

    // The notice is made only when the tower does not work at build time. Otherwise _notice stays
    // null, and updateTower then renews nothing but the radius text.
    if (!towerWorks()) {
        _filters->setVisible(false);
        _separator->setVisible(false);
        _notice = addAt(make<EmptyUI>(Language::gameRadar::noTower(), contentWidth(), contentHeight(),
                                      GuiConstants::EMPTY_SHOP_BUILDING(), Point{0, -NOTICE_RISE}),
                        {0, 0});
    }
    updateTower();

    listen(UserActionStream::MARCH_FINDED_LOCATIONS, &RadarTab::onFound);
    listen(UserActionStream::MARCH_SUCCESS_SEARCH_LOCATION, &RadarTab::onSearchDone);
    listen(ManagerStream::BUILDING_UPDATE, [this] { updateTower(); });
    listen(_typeFilter, SimpleComboBox::ITEM_CHANGE, &RadarTab::onTypeChange);
    listen(_levelFilter, SimpleComboBox::ITEM_CHANGE, &RadarTab::onLevelChange);
    listen(this, RadarTilesContainer::GOTO_CLICK, &RadarTab::onGoto);

    // Runs last because a cached answer can arrive within this call, when the labels, filters and
    // listeners must all be ready.
    _typeFilter->selectIndex(storedIndex(GameSettings::SHARED_RADAR_TYPE, static_cast<int>(types.size())));
}

void RadarTab::onDispose() {
    PanelManager::close(Panels::WAIT_RESPONSE_DIALOG.name);
    // Without a range, onFound turns away an answer that still arrives.
    _range.reset();
    Section::onDispose();
}

void RadarTab::onTypeChange(const ComboBoxRow& row) {
    auto& settings = GameProxy::settings();
    settings.setParams(GameSettings::SHARED_RADAR_PAGE, "1");
    const auto& types = GameConstants::LIST_TYPE;
    const auto found = std::ranges::find(types, row.id);
    // An id that is not in the table is stored as index 0.
    settings.setParams(GameSettings::SHARED_RADAR_TYPE,
                       std::to_string(found == types.end() ? 0 : found - types.begin()));
    // Must be set before a level is selected below: onLevelChange looks its range up in this
    // type's table, and onFound compares answers with it.
    _type = row.id;

    _levelFilter->removeAll();
    const auto ranges = rangesOf(row.id);
    if (ranges.empty()) NewError::add("type undefined: " + std::to_string(row.id));
    for (std::size_t index = 0; index < ranges.size(); ++index) {
        const auto [from, to] = ranges[index];
        // The row carries both bounds as its data, from which onLevelChange reads the range back.
        _levelFilter->addItem(Language::levelRange(from, to), static_cast<int>(index), {from, to},
                              index + 1 == ranges.size());
    }
    _levelFilter->updateBackground();
    // The stored level is read before selectIndex, because the level change that follows writes
    // that setting again. On later type changes the old index would point into another type's
    // ranges, so 0 is taken.
    const int index = std::exchange(_firstEntry, false)
                          ? storedIndex(GameSettings::SHARED_RADAR_LEVEL, static_cast<int>(ranges.size()))
                          : 0;
    if (!ranges.empty()) _levelFilter->selectIndex(index);
}

void RadarTab::onLevelChange(const ComboBoxRow& row) {
    // Both bounds are read below, so a row with fewer than two numbers changes nothing and starts
    // no search.
    if (row.data.size() < 2) return;
    _range = std::pair(row.data[0], row.data[1]);
    auto& settings = GameProxy::settings();
    settings.setParams(GameSettings::SHARED_RADAR_PAGE, "1");
    const auto ranges = rangesOf(_type);
    const auto found = std::ranges::find(ranges, GameConstants::LevelRange{row.data[0], row.data[1]});
    settings.setParams(GameSettings::SHARED_RADAR_LEVEL,
                       std::to_string(found == ranges.end() ? 0 : found - ranges.begin()));

    // A cached answer comes back within the raise, so the wait is open before it.
    _waiting = true;
    PanelManager::open(Panels::WAIT_RESPONSE_DIALOG);
    // Here x and y carry the lower and upper level, not map coordinates; onFound checks the same
    // two fields of the answer.
    dispatch(UserActionStream::MARCH_SEARCH_LOCATIONS,
             {.type = _typeFilter->id(), .x = _range->first, .y = _range->second});
}

void RadarTab::onFound(const FindedLocations& found) {
    // An answer for other filters, such as one asked for before the player switched type, is
    // dropped and leaves the wait open for the current search.
    if (!_range || found.x != _range->first || found.y != _range->second || found.type != _type) return;
    _waiting = false;
    _count->setText(Language::gameRadar::foundedDD() + " " +
                    std::to_string(std::min<std::size_t>(found.list.size(), RadarTilesContainer::MAX_ITEMS)));
    const Point home = CityProxy::position();
    std::vector<std::shared_ptr<LocationDataObject>> ordered;
    for (const auto& location : found.list) {
        if (!location) continue;
        // The distance is written into the shared object itself, since the sort below uses that
        // field as its key.
        location->distance = roundedDistance(home, location->position());
        ordered.push_back(location);
    }
    // Places whose distances round alike, such as 12.31 and 12.34, keep the order in which the
    // answer listed them.
    std::ranges::stable_sort(ordered, {}, &LocationDataObject::distance);
    showResults(std::move(ordered));
    PanelManager::close(Panels::WAIT_RESPONSE_DIALOG.name);
}

void RadarTab::onSearchDone() {
    // If onFound has already cleared the flag, the list it showed stays. If the flag is still set,
    // the search ended without a matching answer, so the page shows a count of 0 and an empty
    // list.
    if (!std::exchange(_waiting, false)) return;
    _count->setText(Language::captionValue(Language::gameRadar::founded(), 0));
    showResults({});
    PanelManager::close(Panels::WAIT_RESPONSE_DIALOG.name);
}

// The old list is discarded and a new one built for every result. Its height is what remains under
// the filters, 454 for a content height of 600, and never below 0.
void RadarTab::showResults(std::vector<std::shared_ptr<LocationDataObject>> list) {
    discard(_results);
    _results = addAt(make<RadarTilesContainer>(std::move(list), _type, RadarBaseTile::ROW_WIDTH,
                                               std::max(0.0, contentHeight() - LIST_TOP)),
                     {MARGIN, LIST_TOP});
}

// Runs at the build and again on every building update, so a page opened without a working tower
// swaps its notice for the filters once the tower works.
void RadarTab::updateTower() {
    _radius->setText(radiusText(towerLevel()));
    if (!_notice) return;
    const bool works = towerWorks();
    _filters->setVisible(works);
    _separator->setVisible(works);
    _notice->setVisible(!works);
}

void RadarTab::onGoto(const RadarGoto& click) {
    // An empty type asks for the place on the map, for which both dialogs are closed; other types
    // go on to a march.
    if (click.type.empty()) {
        goToPosition({static_cast<double>(click.x), static_cast<double>(click.y)}, GoTo::BY_SCREEN);
        PanelManager::close(Panels::BUILDING_DIALOG.name);
        PanelManager::close(Panels::MENU_DIALOG.name);
        return;
    }
    const int mType = click.type == RadarTilesContainer::ATTACK ? 1 : click.type == RadarTilesContainer::SPY ? 2 : 3;
    // Both analytics fields are set before the dispatch, so they already describe this click while
    // its listeners run.
    AnaliticsManager::attackOpenSource = "radar";
    AnaliticsManager::attackTypeLocation = click.analyticLocType;
    dispatch(UserActionStream::MARCH_PRE_ATTACK, {.location = click.location, .mType = mType});
}

} // namespace qm
