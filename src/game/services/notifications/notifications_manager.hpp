#pragma once

#include <string>
#include <string_view>

/// Keeps the device's notifications in step with the game's countdowns. Each has a fixed id, so that scheduling it
/// again replaces it. In the background the schedule is left as it is. Delays are in seconds.
namespace qm::NotificationsManager {

inline constexpr int NOTIFICATION_24_HOURS_ID = 1;
inline constexpr int NOTIFICATION_48_HOURS_ID = 2;
inline constexpr int NOTIFICATION_72_HOURS_ID = 3;
inline constexpr int NOTIFICATION_168_HOURS_ID = 4;
inline constexpr int NOTIFICATION_CHEST_READY = 5;
// To these the id of the research, unit, building type or marshal is added.
inline constexpr int NOTIFICATION_RESEARCH_COMPLETE_ID = 100;
inline constexpr int NOTIFICATION_UNIT_TRAIN_COMPLETE_START_ID = 200;
inline constexpr int NOTIFICATION_BUILD_COMPLETE_START_ID = 300;
inline constexpr int NOTIFICATION_MARCH_COMPLETE_START_ID = 400;

// The application calls these three, in this order, each time that the city first shows.
void init();
/// The reminders to come back count from now.
void reinitStartNotification();
/// Follows the countdowns and marches, and schedules those that run already.
void initGameNotifications();

void finalize();

void notify(int id, std::string_view title, int delay, std::string_view customData = "", int count = 1);
void cancel(int id);
void cancelAll();
void unregister();

/// `level` is the one that the building has now.
void addBuildingNotification(int buildingId, int level, int delay);
void addResearchNotification(int researchId, int level, int delay);
void addUnitNotification(int unitId, int count, int delay);
void addDailyBonusNotification(int delay);
/// Only a reinforcement on its way out, and any march on its way back, has one.
void addMarchNotification(int marshalId, int delay, int direction, std::string_view locationName,
                          std::string_view marshalName, std::string_view userName, int marchType, int locationType);

void cancelBuildingNotification(int buildingId);
void cancelResearchNotification(int researchId);
void cancelUnitNotification(int unitId);
void cancelMarshNotification(int marshalId);

} // namespace qm::NotificationsManager
