#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm::GameConstants {

// The kinds of application.
inline constexpr std::string_view TYPE_SOCIAL_GAME = "social";
inline constexpr std::string_view TYPE_DEVICE_GAME = "device";

// The game's community on each network, from the settings file.
extern const std::string& GROUP_ID;
extern const std::string& GROUP_URL_VK;
extern const std::string& GROUP_URL_MM;
extern const std::string& GROUP_URL_OD;
extern const std::string& GROUP_URL_FB;

/// The bit of a network's application settings that says the game is in the player's menu.
inline constexpr int SETTING_MENU = 256;

inline constexpr bool IS_ALLIANCE_MAP = true;
inline constexpr bool IS_MEMORY_TRACK = false;
inline constexpr bool IS_GRID_EDITOR = false;

inline constexpr int FPS_MIN = 30;
inline constexpr int FPS_MIN_ANIMATION = 30;
inline constexpr int FPS_GUI = 30;
inline constexpr int FPS_MAX = 30;
inline constexpr int GPU_MEMORY_MAX = 100 * 1024 * 1024;
inline constexpr int ANIMATIONS_MAX = -1; ///< No limit.
inline constexpr int TIME_CREATE_TEXTURE_BASE = 50;
inline constexpr int TIME_CREATE_TEXTURE_BASE_MOBILE = 0;

inline constexpr std::string_view LANGUAGE_RU = "ru";
inline constexpr std::string_view LANGUAGE_EN = "en";
inline constexpr std::string_view LANGUAGE_DE = "de";
inline constexpr std::string_view LANGUAGE_FR = "fr";
inline constexpr std::string_view LANGUAGE_IT = "it";
inline constexpr std::string_view LANGUAGE_SP = "sp";
inline constexpr std::array LANGUAGES{LANGUAGE_RU, LANGUAGE_EN, LANGUAGE_DE, LANGUAGE_FR, LANGUAGE_IT, LANGUAGE_SP};

// Object types.
inline constexpr int TYPE_RESOURCE = 1;
inline constexpr int TYPE_BUILDING = 2;
inline constexpr int TYPE_RESEARCH = 3;
inline constexpr int TYPE_ITEM = 4;
inline constexpr int TYPE_POPULATION = 5;
inline constexpr int TYPE_LEVEL = 6;
inline constexpr int TYPE_EVENT_MONEY = 7;
inline constexpr int TYPE_ALLIANCE_MONEY = 8;
inline constexpr int TYPE_LOCATION = 9;
inline constexpr int TYPE_MATERIAL = 10;

// Resources.
inline constexpr int FOOD = 1;
inline constexpr int WOOD = 2;
inline constexpr int METAL = 3;
inline constexpr int STONE = 4;
inline constexpr int MANA = 5;

inline constexpr int SELL_TYPE_NOT_SELL = 1;
inline constexpr int SELL_TYPE_SHOP = 2;
inline constexpr int SELL_TYPE_ALLIANCE = 3;

inline constexpr int TYPE_CITY_ANY = -1;
inline constexpr int TYPE_CITY_CURRENT = 0;
inline constexpr int TYPE_CITY_1 = 1;
inline constexpr int TYPE_CITY_2 = 2;
inline constexpr int TYPE_CITY_3 = 3;

/// On the wire and in a march's record 1 is the attack and 2 the spy. These are the other way round, so they have a
/// type that cannot be compared with those.
enum class MarchKind { SPY = 1, ATTACK = 2, REINFORCEMENT = 3 };
inline constexpr MarchKind TYPE_MARCH_SPY = MarchKind::SPY;
inline constexpr MarchKind TYPE_MARCH_ATTACK = MarchKind::ATTACK;
inline constexpr MarchKind TYPE_MARCH_REINFORCEMENT = MarchKind::REINFORCEMENT;

inline constexpr int TYPE_PRESENT_XP = 1;
inline constexpr int TYPE_PRESENT_MONEY = 2;
inline constexpr int TYPE_PRESENT_ITEM = 3;
inline constexpr int TYPE_PRESENT_RESOURCE = 4;
inline constexpr int TYPE_PRESENT_UNIT = 5;
inline constexpr int TYPE_PRESENT_MATERIAL = 6;

inline constexpr int TYPE_QUALITY_HIGH = 1;
inline constexpr int TYPE_QUALITY_MEDIUM = 2;
inline constexpr int TYPE_QUALITY_LOW = 3;

inline constexpr int SYSTEM_UID = -1;
inline constexpr int ADMIN_UID = 0;

