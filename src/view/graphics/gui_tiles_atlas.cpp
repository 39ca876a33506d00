/*
 * Tells which GUI atlas holds a texture, from name lists compiled into the client rather than from
 * the atlas files. The six lists and the ANIMATIONS table are merged once into an index from
 * texture name to atlas name. The lookups read that index or one of two things derived from it: a
 * map from names in capitals back to the real names, and a sample name for each atlas. All of
 * these are built on first use and stay unchanged afterwards; prepare builds them ahead of time.
 * The TextureManager asks getAtlasForTexture what to load and wait for before a texture is drawn.
 */
#include "view/graphics/gui_tiles_atlas.hpp"

#include "platform/base/text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <sstream>

namespace qm::GuiTilesAtlas {

namespace {

// Names are split at white space alone, so line breaks, indents and order within a list are free.
// Anything else written between the parentheses, a comment or a comma included, would become part
// of the index as a name. The lists belong to ATLAS_NAMES by position: this one to its first
// element.
constexpr std::string_view ATLAS_1 = R"(
    AllianceTabButton AllianceTabButtonPressed alliance_default_logo answer_btn_default answer_btn_down
    answer_mail_down answer_mail_up ataka_legionerov ataka_pehoty ataka_skaytov ataka_small ataka_strelkov
    attack_btn_disabled attack_btn_down attack_btn_up background_4_ccc back_btn_default back_btn_disabled
    back_btn_downstate blacklist_add_btn_default blacklist_add_btn_down blacklist_remove_btn_default
    blacklist_remove_btn_down blue_title_back bolshe_info_o_napadenii bonus_icon_line bookmarks_sign border_panel_tile
    btn_bank btn_border_11 btn_diamond_border btn_diamond_default btn_diamond_downstate btn_ico_helmet_enabled
    btn_ico_population_enabled btn_requirement_building_default btn_requirement_building_downstate btn_slider_disabled
    btn_slider_enabled btn_slider_pressed capacity change_city_name_sign change_player_name_sign
    chat_blue_balloon_corner_bottom_ccc chat_blue_balloon_corner_top_ccc chat_blue_balloon_side_bottom_ccc
    chat_blue_balloon_side_ccc chat_blue_balloon_side_top_ccc chat_blue_balloon_tongue_ccc
    chat_green_balloon_corner_bottom_ccc chat_green_balloon_corner_top_ccc chat_green_balloon_side_bottom_ccc
    chat_green_balloon_side_ccc chat_green_balloon_side_top_ccc chat_green_balloon_tongue_ccc
    chat_send_button_down_skin chat_send_button_up_skin chest_empty city_level city_level_progress close_btn_back
    close_btn_default close_btn_downstate construct_empty craft_progress craft_sign cross defense_bonus
    delete_btn_default delete_btn_disabled delete_btn_down demolish_building_back dialog_tabs_bar_back
    edit_contact_btn_default edit_contact_btn_down efir_icon eleksir_golema eleksir_karatelya_2 experience_icon fluger
    food_icon hire_marshal_back how_to_play_sign icon_exchange icon_sandwatch ico_attack_btn ico_back_btn ico_boosts
    ico_delete_btn ico_diamond ico_event ico_fdq ico_fight ico_flag ico_flag_black ico_flag_green ico_flag_purple
    ico_flag_red ico_flag_yellow ico_from_blacklist_btn ico_label_bg ico_neutral ico_protect ico_quest ico_rank
    ico_read_btn ico_send_help_btn ico_side_bg ico_spy_btn ico_taking ico_taking_btn ico_vip_02 ico_vip_points
    improve_icon_down improve_icon_up in_sight iron_icon item_count_back jizni_legionera2 jizni_pehoti jizni_skaitov
    jizni_strelkov katake_vsego_vojska k_jizni_vojska legioneri level_bar_cn level_icon level_location_back
    level_panel locations_max lock_background lock_icon main_menu_tile_skin maksimalno_resyrsobv_dlya_obmena
    map_loader market_count_back market_label_back market_slider_back marshal_arrow_btn marshal_attack_icon
    marshal_empty_body marshal_empty_helmet marshal_empty_weapon marshal_info_back marshal_info_state_back
    marshal_maximum marshal_progress_back marshal_progress_line marshal_reinforce_icon marshal_undress_icon
    material_common max_level_icon might_icon might_panel movement_sign navigator_sign news_sign new_level_icon
    no_alliance_icon ok onyx24x24 onyx50x50 outline_120_120_cn outline_150_150 outline_150_150_back pehota
    pehota_attack people_homes pickerlist_side pickerlist_side_bottom pickerlist_side_top population
    povishenie_dalneii_ataki povishenie_jizni_voiska_cn povishenie_obshei_ataki_voiska povishenie_zashitii_voiska
    progress_big_green progress_big_green_ccc progress_small_dark_green progress_small_dark_green_ccc
    progress_small_green_ccc quest_accessory_block_expandBtn_disabled quest_accessory_block_expandBtn_down
    quest_accessory_block_expandBtn_up quest_accessory_block_hasCompletedQuests quest_attack_detrit_icon
    quest_attack_icon quest_block_newlabel quest_block_progressBar_back_cn quest_block_progressBar_line_cn
    quest_block_separator quest_block_show_quest_btn quest_building_icon quest_functionality_icon quest_info
    quest_info_caption_background quest_info_caption_background_ccc quest_info_top_background quest_marshal_icon
    quest_qounter quest_train_icon quest_train_troops_icon radar_comboboxBtn_downstate radar_comboboxBtn_upstate
    radar_combobox_listBack radar_combobox_listBack_ccc radio_btn_round_enabled_cn radio_btn_round_pressed_cn
    raiting_sign rating_bronze rating_gold rating_silver rating_title_back_cn recipe_item_back_border
    recipe_item_back_line_square refuge_title_back regular_blue_btn_default regular_blue_btn_disabled
    regular_blue_btn_downstate regular_btn_border regular_green_btn_default regular_green_btn_disabled
    regular_green_btn_downstate regular_red_btn_default regular_red_btn_disabled regular_red_btn_downstate
    reinforce_btn_disabled reinforce_btn_down reinforce_btn_up remove_contact_button_down remove_contact_button_up
    research_progress_icon research_sign resource_bar resource_big_border resource_border3 resource_helper_border
    resource_helper_separator resource_select_dialog_back roulette_sign round_dark_back_02 round_dark_back_cn
    save_resourses search_button_down search_button_up send_message_background send_message_button_disable_skin
    send_message_button_down_skin send_message_button_up_skin send_message_text_field separate_point separator_small
    settings_sign shadow skayti slider_num_background slider_progress_background slider_progress_small_back
    small_btn_border_1 small_green_button_disabled small_green_button_down small_green_button_up
    small_progress_bar_background_0 snijenie_jizni_voiska snijenie_zashitii_voiska_protivnika speed speed_btn_default
    speed_btn_downstate speed_train spy_btn_disabled spy_btn_down spy_btn_up star_icon stone_icon strelki time_icon
    time_progress_back time_progress_line time_progress_line_ccc top_level_progress_bar top_panel_back train
    traine_sign units_in_march_maximum wilds_level windows_side windows_side_bottom windows_side_top wood_icon
    yvelichenie_radiusa yvelichenie_radiusa_ataki_voiska yvelichenie_skorosti_voiska yvelichenie_trydosposobnosti_cn
)";

// Case counts here, since getAtlasForTexture compares names exactly: "PROGRESS_FOOD" is found and
// "progress_food" is not. Numbered pictures may also stand in a list one by one: "backRed12020001"
// is what frameName gives for "backRed1202" and 1, so getGuiFrames can fetch these five like an
// animation.
constexpr std::string_view ATLAS_2 = R"(
    achiev_background achiv_back armor_craft_indicator armor_craft_indicator_back armor_icon_container_back
    armor_icon_inner_frame arrow arrows_blue arrows_green Background3 background_border_cn backRed12020001
    backRed12020002 backRed12020003 backRed12020004 backRed12020005 back_240x240 blue_flag_decoration
    bookmark_brown_frame bookmark_green_frame bookmark_orange_frame bookmark_red_frame bookmark_violet_frame
    btn_border_17 btn_ico_food_enabled btn_ico_iron_enabled btn_ico_stone_enabled btn_ico_wood_enabled
    buy_general_resources_back buy_general_resources_lock capacitu_progress_food capacitu_progress_iron
    capacitu_progress_stone capacitu_progress_wood cell_dark_02_corner_bottom cell_dark_02_corner_top
    cell_dark_corner_bottom cell_dark_corner_top cell_dark_inside cell_dark_inside_ccc cell_dark_side
    cell_dark_side_bottom cell_dark_side_top chat_field_center ClipCombineBack combine_comboboxBtn_downstate
    combine_comboboxBtn_upstate common cup_icon dark_stars default_alliance_icon detail_spy_section_back epic
    gold_star greyBackground3 I120front icon_back_190x190 ico_add_contacts_btn_cn ico_arrow_down_btn ico_arrow_up_btn
    ico_bookmarks_btn ico_delete_contacts_btn_cn ico_mail_btn ico_minus_btn image_container_120
    info_bar_green_side_bottom info_bar_green_side_center info_bar_green_side_top info_bar_red_side_bottom
    info_bar_red_side_center info_bar_red_side_top info_bar_side_bottom info_bar_side_center info_bar_side_top
    inventory_icon_back inventory_icon_outline itemCounter ItemRoundBack0001 march_info_title_bg
    marshal_armor_preview_1 marshal_armor_preview_2 marshal_armor_preview_3 marshal_avatar_hidden
    marshal_info_caption_back marshal_item_bonus_back_nc marshal_progress_back_short marshal_progress_line_short
    outline_156_156 outline_243_243 progress_back progress_cyan_medium_ccc PROGRESS_FOOD PROGRESS_FOOD_ccc
    progress_green_medium_ccc PROGRESS_IRON PROGRESS_IRON_ccc progress_magenta_medium_ccc PROGRESS_STONE
    PROGRESS_STONE_ccc PROGRESS_WOOD PROGRESS_WOOD_ccc progress_yellow_medium progress_yellow_medium_ccc
    quest_point_icon quest_prize_ready_icon quest_progress_back quest_progress_fill quest_progress_mark rare
    rating_crystals_icon rating_icon_bronze rating_icon_gold rating_icon_silver rating_power_icon rating_rating_icon
    RecipieIcon120X1202 research_note_background research_resources_backround roulette_blue_border roulette_bottom
    roulette_bottom_left roulette_bottom_right roulette_icon_background roulette_middle_border roulette_patterns
    roulette_question roulette_tab_fishka roulette_tile_info_background roulette_top roulette_top_left
    roulette_top_right round roundBlue roundGreen roundViolet roundWhite round_Yellow secondRate selected
    text_field_background tile_button_ornament unusual vip_gold vip_platinum vip_silver you_eraned_back
)";

