/*
 * Turns a typed console line into an event. parse() splits the line into a name and numbers,
 * find() looks the name up in one constant table, and the row's function raises the event with as
 * many of the numbers as it needs. listedOn() filters the same table for printing and completion,
 * so a new command takes just a new row, and a new function if none of the present ones fits its
 * event.
 */
#include "view/dialogs/console/console_commands.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/events/console.hpp"
#include "game/core/game_constants.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"

namespace qm {

namespace {

using namespace UserActionStream;
using GameConstants::FOOD, GameConstants::WOOD, GameConstants::METAL, GameConstants::STONE;
using enum ConsoleCommand::Access;

// Sent as the resource id by rs_add and rs_reset, where the other rows name a single resource.
constexpr int ALL_RESOURCES = 0;

// The event is a template argument, not a captured value, so each instance is a plain function
// whose address fits the table's `run` pointer.
template <const auto& EVENT>
void bare(const ConsoleLine&) {
    dispatch(EVENT);
}

template <const auto& EVENT>
void withNumber(const ConsoleLine& line) {
    dispatch(EVENT, {line.n});
}

template <int RESOURCE>
void addResource(const ConsoleLine& line) {
    dispatch(CONSOLE_RESOURCE_ADD, {.value = line.n, .id = RESOURCE});
}

template <int RESOURCE>
void resetResource(const ConsoleLine&) {
    dispatch(CONSOLE_RESET_RESOURCE, {RESOURCE});
}

// The numbers are taken in the order count, id, class: "mt_add 5 12 2" sends count 5, id 12 and
// classMaterial 2.
void addMaterial(const ConsoleLine& line) {
    dispatch(CONSOLE_ADD_MATERIAL, {.count = line.n, .id = line.m, .classMaterial = line.k});
}

void addArmor(const ConsoleLine& line) {
    dispatch(CONSOLE_ADD_ARMOR, {.type = line.n, .material = line.m});
}

// The event carries its key as text, so the parsed number is turned back into a string: 7 goes out
// as "7".
void resetArmor(const ConsoleLine& line) {
    dispatch(CONSOLE_RESET_ARMOR, {std::to_string(line.n)});
}

// Rows are printed and completed in this order. Names must be unique, since find() stops at the
// first match and a second row of the same name would never run. The first two have no function,
// so a caller has to deal with them before it calls `run`.
constexpr ConsoleCommand COMMANDS[] = {
    {ConsoleCommand::CLOSE, LISTED, "- Закрыть", nullptr},
    {ConsoleCommand::PRINT, LISTED, "- распечатать команды", nullptr},
    {"rs_add", LISTED, "- добавить все ресурсы", addResource<ALL_RESOURCES>},
    {"rs_real_add", LISTED, "- Добавить рельные", withNumber<CONSOLE_MONEY_ADD>},
    {"rs_food_add", LISTED, "- Добавить еды", addResource<FOOD>},
    {"rs_wood_add", LISTED, "- Добавить дерева", addResource<WOOD>},
    {"rs_metal_add", LISTED, "- Добавить метал", addResource<METAL>},
    {"rs_stone_add", LISTED, "- Добавить камни", addResource<STONE>},
    {"rs_real_reset", LISTED, "- Обнулить кристалы", bare<CONSOLE_RESET_MONEY>},
    {"rs_food_reset", LISTED, "- Обнулить еду", resetResource<FOOD>},
    {"rs_wood_reset", LISTED, "- Обнулить дерево", resetResource<WOOD>},
    {"rs_metal_reset", LISTED, "- Обнулить метал", resetResource<METAL>},
    {"rs_stone_reset", LISTED, "- Обнулить камни", resetResource<STONE>},
    {"marshal_level", LISTED, "- повысить уровень маршала", withNumber<CONSOLE_MARSHAL_LEVEL>},
    {"rune_level", LISTED, "- повысить уровень рун", withNumber<CONSOLE_RUNE_LEVEL>},
    {"rs_reset", LISTED, "- Обнулить все ресурсы", resetResource<ALL_RESOURCES>},
    {"gn_remove_last", DEVELOPMENT_ONLY, "- Удалить последнего генерала", bare<CONSOLE_REMOVE_LAST_MARSHAL>},
    {"un_remove_all", DEVELOPMENT_ONLY, "- удалить всех юнитов", bare<CONSOLE_REMOVE_ALL_UNITS>},
    {"rc_remove_all", DEVELOPMENT_ONLY, "- Удалить все исследования", bare<CONSOLE_RESET_RESEARCH>},
    {"bd_set_level", DEVELOPMENT_ONLY, "- установить уровень всем зданиям", withNumber<CONSOLE_BUILDING_ALL_SET_LEVEL>},
    {"level_full", DEVELOPMENT_ONLY, "- расстроить город", bare<CONSOLE_LEVEL_FULL>},
    {"set_level", DEVELOPMENT_ONLY, "- повысить уровень игрока", withNumber<CONSOLE_SET_LEVEL>},
    {"pr_remove", UNLISTED, "- удалить учетную запись", bare<CONSOLE_PROFILE_REMOVE>},
    {"quest_goto", UNLISTED, "- перейти к квесту", withNumber<CONSOLE_QUEST_GOTO>},
    {"alliance_money_add", DEVELOPMENT_ONLY, "-добавить альянс мани", withNumber<CONSOLE_ALLIANCE_MONEY_ADD>},
    {"alliance_money_delete", DEVELOPMENT_ONLY, "-удалить альянс мани", bare<CONSOLE_ALLIANCE_MONEY_DELETE>},
    {"mt_add", LISTED, "-добав материал(колво, ид)", addMaterial},
    {"mt_reset", LISTED, "-удалить материалы", bare<CONSOLE_RESET_MATERIAL>},
    {"mt_add_armor", LISTED, "-добав бронь(тип, класс)", addArmor},
    {"mt_reset_armor", LISTED, "-удалить бронь(ключ)", resetArmor},
    {"black_market_reset", LISTED, "-сброс чёрного рынка", bare<CONSOLE_RESET_BLACK_MARKET>},
    {"valor_units_add", LISTED, "-добавить ивентовых юнитов", withNumber<CONSOLE_VALOR_UNITS_ADD>},
    {"event_money_set", LISTED, "-добавить оникс", withNumber<CONSOLE_EVENT_MONEY_ADD>},
    {"event_money_reset", LISTED, "-сбросить оникс", bare<CONSOLE_EVENT_MONEY_RESET>},
    {"vip_points_add", LISTED, "-добавить VIP поинты", withNumber<CONSOLE_VIP_POINTS_ADD>},
    {"vip_points_remove", LISTED, "-удалить VIP поинты", bare<CONSOLE_VIP_POINTS_REMOVE>},
    {"vip_status_remove", LISTED, "-снять VIP", bare<CONSOLE_VIP_STATUS_REMOVE>},
};

} // namespace

// Resizing to four makes places 1 to 3 exist however little was typed, and drops words beyond the
// fourth: "quest_goto 12" becomes the name, "12" and two empty words. Just the first number is
// raised to 0 when negative, so -5 arrives as 0, while the second and third may stay below zero.
ConsoleLine ConsoleLine::parse(std::string_view typed) {
    auto words = text::split(typed, " ");
    words.resize(4);
    const auto number = [&](int place) { return toInt(parseNumber(words[place])); };
    return {words[0], std::max(number(1), 0), number(2), number(3)};
}

// The match is exact, case included, and takes no account of access; runLine() checks that itself.
// The pointer leads into the constant table, so it stays valid and is not the caller's to free.
const ConsoleCommand* ConsoleCommand::find(std::string_view name) {
    const auto* found = std::ranges::find(COMMANDS, name, &ConsoleCommand::name);
    return found == std::end(COMMANDS) ? nullptr : found;
}

// A development server gets every row, a QA server the LISTED ones, and any other type an empty
// list. UNLISTED thus hides pr_remove and quest_goto from a QA server's list, though runLine()
// still carries them out when they are typed in full.
std::vector<ConsoleCommand> ConsoleCommand::listedOn(int serverType) {
    std::vector<ConsoleCommand> listed;
    std::ranges::copy_if(COMMANDS, std::back_inserter(listed), [&](const ConsoleCommand& command) {
        return serverType == AppSettings::SERVER_TYPE_DEVELOPMENT ||
               (serverType == AppSettings::SERVER_TYPE_QA && command.access == LISTED);
    });
    return listed;
}

} // namespace qm
