/*
 * Decodes quests, the daily quest and the player's tasks, each payload through a table that its
 * `parse` applies. Tasks need more: after the table has built the list, `parse` may override each
 * task's class from the message. The tasks are shared records, so `destroy` empties them one by
 * one before it lets the list go.
 */
#include "game/protocol/decoders/quest_decoders.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

const Fields<QuestDataPlugin> QUESTS{
    SILENT,
    {
        {"qst", &QuestDataPlugin::list},
        {"sqs", &QuestDataPlugin::socialQuest},
        {"ajq", &QuestDataPlugin::allianceQuest},
    },
};

// Describes the object under "dqt" but writes to the same `DailyQuestDataPlugin` as `DAILY_QUEST`,
// which takes this table as a row. The mission's fields thus lie beside the ratings, not in a
// record of their own.
const Fields<DailyQuestDataPlugin> MISSION{
    "propety not found DailyQuest DAILY_DATA, ",
    {
        {"qid", &DailyQuestDataPlugin::type},
        {"m", &DailyQuestDataPlugin::point},
        {"t", &DailyQuestDataPlugin::time},
        {"st", &DailyQuestDataPlugin::startNextTime},
    },
};

const Fields<DailyQuestDataPlugin> DAILY_QUEST{
    "propety not found DailyQuest, ",
    {
        {"e", IGNORED},
        {"dqt", MISSION},
        {"p", &DailyQuestDataPlugin::place},
        {"pp", &DailyQuestDataPlugin::previosPlace},
        {"ldr", &DailyQuestDataPlugin::listRating},
        {"ldp", &DailyQuestDataPlugin::listPreviosRating},
    },
};

// Shared by the list in `TASKS` and by `parseOneTask`, so a task reads the same whether it comes
// alone or in a collection.
const Fields<UserTaskDataObject> TASK{
    SILENT,
    {
        {"tid", &UserTaskDataObject::id},
        {"t", &UserTaskDataObject::time},
        {"to", &UserTaskDataObject::totalTime},
        {"cid", &UserTaskDataObject::taskClass},
        {"tt", &UserTaskDataObject::taskType},
        {"sid", &UserTaskDataObject::status},
        {"prs", &UserTaskDataObject::present},
        {"tx", &UserTaskDataObject::textId},
    },
};

// This "t" is the time until the collection is refreshed; the one inside a task is that task's
// own.
const Fields<UserTaskDataPlugin> TASKS{
    SILENT,
    {
        {"t", &UserTaskDataPlugin::time},
        {"tsc", listOf(&UserTaskDataPlugin::list, TASK)},
    },
};

} // namespace

QuestDataPlugin QuestDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return QUESTS.decode(message, context);
}

DailyQuestDataPlugin DailyQuestDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return DAILY_QUEST.decode(message, context);
}

UserTaskDataPlugin UserTaskDataPlugin::parse(const Json& message, const DecodeContext& context) {
    UserTaskDataPlugin tasks = TASKS.decode(message, context);
    // A class named by the message holds for all its tasks, whatever they say themselves.
    if (const Json& taskClass = message["cid"]; !taskClass.isNull()) {
        // Has to follow the decoding, which creates the tasks and sets their own "cid": with 2 in
        // the message, a task that says 3 ends with 2.
        for (const auto& task : tasks.list) task->taskClass = taskClass.toInt();
    }
    return tasks;
}

// Returns a record by value, not a shared one, and takes the class from the task's own "cid"
// alone, as no surrounding message is at hand to override it.
UserTaskDataObject UserTaskDataPlugin::parseOneTask(const Json& task, const DecodeContext& context) {
    return TASK.decode(task, context);
}

void UserTaskDataPlugin::destroy() {
    // Back to the field's initial value, since 0 would read as a refresh that is due.
    time = -1;
    // Clearing the list only drops this payload's pointers. Other holders keep the records alive,
    // so each is emptied first, while it can still be reached from here.
    for (const auto& task : list) task->destroy();
    list.clear();
}

} // namespace qm
