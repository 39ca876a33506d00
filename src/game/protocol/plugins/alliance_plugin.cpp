/*
 * Sends the alliance commands and maps what the server returns to events. Each public method packs
 * its arguments under short wire keys and calls send, returning nothing; the outcome comes through
 * the table in routes(), where a reply carries the name of its request and pushed data has names
 * of its own. The methods neither check their arguments nor keep state here. One key can mean
 * different things in different commands, so read it together with the command.
 */
#include "game/protocol/plugins/alliance_plugin.hpp"

#include "game/core/events/server/alliance.hpp"
#include "game/protocol/decoders/alliance_decoder.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

namespace {

// Passes the four bounds on in the order x1, y1, x2, y2. `alm.rct` is the only row of the table
// that runs a function instead of naming an event.
void mapSizeUpdate(const Json& message, const DecodeContext&) {
    dispatch(ALLIANCE_PLUGIN_MAP_SIZE_UPDATE,
             {message["x1"].toInt(), message["y1"].toInt(), message["x2"].toInt(), message["y2"].toInt()});
}

} // namespace

void AlliancePlugin::checkUniqueName(const std::string& name) {
    send("act.acn", {{"n", name}});
}

// The tag goes under `t`, the key that carries a count in the list requests below.
void AlliancePlugin::checkUniqueTag(const std::string& tag) {
    send("act.act", {{"t", tag}});
}

// All four fields are sent, empty ones included. Name and tag use the same keys as in the two
// checks above.
void AlliancePlugin::create(const std::string& name, const std::string& tag, const std::string& arms,
                            const std::string& description) {
    send("act.acr", {{"n", name}, {"t", tag}, {"g", arms}, {"d", description}});
}

void AlliancePlugin::remove() {
    send("act.arm");
}

// `count` goes out as `t`, unconverted: a call with 20 and 10 sends f 20 and t 10, not an end
// position of 30.
void AlliancePlugin::getListAllAlliance(int from, int count) {
    send("act.all", {{"f", from}, {"t", count}});
}

// Its reply raises the same event as that of getListAllAlliance, so a listener cannot tell from
// the event which of the two was asked. findAlliance has an event of its own.
void AlliancePlugin::getListRandomAlliance(int count) {
    send("act.alf", {{"t", count}});
}

void AlliancePlugin::findAlliance(const std::string& name, int from, int count) {
    send("act.als", {{"n", name}, {"f", from}, {"t", count}});
}

void AlliancePlugin::getInfoAlliance(int allianceId) {
    send("act.ain", {{"aid", allianceId}});
}

void AlliancePlugin::getAllianceRating() {
    send("act.alr");
}

// `rid` is the relation here, the role in updateMemberRole and the type in getPageReqirest.
void AlliancePlugin::changeRelation(int allianceId, int relation) {
    send("act.arl", {{"aid", allianceId}, {"rid", relation}});
}

void AlliancePlugin::changeStatus(int status) {
    send("act.acs", {{"sid", status}});
}

void AlliancePlugin::updateDescription(const std::string& text) {
    send("act.ads", {{"d", text}});
}

void AlliancePlugin::updateArms(const std::string& arms) {
    send("act.agb", {{"g", arms}});
}

void AlliancePlugin::sendRequestAlliance(int allianceId, const std::string& text) {
    send("act.asr", {{"aid", allianceId}, {"m", text}});
}

// `act.rta` is routed as the confirmation; the rows have routes of their own, `rta.add`, `rta.upd`
// and `rta.rmv`. getListSendRequest works alike with `rba`.
void AlliancePlugin::getListRecievedRequest() {
    send("act.rta");
}

void AlliancePlugin::getListSendRequest() {
    send("act.rba");
}

// `mkk` carries the string key of a record: a request here, a wall message in
// wallLeaderRemoveMessage, a report in getReportContent.
void AlliancePlugin::requestRecievedApply(const std::string& key) {
    send("act.arc", {{"mkk", key}});
}

void AlliancePlugin::requestRecievedCancel(const std::string& key, const std::string& text) {
    send("act.ard", {{"mkk", key}, {"m", text}});
}

