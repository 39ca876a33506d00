/*
 * Ties the name constants in Panels to the classes that stand for them, so that the rest of the
 * client can open, close and ask after a window by name without including its header. Scenes and
 * HUD parts go in through add, windows through addDialog. MainMobile and Manager rely on such
 * names when they close ALERT_DIALOG, open POPUP_PANEL or shut a list of panels on a stop. The
 * function keeps no state, so a second call builds an equal, separate list.
 */
#include "app/panel_list.hpp"

#include "app/building_pages.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/core/panels/army.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/hud.hpp"
#include "game/core/panels/mail.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/panels/scene.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/panels/world.hpp"
#include "view/components/quest_help_dialogs.hpp"
#include "view/dialogs/account/facebook_dialog.hpp"
#include "view/dialogs/add_bookmark/add_bookmark_dialog.hpp"
#include "view/dialogs/alliance/alliance_dialogs.hpp"
#include "view/dialogs/alliance/alliance_message_form.hpp"
#include "view/dialogs/alliance/creation_dialogs.hpp"
#include "view/dialogs/alliance/edit_member_dialog.hpp"
#include "view/dialogs/alliance/leave_alliance_dialog.hpp"
#include "view/dialogs/alliance/status_context.hpp"
#include "view/dialogs/bank/bank_dialog.hpp"
#include "view/dialogs/bank/first_deposit_dialog.hpp"
#include "view/dialogs/bookmark/bookmark_dialog.hpp"
#include "view/dialogs/boost/boost_dialog.hpp"
#include "view/dialogs/building/market/market_resouce_select_dialog.hpp"
#include "view/dialogs/building_shop/shop_building_dialog.hpp"
#include "view/dialogs/chat/chat_dialog.hpp"
#include "view/dialogs/congratulation/congratulation_dialogs.hpp"
#include "view/dialogs/console/console_dialog.hpp"
#include "view/dialogs/cooperative/cooperative_dialog.hpp"
#include "view/dialogs/daily_quest/daily_quest_dialog.hpp"
#include "view/dialogs/event/event_dialog.hpp"
#include "view/dialogs/faq/faq_dialog.hpp"
#include "view/dialogs/item_shop/item_dialog.hpp"
#include "view/dialogs/item_shop/select_city_dialog.hpp"
#include "view/dialogs/item_shop/unpack_item_dialog.hpp"
#include "view/dialogs/location/enemy_location_view_dialog.hpp"
#include "view/dialogs/location/my_location_view_dialog.hpp"
#include "view/dialogs/location/other_city_location_view_dialog.hpp"
#include "view/dialogs/location/resource_location_view_dialog.hpp"
#include "view/dialogs/location/temple_power_location_dialog.hpp"
#include "view/dialogs/location/wonder_location_dialog.hpp"
#include "view/dialogs/mail/edit_contact_dialog.hpp"
#include "view/dialogs/mail/incoming_mail_dialog.hpp"
#include "view/dialogs/mail/mail_dialog.hpp"
#include "view/dialogs/march/attack_dialog.hpp"
#include "view/dialogs/march/info_march_dialog.hpp"
#include "view/dialogs/menu/menu_dialog.hpp"
#include "view/dialogs/miracle/miracle_dialog.hpp"
#include "view/dialogs/move_city/move_city_dialog.hpp"
#include "view/dialogs/navigation/navigation_dialog.hpp"
#include "view/dialogs/news/news_dialog.hpp"
#include "view/dialogs/private_wall/private_wall_dialog.hpp"
#include "view/dialogs/quest/quest_dialog.hpp"
#include "view/dialogs/rating/rating_dialog.hpp"
#include "view/dialogs/rename/rename_dialogs.hpp"
#include "view/dialogs/report/super_report_dialog.hpp"
#include "view/dialogs/roulette/roulette_dialog.hpp"
#include "view/dialogs/select_armor/select_armor_dialog.hpp"
#include "view/dialogs/select_marshal/select_marshal_dialog.hpp"
#include "view/dialogs/send_refuge/send_refuge_dialog.hpp"
#include "view/dialogs/settings/settings_dialog.hpp"
#include "view/dialogs/skin_preview/preview_skin_dialog.hpp"
#include "view/dialogs/speed_up/fast_items_dialog.hpp"
#include "view/dialogs/speed_up/speed_up_dialog.hpp"
#include "view/dialogs/squad_in_reinforce/squad_in_reinforce_dialog.hpp"
#include "view/dialogs/story/story_dialogs.hpp"
#include "view/dialogs/system/alert_dialog.hpp"
#include "view/dialogs/system/error_dialogs.hpp"
#include "view/dialogs/system/wait_dialogs.hpp"
#include "view/dialogs/unit_params/unit_params_dialog.hpp"
#include "view/hud/attack_panel.hpp"
#include "view/hud/bottom_bars.hpp"
#include "view/hud/chat_panel.hpp"
#include "view/hud/city_progress_panel.hpp"
#include "view/hud/countdown_icon_panels.hpp"
#include "view/hud/edit_bars.hpp"
#include "view/hud/map_indicators.hpp"
#include "view/hud/pop_up_panel.hpp"
#include "view/hud/quest_icon_panel.hpp"
#include "view/hud/resources_panel.hpp"
#include "view/hud/state_icon_panels.hpp"
#include "view/hud/top_bars.hpp"
#include "view/scenes/alliance/alliance_world_panel.hpp"
#include "view/scenes/city/city_panel.hpp"
#include "view/scenes/world/world_panel.hpp"

