/*
 * Keeps the player's daily contest in step with the server, both as data and as a countdown task.
 * An added contest creates the two together, an update changes both and a removal clears both. The
 * ratings are fetched on request: the list arrives in one push, which fills the contest, and a
 * separate reply ends the wait. The tasks sit under the main city with a single key, since one
 * contest runs at a time.
 */
#include "game/managers/daily_quest/daily_quest_manager.hpp"

#include "game/core/events/rating.hpp"
#include "game/core/events/server/daily_quest.hpp"
#include "game/core/new_error.hpp"
#include "game/protocol/decoders/quest_decoders.hpp"
#include "game/protocol/server.hpp"

namespace qm {

using namespace model;

void DailyQuestManager::initializeListener() {
    BaseManager::initializeListener();
    listenToRatings();

    listen(ServerStream::DAILY_QUEST_PLUGIN_ADD, &DailyQuestManager::onAdd);
    listen(ServerStream::DAILY_QUEST_PLUGIN_UPDATE, [this](const DailyQuestDataPlugin& data) {
        // An update without a contest has nothing to change, so it is dropped together with its
        // time.
        if (!user().dailyQuest) return;
        user().dailyQuest->update(data.point, data.time);
        tasks().updateTask(MAIN_CITY, Task::DAILY_QUEST, SINGLE_KEY, data.time);
    });
    // The countdown to the next contest is left running on purpose of its role: its end is what
    // makes the client ask for the new one.
    listen(ServerStream::DAILY_QUEST_PLUGIN_REMOVE, [this] {
        tasks().removeTask(MAIN_CITY, Task::DAILY_QUEST, SINGLE_KEY);
        user().dailyQuest = nullptr;
    });
}

void DailyQuestManager::listenToRatings() {
    listen(UserActionStream::GET_LIST_RATING_DAILY_QUEST, [this] {
        openReponseDialog();
        server().dailyQuest().getRating();
    });
    listen(ServerStream::DAILY_QUEST_PLUGIN_RAITING_UPDATE_LIST, [this](const DailyQuestDataPlugin& data) {
        // The ratings are stored inside the contest, so a list that arrives after its removal has
        // nowhere to go.
        if (!user().dailyQuest) return NewError::add("updateRatingListHandler dailyQuest not found");
        // The player's place is handed over beside the list, so it does not depend on the player
        // being among the leaders kept.
        user().dailyQuest->updatelistRating(keepTop(data.listRating, MAX_LEADERS, "daily mission leaders"), data.place);
        dispatch(ManagerStream::DAILY_QUEST_UPDATE_LIST_RAITING);
    });
    closeOnReply(ServerStream::DAILY_QUEST_PLUGIN_SUCCESS_GET_LIST_RATING,
                 ManagerStream::DAILY_QUEST_GET_LIST_RAITING_SUCCESS);

    listen(UserActionStream::GET_LIST_RATING_PREVIOS_DAILY_QUEST, [this] {
        openReponseDialog();
        server().dailyQuest().getPreviosRating();
    });
    listen(ServerStream::DAILY_QUEST_PLUGIN_PREVIOS_RAITING_UPDATE_LIST, [this](const DailyQuestDataPlugin& data) {
        if (!user().dailyQuest) return NewError::add("updatePreviosRatingListHandler dailyQuest not found");
        user().dailyQuest->updatelistPreviosRating(
            keepTop(data.listPreviosRating, MAX_LEADERS, "leaders of the previous daily mission"), data.previosPlace);
        dispatch(ManagerStream::DAILY_QUEST_UPDATE_LIST_PREVOIS_RAITING);
    });
    closeOnReply(ServerStream::DAILY_QUEST_PLUGIN_SUCCESS_GET_PREVIOS_LIST_RATING,
                 ManagerStream::DAILY_QUEST_GET_PREVOIS_LIST_RAITING_SUCCESS);
}

void DailyQuestManager::onAdd(const DailyQuestDataPlugin& data) {
    // The values are matched by position, so their order must follow that of DailyQuestInfo.
    user().dailyQuest = std::make_shared<DailyQuestInfo>(
        DailyQuestInfo{data.type, data.point, data.time, data.place, data.previosPlace});
    tasks().startTask(Task::DAILY_QUEST, std::make_shared<Queue>(Queue::single(data.time)));

    // Nothing shows this countdown. Its end makes the client ask the server, and so learn of the next contest.
    if (tasks().isTaskForType(MAIN_CITY, Task::DAILY_QUEST_START)) {
        tasks().removeTask(MAIN_CITY, Task::DAILY_QUEST_START, SINGLE_KEY);
    }
    tasks().startTask(Task::DAILY_QUEST_START, std::make_shared<Queue>(Queue::single(data.startNextTime)));
}

} // namespace qm
