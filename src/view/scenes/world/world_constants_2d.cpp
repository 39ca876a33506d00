/*
 * Turns a location's type, level and owner into a picture name, and a picture name into an
 * animation or fire number. pictureName and getLevelHintY are plain lookups that keep no state.
 * The animation and fire maps are shared by the whole process and keyed by picture name;
 * buildAnimationDictionary must run before they are read, or they are found empty.
 */
#include "view/scenes/world/world_constants_2d.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace qm::WorldConstants2D {
namespace {

/// Levels 0 to 5, 6 to 10, 11 to 14 and 15 each have one picture.
constexpr LevelTable byBands(std::string_view first, std::string_view second, std::string_view third,
                             std::string_view fourth) {
    LevelTable table{};
    for (int level = 0; level < 16; ++level) {
        table[level] = level <= 5 ? first : level <= 10 ? second : level <= 14 ? third : fourth;
    }
    return table;
}

template <std::size_t N>
std::optional<std::string> pick(const std::array<std::string_view, N>& table, int index) {
    // A blank entry counts as no picture, just as an index outside the table does, so event type 0
    // in ENEMY_EVENTS yields none.
    if (index < 0 || index >= static_cast<int>(N) || table[index].empty()) return std::nullopt;
    return std::string(table[index]);
}

std::map<std::string, int, std::less<>>& animated() {
    static std::map<std::string, int, std::less<>> map;
    return map;
}

std::map<std::string, int, std::less<>>& fires() {
    static std::map<std::string, int, std::less<>> map;
    return map;
}

template <std::size_t N>
int at(const std::array<int, N>& table, int index) {
    return index >= 0 && index < static_cast<int>(N) ? table[index] : 0;
}

} // namespace

const LevelTable CITY = byBands("citadel_1", "citadel_6", "citadel_11", "citadel_15");
// The bands go by position, not by the number in a name: e_citadel_4 serves levels 6 to 10.
const LevelTable CITY_USERS = byBands("e_citadel_1", "e_citadel_4", "e_citadel_11", "e_citadel_15");
const LevelTable FOOD = byBands("huntingland_1", "huntingland_2", "huntingland_3", "huntingland_4");
const LevelTable METAL = byBands("ironland_flip_1", "ironland_flip_2", "ironland_flip_3", "ironland_flip_4");
const LevelTable WOOD = byBands("mystforestland_1", "mystforestland_2", "mystforestland_3", "mystforestland_4");
const LevelTable STONE = byBands("ridgeland_flip_1", "ridgeland_flip_2", "ridgeland_flip_3", "ridgeland_flip_4");
const LevelTable ENEMY_DENTRITI = byBands("boss_location_1", "boss_location_2", "boss_location_3", "boss_location_4");

std::vector<std::string_view> locationPictures() {
    std::vector<std::string_view> names{PLACEHOLDER, LAND, WASTE};
    for (const auto* table : {&CITY, &CITY_USERS, &FOOD, &METAL, &WOOD, &STONE, &ENEMY_DENTRITI})
        names.insert(names.end(), table->begin(), table->end());
    // The first entry is blank and names no picture.
    names.insert(names.end(), ENEMY_EVENTS.begin() + 1, ENEMY_EVENTS.end());
    names.insert(names.end(), OBELUS.begin(), OBELUS.end());
    for (const auto& pair : WONDER) names.insert(names.end(), pair.begin(), pair.end());
    std::vector<std::string_view> once;
    for (const auto name : names) {
        // Each level table repeats a name across its band, and citadel_1 is also the placeholder;
        // the first occurrence keeps its place.
        if (std::find(once.begin(), once.end(), name) == once.end()) once.push_back(name);
    }
    return once;
}

const std::map<std::string, int, std::less<>>& ANIMATED_OBJECTS() {
    return animated();
}

const std::map<std::string, int, std::less<>>& FIRE_OBJECTS() {
    return fires();
}

