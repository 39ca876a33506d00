#pragma once

#include "platform/display/text/bitmap_font.hpp"

/// The fonts by name. The built-in ones need no content; a view usually names one through `TextStyle::of`.
namespace qm::BitmapFontManager {

inline constexpr std::string_view ATLAS_NAME = "bitmap_fonts_atlas";

inline constexpr std::string_view COMMON_FONT = "text_white";
inline constexpr std::string_view COMMON_FONT_NARROW = "text_white_narrow";
inline constexpr std::string_view TITLE_BLUE = "titles_blue";
inline constexpr std::string_view TITLE_DARK = "titles_dark";
inline constexpr std::string_view TITLE_DARK_GREEN = "titles_dark_green";
inline constexpr std::string_view TITLE_GOLD = "titles_gold";
inline constexpr std::string_view TITLE_GREEN = "titles_green";
inline constexpr std::string_view TITLE_LIGHT_BLUE = "titles_light_blue";
inline constexpr std::string_view TITLE_LIGHT_YELLOW = "titles_light_yellow";
inline constexpr std::string_view TITLE_LILAC = "titles_lilac";
inline constexpr std::string_view TITLE_RED = "titles_red";
inline constexpr std::string_view TITLE_WHITE = "titles_white";
inline constexpr std::string_view TITLE_YELLOW = "titles_yellow";
inline constexpr std::string_view TITLE_BLUE_NARROW = "titles_blue_narrow";
inline constexpr std::string_view TITLE_DARK_NARROW = "titles_dark_narrow";
inline constexpr std::string_view TITLE_DARK_GREEN_NARROW = "titles_dark_green_narrow";
inline constexpr std::string_view TITLE_GOLD_NARROW = "titles_gold_narrow";
inline constexpr std::string_view TITLE_GREEN_NARROW = "titles_green_narrow";
inline constexpr std::string_view TITLE_LIGHT_BLUE_NARROW = "titles_light_blue_narrow";
inline constexpr std::string_view TITLE_LIGHT_YELLOW_NARROW = "titles_light_yellow_narrow";
inline constexpr std::string_view TITLE_LILAC_NARROW = "titles_lilac_narrow";
inline constexpr std::string_view TITLE_RED_NARROW = "titles_red_narrow";
inline constexpr std::string_view TITLE_WHITE_NARROW = "titles_white_narrow";
inline constexpr std::string_view TITLE_YELLOW_NARROW = "titles_yellow_narrow";

/// Registers the built-in fonts; the first `getFont` does so by itself.
void initialize();

/// Gives the font of that name, which is the earlier one if there was one. Throws DataError for a broken description.
BitmapFont::Shared registerFont(const std::string& name, Texture texture, std::string_view xml);
/// Null for a name that is not registered.
BitmapFont::Shared getFont(std::string_view name);
bool isFontRegistered(std::string_view name);
void unregisterFont(std::string_view name);

/// Back to the state at launch, for the end of `main` and of a test.
void reset();

} // namespace qm::BitmapFontManager
