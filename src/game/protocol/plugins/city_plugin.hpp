#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// Founding, renaming and moving cities, the portal between them, builders, and each city's stocks.
class CityPlugin final : public BasePlugin {
public:
    void renameCity(int cityId, const std::string& name);
    void relocateCity(int x, int y, int cityId, bool buy);
    void buyCity(int x, int y, const std::string& name);
    void portalUse(int cityIdFrom, int cityIdWhere, const Counts& listResource, const Counts& listUnits);
    void portalspeedUp(int cityId, int itemId, bool real);
    /// The confirmation arrives through `BuildingPlugin`.
    void buyBuilder(int cityId, int offerId, bool eventMoney);

private:
    Routes routes() const override;
};

} // namespace qm
