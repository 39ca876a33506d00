#pragma once

#include "game/core/panels/alliance.hpp"
#include "view/windows/base_dialog_tab.hpp"
#include "view/windows/panel_data.hpp"

#include <array>

namespace qm {

/// "statusContextDialog": the leader chooses how his alliance regards another one. It offers the two relations that
/// the other alliance does not have now, and closes once one is chosen, or at a touch beside its panel.
class StatusContext : public WithData<BaseDialogTab, AllianceCardData> {
public:
    static constexpr int NEUTRAL = 0;
    static constexpr int FRIEND = 1;
    static constexpr int ENEMY = 2;
    static constexpr std::array ICONS_LIST{NEUTRAL, FRIEND, ENEMY};
    static constexpr double BACK_WIDTH = 376;
    static constexpr double BACK_HEIGHT = 210;

    /// The relations offered to change to, left to right.
    static std::vector<int> choices(int current);
    /// Of the player's alliance toward that one.
    static int currentRelation(int allianceId);

    /// For tests and scenarios: the choices as built, with their codes.
    const std::vector<std::pair<int, Ref<Sprite>>>& choiceViews() const { return _choices; }
    Sprite* panel() const { return _panel.get(); }

protected:
    void initialize() override;
    void visualize() override;

private:
    void choose(int relation);

    Ref<Sprite> _panel;
    std::vector<std::pair<int, Ref<Sprite>>> _choices;
};

} // namespace qm
