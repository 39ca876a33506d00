/*
 * Sends requests to start, upgrade, speed up, cancel and complete researches, and maps the answers
 * and list changes to events. rsc. rows concern the researches, rsq. rows their queue.
 */
#include "game/protocol/plugins/research_plugin.hpp"

#include "game/core/events/server/research.hpp"
#include "game/protocol/decoders/city_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

// A research is named by its id here, but by its string key in userResearchUpgrade().
void ResearchPlugin::userResearchAdd(int id, bool real) {
    send("act.rsa", {{"rid", id}, {"m", real}});
}

void ResearchPlugin::userResearchUpgrade(const std::string& key, bool real) {
    send("act.rsu", {{"rkk", key}, {"m", real}});
}

// `buy` goes out as "m", the field that carries `real` in the two methods above.
void ResearchPlugin::userResearchSpeedUp(const std::string& keyTask, int itemId, bool buy) {
    send("act.rss", {{"ekk", keyTask}, {"iid", itemId}, {"m", buy}});
}

void ResearchPlugin::userResearchCancel(const std::string& keyTask) {
    send("act.rsc", {{"ekk", keyTask}});
}

void ResearchPlugin::userResearchComplete(const std::string& keyTask) {
    send("act.rsm", {{"ekk", keyTask}});
}

// act.rsa and act.rsu raise the same event, so a listener can't tell a new research from an
// upgrade by it.
Routes ResearchPlugin::routes() const {
    return {
        {"rsc.add", RESEARCH_PLUGIN_ADD},
        {"rsc.upd", RESEARCH_PLUGIN_UPDATE},
        {"rsc.del", RESEARCH_PLUGIN_DELETE},
        {"rsq.add", RESEARCH_PLUGIN_ADD_QUEUE},
        {"rsq.upd", RESEARCH_PLUGIN_UPDATE_QUEUE},
        {"rsq.del", RESEARCH_PLUGIN_DELETE_QUEUE},

        {"act.rsa", RESEARCH_PLUGIN_SUCCESS_ADD},
        {"act.rsu", RESEARCH_PLUGIN_SUCCESS_ADD},
        {"act.rss", RESEARCH_PLUGIN_SUCCESS_SPEED_UP},
        {"act.rsc", RESEARCH_PLUGIN_SUCCESS_DELETE},
        {"act.rsm", RESEARCH_PLUGIN_SUCCESS_COMPLETE},
    };
}

} // namespace qm
