#pragma once

#include "platform/base/geometry.hpp"
#include "platform/display/sprite.hpp"

namespace qm {

class BaseScene;
class BackgroundMap;
class GexagoneMap;
class CitiesMap;
class WorldMarshManager;
class AllianceEmblems;

/// What the alliance map shows: the ground, the hexes, the cities and the marches on one scene under a camera, with
/// the parchment fixed behind them. It follows the camera every frame and remembers the zoom for the run.
class AllianceView : public Object {
public:
    /// The in-memory settings parameter of the zoom.
    static constexpr std::string_view ZOOM_PARAM = "34*";

    /// Builds it on `root`, centred on that world position.
    void initialize(Point position, Weak<Sprite> root);
    void finalize();
    void lookAt(Point position);

    BaseScene* scene() const { return _scene.get(); }
    GexagoneMap* gexagones() const { return _gexagones.get(); }
    BackgroundMap* ground() const { return _ground.get(); }
    CitiesMap* cities() const { return _cities.get(); }
    WorldMarshManager* marches() const { return _marches.get(); }
    AllianceEmblems* emblems() const { return _emblems.get(); }

protected:
    void onDispose() override { finalize(); }

private:
    void onFrame();
    void onScaleChange();
    void onZoom();
    void refreshVisibleArea();
    Size screen() const;

    bool _initialized = false;
    Ref<BaseScene> _scene;
    Ref<BackgroundMap> _ground;
    Ref<GexagoneMap> _gexagones;
    Ref<CitiesMap> _cities;
    Ref<WorldMarshManager> _marches;
    Ref<AllianceEmblems> _emblems;
    double _scale = 1;
    Token _zoomSave;
};

} // namespace qm
