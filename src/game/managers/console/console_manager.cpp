/*
 * Opens the developer console by a key chord and ties each console command to one request of the
 * console plugin. The ties are a table of calls to `forward`, which registers a listener that
 * gathers the arguments when the command comes and sends them on. The server's type decides
 * whether this is set up, and is asked again on each press of the chord.
 */
#include "game/managers/console/console_manager.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/events/console.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/model/city_proxy.hpp"
#include "game/protocol/server.hpp"
#include "platform/runtime/input.hpp"

namespace qm {

namespace {

bool isRelease() {
    return AppSettings::typeServer == AppSettings::SERVER_TYPE_RELEASE;
}

// On a first start the server announces its type only after the listeners are in place, so each press asks again.
void onKeyDown(const KeyInput& key) {
    // The chord must match exactly: Ctrl and Alt held, Shift not. The same chord closes the
    // console if it is open.
    if (key.code != 'C' || !key.ctrl || !key.alt || key.shift || isRelease()) return;
    if (PanelManager::isOpen(Panels::CONSOLE_DIALOG)) {
        PanelManager::close(Panels::CONSOLE_DIALOG);
    } else {
        PanelManager::open(Panels::CONSOLE_DIALOG);
    }
}

// Gets one argument of a request: a pointer to a field is read from the payload, and anything else
// is called. The choice must be made at compile time, since neither branch compiles for the other
// kind of argument.
template <class Argument, class Payload>
auto valueOf(Argument argument, [[maybe_unused]] const Payload& payload) {
    if constexpr (std::is_member_object_pointer_v<Argument>) {
        return payload.*argument;
    } else {
        return argument();
    }
}

} // namespace

// The arguments must be given in the order of the request's parameters, because they are passed on
// by position.
template <class Command, class Request, class... Arguments>
void ConsoleManager::forward(const Command& command, Request request, Arguments... arguments) {
    using Payload = typename Command::Payload;
    if constexpr (std::is_void_v<Payload>) {
        // A command without a payload has no fields to read, so its arguments can only be
        // functions. They are captured by value, as the listener runs long after `forward` has
        // returned.
        listen(command, [=, this] { (server().console().*request)(arguments()...); });
    } else {
        listen(command,
               [=, this](const Payload& payload) { (server().console().*request)(valueOf(arguments, payload)...); });
    }
}

void ConsoleManager::initializeListener() {
    // If the server is already known to be a release one, neither the chord nor a command is
    // registered.
    if (isRelease()) return;
    listen(input().keyDown, onKeyDown);

    using namespace UserActionStream;
    using Plugin = ConsolePlugin;
    // A function and not a number, so that the city is read when a command arrives. A number taken
    // here would stay that of the moment of registration.
    const auto activeCity = [this] { return game().activeCity; };
    constexpr auto value = &ConsoleValue::value;
    constexpr auto level = &ConsoleLevel::level;

    forward(CONSOLE_RESOURCE_ADD_ALL, &Plugin::userResourceAddAll, activeCity, value);
    // Mixes both kinds of argument: in city 1, a payload with id 2 and value 100 becomes
    // userResourceAdd(1, 2, 100).
    forward(CONSOLE_RESOURCE_ADD, &Plugin::userResourceAdd, activeCity, &ConsoleResource::id, &ConsoleResource::value);
    forward(CONSOLE_RESET_RESOURCE_ALL, &Plugin::userResetResourceAll, activeCity);
    forward(CONSOLE_RESET_RESOURCE, &Plugin::userResetResource, activeCity, &ById::id);
    forward(CONSOLE_RESET_MONEY, &Plugin::userResetMoney);
    forward(CONSOLE_MONEY_ADD, &Plugin::userMoneyAdd, value);
    forward(CONSOLE_REMOVE_LAST_MARSHAL, &Plugin::userRemoveLastMarshal);
    // The function itself is passed, without parentheses, and is called for each command. This
    // request uses the city on screen instead of `activeCity`.
    forward(CONSOLE_REMOVE_ALL_UNITS, &Plugin::userRemoveUnitsAll, CityProxy::cityId);
    forward(CONSOLE_RESET_RESEARCH, &Plugin::userResetResearch);
    forward(CONSOLE_BUILDING_ALL_SET_LEVEL, &Plugin::userBuildingAllSetLevel, activeCity, level);
    forward(CONSOLE_LEVEL_FULL, &Plugin::userLevelFull);
    forward(CONSOLE_SET_LEVEL, &Plugin::setLevel, level);
    forward(CONSOLE_PROFILE_REMOVE, &Plugin::userProfileRemove);
    forward(CONSOLE_QUEST_GOTO, &Plugin::questGoto, &ConsoleQuest::qid);
    forward(CONSOLE_MARSHAL_LEVEL, &Plugin::marshalLevel, level);
    forward(CONSOLE_RUNE_LEVEL, &Plugin::runeLevel, level);
    forward(CONSOLE_ALLIANCE_MONEY_ADD, &Plugin::allianceMoneyAdd, value);
    forward(CONSOLE_ALLIANCE_MONEY_DELETE, &Plugin::allianceMoneyDelete);
    // The count comes before the id here, unlike the order in CONSOLE_RESOURCE_ADD.
    forward(CONSOLE_ADD_MATERIAL, &Plugin::addMaterial, &ConsoleMaterial::count, &ConsoleMaterial::id,
            &ConsoleMaterial::classMaterial);
    forward(CONSOLE_RESET_MATERIAL, &Plugin::resetMaterial);
    forward(CONSOLE_ADD_ARMOR, &Plugin::addArmor, &ConsoleArmor::type, &ConsoleArmor::material);
    forward(CONSOLE_RESET_ARMOR, &Plugin::resetArmor, &ByKey::key);
    forward(CONSOLE_RESET_BLACK_MARKET, &Plugin::resetBlackMarket);
    forward(CONSOLE_EVENT_MONEY_ADD, &Plugin::eventMoneyAdd, value);
    forward(CONSOLE_EVENT_MONEY_RESET, &Plugin::eventMoneyReset);
    forward(CONSOLE_VIP_POINTS_ADD, &Plugin::vipPointsAdd, &ConsoleCount::count);
    forward(CONSOLE_VIP_POINTS_REMOVE, &Plugin::vipPointsRemove);
    forward(CONSOLE_VIP_STATUS_REMOVE, &Plugin::vipStatusRemove);
    forward(CONSOLE_VALOR_UNITS_ADD, &Plugin::adminValorEventUnitsAdd, value);
}

} // namespace qm
