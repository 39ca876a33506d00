#pragma once

#include "view/hud/city_progress_tile.hpp"
#include "view/windows/base_panel.hpp"

namespace qm {

/// The list of running work, which rises from behind the city's bottom bars by a tab. New work opens it.
class CityProgressPanel : public BasePanel {
protected:
    void visualize() override;

private:
    void addTabs();
    void onTaskChange();
    void onTaskRemove(const std::shared_ptr<model::Task>& task);
    void toggle();
    void updatePosition();
    void countActiveTiles(bool setOpenIfNewEnable = false);
    void updatePanel();
    /// The bars stand at once where the time has brought them.
    void onSeen() override;

    std::vector<Ref<CityProgressTile>> _tiles;
    Ref<Button> _closeButton, _openButton;
    Ref<FittedText> _tabCaption, _countLabel;
    Ref<Sprite> _summary; ///< the cog and the count of the closed tab
    double _closedY = 0;
    int _activeCount = 0;
    bool _open = false;
};

} // namespace qm