// Moving a name from one list to another changes which atlas a view waits for, so a name has to
// stand in the list of the atlas that really contains the picture.
constexpr std::string_view ATLAS_3 = R"(
    aliance_map_pointer add_contact_button_down add_contact_button_up alliance_name_back alliance_recommendation_back
    alliance_request_panel_back_red alliance_status_back alliance_tag_back allies_empty ArrowBlue ArrowBlueRight
    arrowGreen arrowGrey arrowGreyRight ArrowOrange ArrowOrangeRight ArrowRed AttackPanelButtonHide
    attackpanelButtonUp attack_background attack_spy_back bank_btn_border base_small_dialog_bg battle_ruby_icon
    border_line_bottom_side_cn border_line_top_side btn_go_bank_enabled btn_go_bank_pressed btn_help_disabled
    btn_help_enabled btn_help_pressed btn_orange_disabled btn_orange_enabled btn_orange_pressed
    btn_orange_small_disabled btn_orange_small_enabled btn_orange_small_pressed cell_dark_corner_bottom_ccc
    cell_dark_corner_top_ccc cell_dark_side_bottom_ccc cell_dark_side_ccc cell_dark_side_top_ccc chat_aliance_icon
    chat_context_menu_back chat_dialog_controls_background chat_panel_background checkbox_round_disabled
    checkbox_round_selected construction_icon contest_1 contest_2 contest_3 contest_4 contest_5 counter_back
    DiamondsIcon e4 emblem_component_icon_back emblem_label_back emblem_switch_back empty_dialog_tile_back
    english_flag_icon enter_button_down enter_button_up flag_de flag_es flag_fr flag_it global_event_1_state_2
    global_event_1_state_3 global_event_1_state_4 global_event_2_state_2 global_event_2_state_3 global_event_2_state_4
    global_event_3_state_2 global_event_3_state_3 global_event_3_state_4 greyscale_gradient ico_bank_border
    ico_bank_crystal ico_elixir_heim ico_elixir_keeper ico_elixir_reaper ico_enemy ico_friend ico_neutrality
    ico_open_btn ico_search_btn image_container150x300 info_alliance_default info_alliance_down inputAttack
    inputReinforce invite_default invite_down items_common item_image_back item_image_back_114x114
    item_image_back_96x96 item_image_border LevelLineTemplate2 lining location_tile_background marshal_icon
    marshal_progress_back_2 marsh_icon music_off_icon music_on_icon outputAttack outputReinforce
    panel_resourcesPanelFull progress_small_purple_ccc quest_accessory_block_expandBtn_back quest_award_background
    radar_combobox_btn_expanded_downState radar_combobox_btn_expanded_upState radar_combobox_btn_normal_downState
    radar_combobox_btn_normal_upState research_item_tile research_tile_background residental_background
    resources_bar_side resources_bar_side_top resource_border_main russian_flag_icon selected_emblem_components
    settings_button settings_button_active_background settings_button_passive_background shadow_ccc small_tile_border
    small_tile_template sound_off_icon sound_on_icon trophy_icon trophy_section_captured_back wonder_location_ico_1
    wonder_location_ico_2 wonder_location_ico_3 wonder_location_ico_4 wonder_location_ico_reinforce
)";

