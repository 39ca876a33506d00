/*
 * Asks for the two leader lists and routes the mission's commands to events. Neither request has
 * arguments. The confirmations, `act.qld` and `act.qlp`, are separate events from the list
 * updates, `dqt.ldr` and `dqt.ldp`.
 */
#include "game/protocol/plugins/daily_quest_plugin.hpp"

#include "game/core/events/server/daily_quest.hpp"
#include "game/protocol/decoders/quest_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

void DailyQuestPlugin::getRating() {
    send("act.qld");
}

void DailyQuestPlugin::getPreviosRating() {
    send("act.qlp");
}

Routes DailyQuestPlugin::routes() const {
    return {
        {"dqt.add", DAILY_QUEST_PLUGIN_ADD},
        {"dqt.upd", DAILY_QUEST_PLUGIN_UPDATE},
        {"dqt.rmv", DAILY_QUEST_PLUGIN_REMOVE},
        {"dqt.ldr", DAILY_QUEST_PLUGIN_RAITING_UPDATE_LIST},
        {"dqt.ldp", DAILY_QUEST_PLUGIN_PREVIOS_RAITING_UPDATE_LIST},

        {"act.qld", DAILY_QUEST_PLUGIN_SUCCESS_GET_LIST_RATING},
        {"act.qlp", DAILY_QUEST_PLUGIN_SUCCESS_GET_PREVIOS_LIST_RATING},
    };
}

} // namespace qm
