/*
 * Builds the blocks of the research card, from title and picture to price and buttons. Each block
 * places itself and makes its parts in `create`, reached through `visualize`; before that its
 * labels and buttons are null, so texts are set afterwards. The bonus bar alone accepts its data
 * early and keeps it. Taps leave the blocks as SELECT with "research", "buy", "item" or "obtain".
 * The price's cells sit in a map by resource index, and adding or removing cells shares out the
 * strip's width again.
 */
#include "view/dialogs/building/research/research_blocks.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/add_bookmark_dialog.hpp"
#include "game/language/building_info_tab.hpp"
#include "game/language/common.hpp"
#include "game/language/exploring_tab.hpp"
#include "view/dialogs/building/research/research_figures.hpp"

namespace qm {

namespace {

using namespace Language;

/// The cell icons by the resource's id less one.
constexpr std::array<std::string_view, 4> CELL_ICONS{"food_icon", "wood_icon", "iron_icon", "stone_icon"};

// Measured in the price block, which is 720 wide.
constexpr double ROW_BACK_X = 290;
constexpr double BUTTON_X = 515;
constexpr double TIME_ROW_Y = 50;
constexpr double PREMIUM_ROW_Y = 165;
constexpr double COST_STRIP_Y = 280;
constexpr double AMOUNT_OFFSET = 50;
/// Between the might and its gain: a blank of their size.
constexpr double GAIN_GAP = 8;

} // namespace

void BaseResearchComponent::onCreate() {
    TexturizedSprite::onCreate();
    setPosition(_position);
}

Ref<Label> BaseResearchComponent::createLabel(std::string text, double size, double width, std::string_view font,
                                              Color color, TextAlign align) {
    // Any other font gets WHITE whatever colour the caller passes: INK reaches "text_white" but
    // not "titles_gold".
    const bool plain = font == "text_white" || font == "text_white_narrow";
    auto style = TextStyle::of(font, size, plain ? color : WHITE).aligned(align).wrapped(width);
    return addLabel(std::move(text), std::move(style));
}

void ResearchResourceItem::onCreate() {
    View::onCreate();
    // Made first, so that it lies beneath the icon and the amount.
    _lock = addImage("buy_general_resources_lock");
    // Has to agree with `_locked` starting as false, since `updateState` does nothing when the
    // state is unchanged.
    _lock->setVisible(false);
    _icon = addImage(_iconName);
    _label = addLabel({}, TextStyle::of("titles_gold", 25));
    layOut();
}

void ResearchResourceItem::updateState(bool locked) {
    if (locked == _locked) return;
    _locked = locked;
    _lock->setVisible(locked);
}

void ResearchResourceItem::updateValue(std::string text) {
    _label->setText(std::move(text));
    // The new text may have another width, which shifts the icon as well as the label.
    layOut();
}

void ResearchResourceItem::setLockWidth(double width) {
    _width = width;
    // The veil covers the whole width of the cell, not just the icon and amount.
    _lock->setWidth(width);
    layOut();
}

/// The icon and its amount stand together in the middle of the cell.
void ResearchResourceItem::layOut() {
    // In a cell 180 wide an amount 70 wide uses 120, so the icon stands at 30 and the amount at
    // 80. Contents wider than the cell start at 0 and run out on the right. The veil gives the
    // vertical middle even while hidden.
    const double used = AMOUNT_OFFSET + _label->width();
    place(_icon).x(std::max(0.0, (_width - used) / 2)).centerVertically(_lock);
    place(_label).x(_icon->x() + AMOUNT_OFFSET).centerVertically(_lock);
}

void ResourceBlock::create() {
    // The row goes in before its button, so that the button is drawn over the end of the row's
    // back.
    addRow(TIME_ROW_Y, "time_icon", "titles_gold", _researchLabel);
    _researchButton = add<GreenRegularButton>(exploringTab::exploreCaption());
    _researchButton->setName("research");
    place(_researchButton).x(BUTTON_X).y(TIME_ROW_Y);
    onTap(
        _researchButton, [this] { select("research"); }, Tap::SHORT);

    // One line between the two buttons, ending where they end: a longer one than the 300 px of the short ones runs
    // on to the left, over the rows' backs, and only one longer than that is drawn smaller.
    const auto saveStyle = TextStyle::white(24, 0x2A6FB5).rightAligned();
    const double saveHeight = saveStyle.lineHeight();
    _saveCaption = add<FittedLabel>(
        saveStyle, Rect(ROW_BACK_X, PREMIUM_ROW_Y - saveHeight - 4, BACKGROUND_WIDTH - ROW_BACK_X, saveHeight),
        common::saveResoursesTimeCaption());
    // This row is kept because `showPremium` hides it together with the caption and the button.
    _premiumRow = addRow(PREMIUM_ROW_Y, "ico_diamond", "titles_blue", _buyLabel);
    _buyButton = add<BlueRegularButton>(common::buyCaption());
    _buyButton->setName("buy");
    place(_buyButton).x(BUTTON_X).y(PREMIUM_ROW_Y);
    onTap(
        _buyButton, [this] { select("buy"); }, Tap::SHORT);

    const auto strip = addStretched("resource_big_border", Rect(0, COST_STRIP_Y, BACKGROUND_WIDTH, 90));
    const auto cost = addLabel(buildingInfoTab::costCaptionDD(), TextStyle::of("titles_gold", 38));
    place(cost).centerHorizontally(strip).y(COST_STRIP_Y - 4);
    layOutCells();
}

// Makes an icon and an empty label on a shared back. The label goes out through `label`, so that
// the block can offer it for filling.
Ref<View> ResourceBlock::addRow(double y, std::string_view icon, std::string_view font, Ref<Label>& label) {
    const auto row = addAt(make<View>(), {ROW_BACK_X, y});
    const auto back = row->addImage("item_count_back");
    // The back is 265 wide and ends at 555 on the block, 40 beyond the button's x.
    back->setWidth(BUTTON_X - ROW_BACK_X + 40);
    place(row->addImage(icon)).x(15).centerVertically(back);
    // A digit, so that the label is a line high when it is centred; the title fonts stand low in their line.
    label = row->addLabel("0", TextStyle::of(font, 33).centered().boxed(200));
    place(label).x(40).centerVertically(back, -5);
    // Emptied only after placing, so the height found with the digit still decides where it
    // stands.
    label->setText({});
    return row;
}

void ResourceBlock::addItem(int index, int amount, int, int) {
    // Only indexes 0 to 3 have an icon; others are ignored and leave no entry in the map.
    if (index < 0 || index >= std::ssize(CELL_ICONS)) return;
    auto& cell = _cells[index];
    // A repeated index reuses its cell and changes the amount, so the tap handler is attached
    // once. The handler reads the lock at the time of the tap: a cell that has since been unlocked
    // raises nothing.
    if (!cell) {
        cell = add<ResearchResourceItem>(std::string(CELL_ICONS[index]));
        onTap(
            cell,
            [this, index] {
                if (_cells[index]->isLocked()) select("item");
            },
            Tap::SHORT);
    }
    cell->updateValue(MathEX::numberToString(amount));
    layOutCells();
}

void ResourceBlock::updateItem(int index, int price, int, int stock) {
    // A price of 500 locks at a stock of 499 and not at 500. An index without a cell is passed
    // over, so `addItem` has to come first.
    if (const auto found = _cells.find(index); found != _cells.end()) found->second->updateState(stock < price);
}

void ResourceBlock::showPremium(bool visible) {
    for (DisplayObject* part :
         std::initializer_list<DisplayObject*>{_saveCaption.get(), _premiumRow.get(), _buyButton.get()}) {
        part->setVisible(visible);
    }
}

void ResourceBlock::keepItems(const std::vector<int>& indexes) {
    std::erase_if(_cells, [&](auto& entry) {
        if (qm::contains(indexes, entry.first)) return false;
        // The cell is disposed before its entry goes, because erasing drops the map's reference to
        // it.
        entry.second->dispose();
        return true;
    });
    // The cells that remain spread over the freed width.
    layOutCells();
}

void ResourceBlock::layOutCells() {
    // Within the strip's rim.
    constexpr double RIM = 6;
    // The cells share 720 - 12 = 708, shifted right by the rim of 6. One place per cell is needed,
    // as the loop below steps through both together. The map is sorted by index, so the order is
    // food, wood, iron, stone however the cells were added.
    const auto places = resourceCellPlaces(static_cast<int>(_cells.size()), BACKGROUND_WIDTH - 2 * RIM);
    auto place = places.begin();
    for (auto& [index, cell] : _cells) {
        cell->setPosition({RIM + place->x, RESOURCES_Y});
        cell->setLockWidth(place->width);
        ++place;
    }
}

void InformationBlock::create() {
    _caption = createLabel({}, 43, 700, "text_white", INK, TextAlign::CENTER);
    _description = createLabel({}, 30, 700, "text_white_narrow");
    // Text and separator have fixed places: the description starts at 50 and the line stays at 250
    // however long the text is.
    _description->setY(50);
    addImage("quest_block_separator", {-10, 250});
}

void IconBlock::create() {
    // The order of making is the order of drawing: back, background, frame, badge, level.
    _back = addImage("item_image_back");
    place(addImage("research_tile_background")).centerIn(_back);
    _frame = addImage("item_image_border");
    place(_frame).centerIn(_back).movedBy(0, 1);
    _badge = addImage("level_bar_cn", {220, 5});
    // A digit, so that the label is a line high when it is centred; the narrow font stands low in its line.
    _label = addLabel("0", TextStyle::narrow(27).centered().boxed(_badge->width()));
    place(_label).centerIn(_badge).movedBy(0, -4);
}

// Badge and number change together, so that neither is left standing alone.
void IconBlock::leveleVisibility(bool visible) {
    _badge->setVisible(visible);
    _label->setVisible(visible);
}

void IconBlock::addIcon(std::string path) {
    // The same path keeps the present image and does not load it again.
    if (_icon && _icon->url() == path) return;
    if (_icon) _icon->dispose();
    _icon = make<ImageURL>(std::move(path), ImageURL::Options{.alphaEffect = false});
    // Directly above the frame, and so still below the badge and the level, which were made after
    // it.
    addChildAt(_icon, childIndex(_frame) + 1);
    _icon->setPosition(_back->bounds().center());
}

void PowerBlock::create() {
    _icon = addImage("might_icon");
    _main = addLabel({}, TextStyle::white(32, INK));
    _additional = addLabel({}, TextStyle::narrow(32, INK));
}

void PowerBlock::addText(std::string main, std::string additional) {
    _main->setText(std::move(main));
    // The gain is placed from the right edge of this label, so the main text has to be set and
    // placed first.
    place(_main).rightOf(_icon, 8).centerVertically(_icon);
    _additional->setText(std::move(additional));
    // A blank's width apart, which stands between the two labels rather than at the start of the gain's text.
    place(_additional).rightOf(_main, GAIN_GAP).centerVertically(_icon);
}

void XPBlock::create() {
    _icon = addImage("experience_icon");
    // Starts at 55, which leaves room for the icon; `setText` changes only its vertical place.
    _label = addLabel({}, TextStyle::white(32, INK), {AMOUNT_OFFSET + 5, 0});
}

void XPBlock::setText(std::string text) {
    _label->setText(std::move(text));
    place(_label).centerVertically(_icon);
}

double XPBlock::getWidth() const {
    // Counted from the block's left edge, icon included: a text 80 wide gives 55 + 80 = 135.
    return _label->x() + _label->width();
}

void ObtainsBlock::create() {
    // The button comes first because the label's wrapping width is taken from its left edge: an
    // edge at 240 gives 228, which keeps 12 free between them.
    _button = add<GreenRegularButton>(addBookmarkDialog::moveToCaption());
    place(_button).x(240).y(0);
    // What is lacking stands left of the button, on a second line where it is long ("Requis Logistique niv. 3").
    _label = createLabel({}, 30, _button->bounds().x - 12, "text_white_narrow", INK, TextAlign::CENTER);
    onTap(
        _button, [this] { select("obtain"); }, Tap::SHORT);
}

void MaxLevelBlock::create() {
    const auto icon = addImage("max_level_icon");
    const auto label = createLabel(exploringTab::maxResearchLevelCaption(), 32, 300, "text_white_narrow");
    place(label).rightOf(icon, 10).centerVertically(icon);
}

void ResearchBlock::create() {
    // `update` makes the same test, so a research without an icon neither gets a bar nor stores a
    // row.
    if (ResearchTexts::bonusIcon(_researchId).empty()) return;
    _tile = addAt(make<InfoTabBonusesTile>(), {0, 45});
    // Shows a row that arrived before the bar was made.
    if (_row) _tile->update(*_row);
}

void ResearchBlock::update(const BonusRow& row) {
    if (ResearchTexts::bonusIcon(_researchId).empty()) return;
    // Stored whether or not the bar exists; an empty optional means that no row has come yet.
    _row = row;
    if (_tile) _tile->update(row);
}

} // namespace qm
