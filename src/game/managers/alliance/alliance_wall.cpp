/*
 * Connects the own alliance's wall, battle reports and titles to the server. The wall and the two
 * report lists are handed to mirror with their add, insert and remove events, a converter for
 * pushed entries and a limit, and fetchOnce ties the player's request for each list to the call
 * that loads it. The content of a report comes in a push of its own and is written into the mail
 * already held. Titles are rebuilt as a whole on each push, and changes to them are only requested
 * here.
 */
#include "game/core/events/alliance_wall.hpp"

#include "game/managers/alliance/alliance_lists.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/services/analytics/analitics_manager.hpp"

namespace qm {

using namespace model;
using namespace ManagerStream;
using namespace ServerStream;
using namespace UserActionStream;

namespace {

/// What the realm keeps of an alliance's wall and of each list of its battles.
constexpr std::size_t WALL_LINES_KEPT = 100;
// The limit holds for each list by itself: attack and defence reports are mirrored separately, so
// together they may reach 100.
constexpr std::size_t REPORTS_KEPT = 50;

} // namespace

void AllianceManager::listenToWall() {
    // A wall entry travels as the text of a chat message: toString writes it when the player
    // posts, and parse reads it back here with the entry's own key and time. A change to that
    // format must suit both ends.
    const auto lineOf = [](const WallDataObject& entry) {
        return ChatMessageInfo::parse(entry.text, entry.key, entry.time);
    };
    mirror(
        &AllianceInfo::listWallMsg, &AllianceDataPlugin::listWall, lineOf,
        AllianceListEvents<ChatMessageInfo>{{ALLIANCE_PLUGIN_WALL_MESSAGE_ADD, ALLIANCE_WALL_MESSAGE_ADD},
                                            {ALLIANCE_PLUGIN_WALL_MESSAGE_INSERT, ALLIANCE_WALL_MESSAGE_INSERT},
                                            {ALLIANCE_PLUGIN_WALL_MESSAGE_REMOVE, ALLIANCE_WALL_MESSAGE_REMOVE}},
        [] { return WALL_LINES_KEPT; }, "lines of the wall");
    fetchOnce(ALLIANCE_GET_LIST_WALL_MESSAGE, &AllianceInfo::listWallMsg, &AlliancePlugin::getListWallMessage);

    listen(ALLIANCE_SEND_MAIL_WALL, [this](const AllianceWallPost& intent) {
        server().alliance().sendWallMsg(ChatMessageInfo::createMsg(intent.msg, ChatMessageInfo::TYPE_HELP)->toString());
        AnaliticsManager::alliance("add_wall_msg");
    });
    listen(ALLIANCE_WALL_LEADER_REMOVE_MESSAGE, [this](const ByKey& intent) {
        // Without full permission the removal ends here, so neither the request nor the analytics
        // entry is made.
        if (!HelperUserInfo::isFullPermission()) return;
        request().wallLeaderRemoveMessage(intent.key);
        AnaliticsManager::alliance("remove_wall_msg");
    });

    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_GET_LIST_WALL_MESSAGE, ALLIANCE_SUCCESS_GET_LIST_WALL_MESSAGE);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_SEND_WALL_MESSAGE, ALLIANCE_SUCCESS_SEND_WALL_MESSAGE);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_WALL_LEADER_REMOVE_MESSAGE, ALLIANCE_SUCCESS_WALL_LEADER_REMOVE_MESSAGE);
}

