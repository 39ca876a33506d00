/*
 * Declares the keys of the quest, reward and tutorial dialogs, and the data that the two reward
 * dialogs are opened with. Records travel as shared pointers, so an open dialog keeps its record
 * alive.
 */
#pragma once

#include "game/core/events/payloads.hpp"
#include "game/core/panels/panel_key.hpp"

#include <memory>

namespace qm {

// `present` is null unless the opener sets it.
struct NewLevelDialogData {
    std::shared_ptr<const PresentData> present;
    int level = 0;
};

struct NewAchievementDialogData {
    std::shared_ptr<AchievementsInfo> acv;
    std::shared_ptr<const PresentData> present;
    int level = 0;
};

namespace Panels {

/// Without a quest it shows the list.
inline constexpr PanelKey<std::shared_ptr<model::QuestInfo>> QUEST_DIALOG{"questDialog"};
inline constexpr PanelKey<> DAILY_QUEST_DIALOG{"dailyQuestDialog"};
inline constexpr PanelKey<> RATING_DIALOG{"ratingDialog"};
inline constexpr PanelKey<> ROLETE_DIALOG{"roleteDialog"};
inline constexpr PanelKey<> EVENTS_DIALOG{"eventsDialog"};
inline constexpr PanelKey<NewLevelDialogData> NEW_LEVEL_DIALOG{"newLevelDialog"};
inline constexpr PanelKey<NewAchievementDialogData> NEW_ACHIVMENTS_DIALOG{"newAchivmentsDialog"};

inline constexpr PanelKey<> START_DIALOG{"startDialog"};
// Opened without data, the dialog receives a null quest pointer inside a `PanelData` that is
// itself filled.
inline constexpr PanelKey<std::shared_ptr<model::QuestInfo>> TUTORIAL_QUEST_DIALOG{"tutorialQuestDialog"};
inline constexpr PanelKey<> END_TUTORIAL_DIALOG{"endTutorialDialog"};
// The `const` is part of the stored type: `PanelData::get` must name the same pointer type, or it
// returns null.
inline constexpr PanelKey<std::shared_ptr<const QuestHelpDataStep>> QUEST_HELP_DIALOG{"questHelpDialog"};
inline constexpr PanelKey<> QUEST_WINDOW_HELP_DIALOG{"questWindowHelpDialog"};

} // namespace Panels

} // namespace qm
