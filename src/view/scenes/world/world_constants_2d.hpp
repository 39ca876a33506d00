#pragma once

#include "platform/base/geometry.hpp"
#include "platform/base/json.hpp"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

/// The world map's catalogue: the pictures of its atlas, which picture a location shows, which animation and fire
/// belong to a picture, where a badge stands, and the skins' files parsed once for the whole run. The pack's test
/// reads the same tables, so that every name here is drawn.
namespace WorldConstants2D {

inline constexpr std::string_view WORLD_ATLAS = "worldAtlas";
/// "worldAtlas" and the texture extension of the present quality; set by the map when it opens.
inline std::string worldAtlasTexture = "worldAtlas.png";

inline constexpr std::string_view MAP_GROUND = "main_tail";
inline constexpr std::string_view LAND = "wasteland_new_players_flip";
inline constexpr std::string_view WASTE = "wasteland_move_place_flip";
inline constexpr std::string_view EMPTY = "invisible_rectangle";
/// A skin folder, not a picture: followed by the temple's level.
inline constexpr std::string_view TEMPLE_POWER = "temple_power_";
/// What a skin shows until it is in, and what stands for the empty picture.
inline constexpr std::string_view PLACEHOLDER = "citadel_1";

inline constexpr std::string_view FLAG_MY_LOCATION = "my_Blue";
inline constexpr std::string_view FLAG_BOOCKMARCK_1 = "boocmark_Red";
inline constexpr std::string_view FLAG_BOOCKMARCK_2 = "boocmark_Cyan";
inline constexpr std::string_view FLAG_BOOCKMARCK_3 = "boocmark_Magenta";
inline constexpr std::string_view FLAG_BOOCKMARCK_4 = "boocmark_Orange";
inline constexpr std::string_view FLAG_BOOCKMARCK_5 = "boocmark_Brown";
/// By bookmark type 1 to 5.
inline constexpr std::array<std::string_view, 5> BOOKMARK_FLAGS{FLAG_BOOCKMARCK_1, FLAG_BOOCKMARCK_2, FLAG_BOOCKMARCK_3,
                                                                FLAG_BOOCKMARCK_4, FLAG_BOOCKMARCK_5};

inline constexpr std::string_view LOCATION_LEVEL = "levelLocation";
inline constexpr std::string_view BACK_INFO_TOWN = "back_info_town";
inline constexpr std::array<std::string_view, 10> DIGITS{"digit_0_cn", "digit_1_cn", "digit_2_cn", "digit_3_cn",
                                                         "digit_4_cn", "digit_5_cn", "digit_6_cn", "digit_7_cn",
                                                         "digit_8_cn", "digit_9_cn"};
inline constexpr std::string_view DIGIT_INF = "digit_inf_cn";

inline constexpr std::string_view LINE_REINFORSE = "strelka1";   ///< going out or waiting
inline constexpr std::string_view LINE_REINFORSE_B = "strelka2"; ///< coming back
inline constexpr std::string_view MASK_MARSHAL_TEXTURE = "mask_ava_marshal";
inline constexpr std::string_view BTN_MARSHAL_UP = "btnMarshal_standart";
inline constexpr std::string_view BTN_MARSHAL_OWER = "btnMarshal_ower";
inline constexpr std::string_view BTN_MARSHAL_DOWN = "btnMarshal_down";

inline constexpr std::string_view ALLIANCE_MEMBER = "allance_member";
/// By `GameUtils::allianceStatus`: 1 a friend, 2 an enemy.
inline constexpr std::array<std::string_view, 3> ALLIANCE_STATUS{"", "alliance_status_1", "alliance_status_2"};

/// The decor of the sectors.
inline constexpr std::array<std::string_view, 5> DECOR{"midle_4", "big_mountain", "big_canyon", "midle_2", "bottom_2"};
inline constexpr std::string_view DECOR_BOTTOM_1 = "bottom_1";

/// By level 0 to 15.
using LevelTable = std::array<std::string_view, 16>;
extern const LevelTable CITY;       ///< the player's own
extern const LevelTable CITY_USERS; ///< others'
extern const LevelTable FOOD;
extern const LevelTable METAL;
extern const LevelTable WOOD;
extern const LevelTable STONE;
extern const LevelTable ENEMY_DENTRITI;
/// By the running global event's type; 0 has none.
inline constexpr std::array<std::string_view, 5> ENEMY_EVENTS{"", "psy_house4", "dragon_gate", "global_event_3",
                                                              "dragon_gate"};
/// By level 0 to 4.
inline constexpr std::array<std::string_view, 5> OBELUS{"obelisk_1", "obelisk_1", "obelisk_1", "obelisk_1",
                                                        "obelisk_1"};
/// By subtype 1 to 3, then level 0 (a ruin) or 1.
inline constexpr std::array<std::array<std::string_view, 2>, 3> WONDER{
    {{"wonder_1_1", "wonder_1_2"}, {"wonder_2_1", "wonder_2_2"}, {"wonder_3_1", "wonder_3_2"}}};

/// Every picture of the level and picture tables, each once: what the atlas must hold for the locations.
std::vector<std::string_view> locationPictures();

/// Both empty until `buildAnimationDictionary`.
const std::map<std::string, int, std::less<>>& ANIMATED_OBJECTS();
const std::map<std::string, int, std::less<>>& FIRE_OBJECTS();
/// Once a run; later calls do nothing.
void buildAnimationDictionary();

/// Where a location's badge and hint stand above its point, negative upwards. The event camp's height follows the
/// running global event's type.
int getLevelHintY(int type, int skinId, int level, int subtype, int runningEventType = 0);

/// What a location shows, by the rules of the level and picture tables; none for a state without picture.
struct PictureChoice {
    int type = 0;
    int level = 0;
    int subtype = 0;
    int skinId = 0;
    int ownerCityLevel = 0;
    bool own = false; ///< a city of the player
    int runningEventType = 0;
};
std::optional<std::string> pictureName(const PictureChoice& choice);

/// "model.anim" and "size.json" by their paths, parsed once for the process.
inline std::map<std::string, Json, std::less<>> SETTINGS_CONFIGS;
inline std::map<std::string, Size, std::less<>> SIZE_CONFIGS;

} // namespace WorldConstants2D

} // namespace qm