void buildAnimationDictionary() {
    // Both maps are filled in one call, so a filled animation map stands for the two.
    if (!animated().empty()) return;
    // A field's or camp's step is the last digit of its picture, less one.
    const auto bySteps = [](const LevelTable& table, std::array<int, 4> ids,
                            std::map<std::string, int, std::less<>>& to) {
        // For huntingland_3, '3' - '1' is 2, which picks animation 60. Only names ending in 1 to 4
        // fit the four ids, which rules out the city tables; repeats within a table write the same
        // value again.
        for (const auto name : table) to[std::string(name)] = ids[name.back() - '1'];
    };
    bySteps(FOOD, {73, 59, 60, 47}, animated());
    bySteps(WOOD, {50, 50, 50, 61}, animated());
    bySteps(METAL, {77, 78, 79, 80}, animated());
    bySteps(STONE, {48, 48, 48, 56}, animated());
    bySteps(ENEMY_DENTRITI, {69, 70, 71, 72}, fires());
    // The OBELUS entries all hold the same name, so the first covers every level.
    animated()[std::string(OBELUS[0])] = 33;
    constexpr std::array<int, 3> WONDER_ANIMATIONS{32, 3, 34};
    for (std::size_t subtype = 0; subtype < WONDER.size(); ++subtype) {
        for (const auto name : WONDER[subtype]) animated()[std::string(name)] = WONDER_ANIMATIONS[subtype];
    }
    // These keys repeat names from ENEMY_EVENTS and must change with them; dragon_gate serves
    // event types 2 and 4.
    animated()["psy_house4"] = 65;
    animated()["dragon_gate"] = 76;
    animated()["global_event_3"] = 45;
}

int getLevelHintY(int type, int skinId, int level, int subtype, int runningEventType) {
    constexpr std::array<int, 2> POWER_HINTS_POSITION{0, -385};
    constexpr std::array<int, 2> OBELUS_HINTS_POSITION{0, -220};
    constexpr std::array<int, 4> WONDER_HINTS_POSITION{0, -180, -245, -240};
    constexpr std::array<int, 5> EVENTS_HINTS_POSITION{0, -270, -170, -200, -170};
    constexpr std::array<int, 9> SKIN_HINTS_POSITION{0, -170, -170, -170, -170, -170, -170, -200, -230};
    constexpr int ANY_OTHER = -140;
    switch (type) {
    // Only level 1 has a height of its own here, -385; any other level gives 0.
    case 11: return at(POWER_HINTS_POSITION, level);
    case 13: return at(OBELUS_HINTS_POSITION, level);
    case 12: return at(WONDER_HINTS_POSITION, subtype);
    case 10: return at(EVENTS_HINTS_POSITION, runningEventType);
    case 3:
        // A skin beyond the table, such as 9, gets 0 and not the -140 of a city without a skin.
        if (skinId > 0) return at(SKIN_HINTS_POSITION, skinId);
        return ANY_OTHER;
    default: return ANY_OTHER;
    }
}

std::optional<std::string> pictureName(const PictureChoice& choice) {
    const int level = choice.level;
    switch (choice.type) {
    case 1: return std::string(EMPTY);
    case 2: return std::string(LAND);
    case 3:
        // The skin's number is itself the name, and it takes precedence over the owner and the
        // city level.
        if (choice.skinId > 0) return std::to_string(choice.skinId);
        // A city goes by ownerCityLevel, not level: 12 gives citadel_11 for the player and
        // e_citadel_11 for others.
        return pick(choice.own ? CITY : CITY_USERS, choice.ownerCityLevel);
    case 4: return std::string(WASTE);
    case 5: return pick(FOOD, level);
    case 6: return pick(METAL, level);
    case 7: return pick(WOOD, level);
    case 8: return pick(STONE, level);
    case 9: return pick(ENEMY_DENTRITI, level);
    case 10: return pick(ENEMY_EVENTS, choice.runningEventType);
    case 11: return fmt::format("{}{}", TEMPLE_POWER, level);
    case 12:
        // A wonder grown past its first level keeps that level's picture rather than vanishing.
        if (choice.subtype < 1 || choice.subtype > 3 || level < 0) return std::nullopt;
        // Subtype 2 at level 3 reads WONDER[1][1], which is wonder_2_2.
        return std::string(WONDER[choice.subtype - 1][std::min(level, 1)]);
    case 13: return pick(OBELUS, level);
    default: return std::nullopt;
    }
}

} // namespace qm::WorldConstants2D
