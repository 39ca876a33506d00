/*
 * Gives the strings that name GUI textures as constants, grouped by the part of the interface they
 * serve. Nothing here loads or checks a texture: a constant is just a pointer to text, so a
 * misspelt string compiles like a correct one. Being inline, each has a single definition that all
 * including source files share. A few constants hold the same string, and changing one leaves its
 * twin as it was. Compare them by text, since == on two const char* compares addresses.
 */
#pragma once

/// GUI textures by what they are for. Those that end in "animation" are the stems of numbered frames.
namespace qm::ComponentTextureName {

// Dialog header.
inline constexpr const char* HEADER_BACK = "top_panel_back";
// The three header strings share no prefix, so none can be built from another by swapping its last
// word.
inline constexpr const char* HEADER_BORDER_TILE = "border_panel_tile";
inline constexpr const char* HEADER_SHADOW = "shadow";

// Back button.
inline constexpr const char* BACK_BUTTON_DEFAULT = "back_btn_default";
// A default and a downstate string make up this button's states; it has no disabled one, unlike
// the regular buttons below.
inline constexpr const char* BACK_BUTTON_DOWNSTATE = "back_btn_downstate";
// ARROW_TEXTURE_NAME holds this string too, so a new picture under this name shows in both uses.
inline constexpr const char* BACK_BUTTON_ICON = "ico_back_btn";
inline constexpr const char* LINING = "lining";

// Premium currency and diamond button.
inline constexpr const char* CRYSTAL_ICON = "ico_bank_crystal";
// The string says bank where the constant says crystal: look for it under ico_bank_, the stem it
// shares with CRYSTAL_ICON.
inline constexpr const char* CRYSTAL_ICON_BORDER = "ico_bank_border";
// Here btn_ comes first, while back_btn_default and regular_green_btn_default have it in the
// middle, so a helper that puts a prefix before _btn_ cannot build these.
inline constexpr const char* DIAMOND_BUTTON_DEFAULT = "btn_diamond_default";
inline constexpr const char* DIAMOND_BUTTON_DOWNSTATE = "btn_diamond_downstate";
inline constexpr const char* DIAMOND_BUTTON_BORDER = "btn_diamond_border";
inline constexpr const char* DIAMOND_ICON = "ico_diamond";

// Item tiles.
inline constexpr const char* ITEM_IMAGE_BACK = "item_image_back";
inline constexpr const char* ITEM_COUNT_BACK = "item_count_back";
// Distinct from MAX_LEVEL_ICON and CITY_LEVEL_ICON, whose strings are max_level_icon and
// city_level.
inline constexpr const char* LEVEL_ICON = "level_icon";

// Regular buttons.
inline constexpr const char* REGULAR_BUTTON_BORDER = "regular_btn_border";
// Three colours with three states each follow one pattern: regular_, the colour, _btn_, the state.
// Blue and disabled give regular_blue_btn_disabled. The border above carries neither colour nor
// state.
inline constexpr const char* REGULAR_GREEN_BUTTON_DEFAULT = "regular_green_btn_default";
inline constexpr const char* REGULAR_GREEN_BUTTON_DOWNSTATE = "regular_green_btn_downstate";
inline constexpr const char* REGULAR_GREEN_BUTTON_DISABLED = "regular_green_btn_disabled";
inline constexpr const char* REGULAR_BLUE_BUTTON_DEFAULT = "regular_blue_btn_default";
inline constexpr const char* REGULAR_BLUE_BUTTON_DOWNSTATE = "regular_blue_btn_downstate";
inline constexpr const char* REGULAR_BLUE_BUTTON_DISABLED = "regular_blue_btn_disabled";
inline constexpr const char* REGULAR_RED_BUTTON_DEFAULT = "regular_red_btn_default";
inline constexpr const char* REGULAR_RED_BUTTON_DOWNSTATE = "regular_red_btn_downstate";
inline constexpr const char* REGULAR_RED_BUTTON_DISABLED = "regular_red_btn_disabled";

// Resources.
inline constexpr const char* FOOD_RESOURCE_ICON = "food_icon";
// The only one of the four resources whose string uses another word than its constant: METAL is
// iron_icon.
inline constexpr const char* METAL_RESOURCE_ICON = "iron_icon";
inline constexpr const char* WOOD_RESOURCE_ICON = "wood_icon";
inline constexpr const char* STONE_RESOURCE_ICON = "stone_icon";
inline constexpr const char* RESOURCE_HELPER_BACKGROUND = "resource_helper_border";
// SEPARATOR_TEXTURE_NAME repeats this string, and DialogTabsBar writes it out for the line under
// its row, so renaming the texture means changing at least three places.
inline constexpr const char* RESOURCE_HELPER_SEPARATOR = "resource_helper_separator";

// Alliance tab button.
inline constexpr const char* ALLIANCE_BUTTON_TEXUTRE = "AllianceTabButton";
// Letter case counts in a string: these two are in mixed case where the others are lower case. The
// pressed one is the first with Pressed appended.
inline constexpr const char* ALLIANCE_BUTTON_DOWN_TEXUTRE = "AllianceTabButtonPressed";

// Roulette.
inline constexpr const char* ROULETTE_BUTTON_PLACE_BACKGROUND = "roulette_button_place_background"; // in no atlas
inline constexpr const char* ROULETTE_TAB_FISHKA = "roulette_tab_fishka";
// Start and end are two separate stems. Neither is a whole frame name, and the form of the number
// that completes it is not fixed here.
inline constexpr const char* ROULETTE_ICON_START_ANIMATION = "icon_win_start_animation";
inline constexpr const char* ROULETTE_ICON_END_ANIMATION = "icon_win_end_animation";
// What marks a stem is the end of the string, not of the constant: this one and the next end in
// _TEXTURE, yet their strings end in animation.
inline constexpr const char* ROULETTE_ICON_ANIMATION_TEXTURE = "roulette_icon_animation";
inline constexpr const char* ROULETTE_ARROW_ANIMATION_TEXTURE = "arrow_animation";
// SlotUI writes out the same string for its backdrop, so a new picture under this name changes the
// slots as well as the roulette.
inline constexpr const char* ROULETTE_TILE_BACKGROUND = "roulette_icon_background";
inline constexpr const char* ROULETTE_TILE_BACKGROUND_BORDER = "background_border"; // in no atlas
inline constexpr const char* ROULETTE_TILE_BLUE_BORDER = "roulette_blue_border";
inline constexpr const char* ROULETTE_TILEINFO_BACKGROUND = "roulette_tile_info_background";
inline constexpr const char* ROULETTE_QUESTION = "roulette_question";
// Top and bottom each have a plain, a left and a right string; there is none for left or right
// alone.
inline constexpr const char* ROULETTE_TOP_LEFT = "roulette_top_left";
inline constexpr const char* ROULETTE_TOP_RIGHT = "roulette_top_right";
inline constexpr const char* ROULETTE_BOTTOM = "roulette_bottom";
inline constexpr const char* ROULETTE_TOP = "roulette_top";
inline constexpr const char* ROULETTE_BOTTOM_LEFT = "roulette_bottom_left";
inline constexpr const char* ROULETTE_BOTTOM_RIGHT = "roulette_bottom_right";
inline constexpr const char* ROULETTE_PATTERNS = "roulette_patterns";
inline constexpr const char* ROULETTE_MIDDLE_BORDER = "roulette_middle_border";

// Generic component parts.
inline constexpr const char* ARROW_TEXTURE_NAME = "ico_back_btn";
// The same string as RESOURCE_HELPER_SEPARATOR, just as the arrow above repeats BACK_BUTTON_ICON.
// Change both of a pair if they are to stay alike.
inline constexpr const char* SEPARATOR_TEXTURE_NAME = "resource_helper_separator";
inline constexpr const char* ICON_TEXTURE_NAME = "small_tile_template";
inline constexpr const char* BACKGROUND_TEXTURE_NAME = "background_4_nc"; // in no atlas

// Main menu.
inline constexpr const char* MAIN_MENU_TILE_SKIN = "main_menu_tile_skin";
// The string is the texture's name as it stands, raiting included. Altering its letters here alone
// would ask for a different texture.
inline constexpr const char* MAIN_MENU_RATING_SIGN = "raiting_sign";
inline constexpr const char* MAIN_MENU_CHANGE_CITY_NAME_SIGN = "change_city_name_sign";
inline constexpr const char* MAIN_MENU_CHANGE_PLAYER_NAME_SIGN = "change_player_name_sign";
inline constexpr const char* MAIN_MENU_TRAIN_SIGN = "traine_sign";
inline constexpr const char* MAIN_MENU_ROULETTE_SIGN = "roulette_sign";
inline constexpr const char* MAIN_MENU_BOOKMARKS_SIGN = "bookmarks_sign";
inline constexpr const char* MAIN_MENU_SETTINGS_SIGN = "settings_sign";
inline constexpr const char* MAIN_MENU_NAVIGATOR_SIGN = "navigator_sign";
// Dropping MAIN_MENU_ and lower-casing the rest gives most sign strings, such as news_sign, but
// not those of RATING, TRAIN and MOVING. Use the constants instead of building the strings.
inline constexpr const char* MAIN_MENU_MOVING_SIGN = "movement_sign";
inline constexpr const char* MAIN_MENU_HOW_TO_PLAY_SIGN = "how_to_play_sign";
inline constexpr const char* MAIN_MENU_NEWS_SIGN = "news_sign";
inline constexpr const char* MAIN_MENU_RESEARCH_SIGN = "research_sign";
inline constexpr const char* MAIN_MENU_CRAFT_SIGN = "craft_sign";

// Value icons.
inline constexpr const char* EXPERIENCE_ICON = "experience_icon";
inline constexpr const char* MIGHT_ICON = "might_icon";
inline constexpr const char* MAX_LEVEL_ICON = "max_level_icon";
inline constexpr const char* TIME_ICON = "time_icon";

// Close button.
inline constexpr const char* CLOSE_BUTTON_BACK = "close_btn_back";
// In this group back ends a string, close_btn_back; where it comes first, as in back_btn_default,
// the string belongs to the back button.
inline constexpr const char* CLOSE_BUTTON_DEFAULT = "close_btn_default";
inline constexpr const char* CLOSE_BUTTON_DOWNSTATE = "close_btn_downstate";

// Time progress line.
inline constexpr const char* TIME_PROGRESS_BACK = "time_progress_back";
// The quest blocks have a progress bar pair of their own, so a change to these two does not
// restyle that bar.
inline constexpr const char* TIME_PROGRESS_LINE = "time_progress_line";

// City info and bank.
inline constexpr const char* CITY_INFO_BACKGROUND = "city_info_backgound"; // in no atlas
inline constexpr const char* CITY_LEVEL_ICON = "city_level";
inline constexpr const char* RANK_ICON = "ico_rank";
// The same string as CRYSTAL_ICON: the two cannot show different pictures until one of them gets
// another string.
inline constexpr const char* BANK_ICON = "ico_bank_crystal";
// A single string without a state, so there is no downstate or disabled counterpart to switch to.
inline constexpr const char* BANK_BUTTON = "btn_bank";
inline constexpr const char* DEMOLISH_BUILDING_BACK = "demolish_building_back";

// Chat input.
inline constexpr const char* CHAT_SEND_MESSAGE_BACKGROUND = "send_message_background";
inline constexpr const char* CHAT_SEND_MESSAGE_TEXT_FIELD = "send_message_text_field";
// The states here are disable, down and up, where the regular buttons have disabled, downstate and
// default. Code that appends a state to a stem cannot serve both.
inline constexpr const char* CHAT_SEND_MESSAGE_BUTTON_DISABLE_SKIN = "send_message_button_disable_skin";
inline constexpr const char* CHAT_SEND_MESSAGE_BUTTON_DOWN_SKIN = "send_message_button_down_skin";
inline constexpr const char* CHAT_SEND_MESSAGE_BUTTON_UP_SKIN = "send_message_button_up_skin";

// Unit kinds, attack and health icons.
inline constexpr const char* PEHOTA = "pehota";
inline constexpr const char* STRELKI = "strelki";
inline constexpr const char* SKAYTI = "skayti";
// The constant ends in Y and the string in i, so lower-casing the constant does not give the
// texture's name.
inline constexpr const char* LEGIONERY = "legioneri";
inline constexpr const char* ATAKA_LEGIONEROV = "ataka_legionerov";
inline constexpr const char* ATAKA_SKAYTOV = "ataka_skaytov";
inline constexpr const char* ATAKA_SMALL = "ataka_small";
inline constexpr const char* ATAKA_STRELKOV = "ataka_strelkov";
// The 2 belongs to the name and is no frame number, as the string does not end in animation.
inline constexpr const char* JIZNI_LEGIONERA2 = "jizni_legionera2";
inline constexpr const char* JIZNI_PEHOTI = "jizni_pehoti";
inline constexpr const char* JIZNI_SKAITOV = "jizni_skaitov";
inline constexpr const char* JIZNI_STRELKOV = "jizni_strelkov";
inline constexpr const char* K_JIZNI_VOJSKA = "k_jizni_vojska";
// No underscore follows the first K, unlike in K_JIZNI_VOJSKA; the strings differ in the same way.
inline constexpr const char* KATAKE_VSEGO_VOJSKA = "katake_vsego_vojska";
inline constexpr const char* PEHOTA_ATTACK = "pehota_attack";
inline constexpr const char* TRAIN = "train";

// Locked slot.
inline constexpr const char* LOCK_BACKGROUND = "lock_background";

// Quest blocks.
inline constexpr const char* QUEST_ACCESSORY_BLOCK_BACKGROUND = "quest_accessory_block_background"; // in no atlas
inline constexpr const char* QUEST_BLOCK_SEPARATOR = "quest_block_separator";
// The four quest icons follow one pattern: quest_, the kind, _icon. The attack kind gives
// quest_attack_icon.
inline constexpr const char* QUEST_BUILDING_ICON = "quest_building_icon";
inline constexpr const char* QUEST_FUNCTIONALITY_ICON = "quest_functionality_icon";
inline constexpr const char* QUEST_TRAIN_ICON = "quest_train_icon";
inline constexpr const char* QUEST_ATTACK_ICON = "quest_attack_icon";
inline constexpr const char* QUEST_ACCESSORY_BLOCK_EXPANDBTN_BACK =
    "quest_accessory_block_expandbtn_back";                                                             // in no atlas
// Up, down and disabled are this button's states, a third set of words beside those of the regular
// and the chat buttons.
inline constexpr const char* QUEST_ACCESSORY_BLOCK_EXPANDBTN_UP = "quest_accessory_block_expandbtn_up"; // in no atlas
inline constexpr const char* QUEST_ACCESSORY_BLOCK_EXPANDBTN_DOWN =
    "quest_accessory_block_expandbtn_down"; // in no atlas
inline constexpr const char* QUEST_ACCESSORY_BLOCK_EXPANDBTN_DISABLED =
    "quest_accessory_block_expandbtn_disabled"; // in no atlas
inline constexpr const char* QUEST_ACCESSORY_BLOCK_HASCOMPLETEDQUESTS =
    "quest_accessory_block_hascompletedquests";                                               // in no atlas
inline constexpr const char* QUEST_BLOCK_TAKEAWARDBTN_BACK = "quest_block_takeawardbtn_back"; // in no atlas
inline constexpr const char* QUEST_BLOCK_SHOW_QUEST_BTN = "quest_block_show_quest_btn";
inline constexpr const char* QUEST_BLOCK_PROGRESSBAR_BACK = "quest_block_progressbar_back"; // in no atlas
inline constexpr const char* QUEST_BLOCK_PROGRESSBAR_LINE = "quest_block_progressbar_line"; // in no atlas

// Square background.
inline constexpr const char* BACK_240x240 = "back_240x240";

} // namespace qm::ComponentTextureName
