#pragma once

#include "game/model/world_location.hpp"
#include "platform/base/scope.hpp"

namespace qm {

namespace model {

/// The world map's cache, which the world manager keeps.
class WorldCache {
public:
    /// The nine cells of a client sector, row by row; those not yet known are placeholders, and are fetched.
    virtual SharedList<WorldLocation> getSector(int x, int y) = 0;

protected:
    ~WorldCache() = default;
};

/// The alliance map's cache, which the alliance manager keeps.
class AllianceMapCache {
public:
    /// A hex not yet known is a placeholder, and is fetched.
    virtual std::shared_ptr<AllianceLocation> allianceMapGetData(int tileX, int tileY) = 0;
    virtual void clearAllianceMapCharche() = 0;

protected:
    ~AllianceMapCache() = default;
};

} // namespace model

/// Sectors are squares of cells, centred on the multiples of their side.
namespace WorldProxy {

/// Bound until `finalize` or the end of `owner`, the cache's scope. A second call meanwhile does nothing.
void initialize(model::WorldCache& cache, Scope& owner);
/// Also forgets the event's location, without a notice.
void finalize();

/// The sector that holds a cell.
Point getSectorPoint(Point cell, int sectorSize);
/// A sector's top-left cell.
Point getLocationPointInSector(int sectorX, int sectorY, int sectorSize);
/// The keys of the three by three cells from a sector's top-left one, row by row.
std::vector<std::string> getListLocationInSector(int x, int y, int size);
/// Empty while unbound.
SharedList<model::WorldLocation> getSector(int x, int y);

/// Sets the running global event's camp (null for none) and has its former and its new cell fetched again.
void eventLocation(std::shared_ptr<LocationDataObject> location);
std::shared_ptr<LocationDataObject> getEventLocation();

} // namespace WorldProxy

namespace AllianceProxy {

/// Bound until `finalize` or the end of `owner`, the cache's scope. A second call meanwhile does nothing.
void initialize(model::AllianceMapCache& cache, Scope& owner);
void finalize();

/// Never null.
std::shared_ptr<model::AllianceLocation> allianceMapGetData(int tileX, int tileY);
void clearAllianceMapCharche();

} // namespace AllianceProxy

} // namespace qm
