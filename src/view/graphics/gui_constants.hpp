#pragma once

#include "game/content/picture_paths.hpp"
#include "game/core/photo.hpp"
#include "platform/display/effects.hpp"
#include "platform/display/events.hpp"

/// What the interface shares about its looks. Lengths are logical pixels; names that end in IPHONE or IPHONEV belong
/// to the touch interface.
namespace qm::GuiConstants {

inline constexpr int TOP_PANELS_SHIFT = 3;
inline constexpr int TOP_PANELS_SHIFT_IPHONE = 0;
inline constexpr int TOP_RESOURCE_PANEL_SHIFT_IPHONE = 105;
inline constexpr int TOP_PANELS_WIDTH = 760;
inline constexpr int TOP_PANELS_HEIGHT = 59;
inline constexpr int BOTTOM_PANELS_SHIFT = 5;
inline constexpr int RIGHT_PANELS_SHIFT = 234;
inline constexpr int NAVIGATION_PANEL_WIDTH = 622;
inline constexpr int NAVIGATION_PANEL_HEIGHT = 119;
inline constexpr int WORLD_NAVIGATION_PANEL_WIDTH = 526;
inline constexpr int WORLD_NAVIGATION_PANEL_HEIGHT = 119;
inline constexpr int BASE_CMALL_DIALOG_WIDTH = 458;
inline constexpr int SECTION_X = 20;
inline constexpr int SECTION_Y = 114;
inline constexpr int SECTION_X_IPHONE = 24;
inline constexpr int SECTION_Y_IPHONE = 185;
inline constexpr int SECTION_X_IPHONEV = 0;
inline constexpr int SECTION_Y_IPHONEV = 115;
inline constexpr int BUILDING_SECTION_X_IPHONEV = 0;
inline constexpr int BUILDING_SECTION_Y_IPHONEV = 250;
inline constexpr int CHAT_TAB_X_IPHONEV = 0;
inline constexpr int CHAT_TAB_Y_IPHONEV = 205;
inline constexpr int BUILDING_RESOURSES_X_IPHONEV = 0;
inline constexpr int BUILDING_RESOURSES_Y_IPHONEV = 105;
inline constexpr int BIG_DIALOG_WIDTH_IPHONE = 960;
inline constexpr int BIG_DIALOG_HEIGHT_IPHONE = 640;
inline constexpr int NO_RESOURSE_SECTION_Y = 77;
inline constexpr int BIG_DIALOG_WIDTH = 749;
inline constexpr int BIG_DIALOG_HEIGHT = 754;
inline constexpr int LONG_DIALOG_WIDTH = 743;
inline constexpr int LONG_DIALOG_HEIGHT = 420;
inline constexpr int MEDIUM_DIALOG_HEIGHT = 457;
inline constexpr double SYMBOL_WIDTH_13 = 7.3;
inline constexpr int SMALL_DIALOG_WIDTH = 470;
inline constexpr int SMALL_DIALOG_HEIGHT = 350;
inline constexpr int EVENTS_PANEL_POSITION_Y = 160;
inline constexpr int EVENTS_PANEL_WORLD_POSITION_Y = 110;
inline constexpr int OPENED_PANEL = 1;
inline constexpr int CLOSED_PANEL = 0;
inline constexpr int ARMS_WIDTH = 50;
inline constexpr int ARMS_HEITHT = 50;
inline constexpr int ARMS_WIDTH_IPHONE = 120;
inline constexpr int ARMS_HEITHT_IPHONE = 120;
inline constexpr int BOTTOM_PANEL_HEIGHT_IPHONE = 170;
inline constexpr int DIALOG_HEDER_HEIGHT_IPHONE = 90;

/// For the markup of requirement hints.
inline constexpr std::string_view HINT_COLOR = "#24C0F7";
/// Of links to the world map.
inline constexpr Color LINK_COLOR = 0x0070D0;

/// Marks an unmet requirement's icon with an inner glow, in place of its other filters.
void applyDisableFilter(DisplayPtr target, Color color = 0xD22B00);

/// The content paths of a news item's two pictures; empty on a network that has none.
std::string getNewsSmallIcon(int id);
std::string getNewsPreview(int id);

} // namespace qm::GuiConstants
