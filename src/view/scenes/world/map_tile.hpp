#pragma once

#include "game/core/fwd.hpp"
#include "game/protocol/records/fwd.hpp"
#include "platform/display/image.hpp"
#include "platform/display/sprite.hpp"

#include <map>
#include <string_view>

namespace qm {

class BaseScene;
class LocationCity;

/// A sector of the world map: 3 x 3 locations on a 670 pixel square of ground. Its static half is the world's
/// geometry and the world atlas, which every view of the world map uses, and the alliance map's marches too.
class MapTile : public Sprite {
public:
    static constexpr int WIDTH_SIZE = 670;
    static constexpr int HEIGHT_SIZE = 670;
    static constexpr int SECTOR_SIZE = 3; ///< locations a side
    /// In distances shown to the player, this many pixels make one location.
    static constexpr double LOCATION_PIXELS = 224;

    /// The sector that holds a coordinate: -1 to 1 are sector 0, 2 to 4 sector 1, -4 to -2 sector -1.
    static int sectorOf(int coordinate);
    /// Its place within the sector, 0 to 2.
    static int placeInSector(int coordinate);
    /// (column, row) within the sector.
    static Point getPositionInSector(int x, int y);
    /// The point of the map, in unscaled pixels, on which a location stands.
    static Point getTilePosition(Point location);

    /// A picture of the world atlas; a missing one is reported and gives a blank 8 x 8 one.
    static Texture getTexture(std::string_view name);
    static Ref<Image> getImage(std::string_view name);

    /// One of its locations has its picture.
    Signal<> viewReady;

    /// It stands at its corner, with its ground, until `initialize` adds the decor and the locations.
    MapTile(int sectorX, int sectorY, Weak<BaseScene> scene) : _sectorX(sectorX), _sectorY(sectorY), _scene(scene) {}

    int sectorX() const { return _sectorX; }
    int sectorY() const { return _sectorY; }
    bool isShow() const { return _shown; }
    void show() { _shown = true; }
    void hide() { _shown = false; }

    /// Once.
    void initialize();
    void finalize();
    void hintsHide();
    /// Hands newer records to at most `budget` of its locations, and tells how much of the budget is left. The records
    /// of a reply are taken in at once, and shown over the next frames, so that no frame carries a whole screen's.
    int applyPending(int budget);
    bool hasPending() const { return !_pending.empty() || _pendingTouched; }

    /// In the order of the sector's cells, row after row.
    const std::vector<Ref<LocationCity>>& locations() const { return _locations; }
    const std::vector<Ref<Image>>& decor() const { return _decor; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void addDecor();
    void createLocations();
    void onCells(const std::map<std::string, std::shared_ptr<model::WorldLocation>>& cells);

    int _sectorX;
    int _sectorY;
    Weak<BaseScene> _scene;
    bool _shown = true;
    bool _initialized = false;
    bool _finalized = false;
    SharedList<model::WorldLocation> _cells;
    std::vector<Ref<LocationCity>> _locations;
    std::vector<Ref<Image>> _decor;
    std::map<std::size_t, std::shared_ptr<model::WorldLocation>> _pending; ///< by index
    bool _pendingTouched = false; ///< a notice came since the last "mapTileUpdated"
};

} // namespace qm
