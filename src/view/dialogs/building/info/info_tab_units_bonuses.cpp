/*
 * Presents the unit that belongs to a military building: a header with its portrait, name and
 * effects, and below it two columns of figures for the current level, the gain of the next and the
 * maximum. `visualize` looks the unit up by the building's id and draws nothing if there is none.
 * `rowsOf` works the figures out as plain data, and the order in which it adds them is the order
 * of the tiles. The columns are split by a count, so a row added or moved there can push another
 * into the other column.
 */
#include "view/dialogs/building/info/info_tab_units_bonuses.hpp"

#include "game/language/common.hpp"
#include "game/language/items_mr.hpp"
#include "game/language/training_tab.hpp"
#include "game/language/units.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/unit_data.hpp"
#include "view/components/blocks.hpp"
#include "view/components/image_containers.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr int WIDTH = 720;
constexpr int RIGHT_COLUMN_X = 372;
constexpr int TITLES_Y = 150;
constexpr int ROWS_Y = 218;

double trainingTime(const UnitLevel& level) {
    const int base = level.obtains->time();
    const int time = HelperUserInfo::getTimeUnitsBuild(CityProxy::cityId(), 1, base);
    // A zero from the helper is taken as no answer, and the record's own time stands in. The same
    // reckoning is used for the current, next and top level, so that the three can be compared.
    return time != 0 ? time : base;
}

} // namespace

std::vector<BonusRow> InfoTabUnitsBonuses::rowsOf(const UnitData& unit, int level) {
    const bool atTop = level >= TOP_LEVEL;
    level = clampTo(level, 1, TOP_LEVEL);
    const auto& current = unit.levels.orEmpty(level);
    // At the top the next record is the current one, which brings the plain differences to 0 and
    // avoids asking for a level beyond the last. A building at level 0 shows level 1 and the gain
    // of level 2.
    const auto& next = unit.levels.orEmpty(atTop ? level : level + 1);
    const auto& top = unit.levels.orEmpty(TOP_LEVEL);

    std::vector<BonusRow> rows;
    // `figure` may be a member of the record or a function of it, as `std::invoke` takes both. The
    // values stay `double` until the difference is made, so the bonus is converted once and not
    // taken from two converted numbers.
    const auto addRow = [&](std::string icon, std::string caption, auto figure) -> BonusRow& {
        const auto of = [&](const UnitLevel& record) -> double { return std::invoke(figure, record); };
        return rows.emplace_back(BonusRow{.icon = std::move(icon),
                                          .caption = std::move(caption),
                                          .current = toInt(of(current)),
                                          .bonus = toInt(of(next) - of(current)),
                                          .max = toInt(of(top)),
                                          .maxLevel = atTop});
    };
    addRow(GameUtils::getHelsTexture(unit.group), trainingTab::lifeCaption(), &UnitLevel::health);
    addRow(GameUtils::getAttackTexture(unit.group), trainingTab::attackCaption(), &UnitLevel::attack);
    // The reference to the new row is used at once and must not be kept, since the next row may
    // move the vector's storage.
    addRow("yvelichenie_skorosti_voiska", trainingTab::speedCaption(), &UnitLevel::speed).unit = common::ligPerHour();
    addRow("yvelichenie_trydosposobnosti_cn", trainingTab::loadCaption(), &UnitLevel::load);
    // Rounded for each level before the difference is taken, so that the figures shown add up:
    // 0.0104 gives 37 and 0.0124 gives 45, hence a bonus of 8, though the exact difference is 7.2.
    addRow(GameUtils::getUnitGroupFoodTexture(unit.upkeepResourceType), trainingTab::upkeepCaption(),
           [](const UnitLevel& record) { return roundHalfUp(record.upkeep * 3600); });

    const auto& prices = current.obtains->path(false).price;
    for (std::size_t index = 0; index < prices.size(); ++index) {
        // Skipped entries still count in `index`, because the row finds its price in the other
        // levels by the position in the whole list. The levels of a unit must therefore list their
        // prices in the same order.
        if (prices[index].type != Condition::RESOURCE) continue;
        addRow(GameUtils::getResourseTexture(prices[index].id), GameUtils::getResourceName(prices[index].id),
               [&](const UnitLevel& record) { return elementAt(record.obtains->path(false).price, index).value; });
    }
    // A shorter time at the next level makes the bonus negative: from 100 to 90 it is -10.
    addRow("train", trainingTab::trainTimeCaption(), trainingTime).form = BonusRow::TIME;
    return rows;
}