// A view that names textures from several lists waits for all of their atlases: with "BookmarkUp"
// from here and "bookmarkDown" from ATLAS_5, checkTextureAtlasReady calls back only once both are
// there.
constexpr std::string_view ATLAS_4 = R"(
    action_mark action_red_strip addDown addUp add_building_panel_bg allianceDown alliance_emblem_editor_back
    bank_offer_bottom_ccc bank_offer_bottom_line_ccc bank_offer_middle_ccc bank_offer_top_ccc bank_patterns_01
    bank_patterns_02 bank_patterns_cornrer bank_patterns_line_horizontal bank_patterns_line_vertical
    base_medium_dialog_bg base_mini_dialog_back BookmarkUp bookmarkUpp border_120x120 border_156x156 border_94x94
    bottomBack builddown buildUp buttonFullscreenCloseDown buttonFullscreenCloseUp buttonFullscreenOpenDown
    buttonFullscreenOpenUp buttonMyTownDown buttonMyTownUp ChatPanelBack ChatPanelBtnSendDown ChatPanelBtnSendUp
    cover_back_120x120 cover_back_156x156 cover_back_94x94 home_pointer_arrow home_pointer_back
    icon_border_button_disabled icon_border_button_down icon_border_button_up ico_edit_btn ico_empty_location ico_info
    ico_level ico_pact ico_plus_btn image_back_100x100 image_outline_100x100 image_selected_100x100 itemsDown itemsUp
    item_red_corner label_bg LeftPanelButtonDown LeftPanelButtonUp Little_btn_border mailBack mailDown mailUp
    my_alliance_description_back news_image_bg news_image_outline news_read_mark news_tile_bg news_tile_empty_bg
    news_tile_selected_bg news_title_bg NoAlliance PanelBottomSide PanelProgressTab PanelProgressTablong PanelTopSide
    ProgressPanelBackground ProgressPanel_IconBack RegularPurpleButtonDown RegularPurpleButtonUp round_border_big
    SearchDown SearchUp separator_big
)";

