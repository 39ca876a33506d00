/*
 * Names the commands of the game's console, which change resources, money, levels, materials,
 * armor and other progress directly. UserActionStream has the commands in use, with their
 * arguments; ManagerStream adds two replies, one for success and one for failure, that do not say
 * which command they answer. Small one-number structs keep a value, a count and a level apart as
 * types.
 */
#pragma once

#include "game/core/events/payloads.hpp"

namespace qm {

// Distinct from ConsoleCount and ConsoleLevel although all three hold one int, so a variable of
// one type cannot be sent where another is expected. A bare {5} would fit any of them.
struct ConsoleValue {
    int value = 0;
};

struct ConsoleCount {
    int count = 0;
};

struct ConsoleLevel {
    int level = 0;
};

// The amount comes first and the resource second: {500, 3} is 500 of resource 3. Leaving the id
// out gives {500}, where id stays 0 and the amount goes to every resource.
struct ConsoleResource {
    int value = 0;
    int id = 0; ///< 0 means every resource.
};

struct ConsoleQuest {
    int qid = 0;
};

// The count comes before the id, as the amount does in ConsoleResource. All three fields are ints,
// so a wrong order still compiles.
struct ConsoleMaterial {
    int count = 0;
    int id = 0;
    int classMaterial = 0;
};

struct ConsoleArmor {
    int type = 0;
    int material = 0;
};

namespace ManagerStream {

// Without a payload the reply cannot be matched to its command, so a sender with two commands open
// cannot tell whose result this is.
inline constexpr Event<Bus> CONSOLE_ACTION_CONSOLE_SUCCESS{"consoleActionConsoleSuccess"};
inline constexpr Event<Bus> CONSOLE_ACTION_CONSOLE_FAIL{"consoleActionConsoleFail"};

// Nothing raises or hears these here: the console's commands travel on the user-action bus.
inline constexpr Event<Bus> CONSOLE_RESOURCE_ADD_ALL{"consoleResourceAddAll"};
// Same name and string as the command in UserActionStream, but with no payload. Picking this
// namespace by mistake would drop the amount and the id.
inline constexpr Event<Bus> CONSOLE_RESOURCE_ADD{"consoleResourceAdd"};
inline constexpr Event<Bus> CONSOLE_RESET_RESOURCE_ALL{"consoleResetResourceAll"};
inline constexpr Event<Bus> CONSOLE_RESET_RESOURCE{"consoleResetResource"};
inline constexpr Event<Bus> CONSOLE_RESET_REAL{"consoleResetReal"};
inline constexpr Event<Bus> CONSOLE_MONEY_ADD{"consoleMoneyadd"};
inline constexpr Event<Bus> CONSOLE_REMOVE_LAST_MARSHAL{"consoleRemoveLastMarshal"};
inline constexpr Event<Bus> CONSOLE_REMOVE_ALL_UNITS{"consoleRemoveAllUnits"};
inline constexpr Event<Bus> CONSOLE_RESET_RESEARCH{"consoleResetResearch"};
inline constexpr Event<Bus> CONSOLE_BUILDING_ALL_SET_LEVEL{"consoleBuildingAllSetLevel"};
inline constexpr Event<Bus> CONSOLE_LEVEL_FULL{"consoleLevelFull"};
inline constexpr Event<Bus> CONSOLE_PROFILE_REMOVE{"consoleProfileRemove"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, ConsoleValue> CONSOLE_RESOURCE_ADD_ALL{"consoleResourceAddAll"};
// With id 0 this covers the same ground as CONSOLE_RESOURCE_ADD_ALL, which takes the amount alone.
inline constexpr Event<Bus, ConsoleResource> CONSOLE_RESOURCE_ADD{"consoleResourceAdd"};
inline constexpr Event<Bus> CONSOLE_RESET_RESOURCE_ALL{"consoleResetResourceAll"};
/// Id 0 means every resource.
inline constexpr Event<Bus, ById> CONSOLE_RESET_RESOURCE{"consoleResetResource"};
inline constexpr Event<Bus> CONSOLE_RESET_MONEY{"consoleResetMoney"};
inline constexpr Event<Bus, ConsoleValue> CONSOLE_MONEY_ADD{"consoleMoneyadd"};
inline constexpr Event<Bus> CONSOLE_REMOVE_LAST_MARSHAL{"consoleRemoveLastMarshal"};
inline constexpr Event<Bus> CONSOLE_REMOVE_ALL_UNITS{"consoleRemoveAllUnits"};
inline constexpr Event<Bus> CONSOLE_RESET_RESEARCH{"consoleResetResearch"};
// Shares ConsoleLevel with the player, marshal and rune commands, so the constant decides whose
// level is set.
inline constexpr Event<Bus, ConsoleLevel> CONSOLE_BUILDING_ALL_SET_LEVEL{"consoleBuildingAllSetLevel"};
inline constexpr Event<Bus> CONSOLE_LEVEL_FULL{"consoleLevelFull"};
inline constexpr Event<Bus, ConsoleLevel> CONSOLE_SET_LEVEL{"consoleSetLevel"};
inline constexpr Event<Bus> CONSOLE_PROFILE_REMOVE{"consoleProfileRemove"};
inline constexpr Event<Bus, ConsoleQuest> CONSOLE_QUEST_GOTO{"consoleQuestGoto"};
inline constexpr Event<Bus, ConsoleLevel> CONSOLE_MARSHAL_LEVEL{"consoleMarshalLevel"};
inline constexpr Event<Bus, ConsoleLevel> CONSOLE_RUNE_LEVEL{"consoleRuneLevel"};
inline constexpr Event<Bus, ConsoleValue> CONSOLE_ALLIANCE_MONEY_ADD{"consoleAllianceMoneyAdd"};
inline constexpr Event<Bus> CONSOLE_ALLIANCE_MONEY_DELETE{"consoleAllianceMoneyDelete"};
inline constexpr Event<Bus, ConsoleMaterial> CONSOLE_ADD_MATERIAL{"consoleAddMaterial"};
inline constexpr Event<Bus> CONSOLE_RESET_MATERIAL{"consoleResetMaterial"};
inline constexpr Event<Bus, ConsoleArmor> CONSOLE_ADD_ARMOR{"consoleAddArmor"};
// Needs a key, unlike CONSOLE_RESET_MATERIAL just above, which takes no argument.
inline constexpr Event<Bus, ByKey> CONSOLE_RESET_ARMOR{"consoleResetArmor"};
inline constexpr Event<Bus> CONSOLE_RESET_BLACK_MARKET{"consoleResetBlackMarket"};
inline constexpr Event<Bus, ConsoleValue> CONSOLE_EVENT_MONEY_ADD{"consoleEventMoneyAdd"};
inline constexpr Event<Bus> CONSOLE_EVENT_MONEY_RESET{"consoleEventMoneyReset"};
// A ConsoleCount, not the ConsoleValue that the money commands take, so the two payloads are not
// interchangeable.
inline constexpr Event<Bus, ConsoleCount> CONSOLE_VIP_POINTS_ADD{"consoleVipPointsAdd"};
inline constexpr Event<Bus> CONSOLE_VIP_POINTS_REMOVE{"consoleVipPointsRemove"};
inline constexpr Event<Bus> CONSOLE_VIP_STATUS_REMOVE{"consoleVipStatusRemove"};
inline constexpr Event<Bus, ConsoleValue> CONSOLE_VALOR_UNITS_ADD{"consoleValorUnitsAdd"};

} // namespace UserActionStream

} // namespace qm
