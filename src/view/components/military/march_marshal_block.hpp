#pragma once

#include "game/core/panels/army.hpp"
#include "game/model/holdings.hpp"
#include "game/protocol/records/boost.hpp"
#include "view/components/military/marshal_badge.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

class BattleUnitTile;

/// What one squad of a march shows: its marshal, its units at the levels they left with, and what raises its load.
struct MarchSquad {
    bool attackNotice = false; ///< a notice of an incoming attack, which tells what the watchtower sees
    int marshalId = 0;         ///< 0: nobody known, shown as the hidden marshal
    int marshalLevel = 0;
    int marshalXp = 0;
    /// The pieces that he wears, for his slots and his card.
    model::WornArmors armors;
    /// The pieces whose load bonus counts; an ally's squad has none.
    model::WornArmors runes;
    UnitGroups units;
    std::vector<BoostDataObject> boosts;
};

/// One squad on a march's page: the marshal, a line per unit type, the total and what the squad can carry. A notice of
/// an attack hides the marshal, his armour, the lines and the figures below the watchtower levels that reveal them.
class MarchInfoTabMarshalTile : public TexturizedSprite {
public:
    MarchInfoTabMarshalTile(MarchSquad squad, int levelTower, double width)
        : _squad(std::move(squad)), _levelTower(levelTower), _width(width) {}

    const MarchSquad& squad() const { return _squad; }
    /// The labels under the badge: total, a spare one, capacity.
    void setLabelsVisible(bool left, bool center, bool right);
    bool separatorVisible() const { return _separatorVisible; }
    void setSeparatorVisible(bool visible);

    /// Whether the marshal is shown at all.
    bool marshalShown() const;
    bool rowsShown() const;
    /// What the card of the marshal gets, or none where a tap does nothing.
    std::optional<SelectMarshalDialogData> cardData() const;
    /// The total or a band of it, as the watchtower allows.
    std::string countText(int count) const;
    std::string capacityText() const;
    int total() const;

    // Null before the build.
    MarshalBadge* badge() const { return _badge.get(); }
    Label* leftLabel() const { return _left.get(); }
    Label* rightLabel() const { return _right.get(); }
    const std::vector<Ref<BattleUnitTile>>& rows() const { return _rows; }

protected:
    void visualize() override;

private:
    void createTiles();
    void openCard();

    MarchSquad _squad;
    int _levelTower;
    double _width;
    bool _labels[3] = {true, false, true};
    bool _separatorVisible = true;
    Ref<Image> _separator;
    Ref<MarshalBadge> _badge;
    Ref<Label> _left, _center, _right;
    std::vector<Ref<Image>> _labelBacks;
    Ref<Sprite> _rowsHolder;
    std::vector<Ref<BattleUnitTile>> _rows;
};

} // namespace qm