// Takes the key of the request, not the user id that leaderSendRequest was given.
void AlliancePlugin::requestSendCancel(const std::string& key) {
    send("act.arn", {{"mkk", key}});
}

void AlliancePlugin::leaderSendRequest(int userId, const std::string& text) {
    send("act.aru", {{"uid", userId}, {"m", text}});
}

void AlliancePlugin::startAllianceTorequest(const std::string& key) {
    send("act.rac", {{"mkk", key}});
}

void AlliancePlugin::leave() {
    send("act.alv");
}

// Names a member and gives a text, whereas leave sends no fields at all.
void AlliancePlugin::removeFromAlliance(int userId, const std::string& text) {
    send("act.afa", {{"uid", userId}, {"m", text}});
}

// changeLeader uses a separate command, `act.ald`, with its own success event.
void AlliancePlugin::updateMemberRole(int userId, int role) {
    send("act.ars", {{"uid", userId}, {"rid", role}});
}

void AlliancePlugin::updateMemberSpecialization(int userId, const std::string& specialization) {
    send("act.asp", {{"uid", userId}, {"s", specialization}});
}

void AlliancePlugin::changeLeader(int userId) {
    send("act.ald", {{"uid", userId}});
}

// The chat line goes in as a string value, so its JSON is nested as text and not as an object.
void AlliancePlugin::sendWallMsg(const std::string& text) {
    send("act.wad", {{"m", text}});
}

void AlliancePlugin::getListWallMessage() {
    send("act.wll");
}

void AlliancePlugin::wallLeaderRemoveMessage(const std::string& key) {
    send("act.wrm", {{"mkk", key}});
}

// The one command of this class outside the `act.` family; it has no row in routes().
void AlliancePlugin::sendChatMsg(const std::string& message) {
    send("aln.cht", {{"m", message}});
}

void AlliancePlugin::getListAttackReport() {
    send("act.aba");
}

void AlliancePlugin::getListDefenceReport() {
    send("act.abd");
}

// The content is routed apart from the confirmation: `aml.opn` raises the update event, `act.abm`
// the success one.
void AlliancePlugin::getReportContent(const std::string& key) {
    send("act.abm", {{"mkk", key}});
}

// The bounds are sent as given; a minimum above its maximum is not swapped.
void AlliancePlugin::getLocations(int minX, int minY, int maxX, int maxY) {
    send("act.alm", {{"x1", minX}, {"y1", minY}, {"x2", maxX}, {"y2", maxY}});
}

void AlliancePlugin::getListTitles() {
    send("act.alo");
}

// The order is user, title, cell here, but user, cell, title in the two Remove methods. All are
// int, so the compiler accepts a mix-up: (7, 3, 100, 200) passed to a Remove method would send x
// 3, y 100 and did 200.
void AlliancePlugin::dignityPositivAdd(int userId, int dignityId, int x, int y) {
    send("act.dpa", {{"uid", userId}, {"did", dignityId}, {"x", x}, {"y", y}});
}

void AlliancePlugin::dignityNegativeAdd(int userId, int dignityId, int x, int y) {
    send("act.dna", {{"uid", userId}, {"did", dignityId}, {"x", x}, {"y", y}});
}

void AlliancePlugin::dignityPositivRemove(int userId, int x, int y, int dignityId) {
    send("act.dpr", {{"uid", userId}, {"x", x}, {"y", y}, {"did", dignityId}});
}

void AlliancePlugin::dignityNegativeRemove(int userId, int x, int y, int dignityId) {
    send("act.dnr", {{"uid", userId}, {"x", x}, {"y", y}, {"did", dignityId}});
}

void AlliancePlugin::itemWant(int itemId, int count) {
    send("act.cir", {{"iid", itemId}, {"c", count}});
}

// Pages like getListAllAlliance, but sends the count as `c` instead of `t`.
void AlliancePlugin::getPageReqirest(int start, int count, int type) {
    send("act.gir", {{"f", start}, {"c", count}, {"rid", type}});
}

