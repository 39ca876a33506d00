#pragma once

#include "platform/display/sprite.hpp"
#include "platform/runtime/timer.hpp"
#include "view/scenes/world/tile_range.hpp"

#include <map>

namespace qm {

class BaseScene;
class MapTile;
class ViewBackground;
class WorldMarshManager;

/// The world map on the world layer: the fixed ground, and over it the scene that pans and zooms with the sectors the
/// screen shows, their decor and locations, and the marches on top. Every frame it makes the sectors that came into
/// view and ends those that left it; it sorts the locations by depth, remembers the zoom for the run, closes the
/// loading indicator and places the pointer home. Sectors that left the view are ended one a frame.
class MapView : public Object {
public:
    static constexpr std::string_view ZOOM_KEY = "13*";
    static constexpr Milliseconds SORT_DELAY{50};
    static constexpr Milliseconds ZOOM_SAVE_DELAY{300};
    /// New sectors a frame while the map pans; a jump or a resize makes all at once.
    static constexpr int SECTORS_A_FRAME = 1;
    /// Sectors that left the view ended in a frame: a column of them at once would make the frame stand out.
    static constexpr int SECTORS_ENDED_A_FRAME = 1;
    /// Locations that are made or take a newer record in a frame while the map pans: a new sector counts its own.
    /// A frame that took in a reply of cells has spent its share on reading them, unless the one before did too.
    static constexpr int LOCATIONS_A_FRAME = 12;

    /// Centred on that location, on that layer: the world layer, or a test's stage. Once.
    void initialize(Point position, Weak<Sprite> layer);
    void finalize();
    void lookAt(Point position);

    BaseScene* scene() const { return _scene.get(); }
    /// In view; those that left it and are still to be ended are not among them.
    const std::map<std::string, Ref<MapTile>>& sectors() const { return _sectors; }
    std::size_t leavingSectors() const { return _leaving.size(); }
    const TileRange& sectorRange() const { return _range; }
    WorldMarshManager* marches() const { return _marches.get(); }
    ViewBackground* ground() const { return _ground.get(); }

protected:
    void onDispose() override { finalize(); }

private:
    Size screen() const;
    /// With `all` false, at most `SECTORS_A_FRAME` new sectors are made within `budget` locations, and the rest in the
    /// frames that follow; those that left the view are ended by `onFrame`. With `all`, everything is done at once.
    /// Tells what is left of the budget.
    int checkSectors(bool all, int budget = 0);
    void onFrame();
    void endLeaving(int count);
    void onResize();
    void onZoom();
    void placeHomePointer();
    void hintsHide();

    bool _initialized = false;
    Ref<BaseScene> _scene;
    Ref<ViewBackground> _ground;
    Ref<WorldMarshManager> _marches;
    std::map<std::string, Ref<MapTile>> _sectors;
    std::map<std::string, Ref<MapTile>> _leaving; ///< out of view, to be ended
    TileRange _range;
    bool _rangeKnown = false;
    double _scale = 1;
    bool _fullScreen = false;
    bool _cellsArrived = false; ///< in this frame
    bool _restedLast = false;   ///< the last frame left new sectors and records for later
    Timer _sort{scope(), SORT_DELAY, Timer::ONCE, [this] { sortNow(); }};
    Timer _zoomSave{scope(), ZOOM_SAVE_DELAY, Timer::ONCE, [this] { saveZoom(); }};

    void sortNow();
    void saveZoom();
};

} // namespace qm
