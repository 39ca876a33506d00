/*
 * Lays out one squad of a march from top to bottom: a separator, the marshal's badge, three label
 * boxes and a row for each sorted unit entry. What may be seen follows from the squad's notice
 * flag and the tower level; the drawing and the card opened by a tap apply the same conditions, so
 * a tap tells no more than the block does. The constructor only stores its data, visualize makes
 * the fixed parts, and createTiles then fills in rows and label texts.
 */
#include "view/components/military/march_marshal_block.hpp"

#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/language/common.hpp"
#include "game/language/info_march_dialog.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/queue.hpp"
#include "view/components/military/unit_row.hpp"
#include "view/widgets/empty_ui.hpp"

namespace qm {

namespace {

using namespace Language;
using N = model::QueueNotes;

constexpr double LABEL_GAP = 8;
constexpr Color PALE = 0xE8D3A2;
constexpr Color GOLD = 0xF6C453;

// The badge wants rule ids, not pieces. A slot with a null piece is left out, so the badge keeps
// its empty picture there.
std::map<int, int> idsBySlot(const model::WornArmors& armors) {
    std::map<int, int> ids;
    for (const auto& [slot, piece] : armors) {
        if (piece) ids[slot] = piece->id;
    }
    return ids;
}

} // namespace

// An id of 0 hides the marshal even on a march that is no notice; the tower level counts for
// notices alone.
bool MarchInfoTabMarshalTile::marshalShown() const {
    return _squad.marshalId > 0 && (!_squad.attackNotice || _levelTower >= N::MARSHAL_NAME_LEVEL);
}

bool MarchInfoTabMarshalTile::rowsShown() const {
    return !_squad.attackNotice || _levelTower >= N::UTITS_ICON_NO_COUNT;
}

// A notice whose tower shows the marshal but is below MARSHAL_CHARACTERIS still yields a card,
// with armors left at its default.
std::optional<SelectMarshalDialogData> MarchInfoTabMarshalTile::cardData() const {
    if (!marshalShown()) return std::nullopt;
    SelectMarshalDialogData data{.id = _squad.marshalId, .level = _squad.marshalLevel, .xp = _squad.marshalXp};
    if (!_squad.attackNotice || _levelTower >= N::MARSHAL_CHARACTERIS) data.armors = _squad.armors;
    return data;
}

std::string MarchInfoTabMarshalTile::countText(int count) const {
    if (_squad.attackNotice && _levelTower < N::UNITS_COUNT) {
        return GameUtils::getUnitsCountText(count, true, _levelTower);
    }
    return MathEX::numberToString(count);
}

// The load is computed from the exact units, so it is withheld under the same condition as their
// exact count. It takes runes, not armors, because only those pieces add to the load.
std::string MarchInfoTabMarshalTile::capacityText() const {
    if (_squad.attackNotice && _levelTower < N::UNITS_COUNT) return "?";
    return MathEX::numberToString(GameUtils::maxUnitsLoad(_squad.units, _squad.runes, _squad.boosts, true));
}

// The 0 for hidden rows is no real count; createTiles writes "?" in that case.
int MarchInfoTabMarshalTile::total() const {
    return rowsShown() ? GameUtils::countUnits(_squad.units) : 0;
}

// Only stores the flags, which visualize reads once, so a call after the build changes nothing on
// screen.
void MarchInfoTabMarshalTile::setLabelsVisible(bool left, bool center, bool right) {
    _labels[0] = left;
    _labels[1] = center;
    _labels[2] = right;
}

void MarchInfoTabMarshalTile::setSeparatorVisible(bool visible) {
    _separatorVisible = visible;
    if (_separator) _separator->setVisible(visible);
}

void MarchInfoTabMarshalTile::visualize() {
    _separator = addImage("quest_block_separator");
    _separator->setWidth(_width);
    _separator->setVisible(_separatorVisible);
    _badge = addAt(make<MarshalBadge>(MarshalBadge::Options{.width = _width}), {0, _separator->bottom() + 6});
    const bool shown = marshalShown();
    std::optional<std::map<int, int>> armors;
    if (shown && (!_squad.attackNotice || _levelTower >= N::MARSHAL_CHARACTERIS)) armors = idsBySlot(_squad.armors);
    _badge->fill({.id = _squad.marshalId,
                  .level = _squad.marshalLevel,
                  .xp = _squad.marshalXp,
                  .armors = armors,
                  .hidden = !shown});
    // The tap is attached even for a hidden marshal; openCard then gets no data and opens nothing.
    if (_badge->iconSlot()) onTap(_badge->iconSlot(), &MarchInfoTabMarshalTile::openCard, Tap::STILL);

    const double top = _badge->y() + MarshalBadge::HEIGHT + 6;
    // Three boxes share the width with two gaps between them: 720 wide gives (720 - 16) / 3, about
    // 234.7 each. The text is 8 narrower than its box and starts 4 in, which centres it.
    const double labelWidth = (_width - 2 * LABEL_GAP) / 3;
    const TextStyle style =
        TextStyle::narrow(26, PALE).centered().boxed(labelWidth - 8).withBold(TextStyle::white(27, GOLD));
    // Must be called in index order, since createTiles pairs the backs with the labels by
    // position.
    const auto label = [&](int index, Ref<Label>& into) {
        const Rect area(index * (labelWidth + LABEL_GAP), top, labelWidth, 48);
        auto back = addSliced("march_info_title_bg", area);
        back->setVisible(_labels[index]);
        _labelBacks.push_back(back);
        into = addLabel({}, style);
        place(into).centerIn(area);
        into->setX(area.x + 4);
        into->setVisible(_labels[index]);
    };
    label(0, _left);
    label(1, _center);
    label(2, _right);
    _rowsHolder = addAt(make<Sprite>(), {0, top + 56});
    createTiles();
}

void MarchInfoTabMarshalTile::createTiles() {
    // Both the display children and the references go, so that a second call would not stack rows
    // on old ones.
    _rowsHolder->disposeChildren();
    _rows.clear();
    if (rowsShown()) {
        // Rows are spaced by the fixed HEIGHT, not by their measured size, and the transparent
        // image below relies on that to find the end of the last row.
        double y = 0;
        for (const auto& entry : GameUtils::sortDictionaryUnits(_squad.units)) {
            auto row = _rowsHolder->addChild(
                make<BattleUnitTile>(UnitRowRecord::of(entry, _squad.attackNotice, _levelTower), false, int(_width)));
            row->setY(y);
            y += BattleUnitTile::HEIGHT;
            _rows.push_back(row);
        }
    }
    const std::string totalText = rowsShown() ? countText(total()) : "?";
    const std::string armyText = locationViewDialog::allArmyLabel() + common::doubleDot() + " <b>" + totalText + "</b>";
    _left->setText(armyText);
    _center->setText(armyText);
    _right->setText(infoMarchDialog::capacityLabel() + common::doubleDot() + " <b>" + capacityText() + "</b>");
    // The labels were empty when first placed, so they are centred again now that their texts give
    // them a height.
    const Ref<Label>* labels[] = {&_left, &_center, &_right};
    for (std::size_t index = 0; index < _labelBacks.size(); ++index) {
        place(*labels[index]).centerVertically(_labelBacks[index]);
    }
    // The empty space under the last row belongs to the block.
    addStretched("resource_helper_separator",
                 {0, _rowsHolder->y() + double(_rows.size()) * BattleUnitTile::HEIGHT, 1, 1})
        ->setAlpha(0);
}

void MarchInfoTabMarshalTile::openCard() {
    if (auto data = cardData()) PanelManager::open(Panels::SELECT_MARSHAL_DIALOG, std::move(*data));
}

} // namespace qm
