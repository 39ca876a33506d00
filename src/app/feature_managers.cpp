/*
 * Creates the managers of the game's features and connects two of them to the proxies through
 * which their maps are reached. The list comes first and is then passed to `bindMapCaches`, which
 * picks the two out by type, so their places in it do not matter there. The order does matter to
 * the buses, so a new manager belongs where it should hear them.
 */
#include "app/feature_managers.hpp"

#include "app/view_hooks.hpp"
#include "game/managers/alliance/alliance_manager.hpp"
#include "game/managers/armor/armor_manager.hpp"
#include "game/managers/building/building_manager.hpp"
#include "game/managers/city/city_manager.hpp"
#include "game/managers/console/console_manager.hpp"
#include "game/managers/daily_quest/daily_quest_manager.hpp"
#include "game/managers/error/error_manager.hpp"
#include "game/managers/global_event/global_event_manager.hpp"
#include "game/managers/item/item_manager.hpp"
#include "game/managers/mail/mail_manager.hpp"
#include "game/managers/march/march_manager.hpp"
#include "game/managers/market/black_market_manager.hpp"
#include "game/managers/market/market_manager.hpp"
#include "game/managers/marshal/marshal_manager.hpp"
#include "game/managers/popup/popup_manager.hpp"
#include "game/managers/quest/quest_manager.hpp"
#include "game/managers/research/research_manager.hpp"
#include "game/managers/rune/rune_manager.hpp"
#include "game/managers/temple_event/temple_event_manager.hpp"
#include "game/managers/unit/unit_manager.hpp"
#include "game/managers/user/user_manager.hpp"
#include "game/managers/user_task/user_task_manager.hpp"
#include "game/managers/world/world_manager.hpp"
#include "game/services/analytics/analitic_server_manager.hpp"
#include "platform/display/display.hpp"

namespace qm {

// Two managers are given what they need from the view as arguments: the user manager a hook, read
// while the list is made, and the mail manager a function that takes the focus away. The latter
// looks up the display only when it is called.
std::vector<Ref<BaseManager>> makeFeatureManagers() {
    // clang-format off
    return {
        make<BuildingManager>(),
        make<CityManager>(),
        make<ResearchManager>(),
        make<UnitManager>(),
        make<MarchManager>(),
        make<UserManager>(gameViewHooks().setAnimationExtension),
        make<ItemManager>(),
        make<MarshalManager>(),
        make<WorldManager>(),
        make<QuestManager>(),
        make<ConsoleManager>(),
        make<ErrorManager>(),
        make<PopupManager>(),
        make<RuneManager>(),
        make<MarketManager>(),
        make<AllianceManager>(),
        make<GlobalEventManager>(),
        make<DailyQuestManager>(),
        make<MailManager>([] { display().setFocus(nullptr); }),
        make<ArmorManager>(),
        make<BlackMarketManager>(),
        make<TempleEventManager>(),
        make<AnaliticServerManager>(),
        make<UserTaskManager>(),
    };
    // clang-format on
}

// The cast gives null for managers of other types, which are passed over. Each proxy gets its
// manager's own scope, which ties the binding to that manager.
void bindMapCaches(const std::vector<Ref<BaseManager>>& managers) {
    for (const auto& manager : managers) {
        if (const auto world = manager.as<WorldManager>()) WorldProxy::initialize(*world, world->scope());
        if (const auto hexes = manager.as<AllianceManager>()) AllianceProxy::initialize(*hexes, hexes->scope());
    }
}

} // namespace qm