void InfoTabUnitsBonuses::visualize() {
    const auto unit = HelperUserInfo::getUnitFromBuildingId(_buildingId);
    if (!unit) return;
    addHeader(*unit);

    const auto addColumnTitle = [&](const std::string& title, int x) {
        const auto ribbon = addImage("btn_border_11", {x, TITLES_Y});
        add<FittedLabel>(TextStyle::of("titles_gold", 28).centered(), ribbon->bounds().inflated(-24, 0), title);
    };
    addColumnTitle(trainingTab::characteristicsCaption(), 0);
    addColumnTitle(common::price(), RIGHT_COLUMN_X);

    // Each column stacks its rows down from the same line, each by its own height.
    int index = 0;
    Point next{0, ROWS_Y};
    for (const auto& row : rowsOf(*unit, _buildingLvl)) {
        // The row numbered `COLUMN`, counted from 0, is the first on the right. Both coordinates
        // are set anew, so the right column starts level with the left one.
        if (index++ == COLUMN) next = {RIGHT_COLUMN_X, ROWS_Y};
        const auto tile = addAt(make<InfoTabBonusesTile>(true), next);
        tile->update(row);
        next.y += tile->height();
    }
}

void InfoTabUnitsBonuses::addHeader(const UnitData& unit) {
    const auto frame = add<ImageContainer120x120>(unit.iconSource());
    // The two strips share the space to the right of the portrait: the name from 2 to 49, and the
    // effects from 51 to 2 short of the portrait's lower edge.
    const Rect nameStrip = Rect::fromEdges(frame->right() + 1, 2, WIDTH, 49);
    const Rect effects = Rect::fromEdges(nameStrip.x, nameStrip.bottom() + 2, WIDTH, frame->bottom() - 2);
    addSliced("resource_border3", nameStrip);
    addSliced("resource_border3", effects);

    const auto& price = unit.levels.orEmpty(clampTo(_buildingLvl, 1, TOP_LEVEL)).obtains->path(false).price;
    const auto isItem = [](const BaseRequirement& element) { return element.type == Condition::ITEM; };
    // Searched from the end, so if the price holds several items the last one is shown.
    const auto item = std::find_if(price.rbegin(), price.rend(), isItem);
    // Added before the unit's name, so that the name is drawn over the tint of a missing item
    // where they meet.
    if (item != price.rend()) addItem(*item, nameStrip);
    add<FittedLabel>(TextStyle::of("titles_gold", 30), Rect(nameStrip.x + 14, nameStrip.y, 260, nameStrip.height),
                     unit.name());

    const double split = effects.x + 220;
    addEffect(trainingTab::typeCaption() + common::doubleDot() + " " + units::hintsGroup(unit.group),
              {GameUtils::getUnitGroupTexture(unit.group)},
              Rect::fromEdges(effects.x, effects.y, split, effects.bottom()));
    addEffect(units::effectivity(unit.group), GameUtils::getUnitGroupPriorityTexture(unit.group),
              Rect::fromEdges(split, effects.y, WIDTH, effects.bottom()));
}

void InfoTabUnitsBonuses::addEffect(const std::string& caption, const std::vector<std::string>& icons,
                                    const Rect& area) {
    const auto label = add<FittedLabel>(TextStyle::narrow(26, 0xFCEED3).centered(),
                                        Rect(area.x + 8, area.y + 3, area.width - 16, 32), caption);
    std::vector<DisplayPtr> row;
    // An empty icon name is passed over and leaves no gap, since the row is centred from the icons
    // that were really added.
    for (const auto& icon : icons)
        if (!icon.empty()) row.emplace_back(addStretched(icon, {0, 0, 48, 48}));
    centerRow(row, Rect::fromEdges(area.x, label->bottom(), area.right(), area.bottom() - 4), 0);
}

void InfoTabUnitsBonuses::addItem(const BaseRequirement& price, const Rect& strip) {
    // The marker itself is never moved, so its children can be placed by the strip's coordinates
    // as they are.
    const auto marker = add<View>();
    const auto name = marker->addLabel(itemsMR::name(price.id), TextStyle::narrow(26, 0xFCEED3).atMost(240));
    place(name).alignRight(strip, 10).centerVertically(strip);
    if (const auto icon = ItemData::getIconRequirensTexture(price.id); !icon.empty())
        place(marker->addImage(icon)).leftOf(name).centerVertically(strip);

    if (HelperUserInfo::checkPriseItems(price) == HelperUserInfo::SUCCESS) return;
    // Measured once the label and the icon are in, so the tint starts at the leftmost of them and
    // runs to the end of the strip. Index 0 then puts it behind both.
    const Rect area = Rect::fromEdges(marker->bounds().x, strip.y, strip.right(), strip.bottom());
    marker->setChildIndex(marker->addQuad(area, SHORTAGE_COLOR, SHORTAGE_ALPHA), 0);
}

} // namespace qm
