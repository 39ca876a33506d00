/*
 * Draws the rows of the bank: a tile for an ordinary pack, and the block on top with an offer's
 * presents or, without an offer, a picture of a chest. A tile is redrawn from nothing whenever
 * setAction() gives it another product, and its height, frame, prices and ribbon all follow from
 * whether there is one. The block lays its background first, because the height found there places
 * the row with the price and the button. Both report a click on their button to analytics before
 * they start the purchase.
 */
#include "view/dialogs/bank/bank_tiles.hpp"

#include "game/core/events/game.hpp"
#include "game/core/math_ex.hpp"
#include "game/language/bank_dialog.hpp"
#include "game/language/bank_dialog_mobile.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/services/analytics/bank_analytic_event.hpp"
#include "view/dialogs/bank/bank_offers.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/fitted_label.hpp"

namespace qm {

namespace {

constexpr Color GOLD = 0xC69946;
constexpr Color RED = 0xEF1E1E;
// Extra height at the top of a tile with an action, where the ribbon hangs over the frame.
constexpr int ACTION_BAND = 25;

// The grid of presents.
constexpr int COLUMNS = 4;
constexpr int PRESENT_SIDE = 144;
constexpr int COLUMN_GAP = 10;
// A row is the picture's 144 and 80 more for the name below it, 224 in all.
constexpr int ROW_PITCH = PRESENT_SIDE + 80;
constexpr int GRID_TOP = 96;
constexpr double NAME_SIZE = 23;
// The name shrinks one step at a time from 23 and stops at 18, even if it is still too wide there.
constexpr double SMALLEST_NAME_SIZE = 18;

std::string bonusText(int bonus) {
    return Language::bonusAmount(bonus);
}

class BankBonusTile : public View {
public:
    explicit BankBonusTile(BankOffers::Present present) : _present(std::move(present)) {}

private:
    void onCreate() override {
        View::onCreate();
        const auto frame = addImage("main_menu_tile_skin");
        addPicture(_present.icon, frame->bounds().center(), {.alphaEffect = false, .box = Size(120, 120)});
        place(addImage("border_120x120")).centerIn(frame);
        const auto style = TextStyle::narrow(NAME_SIZE).centered().wrapped(PRESENT_SIDE).withLeading(-5).limitedTo(3);
        const auto name = addLabel(_present.name, style, {0, frame->bottom() + 2});
        // A name and its count that hold together longer than the tile, "5 × Beschleunigung:", are drawn smaller,
        // so that they end within it rather than running into the next tile's name.
        for (double size = NAME_SIZE; size > SMALLEST_NAME_SIZE && widest(*name) > PRESENT_SIDE;)
            name->setStyle(style.sized(--size));
    }

    static double widest(const Label& label) { return label.renderer().measureText().width; }