// Both lists are filled from the same field, listReports. Only the event of the push tells attack
// from defence, so the two sets of events must not be mixed.
void AllianceManager::listenToReports() {
    mirror(
        &AllianceInfo::listAttackReports, &AllianceDataPlugin::listReports, BattleMail::createAllianceReport,
        AllianceListEvents<Mail>{{ALLIANCE_PLUGIN_REPORTS_ATTACK_ADD, ALLIANCE_REPORTS_ATTACK_ADD},
                                 {ALLIANCE_PLUGIN_REPORTS_ATTACK_INSERT, ALLIANCE_REPORTS_ATTACK_INSERT},
                                 {ALLIANCE_PLUGIN_REPORTS_ATTACK_REMOVE, ALLIANCE_REPORTS_ATTACK_REMOVE}},
        [] { return REPORTS_KEPT; }, "attack reports");
    mirror(
        &AllianceInfo::listDefenceReports, &AllianceDataPlugin::listReports, BattleMail::createAllianceReport,
        AllianceListEvents<Mail>{{ALLIANCE_PLUGIN_REPORTS_DEFENCE_ADD, ALLIANCE_REPORTS_DEFENCE_ADD},
                                 {ALLIANCE_PLUGIN_REPORTS_DEFENCE_INSERT, ALLIANCE_REPORTS_DEFENCE_INSERT},
                                 {ALLIANCE_PLUGIN_REPORTS_DEFENCE_REMOVE, ALLIANCE_REPORTS_DEFENCE_REMOVE}},
        [] { return REPORTS_KEPT; }, "defence reports");
    fetchOnce(ALLIANCE_GET_LIST_ATTACK_REPORT, &AllianceInfo::listAttackReports, &AlliancePlugin::getListAttackReport);
    fetchOnce(ALLIANCE_GET_LIST_DEFENCE_REPORT, &AllianceInfo::listDefenceReports,
              &AlliancePlugin::getListDefenceReport);

    listen(ALLIANCE_MAIL_GET_CONTENT, [this](const ByKey& intent) { request().getReportContent(intent.key); });
    listenAsMember(ALLIANCE_PLUGIN_REPORTS_UPDATE_CONTENT, [](AllianceInfo& alliance, const AllianceDataPlugin& data) {
        if (data.listReports.empty()) return;
        const auto& content = data.listReports.front();
        // This one event serves both lists, so the key is sought among the defence reports first
        // and then among the attack reports.
        auto mail = firstWith(alliance.listDefenceReports, &Mail::key, content.key);
        if (!mail) mail = firstWith(alliance.listAttackReports, &Mail::key, content.key);
        // The lists hold plain Mail, while only a BattleMail can take the content. The cast of a
        // null pointer is null as well, so the one check below covers both an unknown key and mail
        // of another kind.
        const auto report = std::dynamic_pointer_cast<BattleMail>(mail);
        if (!report) return;
        // The held object is changed in place, so the report keeps its position in its list.
        report->loaded = true;
        report->updateAllianceData(content);
        dispatch(ALLIANCE_REPORTS_UPDATEED_CONTENT);
    });

    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_GET_LIST_ATTACK_REPORT, ALLIANCE_SUCCESS_GET_LIST_ATTACK_REPORTS);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_GET_LIST_DEFENCE_REPORT, ALLIANCE_SUCCESS_GET_LIST_DEFENCE_REPORTS);
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_REPORT_GET_CONTENT);
}

void AllianceManager::listenToTitles() {
    listen(ALLIANCE_GET_LIST_TITLES, [this] { request().getListTitles(); });
    listenAsMember(ALLIANCE_PLUGIN_LIST_TITLES_ADD, [](AllianceInfo& alliance, const AllianceDataPlugin& data) {
        // The titles of all locations are gathered in fresh lists that then replace the old ones.
        // Two locations with three and two positive titles give five, and the same push again
        // still gives five, where appending to the stored lists would give ten. A push without
        // locations clears both.
        SharedList<DignityDataObject> positive;
        SharedList<DignityDataObject> negative;
        for (const auto& location : data.listLocations) {
            std::ranges::copy(location->positiv, std::back_inserter(positive));
            std::ranges::copy(location->negativ, std::back_inserter(negative));
        }
        alliance.listDignityPositiv = std::move(positive);
        alliance.listDignityNevativ = std::move(negative);
        dispatch(ALLIANCE_LIST_TITLES_ADD);
    });
    closeOnReply(ALLIANCE_PLUGIN_SUCCESS_LIST_TITLES, ALLIANCE_SUCCESS_GET_LIST_TITLES);

    listen(ALLIANCE_DIGNITY_POSITIV_ADD, [this](const DignityChange& title) {
        request().dignityPositivAdd(title.userId, title.dignityId, title.x, title.y);
    });
    listen(ALLIANCE_DIGNITY_NEGATIVE_ADD, [this](const DignityChange& title) {
        request().dignityNegativeAdd(title.userId, title.dignityId, title.x, title.y);
    });
    // Mind the order of the arguments: both remove calls take the title's id last, after the
    // position, while the add calls take it second.
    listen(ALLIANCE_DIGNITY_POSITIV_REMOVE, [this](const DignityChange& title) {
        request().dignityPositivRemove(title.userId, title.x, title.y, title.dignityId);
    });
    listen(ALLIANCE_DIGNITY_NEGATIVE_REMOVE, [this](const DignityChange& title) {
        request().dignityNegativeRemove(title.userId, title.x, title.y, title.dignityId);
    });

    // Registers two listeners for the same reply, the notice before the closing. Swapping the two
    // lines would swap their order of registration.
    const auto announceThenClose = [this](const auto& reply, const auto& notice) {
        relay(reply, notice);
        closeOnReply(reply);
    };
    announceThenClose(ALLIANCE_PLUGIN_SUCCESS_DIGNITY_POSITIV_ADD, ALLIANCE_SUCCESS_ADD_POSITIVE_DIGNITY);
    announceThenClose(ALLIANCE_PLUGIN_SUCCESS_DIGNITY_NEGATIVE_ADD, ALLIANCE_SUCCESS_ADD_NEGATIVE_DIGNITY);
    announceThenClose(ALLIANCE_PLUGIN_SUCCESS_DIGNITY_POSITIV_REMOVE, ALLIANCE_SUCCESS_REMOVE_POSITIVE_DIGNITY);
    announceThenClose(ALLIANCE_PLUGIN_SUCCESS_DIGNITY_NEGATIVE_REMOVE, ALLIANCE_SUCCESS_REMOVE_NEGATIVE_DIGNITY);
}

} // namespace qm
