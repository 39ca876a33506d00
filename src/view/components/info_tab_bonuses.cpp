/*
 * Works out what a building gives at its level and draws it as rows of icon, text and bar.
 * `rowsOf` picks the entries of one table that match the building's type and reads each from the
 * records of the current, next and top levels. `update` keeps the resulting rows and `showRows`
 * fits the tiles to them, at once if the view is built and otherwise from `visualize`. The lines
 * for a building's first level are made apart from this, as plain text.
 */
#include "view/components/info_tab_bonuses.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/info_tab_bonuses.hpp"
#include "game/language/phrases.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/distance_text.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

namespace Captions = Language::infoTabBonuses;
using B = BuildingData;
using L = BuildingLevel;

// Makes a plain function of a member pointer, so that fields of different number types fit one
// table column, next to computed figures such as `hourlyRate`.
template <auto FIELD>
double field(const BuildingLevel& level) {
    return level.*FIELD;
}

// The record's rate is per second: 0.5 becomes 1800.
double hourlyRate(const BuildingLevel& level) {
    return level.rate * 3600;
}

/// A figure of the level records that buildings of a type show.
struct Figure {
    int type;
    // A function and not a text, so the caption is fetched when a row is made and not when the
    // table is set up.
    const std::string& (*caption)();
    std::string_view icon;
    double (*of)(const BuildingLevel&);
    BonusRow::Form form = BonusRow::PLAIN;
    /// The unit word after the last figure that the row writes, as its number takes it; none without.
    std::string (*unit)(int figure) = nullptr;
};

// A type may have several entries; each gives a row, in the order they stand here. A type without
// an entry gets no row from the table.
const Figure FIGURES[]{
    {B::TYPE_CASTLE, Captions::type_castle, "people_homes", field<&L::maxResidentalBuildings>},
    {B::TYPE_ACADEMY, Captions::type_academy, "level_icon", field<&L::id>},
    {B::TYPE_MARSHAL_STAFF, Captions::type_general_staff, "marshal_maximum", field<&L::maxMarshal>},
    {B::TYPE_PREFECTURE, Captions::type_prefecture2, "locations_max", field<&L::maxWilds>},
    {B::TYPE_PREFECTURE, Captions::type_prefecture, "wilds_level", field<&L::maxLevelWilds>},
    {B::TYPE_STASH, Captions::type_stash, "save_resourses", field<&L::capacity>},
    {B::TYPE_RADAR, Captions::type_watchtower1, "yvelichenie_radiusa", field<&L::searchRadius>, BonusRow::PLAIN,
     model::distanceWord},
    {B::TYPE_WALL, Captions::type_wall, "defense_bonus", field<&L::defence>, BonusRow::PERCENT},
    {B::TYPE_COMMAND_CENTER, Captions::type_command_center, "units_in_march_maximum", field<&L::maxUnitsMarch>},
    {B::TYPE_TRAINING_CAMP, Captions::type_training_camp, "speed_train", field<&L::speedTrain>, BonusRow::PERCENT},
    {B::TYPE_CITY_PORTAL, Captions::type_city_portal, "", field<&L::manaCapacity>},
    {B::TYPE_BARRACKS, Captions::type_barracks, "btn_ico_helmet_enabled", field<&L::maxTrain>},
    {B::TYPE_HOME, Captions::type_home, "population", field<&L::population>},
    {B::TYPE_FOOD, Captions::type_resourses, "food_icon", hourlyRate},
    {B::TYPE_FOOD, Captions::type_resourses1, "capacity", field<&L::capacity>},
    {B::TYPE_WOOD, Captions::type_resourses, "wood_icon", hourlyRate},
    {B::TYPE_WOOD, Captions::type_resourses1, "capacity", field<&L::capacity>},
    {B::TYPE_METAL, Captions::type_resourses, "iron_icon", hourlyRate},
    {B::TYPE_METAL, Captions::type_resourses1, "capacity", field<&L::capacity>},
    {B::TYPE_STONE, Captions::type_resourses, "stone_icon", hourlyRate},
    {B::TYPE_STONE, Captions::type_resourses1, "capacity", field<&L::capacity>},
    {B::TYPE_MARKET, Captions::type_market, "maksimalno_resyrsobv_dlya_obmena", field<&L::exchange>},
    {B::TYPE_FORGE, Captions::type_forge, "speed", field<&L::craftTimeBonus>, BonusRow::PERCENT},
};