    BankOffers::Present _present;
};

} // namespace

// Compares pointers, so a repeated notice with the same product costs no redraw. Null takes the
// action away.
void BankItemTile::setAction(std::shared_ptr<const PaymentData> product) {
    if (_action == product) return;
    _action = std::move(product);
    redraw();
}

// 235 with an action, 210 with a bonus and 125 without either, where the crystals need only one
// line.
int BankItemTile::tileHeight() const {
    if (_action) return 210 + ACTION_BAND;
    return _pack->payBonus > 0 ? 210 : 125;
}

void BankItemTile::redraw() {
    disposeChildren();
    // The frame keeps its size when an action comes to a tile with a bonus: from 8 to 204 without
    // it, from 33 to 229 with it, 196 high both times.
    const Rect area = Rect::fromEdges(0, 8 + (_action ? ACTION_BAND : 0), BANK_ROW_WIDTH, tileHeight() - 6);
    addFrame(area);
    const Rect inside = area.moved({0, _action ? 10 : 0}); // clear of the ribbon
    addPrices({20, inside.y, 180, inside.height});
    addCrystals({216, inside.y, 262, inside.height});

    const auto button = addButton<GreenRegularButton>(Language::common::buyCaption(), &BankItemTile::buy);
    button->setName("product" + productId());
    place(button).alignRight(inside, 30).centerVertically(inside);

    if (!_action) return;
    const auto ribbon = addSliced("action_mark", {0, 2, 260, 64});
    place(ribbon).centerHorizontally(area);
    add<FittedLabel>(TextStyle::of("titles_gold", 32).centered(), ribbon->bounds().inflated(-30, 0),
                     Language::bankDialogMobile::offer());
}

void BankItemTile::addFrame(const Rect& area) {
    addQuad(area.inflated(-3, -3), BLACK, _action ? 0.6 : 0.25);
    const auto frame = add<View>();
    frame->setAlpha(_action ? 1 : 0.4);
    // The horizontal lines take the full width; the vertical ones start 6 lower and end 6 higher,
    // so the half-transparent lines do not overlap at the corners.
    for (const double y : {area.y, area.bottom() - 6})
        frame->addStretched("bank_patterns_line_horizontal", {area.x, y, area.width, 6});
    for (const double x : {area.x, area.right() - 6})
        frame->addStretched("bank_patterns_line_vertical", {x, area.y + 6, 6, area.height - 12});

    constexpr double CORNER_SCALE = 0.75;
    // One picture serves all four corners: a negative scale mirrors it about its corner point, so
    // that it always reaches inward. The bottom right one gets -0.75 both ways.
    for (const bool right : {false, true}) {
        for (const bool bottom : {false, true}) {
            const Point at(right ? area.right() : area.x, bottom ? area.bottom() : area.y);
            const auto corner = frame->addImage("bank_patterns_cornrer", at);
            corner->setScaleX(right ? -CORNER_SCALE : CORNER_SCALE);
            corner->setScaleY(bottom ? -CORNER_SCALE : CORNER_SCALE);
        }
    }
}

// With an action the pack's own price turns red, moves up and is struck through, and the action's
// price stands below it. Without one the price stands alone in the middle.
void BankItemTile::addPrices(const Rect& column) {
    const auto price = addLabel(BankOffers::priceText(_pack->socialMoney), TextStyle::white(44, _action ? RED : GOLD));
    place(price).shrinkToFit(column.width).centerIn(column);
    if (!_action) return;

    place(price).movedBy(0, -38);
    // Placed after the price has moved, so that the strip lands on its final position and is drawn
    // over it.
    place(addImage("action_red_strip")).centerIn(price);
    const auto mark = addImage("action_mark");
    place(mark).centerHorizontally(column).below(price, 6);
    add<FittedLabel>(TextStyle::of("titles_gold", 38).centered(), mark->bounds().inflated(-22, 0),
                     BankOffers::priceText(_action->socialMoney));
}

void BankItemTile::addCrystals(const Rect& column) {
    const auto addRow = [&](std::string_view icon, std::string text, const TextStyle& style, double offset) {
        const Rect row(column.x, column.center().y + offset - 36, 72, 72);
        place(addImage(icon)).centerIn(row);
        add<FittedLabel>(style, Rect::fromEdges(row.right() + 6, row.y, column.right(), row.bottom()), std::move(text));
    };
    // A single line sits in the middle of the column. With a bonus the two lines shift by 36 each
    // way and, being 72 high, just meet: around a center at 100 they cover 28 to 100 and 100 to
    // 172.
    const int bonus = shown().payBonus;
    addRow("ico_bank_crystal", MathEX::numberToString(shown().gameMoney), TextStyle::of("titles_blue", 48),
           bonus > 0 ? -36 : 0);
    if (bonus > 0) addRow("ico_fdq", bonusText(bonus), TextStyle::of("titles_green", 30), 36);
}

void BankItemTile::buy() {
    // The first tile gives 11, the third 31. The report names the tile's productId(), while the
    // purchase uses the id of the product shown.
    const int positionCode = (_place + 1) * 10 + 1;
    BankAnalyticEvent::sendWindowEvent(BankAnalyticEvent::ACTION_CONTINUE, {{productId(), positionCode}});
    BankOffers::buy(shown().id);
}

void BankBonusBlock::visualize() {
    // Without an offer the chest picture alone sets the block's height, and no button is made.
    if (!_offer) {
        _totalHeight = addImage("bank_chest")->height();
        return;
    }

    const auto presents = BankOffers::presentsOf(_offer->presents);
    const int count = static_cast<int>(presents.size());
    // The division rounds up: 5 presents take (5 + 3) / 4 = 2 rows, 448 high. An offer without
    // presents still gets the height of one row.
    addBackground(std::max(1, (count + COLUMNS - 1) / COLUMNS) * ROW_PITCH);
    add<FittedLabel>(TextStyle::of("titles_gold", 52).centered(), Rect(40, 14, BANK_ROW_WIDTH - 80, 74),
                     Language::bankDialog::superOffer());

    constexpr int PITCH = PRESENT_SIDE + COLUMN_GAP;
    for (int index = 0; index < count; ++index) {
        const int row = index / COLUMNS;
        // Each row is centered by its own width, so a last row that is not full stands in the
        // middle: of 5 presents the first row is 4 * 154 - 10 = 606 wide, the second 144.
        const int rowWidth = std::min(COLUMNS, count - row * COLUMNS) * PITCH - COLUMN_GAP;
        addAt(make<BankBonusTile>(presents[index]),
              {(BANK_ROW_WIDTH - rowWidth) / 2 + index % COLUMNS * PITCH, GRID_TOP + row * ROW_PITCH});
    }
    // Measured up from the bottom edge, so it has to follow addBackground(), which sets
    // _totalHeight.
    addTerms({0, _totalHeight - 100, BANK_ROW_WIDTH, 72});
}

void BankBonusBlock::addBackground(int gridHeight) {
    constexpr int MIDDLE_HEIGHT = 110;
    double top = addImage("bank_offer_top_ccc")->height();
    // The middle pieces always reach past the grid: for a grid of 448 under a top piece of 120,
    // 328 / 110 rounds down to 2, and the third piece ends at 450. Where the top piece alone is
    // taller than the grid, the result is zero or less and the loop adds none.
    const int middles = toInt(std::floor((gridHeight - top) / MIDDLE_HEIGHT)) + 1;
    for (int piece = 0; piece < middles; ++piece, top += MIDDLE_HEIGHT) addImage("bank_offer_middle_ccc", {0, top});
    _totalHeight = addImage("bank_offer_bottom_ccc", {0, top})->bottom();
}

void BankBonusBlock::addTerms(const Rect& row) {
    add<FittedLabel>(TextStyle::of("titles_gold", 46).centered(), Rect(20, row.y, 180, row.height),
                     BankOffers::priceText(_offer->socialMoney));
    place(addImage("bank_icon_crystall")).x(220).centerVertically(row);
    // The amount and the bonus share the row's height: the first ends at row.y + 42, where the
    // second begins.
    add<FittedLabel>(TextStyle::of("titles_light_blue", 42), Rect(294, row.y - 6, 184, 48),
                     MathEX::numberToString(_offer->gameMoney));
    add<FittedLabel>(TextStyle::of("titles_green", 28), Rect(294, row.y + 42, 184, 32), bonusText(_offer->payBonus));

    const auto button = addButton<GreenRegularButton>(Language::common::buyCaption(), &BankBonusBlock::buy);
    button->setName("superOffer");
    place(button).alignRight(row, 30).centerVertically(row);
}

// The button exists only where visualize() found an offer, so _offer is not null here. The
// position reported is 0, which no tile uses, as theirs start at 11.
void BankBonusBlock::buy() {
    BankAnalyticEvent::sendWindowEvent(BankAnalyticEvent::ACTION_CONTINUE, {{_offer->id, 0}});
    dispatch(UserActionStream::ADD_MONEY, {.socialMoney = _offer->socialMoney, .productId = _offer->id});
}

} // namespace qm
