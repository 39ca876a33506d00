/*
 * Sends the commands that activate, speed up and complete a task, and lists which event stands for
 * which server message about tasks.
 */
#include "game/protocol/plugins/user_task_plugin.hpp"

#include "game/core/events/server/user_task.hpp"
#include "game/protocol/decoders/quest_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

void UserTaskPlugin::userTaskActivate(int id, int taskClass) {
    send("act.tsa", {{"tid", id}, {"tc", taskClass}});
}

void UserTaskPlugin::userTaskSpeedUp(const std::string& id, int itemId, bool money) {
    send("act.tss", {{"tid", id}, {"iid", itemId}, {"m", money}});
}

void UserTaskPlugin::userTaskComplete(int id, int taskClass) {
    send("act.tsc", {{"tid", id}, {"tc", taskClass}});
}

// The last three keys are the very commands that the methods above send, each paired with its
// success event, so a command's name has to change in both places. The other five have no command
// here.
Routes UserTaskPlugin::routes() const {
    return {
        {"tcc.adt", USER_TASK_PLUGIN_ADD_COLLECTION},
        {"tcc.rmv", USER_TASK_PLUGIN_REMOVE_COLLECTION},
        {"tcc.add", USER_TASK_PLUGIN_ADD},
        {"tsc.upd", USER_TASK_PLUGIN_UPDATE},
        {"tsc.rmv", USER_TASK_PLUGIN_REMOVE},

        {"act.tsa", USER_TASK_PLUGIN_SUCCESS_ACTIVATE_TASK},
        {"act.tsc", USER_TASK_PLUGIN_SUCCESS_COMPLETE_TASK},
        {"act.tss", USER_TASK_PLUGIN_SUCCESS_SPEED_UP_TASK},
    };
}

} // namespace qm