// Alliance lists.
inline constexpr int ALLIANCE_COUNT_ELLEMETNS_IN_PAGE = 9;
inline constexpr int SORT_BY_PERMISSION = 1;
inline constexpr int SORT_BY_NAME = 2;
inline constexpr int SORT_BY_LEVEL = 3;
inline constexpr int SORT_BY_ONLINE = 4;
inline constexpr int LOCATION_HISTORY_ALLIANCE_MONEY = 1;
inline constexpr int LOCATION_HISTORY_UPGRADE = 2;
inline constexpr int TYPE_REQIREST = 1;
inline constexpr int TYPE_HISTORY = 2;

// The emblem editor.
inline constexpr int EDIT_FORMS = 1;
inline constexpr int EDIT_COLORS = 2;
inline constexpr int EDIT_FRAMES = 3;
inline constexpr int EDIT_LOGOS = 4;
inline constexpr int ARMS_MAX_FORMS = 13;
inline constexpr int ARMS_MAX_COLORS = 10;
inline constexpr int ARMS_MAX_FRAMES = 33;
inline constexpr int ARMS_MAX_LOGOS = 89;

/// Colour id n is element n - 1.
inline constexpr std::array<std::uint32_t, ARMS_MAX_COLORS> LOGO_COLORS_LIST{
    0x027CD9, 0x2C12CA, 0x066559, 0x2C7404, 0x6D8E07, 0xC7900C, 0xD51F01, 0x72011C, 0x8318C1, 0xE253D3};

inline constexpr int RECIPIE_ALL = 0;
inline constexpr int RECIPIE_SECOND_RATE = 1;
inline constexpr int RECIPIE_AVERAGE = 2;
inline constexpr int RECIPIE_NOT_AVERAGE = 3;
inline constexpr int RECIPIE_RARE = 4;
inline constexpr int RECIPIE_EPIC = 5;
inline constexpr std::array RECIPIES_LIST{RECIPIE_ALL,         RECIPIE_SECOND_RATE, RECIPIE_AVERAGE,
                                          RECIPIE_NOT_AVERAGE, RECIPIE_RARE,        RECIPIE_EPIC};

inline constexpr int MAX_BOOKMARK = 100;
inline constexpr int BIG_ICON_SIZE = 150;
inline constexpr int ICON_SIZE = 74;
inline constexpr int MAX_BUFFER_CHAT_MESSAGE = 300;    ///< Lines kept in a chat list.
inline constexpr int MAX_COUNT_SEND_CHAT_MESSAGE = 10; ///< Lines that a player may send in a minute.
inline constexpr int FREE_SPEED_UP_THRESHOLD = 300;    ///< Seconds left.
inline constexpr int RATING_TOP = 30;
inline constexpr int MAX_CHARS_IN_STATUS = 180;
inline constexpr int MAX_REINFORCE_ALLIANCE_TIME = 3600; ///< Seconds.
inline constexpr int LIST_WANTS_MAX_LENGTH = 9;

// An incoming army up to these sizes is called few, or a middle number.
inline constexpr int INFO_MARCH_LOW = 3000;
inline constexpr int INFO_MARCH_MEDIUM = 7500;

/// Both ends are included.
struct LevelRange {
    int from = 0;
    int to = 0;

    bool operator==(const LevelRange&) const = default;
};

// The radar's filters. The player's choice is saved as an index, so the order must stay.
inline constexpr std::array LIST_TYPE{9, 3, 5, 7, 6, 8};
inline constexpr std::array<LevelRange, 7> LIST_LEVEL_CITY{
    {{1, 5}, {6, 10}, {11, 15}, {16, 20}, {21, 25}, {26, 30}, {31, 100}}};
inline constexpr std::array<LevelRange, 5> LIST_LEVEL_WILDS{{{1, 3}, {4, 6}, {7, 9}, {10, 12}, {13, 15}}};
inline constexpr std::array<LevelRange, 5> LIST_LEVEL_ENEMY = LIST_LEVEL_WILDS;

/// The range of `LIST_LEVEL_ENEMY` that holds the level, or 0 to 0.
constexpr LevelRange enemyLevelRange(int level) {
    for (const LevelRange range : LIST_LEVEL_ENEMY) {
        if (range.from <= level && level <= range.to) {
            return range;
        }
    }
    return {};
}

// The decoration of classic windows.
inline constexpr int WINDOW_ANIMATION_SIMPLE = 0;
inline constexpr int WINDOW_ANIMATION_HALLOWEEN = 1;
inline constexpr int WINDOW_ANIMATION_NEW_YEAR = 2;
inline constexpr int WINDOW_ANIMATION_CURRENT = WINDOW_ANIMATION_HALLOWEEN;

enum class WindowAnimation { TORCH, NEW_YEAR };
inline constexpr std::array WINDOWS_ANIMATION_CLASS{WindowAnimation::TORCH, WindowAnimation::NEW_YEAR};

inline constexpr std::string_view ATTACK_PANEL_ACTIVE_TAB = "attackPanelActiveTab";

} // namespace qm::GameConstants