namespace qm {

// To add a panel, include its header, give it a constant in Panels and register the pair here with
// the call that fits its kind. The class is a template argument and the name an ordinary one, so
// the compiler does not notice a class paired with the wrong constant.
PanelRegistry panelList() {
    using namespace Panels;
    PanelRegistry list;

    // Scenes
    list.add<CityPanel>(CITY_PANEL);
    // The three scenes are separate entries because they open and close separately:
    // Manager::recoverScreens() tests openCity, openWorld and openAllianceWorld one after another.
    // Manager::stopGame() closes all three names.
    list.add<AllianceWorldPanel>(ALLIANCE_WORLD);
    list.add<WorldPanel>(WORLD_PANEL);

    // HUD
    list.add<UserPanel>(USER_PANEL);
    // SELECT_LOCATION_PANEL is this HUD bar, while SELECT_LOCATION_DIALOG further down is
    // NavigationDialog. Only the suffix tells the two constants apart.
    list.add<WorldTopPanel>(SELECT_LOCATION_PANEL);
    list.add<RightResourcesPanel>(RIGHT_RESOURCES_PANEL);
    // Neither this name nor WORLD_NAVIGATION_PANEL is in the list that Manager::stopGame() closes;
    // closeAll() in the Manager's disposal is what covers them.
    list.add<BottomPanel>(BOTTOM_PANEL);
    list.add<WorldNavigationPanel>(WORLD_NAVIGATION_PANEL);
    list.add<ChatPanel>(CHAT_PANEL);
    list.add<CityProgressPanel>(CITY_PROGRESS_PANEL);
    list.add<AttackPanel>(ATTACK_PANEL);
    // Several features have two entries, an icon in the HUD and the window itself. QUEST_PANEL
    // gives QuestIconPanel and QUEST_DIALOG gives QuestDialog, and the daily quest, events and
    // boost follow the same pattern.
    list.add<QuestIconPanel>(QUEST_PANEL);
    list.add<ChestIconPanel>(CHEST_PANEL);
    // The matching window is registered as FIRST_DIPOSIT_DIALOG, with another spelling, so a
    // search for one constant does not find the other.
    list.add<FirstDepositIconPanel>(FIRST_DEPOSIT_PANEL);
    list.add<EventIconPanel>(EVENTS_PANEL);
    list.add<DailyQuestIconPanel>(DAILY_QUEST_PANEL);
    list.add<BoostIconPanel>(BOOST_PANEL);
    list.add<ChipIconPanel>(CHIP_PANEL);
    // The constant ends in RPANEL, unlike its neighbours.
    list.add<WorldHomePointerPanel>(WORLD_HOME_POINTER_RPANEL);
    list.add<LoadingMapPanel>(LOADING_MAP_PANEL);
    list.add<AddBuildingPanel>(ADD_BUILDING_PANEL);
    list.add<HintBuildingPanel>(HINT_BUILDING_PANEL);
    // Manager::checkStartGame() opens this by name after CITY_OPEN and just before it marks the
    // game as started, so the entry has to be in place by then.
    list.add<PopUpPanel>(POPUP_PANEL);

    // System
    list.addDialog<AlertDialog>(ALERT_DIALOG);
    // Errors and alerts have names of their own. The back key in MainMobile asks after
    // ALERT_DIALOG by name, so it does not take an ErrorDialog for the exit question.
    list.addDialog<ErrorDialog>(ERROR_DIALOG);
    list.addDialog<ErrorResponseDialog>(ERROR_RESPONSE_DIALOG);
    // Manager::onReplyOverdue() closes this by name before it reports the lost connection, so the
    // wait does not stay up beside the error.
    list.addDialog<WaitResponseDialog>(WAIT_RESPONSE_DIALOG);
    list.addDialog<CityWaitResponceDialog>(CITY_WAIT_RESPONSE_DIALOG);

    // The menu
    list.addDialog<MenuDialog>(MENU_DIALOG);
    // The settings window answers to GAME_SETTINGS_DIALOG_NEW. SETTINGS_PANEL, which
    // Manager::stopGame() closes, is a different constant.
    list.addDialog<SettingsDialog>(GAME_SETTINGS_DIALOG_NEW);
    list.addDialog<RenameUserDialog>(RENAME_USER_DIALOG);
    list.addDialog<RenameCityDialog>(RENAME_CITY_DIALOG);
    // Although a dialog, this is closed by name in Manager::stopGame() together with the HUD.
    list.addDialog<NewsDialog>(NEWS_DIALOG);
    list.addDialog<FaqDialog>(FAQ_DIALOG);
    list.addDialog<FacebookDialog>(FACEBOOK_DIALOG);
    list.addDialog<ConsoleDialog>(CONSOLE_DIALOG);

    // Buildings
    list.addDialog<BuildingDialogWithPages>(BUILDING_DIALOG);
    // Choosing a market resource is a window with its own name, so it opens and closes apart from
    // BUILDING_DIALOG.
    list.addDialog<MarketResouceSelectDialog>(MARKET_RESOURCE_SELECT_DIALOG);

    // Shops
    list.addDialog<ShopBuildingDialog>(SHOP_BUILDING_DIALOG);
    list.addDialog<ItemDialog>(SHOP_ITEM_DIALOG);
    list.addDialog<UnpackItemDialog>(UNPACK_ITEM_DIALOG);
    list.addDialog<SelectCityDialog>(SELECT_CITY_DIALOG);
    list.addDialog<FastItemsDialog>(FAST_ITEMS_DIALOG);
    list.addDialog<SpeedUpDialog>(SPEED_UP_DIALOG);
    list.addDialog<BoostDialog>(BOOST_DIALOG);
    list.addDialog<BankDialog>(BANK_DIALOG);
    list.addDialog<FirstDepositDialog>(FIRST_DIPOSIT_DIALOG);
    list.addDialog<PreviewSkinDialog>(PREVIEW_SKIN_DIALOG);

    // Quests and events
    list.addDialog<QuestDialog>(QUEST_DIALOG);
    list.addDialog<DailyQuestDialog>(DAILY_QUEST_DIALOG);
    list.addDialog<EventDialog>(EVENTS_DIALOG);
    list.addDialog<RatingDialog>(RATING_DIALOG);
    // The constant is spelled ROLETE_DIALOG; callers have to use it in that form.
    list.addDialog<RouletteDialog>(ROLETE_DIALOG);
    list.addDialog<NewLevelDialog>(NEW_LEVEL_DIALOG);
    list.addDialog<NewAchivmentDialog>(NEW_ACHIVMENTS_DIALOG);
    list.addDialog<StartDialog>(START_DIALOG);
    list.addDialog<TutorialDialog>(TUTORIAL_QUEST_DIALOG);
    list.addDialog<EndTutorialDialog>(END_TUTORIAL_DIALOG);
    // The second dialog that Manager::stopGame() closes by name. QUEST_WINDOW_HELP_DIALOG below is
    // a separate class and is not in that list.
    list.addDialog<QuestHelpDialog>(QUEST_HELP_DIALOG);
    list.addDialog<QuestWindowHelpDialog>(QUEST_WINDOW_HELP_DIALOG);

    // Mail and chat
    list.addDialog<MailDialog>(MAIL_DIALOG);
    // CHAT_PANEL above is the chat's place in the HUD, this is its window; closing one name does
    // not name the other.
    list.addDialog<ChatDialog>(CHAT_DIALOG);
    list.addDialog<IncomingMailDialog>(MAIL_INCOMING_DIALOG);
    // The class and the constant share no word here: a search for MAIL_PRIVATE_DIALOG leads to
    // PrivateWallDialog.
    list.addDialog<PrivateWallDialog>(MAIL_PRIVATE_DIALOG);
    list.addDialog<EditContactDialog>(EDIT_CONTACT_DIALOG);
    list.addDialog<SuperReportDialog>(SUPER_REPORT_DIALOG);

    // The world and the army
    list.addDialog<NavigationDialog>(SELECT_LOCATION_DIALOG);
    list.addDialog<MoveCityDialog>(MOVE_CYTY_DIALOG);
    list.addDialog<BookmarkDialog>(BOOKMARK_DIALOG);
    list.addDialog<AddBookmarkDialog>(ADD_BOOKMARK_DIALOG);
    list.addDialog<MiracleDialog>(MIRACLE_DIALOG);
    list.addDialog<SelectMarshalDialog>(SELECT_MARSHAL_DIALOG);
    list.addDialog<AttackDialog>(ATTACK_DIALOG);
    list.addDialog<InfoMarchDialog>(INFO_MARCH_DIALOG);
    // The kinds of map location have a dialog each instead of one that adapts, so whoever opens
    // one must already know the kind and pick the name. The entries run on to
    // OBELUS_LOCATION_DIALOG.
    list.addDialog<MyLocationViewDialog>(MY_LOCATION_VIEW_DIALOG);
    list.addDialog<EmptyLocationViewDialog>(EMPTY_LOCATION_VIEW_DIALOG);
    list.addDialog<ResourceLocationViewDialog>(RESOURCES_LOCATION_VIEW_DIALOG);
    list.addDialog<EnemyLocationViewDialog>(ENEMY_LOCATION_VIEW_DIALOG);
    list.addDialog<TemplePowerLocationDialog>(TEMPLE_POWER_LOCATION_DIALOG);
    // This one belongs to the location dialogs too, though its constant leaves out the word that
    // the others carry.
    list.addDialog<OtherCityLocationViewDialog>(OTHER_CITY_DIALOG);
    list.addDialog<WonderLocationDialog>(WONDER_LOCATION_DIALOG);
    list.addDialog<ObelusLocationDialog>(OBELUS_LOCATION_DIALOG);
    list.addDialog<UnitParamsDialog>(UNIT_PARAMS_DIALOG);
    // The constant's spelling differs from the class name, so look for it by the class.
    list.addDialog<SquadInReinforceDialog>(SQVAD_IN_REIFOTCE_DIALOG);
    list.addDialog<SendRefugeDialog>(SEND_REFUGE_DIALOG);
    list.addDialog<SelectArmorDialog>(SELECT_ARMOR_DIALOG);
    list.addDialog<CooperativeDialog>(COOPERATIVE_DIALOG);

    // Alliances
    list.addDialog<AllianceDialog>(ALLIANCE_DIALOG);
    list.addDialog<CreateAllianceDialog>(CREATE_ALLIANCE_DIALOG);
    list.addDialog<AllianceInfoDialog>(INFO_ALLIANCE_DIALOG);
    list.addDialog<EditMemberDialog>(EDIT_MEMBER_DIALOG);
    list.addDialog<LeaveAllianceDialog>(LEAVE_ALLIANCE_DIALOG);
    // Registered as a dialog like the rest of this group, although its class name does not say so.
    list.addDialog<StatusContext>(STATUS_CONTEXT_DIALOG);
    list.addDialog<RequirestAllianceDialog>(REQUIREST_ALLIANCE_DIALOG);
    list.addDialog<DeclineAllianceDialog>(DECLINE_ALLIANCE_DIALOG);
    list.addDialog<InviteAllianceDialog>(INVITE_ALLIANCE_DIALOG);
    list.addDialog<CreateAllianceRecommendationDialog>(CREATE_ALLIANCE_RECOMMENDATION_DIALOG);
    list.addDialog<CongratulateAllianceDialog>(CONGRATULATE_ALLIANCE_DIALOG);

    // The list is handed over by value, so the caller owns it and later changes to it reach nobody
    // else.
    return list;
}

} // namespace qm
