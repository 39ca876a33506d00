/*
 * Draws one item as a row with a use or buy button, and keeps a scrolling list of such rows. A
 * tile watches the player's count of its item: above 0 it offers use, otherwise purchase. A tap is
 * only announced on the manager stream, and the dialog that shows the list sends the request. The
 * list rebuilds its tiles only when the items differ, so a tile's state outlives repeated calls of
 * show().
 */
#include "view/dialogs/speed_up/speed_up_tile.hpp"

#include "game/core/events/item.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/shop_item_dialog.hpp"
#include "game/language/speed_up_dialog.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/widgets/fitted_label.hpp"

namespace qm {

namespace {

constexpr int TEXT_X = 158;
constexpr Size ACTION{430, 72};

/// A dark plate from its nine pieces, of which the right ones are the left ones mirrored.
void addDarkCell(TexturizedSprite& view, const Rect& area) {
    constexpr int SIZE = 24;
    struct Row {
        std::string_view side, middle;
        double y, height;
    };
    // The corners keep their size and only the pieces between them stretch: a plate 72 high has a
    // middle row of 72 - 2 * 24 = 24.
    for (const auto& [side, middle, y, height] : {
             Row{"cell_dark_corner_top_ccc", "cell_dark_side_top_ccc", area.y, SIZE},
             Row{"cell_dark_side_ccc", "cell_dark_inside_ccc", area.y + SIZE, area.height - 2 * SIZE},
             Row{"cell_dark_corner_bottom_ccc", "cell_dark_side_bottom_ccc", area.bottom() - SIZE, SIZE},
         }) {
        view.addStretched(side, {area.x, y, SIZE, height});
        view.addStretched(middle, {area.x + SIZE, y, area.width - 2 * SIZE, height});
        // A scale of -1 draws the piece leftwards from its x, so it is put at the right edge and
        // covers the last 24 inside it.
        view.addStretched(side, {area.right(), y, SIZE, height})->setScaleX(-1);
    }
}

} // namespace

void SpeedUpTile::visualize() {
    const auto frame = addImage("main_menu_tile_skin", {0, 6});
    addPicture(_itemData->iconSource(), frame->bounds().center(), {.alphaEffect = false});
    const auto border = addImage("border_120x120");
    place(border).centerIn(frame);
    _corner = addImage("recomended_item_icon_corner", border->position());
    _corner->setVisible(false);

    addLabel(_itemData->name(), TextStyle::white(33, INK).boxed(WIDTH - TEXT_X), {TEXT_X, 2});
    const auto style = TextStyle::narrow(26, INK).wrapped(_options.descriptionWidth).withLeading(-4);
    const auto description = addLabel(_itemData->shortDescription(), style, {TEXT_X, 42});

    // The plate lines up with the bottom of the picture's frame unless a long description pushes
    // it down. With the frame ending at 126 and the text at 100, the top is the larger of 106 and
    // 54, so 106.
    _actionArea = {{WIDTH - ACTION.width, std::max(description->bottom() + 6, frame->bottom() - ACTION.height)},
                   ACTION};
    addDarkCell(*this, _actionArea);
    _terms = add<View>();
    _button = add<BlueRegularButton>();
    _button->setName("item" + std::to_string(id()));
    onTap(_button, &SpeedUpTile::onButton, Tap::SHORT);
    if (!_isLast) addStretched("separator_big", {0, _actionArea.bottom() + 8, WIDTH, 12});

    // The button's look and the terms beside it are filled in through this call, not above.
    update();
    listen(ManagerStream::ITEM_UPDATE, &SpeedUpTile::update);
    listen(ManagerStream::ITEM_DELETE, &SpeedUpTile::update);
    // A refused request leaves the count as it was, so update() would not release the lock.
    listen(ManagerStream::ERROR, &SpeedUpTile::unlock);
    listen(ManagerStream::WARNING, &SpeedUpTile::unlock);
}

void SpeedUpTile::update() {
    const int count = UserProxy::getItemValue(id());
    // The new count is stored and compared in one step. Notices about other items end here, so
    // they neither redraw the row nor release its lock.
    if (std::exchange(_itemCount, count) == count) return;
    unlock();
    showAction();
}

void SpeedUpTile::showAction() {
    const bool owned = _itemCount > 0;
    _button->setLook(owned ? ButtonLook::GREEN : ButtonLook::BLUE);
    _button->setLabel(owned ? Language::shopItemDialog::btnUse() : Language::common::buyCaption());
    place(_button).alignRight(_actionArea).centerVertically(_actionArea);

    // The room ends at the button's left edge, so the button must have its label and place before
    // this is measured.
    const Rect room = Rect::fromEdges(_actionArea.x + 12, _actionArea.y, _button->x() - 6, _actionArea.bottom());
    _terms->disposeChildren();
    // An owned item shows how many there are, any other its price in diamonds.
    if (owned) {
        const auto text = Language::speedUpDialog::totalAmountCaption() + " " + MathEX::numberToString(_itemCount);
        _terms->add<FittedLabel>(TextStyle::of("titles_gold", 30).centered(), room, text);
    } else {
        const auto icon = _terms->addImage("ico_diamond");
        centerRow({icon, _terms->addLabel(numberText(_itemData->money), TextStyle::of("titles_blue", 34))}, room, 8);
    }
}

void SpeedUpTile::onButton() {
    const bool owned = _itemCount > 0;
    // After a tap an owned item waits for a changed count, an error or a warning, so a quick
    // second tap does not use another one. Buying is not held back.
    if (owned && _isLocked) return;
    // Set before the dispatch, so that an answer arriving during it can release the lock again.
    _isLocked = true;
    dispatch(owned ? ManagerStream::TILE_USE_CLICK : ManagerStream::TILE_BUY_CLICK, {id()});
    if (_options.clicks) SoundData::playSound("main_click");
}

void SpeedUpTileList::onCreate() {
    ScrollContainer::onCreate();
    setPosition(_area.origin());
    setSize(_area.size());
    scrollOnly(Axis::VERTICAL);
    // The left padding is half the width that a tile leaves over, which centres the column.
    setLayout(ItemLayout::vertical(8).padded({.top = 4, .bottom = 16, .left = (_area.width - SpeedUpTile::WIDTH) / 2}));
}

bool SpeedUpTileList::show(const ShopManager::Items& items, const std::set<int>& recommendedIds) {
    // Compares ids in order, and lists of different length count as changed. Keeping the tiles
    // matters because the dialogs call this on each time update: new ones would lose their locks
    // and any press under way.
    const bool changed = !std::equal(items.begin(), items.end(), _tiles.begin(), _tiles.end(),
                                     [](const auto& item, const auto& tile) { return item->id == tile->id(); });
    if (changed) {
        disposeChildren();
        _tiles.clear();
        // The address tells the last item, which works because the loop variable refers to the
        // element itself; a copy would never match.
        for (const auto& item : items) _tiles.push_back(add<SpeedUpTile>(item, _options, &item == &items.back()));
    }
    // Done for kept tiles as well, since the recommendation can move while the items stay the
    // same.
    for (const auto& tile : _tiles)
        if (recommendedIds.contains(tile->id())) tile->recommend();
    return changed;
}

} // namespace qm
