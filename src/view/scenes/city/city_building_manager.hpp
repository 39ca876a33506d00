#pragma once

#include "game/core/events/building.hpp"
#include "game/model/task.hpp"
#include "view/scenes/camera/base_scene.hpp"
#include "view/scenes/city/building.hpp"
#include "view/scenes/city/grid.hpp"

namespace qm {

/// Keeps the city's building views in step with the model and the settings, and runs the placing of a new building.
/// After each burst of model loads that leaves every building with a picture, it raises CITY_LOAD_BUILDINGS_COMPLETE.
class CityBuildingManager : public Object {
public:
    /// How the log begins the line that tells of it, which then says how long the check waited after the last model.
    static constexpr std::string_view LOADED_LINE = "city buildings loaded, ";

    explicit CityBuildingManager(Ref<BaseScene> scene) : _scene(std::move(scene)) {}

    const std::vector<Ref<Building>>& buildings() const { return _buildings; }
    /// Null when no view has that key.
    Building* find(std::string_view key) const;

    /// Puts it on the scene, takes its slot and starts its model.
    void addBuilding(const Ref<Building>& building);
    void deleteBuilding(std::string_view key);

    /// Takes the slots of a new scene skin.
    void reloadGrid(const std::vector<CitySlot>& slots);
    /// The first buildings have all been added. A request to place one waits for this.
    void setReady();

protected:
    void onCreate() override;
    void onDispose() override;

private:
    /// Counts the check's wait from now.
    void restartLoadCheck();
    void checkLoaded();
    void onLoadError();
    void refreshLabels();
    /// The view that a construction task of this city is for, or null.
    Building* buildingOf(const model::Task& task) const;
    void onTaskAdd(const std::shared_ptr<model::Task>& task);
    void onTaskUpdate(const std::shared_ptr<model::Task>& task);
    void onTaskRemove(const std::shared_ptr<model::Task>& task);
    void onBuildingUpdate(const std::shared_ptr<model::BuildingInfo>& info);

    void setRequest(std::optional<BuildingChoice> request);
    void startPlacing();
    void onSlotChosen(Point slot);
    void stopPlacing();
    void setPlacingLook(bool placing);
    void removePassingEffects();

    Ref<BaseScene> _scene;
    Ref<Grid> _grid;
    Ref<LabelContainer> _labels;
    std::vector<Ref<Building>> _buildings;
    std::optional<BuildingChoice> _request; ///< what is being placed
    bool _ready = false;
    bool _failed = false;
    Timer _loadCheck{scope(), 100ms, Timer::ONCE, [this] { checkLoaded(); }};
    Clock::Duration _lastLoad{}; ///< when the check was last restarted
};

} // namespace qm
