#pragma once

#include "platform/base/bitmap.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// The alliance map's pictures: the names in its atlas, and the atlas and ground bitmap in use. The pack's test reads
/// the same tables, so that every name here is drawn.
namespace AllianceMapConstants {

inline constexpr std::string_view ATLAS_NAME = "allianceAtlas";
/// "allianceAtlas" and the texture extension of the present quality; set by the map when it opens.
inline std::string atlasTexture = "allianceAtlas.png";
/// The ground bitmap of the last load, kept while the atlas stays in the cache.
inline std::shared_ptr<const Bitmap> bitBuffer;

inline constexpr std::string_view HINT_TEXTURE = "hint";
inline constexpr std::string_view SELECT_TEXTURE = "select";
inline constexpr std::string_view MARCH_ARROW_FORWARD = "arrow_f";  ///< going out or waiting
inline constexpr std::string_view MARCH_ARROW_BACKWARD = "arrow_b"; ///< coming back
inline constexpr std::string_view POINTER = "point_1";
inline constexpr std::string_view TARGET = "targer_img";
inline constexpr std::string_view MEMBER = "member";
inline constexpr std::string_view FREND = "status_2";
inline constexpr std::string_view ENEMY = "status_1";

/// The ground by index 0 to 7; "bg_6" also lies behind the map.
inline constexpr std::array<std::string_view, 8> NAME_GROUND{"bg_1", "bg_2", "bg_3", "bg_4",
                                                             "bg_5", "bg_6", "bg_7", "bg_8"};
inline constexpr std::string_view SCREEN_GROUND = "bg_6";

/// A hex's fill by colour id 0 to 15.
inline constexpr std::array<std::string_view, 16> COLOR_GEX{
    "gex_default", "gex_1", "gex_2",  "gex_3",  "gex_4",  "gex_5",  "gex_6",  "gex_7",
    "gex_8",       "gex_9", "gex_10", "gex_11", "gex_12", "gex_13", "gex_14", "gex_15"};

inline constexpr int TYPE_MY_CITY = 1;
inline constexpr int TYPE_MEMBER = 2;
inline constexpr int TYPE_FREND = 3;
inline constexpr int TYPE_ENEMY = 4;
/// A city's mark by its type 1 to 4.
inline constexpr std::array<std::string_view, 5> CITIES_TEXTUERES{"", "my_city", MEMBER, FREND, ENEMY};

/// The picture of the borders toward the neighbours marked "1", clockwise from the upper left; "000000" has none.
inline constexpr std::string_view NO_BORDER = "000000";
/// The 63 codes that have a border picture.
std::vector<std::string> borderNames();

/// Type icons of the temple, a wonder and an obelisk.
inline constexpr std::string_view TEMPLE_ICON = "icon_11";
std::string wonderIcon(int subtype, int level);
std::string obeliskIcon(int level);

} // namespace AllianceMapConstants

} // namespace qm