// A want is identified by `rkk`, not by the `mkk` of requests, wall messages and reports.
// `confirm` is sent either way, so false goes out too.
void AlliancePlugin::wantsComplete(const std::string& key, bool confirm) {
    send("act.irc", {{"rkk", key}, {"cn", confirm}});
}

// The cell travels as `lx` and `ly` in this and the next two methods; the dignity commands and
// locationGetHistory use plain `x` and `y`.
void AlliancePlugin::getLocationInfo(int locationType, int x, int y) {
    send("act.ali", {{"lid", locationType}, {"lx", x}, {"ly", y}});
}

void AlliancePlugin::locationManeyWithdrawal(int locationType, int x, int y) {
    send("act.cam", {{"lid", locationType}, {"lx", x}, {"ly", y}});
}

void AlliancePlugin::locationUpgrade(int locationType, int x, int y) {
    send("act.ual", {{"lid", locationType}, {"lx", x}, {"ly", y}});
}

// `type` goes out as `hid`, while the three methods above send their locationType as `lid`.
// History rows have two sets of routes, `hsm` for money and `hsu` for upgrades.
void AlliancePlugin::locationGetHistory(int from, int count, int type, int x, int y) {
    send("act.hil", {{"f", from}, {"c", count}, {"hid", type}, {"x", x}, {"y", y}});
}

void AlliancePlugin::LocationsPerfecture(int allianceId) {
    send("act.alc", {{"aid", allianceId}});
}

