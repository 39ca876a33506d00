#pragma once

#include "view/widgets/fitted_label.hpp"
#include "view/widgets/labels.hpp"
#include "view/windows/section.hpp"

namespace qm {

/// The castle's statistics: the player, the city on screen, its training, its production and its stores.
class CastleTab : public Section {
protected:
    void visualize() override;

private:
    /// A line of the top block, with its caption in the left column.
    Ref<View> addLine(const std::string& caption, int height);
    Ref<View> addNameLine(const std::string& caption, Ref<FittedLabel>& name, std::string_view renameDialog);
    Ref<View> addLevelLine();
    Ref<View> addCoordinatesLine();
    Ref<View> addMight();

    void showNames();
    void showOnMap(const LinkClick& click, const DisplayEvent& event);

    Ref<FittedLabel> _playerName;
    Ref<FittedLabel> _cityName;
};

} // namespace qm
