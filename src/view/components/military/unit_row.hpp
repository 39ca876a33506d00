#pragma once

#include "game/model/game_utils.hpp"
#include "platform/display/touch.hpp"
#include "view/widgets/view.hpp"

#include <optional>

namespace qm {

class LevelTextUI;

/// What one line of a unit list shows: a squad's units, a notice's, or a battle report's side.
struct UnitRowRecord {
    int id = 0;
    std::string levelText; ///< on the badge; empty leaves it empty
    /// The level the unit's card opens at; none opens it at the level the city gives.
    std::optional<int> level;
    int count = 0;
    /// A report's unit: what it lost, and how many of it were seen (0 or less when the report does not say).
    std::optional<int> died;
    int totalShow = 0;
    /// The line belongs to a notice of an incoming attack, which tells only what the watchtower sees.
    bool notice = false;
    int levelTower = 1;

    /// A line of an army as `GameUtils::sortDictionaryUnits` orders it.
    static UnitRowRecord of(const GameUtils::UnitEntry& entry, bool notice = false, int levelTower = 1);

    /// Empty for a line that is no report's.
    std::string diedText(bool showDied) const;
    std::string countText(bool showDied) const;
};

/// One unit line of a squad, a march or a report: level, name, the losses of a report and the count. A still tap opens
/// the unit's card at the line's level.
class BattleUnitTile : public View {
public:
    static constexpr int HEIGHT = 44;
    static constexpr int WIDTH = 350;

    explicit BattleUnitTile(UnitRowRecord unit, bool showDied = true, int width = WIDTH)
        : _unit(std::move(unit)), _showDied(showDied), _width(width) {}

    const UnitRowRecord& unit() const { return _unit; }
    double height() const override { return HEIGHT; }

    Label& nameLabel() const { return *_name; }
    Label& diedLabel() const { return *_died; }
    Label& countLabel() const { return *_count; }
    LevelTextUI& levelBadge() const { return *_level; }

    /// How a touch must go to open the card; by default it must not move.
    void setTapRule(Tap rule) { _tapRule = rule; }
    /// Lays the card over its opener rather than replacing it, for an opener outside the back chain.
    void setCardFromQueue(bool fromQueue) { _cardFromQueue = fromQueue; }

protected:
    void onCreate() override;
    void onAddedToStage() override;

private:
    void arrange();
    void openCard();

    UnitRowRecord _unit;
    bool _showDied;
    int _width;
    bool _arranged = false;
    Tap _tapRule = Tap::STILL;
    bool _cardFromQueue = false;
    Ref<LevelTextUI> _level;
    Ref<Label> _name;
    Ref<Label> _died;
    Ref<Label> _count;
};

} // namespace qm