// Pushed data comes first, and after the blank line the replies, named like the commands sent
// above. Suffixes are not uniform, so check the event when adding a row: `upd` raises an INSERT
// event for `alr`, `rta` and `rba` but an UPDATE event for `mmb`, and a removal is `del` rather
// than `rmv` for `itr` and `alc`.
Routes AlliancePlugin::routes() const {
    return {
        {"aln.add", ALLIANCE_PLUGIN_ADD},
        {"aln.upd", ALLIANCE_PLUGIN_UPDATE},
        {"aln.rmv", ALLIANCE_PLUGIN_REMOVE},
        {"aln.lst", ALLIANCE_PLUGIN_INSERT_LIST_ALLIANCE},
        {"aln.inf", ALLIANCE_PLUGIN_ALLIANCE_INFO},
        {"aln.chr", ALLIANCE_PLUGIN_ALLIANCE_RATING, "r"},
        {"aln.upm", ALLIANCE_PLUGIN_UPDATE_MONEY},
        {"alr.add", ALLIANCE_PLUGIN_MY_LIST_SEND_REQUEST_ADD},
        {"alr.upd", ALLIANCE_PLUGIN_MY_LIST_SEND_REQUEST_INSERT},
        {"alr.rmv", ALLIANCE_PLUGIN_MY_LIST_SEND_REQUEST_REMOVE},
        {"rta.add", ALLIANCE_PLUGIN_LIST_RECIEVED_REQUEST_ADD},
        {"rta.upd", ALLIANCE_PLUGIN_LIST_RECIEVED_REQUEST_INSERT},
        {"rta.rmv", ALLIANCE_PLUGIN_LIST_RECIEVED_REQUEST_REMOVE},
        {"rba.add", ALLIANCE_PLUGIN_LIST_SEND_REQUEST_ADD},
        {"rba.upd", ALLIANCE_PLUGIN_LIST_SEND_REQUEST_INSERT},
        {"rba.rmv", ALLIANCE_PLUGIN_LIST_SEND_REQUEST_REMOVE},
        {"mmb.add", ALLIANCE_PLUGIN_MEMBER_ADD},
        {"mmb.upd", ALLIANCE_PLUGIN_MEMBER_UPDATE},
        {"mmb.ins", ALLIANCE_PLUGIN_MEMBER_INSERT},
        {"mmb.rmv", ALLIANCE_PLUGIN_MEMBER_REMOVE},
        {"aln.uon", ALLIANCE_PLUGIN_MEMBER_ONLINE},
        {"aln.uof", ALLIANCE_PLUGIN_MEMBER_OFFLINE},
        {"wll.add", ALLIANCE_PLUGIN_WALL_MESSAGE_ADD},
        {"wll.ins", ALLIANCE_PLUGIN_WALL_MESSAGE_INSERT},
        {"wll.rmv", ALLIANCE_PLUGIN_WALL_MESSAGE_REMOVE},
        {"bat.add", ALLIANCE_PLUGIN_REPORTS_ATTACK_ADD},
        {"bat.ins", ALLIANCE_PLUGIN_REPORTS_ATTACK_INSERT},
        {"bat.rmv", ALLIANCE_PLUGIN_REPORTS_ATTACK_REMOVE},
        {"bdf.add", ALLIANCE_PLUGIN_REPORTS_DEFENCE_ADD},
        {"bdf.ins", ALLIANCE_PLUGIN_REPORTS_DEFENCE_INSERT},
        {"bdf.rmv", ALLIANCE_PLUGIN_REPORTS_DEFENCE_REMOVE},
        {"aml.opn", ALLIANCE_PLUGIN_REPORTS_UPDATE_CONTENT},
        {"aln.map", ALLIANCE_PLUGIN_UPDATE_LOCATIONS},
        {"alm.rct", mapSizeUpdate},
        {"ldg.add", ALLIANCE_PLUGIN_LIST_TITLES_ADD},
        {"itr.add", ALLIANCE_PLUGIN_WANTS_ADD},
        {"itr.ins", ALLIANCE_PLUGIN_WANTS_INSERT},
        {"itr.del", ALLIANCE_PLUGIN_WANTS_DELETE},
        {"ith.add", ALLIANCE_PLUGIN_HISTORY_ADD},
        {"ith.ins", ALLIANCE_PLUGIN_HISTORY_INSERT},
        {"lcn.inf", ALLIANCE_PLUGIN_LOCATION_INFO_ADD},
        {"hsm.add", ALLIANCE_PLUGIN_LOCATION_HISTORY_MONEY_ADD},
        {"hsm.ins", ALLIANCE_PLUGIN_LOCATION_HISTORY_MONEY_INSERT},
        {"hsu.add", ALLIANCE_PLUGIN_LOCATION_HISTORY_UPGRADE_ADD},
        {"hsu.ins", ALLIANCE_PLUGIN_LOCATION_HISTORY_UPGRADE_INSERT},
        {"alc.add", ALLIANCE_PLUGIN_LOCATIONS_PREFECTURE_ADD},
        {"alc.ins", ALLIANCE_PLUGIN_LOCATIONS_PREFECTURE_INSERT},
        {"alc.upd", ALLIANCE_PLUGIN_LOCATIONS_PREFECTURE_UPDATE},
        {"alc.del", ALLIANCE_PLUGIN_LOCATIONS_PREFECTURE_REMOVE},

        {"act.acn", ALLIANCE_PLUGIN_SUCCESS_UNIQUE_NAME, "c"},
        {"act.act", ALLIANCE_PLUGIN_SUCCESS_UNIQUE_TAG, "c"},
        {"act.acr", ALLIANCE_PLUGIN_SUCCESS_CREATE},
        {"act.arm", ALLIANCE_PLUGIN_SUCCESS_REMOVE},
        {"act.all", ALLIANCE_PLUGIN_SUCCESS_GET_LIST_ALLIANCE},
        {"act.alf", ALLIANCE_PLUGIN_SUCCESS_GET_LIST_ALLIANCE},
        {"act.als", ALLIANCE_PLUGIN_SUCCESS_FIND_ALLIANCE},
        {"act.ain", ALLIANCE_PLUGIN_SUCCESS_GET_INFO_ALLIANCE},
        {"act.alr", ALLIANCE_PLUGIN_SUCCESS_GET_ALLIANCE_RATING},
        {"act.arl", ALLIANCE_PLUGIN_SUCCESS_CHANGE_RELATION},
        {"act.acs", ALLIANCE_PLUGIN_SUCCESS_STATUS_CHANGE},
        {"act.ads", ALLIANCE_PLUGIN_SUCCESS_UPDATE_DESCRIPTION},
        {"act.agb", ALLIANCE_PLUGIN_SUCCESS_UPDATE_ARMS},
        {"act.asr", ALLIANCE_PLUGIN_SUCCESS_SEND_REQUEST},
        {"act.rta", ALLIANCE_PLUGIN_SUCCESS_GET_RECIEVED_REQUEST_UPDATE},
        {"act.rba", ALLIANCE_PLUGIN_SUCCESS_GET_SEND_REQUEST_UPDATE},
        {"act.arc", ALLIANCE_PLUGIN_SUCCESS_REQUEST_RECIEVED_APPLY},
        {"act.ard", ALLIANCE_PLUGIN_SUCCESS_REQUEST_RECIEVED_CANCEL},
        {"act.arn", ALLIANCE_PLUGIN_SUCCESS_REQUEST_SEND_CANCEL},
        {"act.aru", ALLIANCE_PLUGIN_SUCCESS_LEADER_SEND_REQUEST},
        {"act.rac", ALLIANCE_PLUGIN_SUCCESS_START_ALLIANCE_TO_REQUEST},
        {"act.alv", ALLIANCE_PLUGIN_SUCCESS_LEAVE},
        {"act.afa", ALLIANCE_PLUGIN_SUCCESS_REMOVE_FROM_ALLIANCE},
        {"act.ars", ALLIANCE_PLUGIN_SUCCESS_UPDATE_MEMBER_ROLE},
        {"act.asp", ALLIANCE_PLUGIN_SUCCESS_UPDATE_MEMBER_SPECIALIZATION},
        {"act.ald", ALLIANCE_PLUGIN_SUCCESS_CHANGE_LEADER},
        {"act.wad", ALLIANCE_PLUGIN_SUCCESS_SEND_WALL_MESSAGE},
        {"act.wll", ALLIANCE_PLUGIN_SUCCESS_GET_LIST_WALL_MESSAGE},
        {"act.wrm", ALLIANCE_PLUGIN_SUCCESS_WALL_LEADER_REMOVE_MESSAGE},
        {"act.aba", ALLIANCE_PLUGIN_SUCCESS_GET_LIST_ATTACK_REPORT},
        {"act.abd", ALLIANCE_PLUGIN_SUCCESS_GET_LIST_DEFENCE_REPORT},
        {"act.abm", ALLIANCE_PLUGIN_SUCCESS_REPORT_GET_CONTENT},
        {"act.alo", ALLIANCE_PLUGIN_SUCCESS_LIST_TITLES},
        {"act.dpa", ALLIANCE_PLUGIN_SUCCESS_DIGNITY_POSITIV_ADD},
        {"act.dna", ALLIANCE_PLUGIN_SUCCESS_DIGNITY_NEGATIVE_ADD},
        {"act.dpr", ALLIANCE_PLUGIN_SUCCESS_DIGNITY_POSITIV_REMOVE},
        {"act.dnr", ALLIANCE_PLUGIN_SUCCESS_DIGNITY_NEGATIVE_REMOVE},
        {"act.cir", ALLIANCE_PLUGIN_SUCCESS_ITEM_WANT},
        {"act.irc", ALLIANCE_PLUGIN_SUCCESS_ITEM_WANT_COMPLETE},
        {"act.gir", ALLIANCE_PLUGIN_SUCCESS_GET_WANT_LIST},
        {"act.ali", ALLIANCE_PLUGIN_SUCCESS_GET_LOCATION_INFO},
        {"act.cam", ALLIANCE_PLUGIN_SUCCESS_LOCATION_MANEY_WITHDRAWAL},
        {"act.ual", ALLIANCE_PLUGIN_SUCCESS_LOCATION_UPGRADE},
        {"act.hil", ALLIANCE_PLUGIN_SUCCESS_LOCATION_GET_HISTORY},
        {"act.alc", ALLIANCE_PLUGIN_SUCCESS_GET_LOCATIONS_PREFECTURE},
    };
}

} // namespace qm
