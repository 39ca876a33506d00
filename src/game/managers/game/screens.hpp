#pragma once

#include "game/core/events/payloads.hpp"
#include "game/core/events/world.hpp"
#include "game/managers/game/game_view_hooks.hpp"
#include "game/services/base_manager.hpp"

namespace qm {

/// Shows one screen at a time, each a fixed set of panels: the city, the world map or the alliance map. It also runs
/// the city's edit mode, and opens the panels of timed offers.
class Screens : public BaseManager {
public:
    explicit Screens(GameViewHooks hooks) : _hooks(std::move(hooks)) {}

protected:
    void initializeListener() override;

private:
    void onCityOpen(int cityId);
    void onUserCityOpen(int cityId);
    void onWorldOpen(const WorldTarget& target);
    void onAllianceWorldOpen();
    /// A map without its panel would leave the player before an empty screen.
    bool canShow(std::string_view map) const;
    void onSettingsUpdate();

    void openCity(int cityId);
    void openWorld(WorldTarget target);
    void openAllianceWorld();
    void openQuestPanel();

    // Each does nothing unless its screen is shown.
    void closeCity();
    void closeWorld();
    void closeAllianceWorld();
    void closeAllianceWorldPanels();

    void startAdding(const ById& building);
    void startEditing();
    void enterEditMode();
    void leaveEditMode();
    void preloadEditTimelines();

    GameViewHooks _hooks;
};

} // namespace qm
