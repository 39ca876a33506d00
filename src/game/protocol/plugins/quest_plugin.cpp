/*
 * Sends quest requests and maps quest commands to events for three kinds: ordinary quests, the
 * social quest and the alliance quest. Each kind has its own command prefix and events. Ordinary
 * quests are picked by key; requests for the other two carry none.
 */
#include "game/protocol/plugins/quest_plugin.hpp"

#include "game/core/events/server/quest.hpp"
#include "game/protocol/decoders/quest_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

// With 3 steps done and 2 more made, pass 5: the number is sent as it is, with nothing added here.
void QuestPlugin::updateProgress(const std::string& key, int value) {
    send("act.qsa", {{"qkk", key}, {"v", value}});
}

void QuestPlugin::getAward(const std::string& key) {
    send("act.qsc", {{"qkk", key}});
}

void QuestPlugin::activate(const std::string& key) {
    send("act.qss", {{"qkk", key}});
}

// Four bools in a row, so a wrong order compiles. They go out as jg, ab, tv and l, in parameter
// order.
void QuestPlugin::socialUpdateProgress(bool inviteGroup, bool addBoockmarck, bool postWall, bool likeGame) {
    send("act.sqs", {{"jg", inviteGroup}, {"ab", addBoockmarck}, {"tv", postWall}, {"l", likeGame}});
}

void QuestPlugin::socialActivate() {
    send("act.sqa");
}

void QuestPlugin::socialGetAward() {
    send("act.sga");
}

void QuestPlugin::allianceActivate() {
    send("act.aqa");
}

void QuestPlugin::allianceGetAward() {
    send("act.aga");
}

// Removal is spelled qst.rmv for ordinary quests but sqs.rem and ajq.rem for the others.
Routes QuestPlugin::routes() const {
    return {
        {"qst.add", QUEST_PLUGIN_ADD},
        {"qst.upd", QUEST_PLUGIN_UPDATE},
        {"qst.rmv", QUEST_PLUGIN_REMOVE},
        {"sqs.add", QUEST_PLUGIN_SOCIAL_ADD},
        {"sqs.upd", QUEST_PLUGIN_SOCIAL_UPDATE},
        {"sqs.rem", QUEST_PLUGIN_SOCIAL_REMOVE},
        {"ajq.add", QUEST_PLUGIN_ALLIANCE_ADD},
        {"ajq.upd", QUEST_PLUGIN_ALLIANCE_UPDATE},
        {"ajq.rem", QUEST_PLUGIN_ALLIANCE_REMOVE},

        {"act.qss", QUEST_PLUGIN_SUCCESS_ACTIVATE},
        {"act.qsc", QUEST_PLUGIN_SUCCESS_GET_AWARD},
        {"act.qsa", QUEST_PLUGIN_SUCCESS_UPDATE},
        {"act.sqs", QUEST_PLUGIN_SOCIAL_SUCCESS_PROGRESS},
        {"act.sqa", QUEST_PLUGIN_SOCIAL_SUCCESS_ACTIVATE},
        {"act.sga", QUEST_PLUGIN_SOCIAL_SUCCESS_GET_AVARD},
        {"act.aqa", QUEST_PLUGIN_ALLIANCE_SUCCESS_ACTIVATE},
        {"act.aga", QUEST_PLUGIN_ALLIANCE_SUCCESS_GET_AVARD},
    };
}

} // namespace qm