// The icon column ends at 52 and the text starts at 59, which leaves a gap of 7.
constexpr Rect ICON_AREA(0, 14, 52, 56);
constexpr int TEXT_X = 59;

} // namespace

// At the top level the step is left out and a percentage gets a plus sign: 40 with a step of 10
// reads "40% + 10%" below the top and "+40%" at it.
std::string BonusRow::text() const {
    if (current == NO_VALUE) return caption;
    const auto figure = [&](int value) {
        if (form == TIME) return GameUtils::getFullTime(value);
        const auto number = MathEX::numberToString(value, false);
        return form == PERCENT ? Language::percentOf(number) : number;
    };
    auto value = (maxLevel && form == PERCENT ? "+" : "") + figure(current);
    if (bonus != 0 && !maxLevel) value += " + " + figure(bonus);
    // The unit is added once, after the whole value. A time takes none, as it is written out by
    // `getFullTime`.
    return Language::captionValue(caption, form == TIME ? value : Language::countOf(value, unit));
}

void InfoTabBonusesTile::onCreate() {
    View::onCreate();
    _icon = add<Image>();
    const int width = _military ? 293 : 651;
    const auto style = TextStyle::narrow(_military ? 26 : 28, INK);
    _label = add<FittedLabel>(style, Rect(TEXT_X, 6, width, 36));
    _progress = addAt(make<DoubleMiniProgressBar>(), {TEXT_X, 42});
    _progress->setWidth(width);
    _sentence = addLabel({}, style.wrapped(width).withLeading(-4).limitedTo(2), {TEXT_X, 0});
}

// Can be called repeatedly with different rows, so it sets both the label and the sentence each
// time and empties the one that is not in use.
void InfoTabBonusesTile::update(const BonusRow& row) {
    _icon->setTexture(row.icon.empty() ? Texture() : guiTexture(row.icon));
    // The size must follow the new texture before the icon is centred, or the previous icon's size
    // would be used.
    _icon->readjustSize();
    place(_icon).centerIn(ICON_AREA);

    const bool hasValue = row.current != BonusRow::NO_VALUE;
    _label->setText(hasValue ? row.text() : "");
    _sentence->setText(hasValue ? "" : row.text());
    // Placed after its text is set, because the height depends on whether it takes one line or
    // two.
    place(_sentence).centerVertically(ICON_AREA);

    _progress->setVisible(hasValue);
    _progress->setMaximum(row.max);
    _progress->setValue(row.current);
    // The second fill reaches the value of the next level: 40 with a step of 10 ends at 50. The
    // sum is made in `double`, so it cannot overflow.
    _progress->setSecondValue(double(row.current) + row.bonus);
}

