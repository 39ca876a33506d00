#pragma once

#include "game/core/events/world.hpp"
#include "game/model/world_proxy.hpp"
#include "game/services/base_manager.hpp"
#include "platform/runtime/timer.hpp"

#include <deque>

namespace qm {

struct WorldDataPlugin;

/// Keeps the cells of the world map that have been looked at, other players' cards and the temple's winners. The map
/// reaches it through `WorldProxy::initialize(*manager, manager->scope())`.
class WorldManager : public BaseManager, public model::WorldCache {
public:
    static constexpr int SECTOR_SIZE = 3;        ///< the side of a map tile, in cells
    static constexpr int SERVER_SECTOR_SIZE = 9; ///< the side of what one asks the server for
    static constexpr int MAX_LENGTH = 3000;      ///< cached cells, above which the old ones go
    static constexpr int TIME_ACTIVITY = 30000;  ///< milliseconds after which a cell is old
    /// The most cells kept, fresh or old, and the most players' cards: a server may send any number, and the oldest go
    /// beyond these. A map on screen shows some hundred cells, and a player looks at some dozen cards.
    static constexpr std::size_t MAX_CELLS = 10 * MAX_LENGTH;
    static constexpr std::size_t MAX_PLAYER_CARDS = 1000;

    SharedList<model::WorldLocation> getSector(int x, int y) override;
    void finalize() override;

protected:
    void initializeListener() override;

private:
    /// Gathers the server sector around the cell; the request leaves when the map has stopped asking.
    void fetchAround(Point cell);
    void sendGathered();

    void onCells(const WorldDataPlugin& data);
    void onReset(const ResetWorld& request);
    void onLocationInfo(const std::shared_ptr<LocationInfoDataObject>& info);
    /// The alliance's list of held places changed: their level, state and period end reach the cached cells.
    void onHeldLocations();
    static void copyState(const std::shared_ptr<model::WorldLocation>& cell, const LocationInfoDataObject& info);
    void onPlayerInfo(const WorldDataPlugin& data);
    /// Sets the cell's bookmark and whether the player holds it.
    void markOwn(model::WorldLocation& cell, int x, int y) const;
    /// Lets the oldest cells go beyond MAX_CELLS, but none of those that a batch has just brought.
    void dropBeyondMost(const WorldCells& fresh, std::size_t unstored);

    std::set<std::pair<int, int>> _gathered;
    std::deque<int> _cardOrder; ///< the players of `listPlayerInfos`, in the order that their cards last came
    Timer _batch{scope(), Milliseconds(300), Timer::ONCE, [this] { sendGathered(); }};
};

} // namespace qm
