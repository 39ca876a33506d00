#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// The world map's sectors and other players' cards.
class WorldPlugin final : public BasePlugin {
public:
    /// Sector (x, y) covers the cells 9x - 4 to 9x + 4 across and 9y - 4 to 9y + 4 down.
    struct Sector {
        int x = 0;
        int y = 0;
    };

    void loadSectorRect(const std::vector<Sector>& list);
    void getPlayerInfo(int userId);

private:
    Routes routes() const override;
};

} // namespace qm