// Neither this atlas nor the sixth has a row in ANIMATIONS, so their names are just the ones
// listed.
constexpr std::string_view ATLAS_5 = R"(
    backCoords BackgroundRequreAliance bank_chest bank_icon_crystall bookmarkDown bookmarkUpp2 cityProgressPanelback
    craftIconPr doorDown doorUp first_deposit_offer_back foot_icon ico_contact_us_btn ico_fb_connect_btn
    image_container_264 keyhole LeftPanelCloseButtonUp left_panel_btn_town_enabled left_panel_btn_town_pressed
    legion_icon MailBackYell marshal_xp_and_armor_bg new_achievs new_level onyx_bonus_bg recomended_item_icon_corner
    RegularOrangeButtonDown RegularOrangeButtonUp reserchIconPr unpack_description_bg work_icon
)";

// "city_wait_responce_animation" is a single texture despite its ending. Asking getGuiFrames for
// its frames would look up "city_wait_responce_animation0001", which is not in the index, and
// throw.
constexpr std::string_view ATLAS_6 = R"(
    city_wait_responce_animation city_wait_responce_back city_wait_responce_main_back DefaultAlianceIcon
    wait_responce_animation wait_responce_back
)";

// A run of numbered frames that all lie in one atlas, kept as one row in place of a listed name
// for each frame.
struct Animation {
    // The part before the number. It may itself end in a digit: the first frame of "Anim1" is
    // "Anim10001".
    std::string_view name;
    // Frames are numbered from 1 up to and including this count. A view that asks for more gets an
    // exception: with 15 frames of "chip", "chip0016" is unknown.
    int frames;
    // Counted from 1, so that 1 means ATLAS_NAMES[0]; a 0 would read before the array.
    int atlas;
};

