/*
 * Holds the fixed table of effect ids and hands it out as a read-only view. `initSounds` walks
 * that view and calls `getSound` on each id, which joins the sounds folder, the id and ".mp3" into
 * a path, so "buildings/farm" leads to farm.mp3 in the buildings subfolder. The whole id, with its
 * spelling and a suffix such as "_v2", therefore has to match the file's name. That walk makes
 * only the entries; an effect is given to the sound manager, and starts to load, when it is first
 * played.
 */
#include "game/services/sound/sound_data.hpp"

namespace qm {
namespace {

// clang-format off
constexpr std::string_view EFFECTS[] = {
    "main_click", "maximize", "minimize", "tab_switch", "massage_enter", "massage_out", "quest_begin", "quest_end",
    "moves", "rotate", "cancel_building", "ticking_in_tab", "accelerator_button", "accelerator_button_v2",
    "city_to_city", "construction_1", "building_demolition_v2", "building_upgrade_finish_v3", "training_start",
    "training_finish_v3", "start_investigation", "investigation_finish", "level_up_v2", "attack1", "espionage_v3",
    "reinforcement_v3", "attack2", "attack3", "attack4", "error", "spy_report", "magic_chest", "buy", "buy_real",
    "force", "catalization", "moving_city_v3", "pakt_v3", "sphere_purchase_v3", "apply", "achievement_v2", "restore",
    "screenshot_button_v2", "alliances", "bookmarks_v2", "buildings_shop_v4", "editing", "items_store_v5", "mail_v2",
    "legend_button", "rating_button", "my_city", "another_gamer_city", "hunting_grounds", "mysterious_forest",
    "iron_deposits", "ridge_v02", "detritus_shelter", "wasteland_v02", "daily_quest", "attack_warning", "reinforcement",
    "assign_title", "assign_title_negative", "assign_title_positive", "buy_item_v3", "item_application",
    "item_purchase_refusal", "items_wishlist", "obelisk_capture_failed", "obelisk_captured", "obelisk_click",
    "obelisk_defended_protection", "obelisk_failed_protection", "obelisk_refusing", "payment_resources",
    "rubies_transfer_v3", "temple_rule_click", "world_map_click", "world_wonder_capture_failed",
    "world_wonder_captured", "world_wonder_click_v2", "world_wonder_defended_protection",
    "world_wonder_failed_protection", "world_wonder_level_up_v2", "world_wonder_refusing_v2", "payment_crystals",
    "allert_dialog", "choice_of_troops", "cancel_troops", "join_attack", "bying_2nd_builder", "storm_altar",
    "hide_troops", "back_troops", "morphosis", "pick_up_award", "black_market_click", "buy_limited_offers",
    "new_event_unit_open", "event_location_win", "share_with_friends", "vip/vip_status_button5", "vip/vip_status_open",
    "vip/vip_status_over2", "hire_marshall", "temple_start_attack", "discuss_button", "task_start", "task_window_open",
    "task_complete", "craft_material_click", "created_armor", "created_helmet", "created_weapon", "destroy_thing_alert",
    "dress_thing", "material_combined", "remove_thing_alert", "start_craft", "thing_destroyed", "thing_removed",
    "combine_material", "event_end", "event_start_v4", "alliance_created", "alliance_dissolved",
    "application_for_membership", "message_wall", "rolete/roulette_restart", "rolete/roulette_single_click",
    "rolete/roulette_stop", "rolete/prize", "building_skin_apply", "building_skin_cancel", "runes_crossing",
    "sharing_resources", "buildings/citadel", "buildings/academy", "buildings/general_staff", "buildings/market",
    "buildings/command_center", "buildings/prefecture_v2", "buildings/watchtower", "buildings/training_camp",
    "buildings/cache_v2", "buildings/outpost_v2", "buildings/farm", "buildings/sawmill", "buildings/stone_pit",
    "buildings/mining_camp", "buildings/house", "buildings/barracks", "buildings/swordsmen_garrison",
    "buildings/blemish_rooms", "buildings/soul_prison_v3", "buildings/holem_factory", "buildings/wizard_tower_v3",
    "buildings/paladin_order", "buildings/assassins_school_v3", "buildings/palace_of_justice", "buildings/city_portal",
    "buildings/roulette", "buildings/smithy_click",
};
// clang-format on

} // namespace

// The span refers to the constexpr array itself, whose elements refer to string literals, so
// nothing is copied and the view stays valid for the whole run. Its length is taken from the
// array, so a new id needs no change here. The order of the ids carries no meaning for
// `initSounds`, and a duplicate would only find the entry that the first one made. An id left out
// of the table can still be played, since `getSound` makes an entry on demand.
std::span<const std::string_view> SoundData::effects() {
    return EFFECTS;
}

} // namespace qm
