#include "app/feature_managers.hpp"

#include "game/managers/armor/armor_manager.hpp"
#include "game/managers/building/building_manager.hpp"
#include "game/managers/city/city_manager.hpp"
#include "game/managers/console/console_manager.hpp"
#include "game/managers/error/error_manager.hpp"
#include "game/managers/item/item_manager.hpp"
#include "game/managers/market/black_market_manager.hpp"
#include "game/managers/market/market_manager.hpp"
#include "game/managers/marshal/marshal_manager.hpp"
#include "game/managers/research/research_manager.hpp"
#include "game/managers/rune/rune_manager.hpp"
#include "game/managers/unit/unit_manager.hpp"
#include "game/services/analytics/analitic_server_manager.hpp"

namespace qm {

std::vector<Ref<BaseManager>> makeFeatureManagers() {
    // clang-format off
    return {
        make<BuildingManager>(),
        make<CityManager>(),
        make<ResearchManager>(),
        make<UnitManager>(),
        make<ItemManager>(),
        make<MarshalManager>(),
        make<ConsoleManager>(),
        make<ErrorManager>(),
        make<RuneManager>(),
        make<MarketManager>(),
        make<ArmorManager>(),
        make<BlackMarketManager>(),
        make<AnaliticServerManager>(),
    };
    // clang-format on
}

} // namespace qm
