/*
 * Draws the city's resources in two parts that share one column layout: a table of hourly rates
 * and a row of vertical store bars. COLUMNS and ROWS drive both the building and the refilling of
 * the table, whose labels are kept in one flat list in the same order. The table is refreshed on
 * resource, population, unit and building events, the bars on the time event. Both read their
 * figures from the city again at each refresh and keep none themselves.
 */
#include "view/dialogs/building/castle/resource_tables.hpp"

#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/math_ex.hpp"
#include "game/language/phrases.hpp"
#include "game/language/production_tab.hpp"
#include "game/language/production_tab_mobile.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"

namespace qm {

namespace {

namespace Captions = Language::productionTabMobile;

struct Column {
    int resourceId;
    std::string_view icon;
    std::string_view fill;
};

// The order here decides only the sequence in which cells are made and refilled; cell() places a
// column by its id.
constexpr Column COLUMNS[]{
    {GameConstants::FOOD, "btn_ico_food_enabled", "PROGRESS_FOOD_ccc"},
    {GameConstants::WOOD, "btn_ico_wood_enabled", "PROGRESS_WOOD_ccc"},
    {GameConstants::METAL, "btn_ico_iron_enabled", "PROGRESS_IRON_ccc"},
    {GameConstants::STONE, "btn_ico_stone_enabled", "PROGRESS_STONE_ccc"},
};

// The caption is a function and not a string, so the text is asked for when the table is built and
// not during static initialisation, when ROWS is made.
struct Row {
    const std::string& (*caption)();
    double (*perHour)(int resourceId);
    bool framed;
};

// Troop use is negated to show as a loss: 30 becomes -30. Subtracting from 0 keeps no use at plain
// 0, where a minus sign in front would give a negative zero.
const Row ROWS[]{
    {Captions::growthCaptionDD, CityProxy::getResourceGainInHour, false},
    {Captions::exploringsCaptionDD, CityProxy::getResourceResearchInHour, true},
    {Captions::wildsHintDD, CityProxy::getResourceWildsInHour, false},
    {Captions::boostCaptionDD, CityProxy::getResourceBoostInHour, true},
    {Captions::troopUseHintDD, [](int id) { return 0 - CityProxy::getResourceUnitsUseInHour(id); }, false},
    {Captions::totalRateCaptionDD, CityProxy::getResourceTotalInHour, true},
};

constexpr int WIDTH = 720;
constexpr int CAPTION_WIDTH = 168;
constexpr int COLUMN_WIDTH = 136;
constexpr int HEADER_HEIGHT = 92;
constexpr int ROW_HEIGHT = 46;

/// A store's bar, whose percentage stands on the dark trough just above the fill, or within the fill's top once the
/// trough above it is too short: it never lies across the fill's edge.
class StoreBar : public LabeledProgressBar {
public:
    using LabeledProgressBar::LabeledProgressBar;

protected:
    // The base places the fill first, and the label is then set by it. With a line height of 30, a
    // fill starting at 100 puts the label at 66; one starting at 30 would put it at -4, so it goes
    // to 34, inside the fill.
    void refresh() override {
        LabeledProgressBar::refresh();
        const DisplayObject* fill = fillSkin();
        if (!fill) return;
        constexpr double GAP = 4;
        const double height = label().style().lineHeight();
        const double above = fill->y() - GAP - height;
        label().setY(above >= GAP ? above : fill->y() + GAP);
    }
};

Rect captionCell(double y, double height) {
    return {14, y, CAPTION_WIDTH - 18, height};
}

// The ids must run on from FOOD without a gap for four columns to fit into WIDTH. Index 1 starts
// at 168 + 136 = 304 and, with 3 taken off each side, covers 307 to 437.
Rect cell(const Column& column, double y, double height) {
    const int index = column.resourceId - GameConstants::FOOD;
    return Rect(CAPTION_WIDTH + index * COLUMN_WIDTH, y, COLUMN_WIDTH, height).inflated(-3, 0);
}

} // namespace

void ProductionTable::visualize() {
    const auto goldCaption = TextStyle::of("titles_gold_narrow", 28);
    const auto goldCell = TextStyle::of("titles_gold", 26).centered();

    addSliced("resource_helper_border", {0, 0, WIDTH, HEADER_HEIGHT});
    add<FittedLabel>(goldCaption, captionCell(0, HEADER_HEIGHT), Captions::productionCaptionDD());
    for (const auto& column : COLUMNS) {
        place(addImage(column.icon)).centerIn(cell(column, 6, 48));
        add<FittedLabel>(goldCell, cell(column, 52, 34), GameUtils::getResourceName(column.resourceId));
    }

    double y = HEADER_HEIGHT;
    for (const auto& row : ROWS) {
        if (row.framed) addImage("resource_helper_border", {0, y});
        add<FittedLabel>(row.framed ? goldCaption : TextStyle::narrow(28, INK), captionCell(y, ROW_HEIGHT),
                         row.caption());
        const auto style = row.framed ? goldCell : TextStyle::white(26, INK).centered();
        // Appended row by row, and within a row in the order of COLUMNS; showFigures relies on
        // this.
        for (const auto& column : COLUMNS) _cells.push_back(add<FittedLabel>(style, cell(column, y, ROW_HEIGHT)));
        y += ROW_HEIGHT;
    }
    showFigures();

    using namespace ManagerStream;
    listen(CITY_UPDATE_RESOURCE, &ProductionTable::showFigures);
    listen(CITY_UPDATE_POPULATION, &ProductionTable::showFigures);
    listen(UNITS_UPDATE, &ProductionTable::showFigures);
    listen(BUILDING_UPDATE, &ProductionTable::showFigures);
}

// Walks _cells with a bare iterator, so the list must hold exactly one label for each row and
// column, here 6 by 4, and may be filled only once.
void ProductionTable::showFigures() {
    auto label = _cells.begin();
    for (const auto& row : ROWS)
        for (const auto& column : COLUMNS)
            (*label++)->setText(MathEX::numberToString(row.perHour(column.resourceId), false));
}

// Stock above capacity counts as full, and a capacity of 0 gives 0 instead of a division by zero.
// The product is 64-bit, since 100 times a stock above about 21 million would overflow an int. The
// division rounds down: 2999 of 3000 is 99.
std::string StorageBars::toPercent(int current, int max) {
    return Language::percentOf(max > 0 ? std::int64_t{100} * std::min(current, max) / max : 0);
}

void StorageBars::visualize() {
    for (const auto& column : COLUMNS) {
        Skin fill(slicedImage(column.fill));
        fill.naturalSize.height = 0;
        const auto bar = add<StoreBar>(guiTexture("progress_back"), fill);
        bar->setDirection(Axis::VERTICAL);
        bar->setPadding(Padding::all(4));
        bar->setTextFormat(TextStyle::of("titles_white", 32).centered());
        // Takes only the column's horizontal middle, which lines the bar up with the table's
        // figures.
        place(bar).centerHorizontally(cell(column, 0, 0));

        const auto stock = add<FittedLabel>(TextStyle::narrow(24, INK).centered(),
                                            Rect(bar->x(), bar->bottom() + 4, bar->width(), 32));
        _stores.push_back({column.resourceId, bar, stock});
    }
    // Comes after the loop because it takes its height from the first bar.
    add<FittedLabel>(TextStyle::narrow(28, INK), captionCell(0, _stores.front().bar->height()),
                     Language::productionTab::capacityCaptionDD());
    showStocks(true);

    listen(ManagerStream::UPDATE_TIME, [this] { showStocks(false); });
}

// Past the capacity only the percentage is capped: with 1200 in a store for 1000 the bar says 100
// percent, while the line below it still gives both amounts.
void StorageBars::showStocks(bool quickly) {
    for (const auto& store : _stores) {
        const double stock = CityProxy::getResourceValue(store.resourceId);
        const double capacity = CityProxy::getResourceCapacity(store.resourceId);
        store.bar->update(stock, toPercent(toInt(stock), toInt(capacity)), toInt(capacity), quickly);
        store.stock->setText(MathEX::numberToString(stock) + "/" + MathEX::numberToString(capacity));
    }
}

} // namespace qm