// Level 0, a building not yet built, is read as level 1. Its next level is 1 too, so the
// difference is 0 and the row shows the first level's figure alone.
std::vector<BonusRow> InfoTabBonuses::rowsOf(int id, int level, bool isMaxLevel) {
    const auto& building = DictionaryInfo::buildings().orEmpty(id);
    const int currentLevel = std::max(level, 1);
    const auto& current = building.levels.orEmpty(currentLevel);
    // At the top the same level stands in for the next, so a figure read from the records has a
    // step of 0.
    const auto& next = building.levels.orEmpty(isMaxLevel ? level : level + 1);
    const auto& top = building.levels.orEmpty(building.maxLevelUpgrade);

    std::vector<BonusRow> rows;
    // `current` stays `NO_VALUE`, so this row is a sentence without a bar.
    if (building.type == B::TYPE_RADAR)
        rows.push_back({.icon = "bolshe_info_o_napadenii", .caption = Captions::type_watchtower(currentLevel)});
    for (const auto& figure : FIGURES) {
        if (figure.type != building.type) continue;
        // The academy's figure is the level's own id, and its step is set to 1 without reading the
        // next record.
        const double bonus = figure.type == B::TYPE_ACADEMY ? 1 : figure.of(next) - figure.of(current);
        // Figure and step are rounded apart from each other: 10.4 now and 11.2 next give 10 and a
        // step of 1.
        auto& row = rows.emplace_back(BonusRow{.icon = std::string(figure.icon),
                                               .caption = figure.caption(),
                                               .current = roundToInt(figure.of(current)),
                                               .bonus = roundToInt(bonus),
                                               .max = toInt(figure.of(top)),
                                               .form = figure.form,
                                               .maxLevel = isMaxLevel});
        // The word must agree with the number just before it, which is the step when `text` writes
        // one and the current figure otherwise. This condition has to match the one there: 5 with
        // a step of 2 takes the word for 2.
        if (figure.unit) row.unit = figure.unit(row.bonus != 0 && !isMaxLevel ? row.bonus : row.current);
    }
    if (building.type == B::TYPE_WALL && CityProxy::skinId() > 0) {
        // A skin that no item belongs to adds no row.
        if (const auto skin = HelperUserInfo::getItemIdFromSkinId(CityProxy::skinId()))
            rows.push_back(
                {.icon = "defense_bonus", .caption = StringUtils::format(Captions::type_wall2(), skin->value)});
    }
    return rows;
}

std::vector<InfoTabBonuses::Characteristic> InfoTabBonuses::getResourceBuildingsBonusesTrelliq(int id) {
    const auto& building = DictionaryInfo::buildings().orEmpty(id);
    const auto& first = building.levels.orEmpty(1);
    const auto line = [](const std::string& caption, const auto& value) {
        return fmt::format("{} {}", caption, value);
    };

    // The order of these checks matters: once other types, barracks and homes have returned, the
    // rest are handled as resource buildings.
    if (!B::isResidential(building.type)) return {};
    if (building.type == B::TYPE_BARRACKS)
        return {{"units_in_march_maximum", line(Captions::type_barracksDD(), first.maxTrain)}};
    if (building.type == B::TYPE_HOME) return {{"population", line(Captions::type_homeDD(), first.population)}};

    // Relies on the building types from `TYPE_FOOD` on following the same order as the resource
    // ids from `FOOD` on.
    const int resourceId = GameConstants::FOOD + building.type - B::TYPE_FOOD;
    const auto capacityCaption = Captions::type_resourses1() + Language::common::doubleDot();
    return {
        {GameUtils::getResourseTexture(resourceId), line(Captions::type_resoursesDD(), roundToInt(hourlyRate(first)))},
        {"capacity", line(capacityCaption, MathEX::numberToString(first.capacity))}};
}

void InfoTabBonuses::visualize() {
    _built = true;
    showRows();
}

// Before the build the rows are only kept, and `visualize` shows them later.
void InfoTabBonuses::update(int id, int level, bool isMaxLevel) {
    _rows = rowsOf(id, level, isMaxLevel);
    if (_built) showRows();
}

// Tiles are reused between updates; only the difference in number is made or removed.
void InfoTabBonuses::showRows() {
    // Surplus tiles go from the end, so those that stay keep their places.
    for (; _list.size() > _rows.size(); _list.pop_back()) _list.back()->dispose();
    // The list's size before the addition is the new tile's index: the third tile is placed at 2 *
    // 80 = 160.
    while (_list.size() < _rows.size())
        _list.push_back(addAt(make<InfoTabBonusesTile>(), {5, InfoTabBonusesTile::HEIGHT * _list.size()}));
    for (std::size_t index = 0; index < _rows.size(); ++index) _list[index]->update(_rows[index]);
}

} // namespace qm
