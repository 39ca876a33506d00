/*
 * Declares the events for quests, the tutorial's arrows and the social and alliance quests.
 * Ordinary quest notices carry the quest, while the social and alliance ones carry nothing and
 * leave the listener to look up what changed. An arrow in a dialog is first proposed with its
 * placement and then added by an answer with the same payload type. Closing a quest dialog has two
 * events with one payload type, and the choice between them decides whether the award is taken or
 * the quest activated.
 */
#pragma once

#include "game/core/events/payloads.hpp"
#include "platform/base/geometry.hpp"

#include <memory>

namespace qm {

/// Where the tutorial's arrow points: the top left corner of its circle, in the target's own coordinates.
struct QuestArrow {
    // As this is a corner and not the centre, a circle of radius 20 meant to sit around (100, 60)
    // needs x = 80 and y = 40.
    double x = 0;
    double y = 0;
    double rotation = 0; ///< Degrees.
    // The trailing underscore is needed because `template` is a C++ keyword.
    Weak<DisplayObject> template_;
    bool noUpdateLayer = false;
};

// One payload both gives the place and says whether to show the arrow, so read showArrow before
// position. A default value does not show it.
struct WorldLocationArrow {
    Point position;
    bool showArrow = false;
};

struct QuestIntent {
    std::shared_ptr<model::QuestInfo> info;
};

namespace ManagerStream {

// Add and remove have the same payload type as the update, but only the update is documented to
// come with null.
inline constexpr Event<Bus, std::shared_ptr<model::QuestInfo>> QUEST_ADD{"questAdd"};
/// Null after the guidance was rebuilt.
inline constexpr Event<Bus, std::shared_ptr<model::QuestInfo>> QUEST_UPDATE{"questUpdate"};
inline constexpr Event<Bus, std::shared_ptr<model::QuestInfo>> QUEST_REMOVE{"questRemove"};
inline constexpr Event<Bus> QUEST_SUCCESS_GET_AWARD{"questSuccessGetAward"};
inline constexpr Event<Bus> QUEST_SUCCESS_UPDATE{"questSuccessUpdate"};
inline constexpr Event<Bus> QUEST_SUCCESS_ACTIVATE{"questSuccessActivate"};
// Takes an id and not the record, so the sender needs no pointer to the quest.
inline constexpr Event<Bus, ById> QUEST_OPEN_DIALOG{"questOpenDialog"};

inline constexpr Event<Bus> SOCIAL_QUEST_ADD{"socialQuestAdd"};
inline constexpr Event<Bus> SOCIAL_QUEST_UPDATE{"socialQuestUpdate"};
inline constexpr Event<Bus> SOCIAL_QUEST_REMOVE{"socialQuestRemove"};
inline constexpr Event<Bus> ALLIANCE_QUEST_ADD{"allianceQuestAdd"};
inline constexpr Event<Bus> ALLIANCE_QUEST_UPDATE{"allianceQuestUpdate"};
inline constexpr Event<Bus> ALLIANCE_QUEST_REMOVE{"allianceQuestRemove"};

inline constexpr Event<Bus> GAME_UPDATE_TUTORIAL_STEP{"gameUpdateTutorialStep"};
inline constexpr Event<Bus> GAME_TUTORIAL_STEP_SEND_SUCCESS{"gameTutorialStepSendSuccess"};
inline constexpr Event<Bus> CHECK_TUTORIAL{"checkTutorial"};
/// The manager whose quest is active answers with QUEST_DIALOG_ADD_ARROW.
inline constexpr Event<Bus, QuestArrow> QUEST_DIALOG_TRY_ARROW{"questDialogTryArrow"};
inline constexpr Event<Bus, QuestArrow> QUEST_DIALOG_ADD_ARROW{"questDialogAddArrow"};
inline constexpr Event<Bus> QUEST_DIALOG_REMOVE_ARROW{"questDialogRemoveArrow"};
inline constexpr Event<Bus> QUEST_DIALOG_UPDATE_ARROW{"questDialogUpdateArrow"};
// Unlike the dialog's events, the city's arrow events carry no placement, so a listener has to
// find the spot itself.
inline constexpr Event<Bus> QUEST_CITY_TRY_ARROW{"questCityTryArrow"};
inline constexpr Event<Bus> QUEST_CITY_ADD_ARROW{"questCityAddArrow"};
inline constexpr Event<Bus> QUEST_CITY_REMOVE_ARROW{"questCityRemoveArrow"};
inline constexpr Event<Bus> QUEST_CITY_STOP_ANIMATION{"questCityStopAnimation"};
/// The id is the building's rules id, or -1 for none.
inline constexpr Event<Bus, ById> GAME_BUILDING_SHOW_ARROW{"gameBuildingShowArrow"};
// Needs no id, while showing takes one. A default ById holds 0, so a sender that means no building
// has to set -1 itself.
inline constexpr Event<Bus> GAME_BUILDING_HIDE_ARROW{"gameBuildingHideArrow"};
inline constexpr Event<Bus, WorldLocationArrow> WORLD_LOCATON_SHOW_ARROW{"worldLocatonShowArrow"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, QuestIntent> GAME_QUEST_ICON_CLICK{"gameQuestIconClick"};
/// Takes the award.
inline constexpr Event<Bus, QuestIntent> GAME_QUEST_CLOSE_DIALOG{"gameQuestCloseDialog"};
/// Activates the quest.
inline constexpr Event<Bus, QuestIntent> GAME_QUEST_CLOSE_DIALOG_ESC{"gameQuestCloseDialogEsc"};
inline constexpr Event<Bus> CLICK_OPEN_BOTTOM_PANEL{"clickOpenBottomPanel"};
inline constexpr Event<Bus> CLICK_CLOSE_BOTTOM_PANEL{"clickCloseBottomPanel"};

inline constexpr Event<Bus> USER_SOCIAL_QUEST_POST{"userSocialQuestPost"};
inline constexpr Event<Bus> USER_SOCIAL_QUEST_LIKE{"userSocialQuestLike"};
inline constexpr Event<Bus> USER_SOCIAL_QUEST_ACTIVATE{"userSocialQuestActivate"};
// The text leaves out the "check" of the constant's name, so look for both when tracing it.
inline constexpr Event<Bus> USER_CHECK_SOCIAL_QUEST_PROGRESS{"userSocialQuestProgress"};
inline constexpr Event<Bus> USER_SOCIAL_QUEST_GET_AVARD{"userSocialQuestGetAvard"};
inline constexpr Event<Bus> USER_ALLIANCE_QUEST_ACTIVATE{"userAllianceQuestActivate"};
inline constexpr Event<Bus> USER_ALLIANCE_QUEST_GET_AWARD{"userAllianceQuestGetAward"};

} // namespace UserActionStream

} // namespace qm
