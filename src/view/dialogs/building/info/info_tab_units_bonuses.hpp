#pragma once

#include "game/rules/obtains.hpp"
#include "view/components/info_tab_bonuses.hpp"

namespace qm {

/// The unit that a building trains, at the building's level: a header, its characteristics on the left, and its price
/// and training time on the right.
class InfoTabUnitsBonuses : public TexturizedSprite {
public:
    /// Rows in the left column.
    static constexpr int COLUMN = 5;
    static constexpr int TOP_LEVEL = 15;

    InfoTabUnitsBonuses(int buildingId, int buildingLvl) : _buildingId(buildingId), _buildingLvl(buildingLvl) {}

    static std::vector<BonusRow> rowsOf(const UnitData& unit, int level);

protected:
    void visualize() override;

private:
    void addHeader(const UnitData& unit);
    /// A caption over a centred row of icons.
    void addEffect(const std::string& caption, const std::vector<std::string>& icons, const Rect& area);
    void addItem(const BaseRequirement& price, const Rect& strip);

    int _buildingId;
    int _buildingLvl;
};

} // namespace qm