// The rows stand in the order of their atlases for the reader's sake only, as each row carries its
// own atlas number.
constexpr Animation ANIMATIONS[] = {
    {"chest_open", 14, 1},
    {"chip", 15, 1},
    {"sunduk_jump", 38, 1},
    {"sunduk_stat", 11, 1},
    {"Anim1", 14, 2},
    {"Anim2", 21, 2},
    {"arrow_animation", 6, 2},
    {"icon_win_end_animation", 6, 2},
    {"icon_win_start_animation", 14, 2},
    {"roulette_icon_animation", 11, 2},
    {"tutorial_arrow", 19, 3},
    {"tutorial_circle", 9, 3},
    {"ProgressAnimation", 40, 4},
};

using Index = std::map<std::string, std::string_view, std::less<>>;

// Lists go in first and animations second, both by plain assignment, so a name that occurs twice
// ends up with the atlas written last. The keys are copies of the names, while the values are
// views of the elements of ATLAS_NAMES.
Index makeIndex() {
    Index index;
    // Walks ATLAS_NAMES in step with the lists below, which therefore must stand in the same order
    // and must not outnumber its elements.
    const auto* atlas = ATLAS_NAMES.data();
    for (const auto list : {ATLAS_1, ATLAS_2, ATLAS_3, ATLAS_4, ATLAS_5, ATLAS_6}) {
        std::istringstream words{std::string(list)};
        // Extraction skips the leading line break and all indents, and the loop ends when only
        // white space is left.
        for (std::string name; words >> name;) index[name] = *atlas;
        ++atlas;
    }
    // Spells out every frame as a key of its own: the four rows of atlas 1 add 14 + 15 + 38 + 11 =
    // 78 names, from "chest_open0001" to "sunduk_stat0011".
    for (const auto& animation : ANIMATIONS) {
        for (int number = 1; number <= animation.frames; ++number) {
            // Must use the same frameName as getGuiFrames does, or the frames would be stored
            // under names that nobody asks for.
            index[frameName(animation.name, number)] = ATLAS_NAMES[animation.atlas - 1];
        }
    }
    return index;
}

// The one index behind all the lookups. The static is filled by the first call, and the language
// makes concurrent first calls wait for it; later calls only hand out the reference, which stays
// valid while the program runs.
const Index& atlasByTexture() {
    static const Index index = makeIndex();
    return index;
}

/// Each name in capitals to the name; of two that differ only in case, the first in the index's order.
const std::map<std::string, std::string, std::less<>>& textureByConstant() {
    static const auto constants = [] {
        std::map<std::string, std::string, std::less<>> byConstant;
        // The index runs in byte order, where capitals come before small letters, and emplace
        // leaves an existing key alone. Of "Arrow" and "arrow", both becoming "ARROW", the entry
        // would therefore keep "Arrow".
        for (const auto& [name, atlas] : atlasByTexture()) byConstant.emplace(text::toUpper(name), name);
        return byConstant;
    }();
    return constants;
}

} // namespace

