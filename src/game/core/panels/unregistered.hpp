/*
 * Defines constants for panel names that have no panel behind them, so that code which still asks
 * for one compiles. Each constant wraps a text in a `PanelKey<>` and names no data type, unlike
 * typed keys such as `ALERT_DIALOG` in system.hpp. The constants share the namespace `qm::Panels`
 * with the keys of the other panel headers, so a new constant must not reuse a name from a header
 * that may be included along with this one.
 */
#pragma once

#include "game/core/panels/panel_key.hpp"

namespace qm {

namespace Panels {

// Nothing is registered under these names: opening one is logged, closing one does nothing.
inline constexpr PanelKey<> SETTINGS_PANEL{"settingsPanel"};
inline constexpr PanelKey<> CITY_NAVIGATION_PANEL{"cityNavigationPanel"};
inline constexpr PanelKey<> EDITOR_PANEL{"editorPanel"};
inline constexpr PanelKey<> SOCIAL_QUEST_PANEL{"socialQuestPanel"};
inline constexpr PanelKey<> TEMPLE_EVENT_PANEL{"templeEventPanel"};
inline constexpr PanelKey<> FRIEND_INVITE_PANEL{"friendInvitePanel"};
// The text has "World" in it and the constant does not, so neither can be worked out from the
// other.
inline constexpr PanelKey<> OPEN_ALLIANCE_PANEL{"openAllianceWorldPanel"};
// Not the same key as `GAME_SETTINGS_DIALOG_NEW` in system.hpp. Both are `PanelKey<>`, so the
// compiler does not notice when one is used for the other.
inline constexpr PanelKey<> GAME_SETTINGS_DIALOG{"gameSettingsDialog"};
inline constexpr PanelKey<> GAME_SETTINGS_LANGUAGE_DIALOG{"gameSettingsLanguageDialog"};
inline constexpr PanelKey<> MAIL_COMPOSE_DIALOG{"mailComposeDialog"};
inline constexpr PanelKey<> MAIL_BATTLE_DIALOG{"mailBattleDialog"};
inline constexpr PanelKey<> MAIL_SYSTEM_DIALOG{"mailSystemDialog"};
inline constexpr PanelKey<> ADD_MARSHAL_DIALOG{"addMarshalDialog"};
inline constexpr PanelKey<> RELOCATE_UNITS_DIALOG{"relocateUnitsDialog"};
inline constexpr PanelKey<> TEST_DIALOG{"testDialog"};
inline constexpr PanelKey<> ADD_CITY_DIALOG{"addCityDialog"};
inline constexpr PanelKey<> COMPANY_PROGRESS_DIALOG{"companyProgressDialog"};
inline constexpr PanelKey<> BATTLE_REPORT_DIALOG{"battleReportDialog"};
inline constexpr PanelKey<> SPY_REPORT_DIALOG{"spyReportDialog"};
inline constexpr PanelKey<> REINFORCE_REPORT_DIALOG{"reinforceReportDialog"};
inline constexpr PanelKey<> INFO_ALLIES_DIALOG{"InfoAlliesDialog\t"};
// This text begins with a capital, as do those of `EDIT_MAP_DIALOG` and `MODERATOR_DIALOG`, while
// most others begin in lower case.
inline constexpr PanelKey<> INFO_REINFORCEMENT_DIALOG{"InfoReinforcementDialog"};
inline constexpr PanelKey<> SELECT_RUNE_DIALOG{"selectRuneDialog"};
inline constexpr PanelKey<> EDIT_MAP_DIALOG{"EditMapDialog"};
inline constexpr PanelKey<> MODERATOR_DIALOG{"ModeratorDialog"};
inline constexpr PanelKey<> COMMON_INFO_DIALOG{"commonInfoDialog"};
inline constexpr PanelKey<> HELP_DIALOG{"helpDialog"};
inline constexpr PanelKey<> LEGEND_DIALOG{"legendDialog"};
inline constexpr PanelKey<> ACHIEVEMENT_TAB_CONTENT_DIALOG{"AchievenentTabDialog"};

// Names from an older list, just as unregistered. A few managers still ask for them.
inline constexpr PanelKey<> OLD_CHEST_PANEL{"chestPanel"};
inline constexpr PanelKey<> BLACK_MARKET_PANEL{"blackMarketPanel"};
inline constexpr PanelKey<> PROCESS_PANEL{"processPanel"};
inline constexpr PanelKey<> ALERT_BUILDERS_DIALOG{"alertBuildersDialog"};
inline constexpr PanelKey<> INVITE_FRIEND_DIALOG{"inviteFriendDialog"};
inline constexpr PanelKey<> FRIENDS_DIALOG{"friendsDialog"};
inline constexpr PanelKey<> AWARD_FRIEND_DIALOG{"awardFriendDialog"};
// Differs from `SOCIAL_QUEST_PANEL` above in its text too, so the two are separate names.
inline constexpr PanelKey<> SOCIAL_QUEST_DIALOG{"socialQuestDialog"};
inline constexpr PanelKey<> PAYMENT_ACTIONS_DIALOG{"paymentActionsDialog"};
inline constexpr PanelKey<> ASSIGN_TITLE_DIALOG{"assignTitleDialog"};
inline constexpr PanelKey<> SENT_RESOURCES_DIALOG{"sentResourcesDialog"};
inline constexpr PanelKey<> SENT_RUBY_DIALOG{"sentRubyDialog"};
inline constexpr PanelKey<> INFO_MARSHAL_DIALOG{"infoMarshalDialog"};
// Constant and text agree on this spelling, so a search for "blackMarket" in this header finds
// `BLACK_MARKET_PANEL` but not this key.
inline constexpr PanelKey<> BLACK_MARCKET_DIALOG{"blackMarcketDialog"};
inline constexpr PanelKey<> ALLIANCE_QUEST_DIALOG{"allianceQuestDialog"};
inline constexpr PanelKey<> SHARE_DIALOG{"shareDialog"};
inline constexpr PanelKey<> JOIN_ALLIANCE_QUEST_DIALOG{"joinAllianceQuestDialog"};
inline constexpr PanelKey<> HELP_SHARE_DIALOG{"helpShareDialog"};
inline constexpr PanelKey<> VIP_DIALOG{"vipDialog"};
// The words stand in the other order in `TEMPLE_EVENT_PANEL`, which is a separate name.
inline constexpr PanelKey<> EVENT_TEMPLE_DIALOG{"eventTempleDialog"};
inline constexpr PanelKey<> ALERT_ARROW_DIALOG{"alertArrowDialog"};
inline constexpr PanelKey<> USER_TASK_DIALOG{"userTaskDialog"};

} // namespace Panels

} // namespace qm