// Throws std::invalid_argument for an unknown name, so a misspelt texture shows up at its first
// use; contains is the way to ask without that risk. The view returned refers to ATLAS_NAMES and
// not to the argument, which lets loadGuiAtlas hold on to it in callbacks that run after the
// caller's name is gone.
std::string_view getAtlasForTexture(std::string_view name) {
    // The index compares with std::less<>, so a string_view is looked up without being copied into
    // a string.
    const auto found = atlasByTexture().find(name);
    if (found == atlasByTexture().end()) {
        // The message gives the name in capitals, so its original case cannot be read from it.
        throw std::invalid_argument(fmt::format("There is no such texture in any atlas [{}]", text::toUpper(name)));
    }
    return found->second;
}

// Exact in case like getAtlasForTexture: a name for which this is true will not throw there.
bool contains(std::string_view name) {
    return atlasByTexture().contains(name);
}

// Expects the constant in capitals, as it is not converted here: "CHIP0003" gives "chip0003",
// while "chip0003" itself gives nothing. The result can go straight to getAtlasForTexture, because
// it is a key of the index.
std::optional<std::string> textureForConstant(std::string_view constant) {
    const auto found = textureByConstant().find(constant);
    if (found == textureByConstant().end()) return std::nullopt;
    return found->second;
}

// Goes through the whole index, as that is keyed by texture; an atlas name that no texture has
// gives an empty list. Capitals rather than small letters matter to the order because of the
// underscore, which sorts after "T" but before "t". The sort is stable, so names that differ only
// in case keep the index's order.
std::vector<std::string> texturesOf(std::string_view atlas) {
    std::vector<std::string> names;
    for (const auto& [name, holder] : atlasByTexture()) {
        if (holder == atlas) names.push_back(name);
    }
    // In the order of the names in capitals, as the atlas files list them: "AllianceTabButtonPressed" comes before
    // "alliance_default_logo", "background_4_ccc" before "back_btn_default".
    std::ranges::stable_sort(names, {}, [](const std::string& name) { return text::toUpper(name); });
    return names;
}

// Gives the same names as the first element of texturesOf for each atlas, in the order of
// ATLAS_NAMES. The list is made once and returned by reference.
const std::vector<std::string>& oneOfEachAtlas() {
    // The first name of each atlas in texturesOf's order, found in one pass: each name goes to capitals once, rather
    // than at every comparison of a sort of each atlas's list.
    static const auto names = [] {
        // One slot for each atlas, at its position in ATLAS_NAMES, empty until a texture of that
        // atlas turns up. The capitals are kept beside the name so that the next candidate has
        // something to be compared with.
        std::array<std::optional<std::pair<std::string, std::string>>, ATLAS_NAMES.size()> least; // capitals, name
        for (const auto& [name, holder] : atlasByTexture()) {
            const auto atlas = std::ranges::find(ATLAS_NAMES, holder);
            // Holders come from ATLAS_NAMES in makeIndex; the check keeps the subscript below
            // within the array.
            if (atlas == ATLAS_NAMES.end()) continue;
            auto& first = least[atlas - ATLAS_NAMES.begin()];
            // Strictly less, so that of two names equal in capitals the earlier one in the index
            // stays, as it does in texturesOf's stable sort. For atlas 6 the index gives
            // "DefaultAlianceIcon" first, then "city_wait_responce_animation" replaces it, as
            // "CITY" comes before "DEFAULT"; the remaining names are all greater and change
            // nothing.
            if (std::string capitals = text::toUpper(name); !first || capitals < first->first) {
                first.emplace(std::move(capitals), name);
            }
        }
        std::vector<std::string> firsts;
        for (const auto& first : least) {
            // An atlas without textures is left out, so a position in the result matches one in
            // ATLAS_NAMES only while every atlas has some.
            if (first) firsts.push_back(first->second);
        }
        return firsts;
    }();
    return names;
}

// Pays for splitting the lists and for the capitals at a moment of the caller's choosing instead
// of at the first lookup. The index itself is built on the way, since both calls read it. Calling
// this again costs next to nothing, and leaving it out only delays the work.
void prepare() {
    textureByConstant();
    oneOfEachAtlas();
}

// Pads the number with zeros to four digits, so 7 of "chip" is "chip0007" and the frames sort in
// the order they play. A number above 9999 is written in full and not cut. The makers of the index
// and the readers of frames share this one spelling.
std::string frameName(std::string_view animation, int number) {
    return fmt::format("{}{:04}", animation, number);
}

} // namespace qm::GuiTilesAtlas
