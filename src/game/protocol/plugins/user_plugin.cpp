/*
 * Sends the requests tied to the player's account, such as settings, bookmarks, contacts, the
 * roulette and VIP, and maps the many incoming user commands to events. Most rows hand the message
 * to an event directly; usr.upd and dof.add go through functions of their own, because one may
 * raise two events and the other unpacks a nested object. Requests return nothing, so outcomes are
 * learned from the act. rows.
 */
#include "game/protocol/plugins/user_plugin.hpp"

#include "game/core/events/server/user.hpp"
#include "game/protocol/decoders/user_decoders.hpp"
#include "game/protocol/plugins/route.hpp"
#include "game/protocol/server.hpp"

namespace qm {

using namespace ServerStream;

namespace {

// Splits one message into up to two events. With both "xp" and "lvl" present, the XP event goes
// first and the level event second, each with its own parse of the whole message; with neither,
// nothing is raised. The tests ask whether the field is there, not what its value is.
void userUpdate(const Json& message, const DecodeContext& context) {
    if (message.has("xp")) dispatch(USER_PLUGIN_XP_UPDATE, UserDataPlugin::parse(message, context));
    if (message.has("lvl")) dispatch(USER_PLUGIN_LEVEL_UPDATE, UserDataPlugin::parse(message, context));
}

// The offer lies in a nested "dof" object. If that is absent or not an object, the message is
// reported and no event is raised.
void depositAdd(const Json& message, const DecodeContext& context) {
    const Json& offer = message["dof"];
    if (!offer.isObject()) return context.report(R"(dof.add without "dof")");
    // The payload is filled by position. "pi" and "opi" are both strings, so swapping them would
    // still compile.
    dispatch(USER_PLUGIN_FIRST_DEPOSIT_ADD, {offer["ft"].toInt(), offer["pi"].toString(), offer["opi"].toString()});
}

} // namespace

void UserPlugin::saveSettings(const std::string& settings) {
    send("act.uss", {{"s", settings}});
}

void UserPlugin::addBookmark(int x, int y, const std::string& msg, const std::string& name, int type) {
    send("act.bka", {{"x", x}, {"y", y}, {"m", msg}, {"n", name}, {"bt", type}});
}

void UserPlugin::removeBookmark(const std::string& key) {
    send("act.bkd", {{"bkk", key}});
}

// Can change just the type and the text: the coordinates and name given to addBookmark() are not
// sent.
void UserPlugin::updateBookmark(const std::string& key, int type, const std::string& msg) {
    send("act.bku", {{"bkk", key}, {"bt", type}, {"m", msg}});
}

void UserPlugin::addContact(int userId, const std::string& name, const std::string& photo) {
    send("act.cna", {{"uid", userId}, {"n", name}, {"p", photo}});
}

void UserPlugin::renameContact(const std::string& key, const std::string& name) {
    send("act.cnr", {{"ckk", key}, {"n", name}});
}

// "ckk" holds an array here but a single string in renameContact(). To remove one contact, pass a
// vector with one key.
void UserPlugin::removeContact(const std::vector<std::string>& keys) {
    send("act.cnd", {{"ckk", Json::arrayOf(keys)}});
}

void UserPlugin::removeLocation(const std::string& key, int cityId) {
    send("act.lcd", {{"lkk", key}, {"cid", cityId}});
}

void UserPlugin::checkFirstDeposit() {
    send("act.dor");
}

// The flag is raised before the request goes out, so it is already set when the answer is handled.
// Without a server the flag is skipped, which avoids a null dereference, but send() is still
// called. This method only sets the flag and doesn't clear it.
void UserPlugin::rolleteteGetAward() {
    if (server()) server()->setRouletteRunning(true);
    send("act.rlt");
}

void UserPlugin::getFriend(const std::string& friendId) {
    send("act.frd", {{"frd", friendId}});
}

void UserPlugin::checkPaymantActions() {
    send("act.par");
}

// The act.unm row has no event, so the answer is accepted and ignored. A caller gets no success
// event to wait for.
void UserPlugin::userChangeName(const std::string& firstname, const std::string& lastname) {
    send("act.unm", {{"fn", firstname}, {"ln", lastname}});
}

void UserPlugin::checkHelpShare(int id) {
    send("act.hlu", {{"hid", id}});
}

// `timeId` goes out as "id" and `vipType` as "tid", so vipBuy(7, 2) sends id 7 and tid 2.
void UserPlugin::vipBuy(int timeId, int vipType) {
    send("act.vps", {{"id", timeId}, {"tid", vipType}});
}

// The dgp. and dgn. rows raise USER_PLUGIN_ events, while usr.dgp and usr.dgn raise OTHER_USER_
// ones; mixing them up would mark the wrong player. A row with a decoder needs the decoder's full
// type here, since the Route constructor calls its parse().
Routes UserPlugin::routes() const {
    return {
        {"usr.upd", userUpdate},
        {"usr.lvl", USER_PLUGIN_LEVEL_UP},
        {"usr.mny", USER_PLUGIN_MONEY_UPDATE},
        {"usr.uss", USER_PLUGIN_SETTINGS_UPDATE},
        {"acv.upd", USER_PLUGIN_ACHIEVEMENTS_UPDATE},
        {"acv.lvu", USER_PLUGIN_ACHIEVEMENTS_LEVEL_UP},
        {"bst.add", USER_PLUGIN_BOOST_ADD},
        {"bst.upd", USER_PLUGIN_BOOST_UPDATE},
        {"bst.del", USER_PLUGIN_BOOST_DELETE},
        {"bkm.add", USER_PLUGIN_BOOKMARK_ADD},
        {"bkm.upd", USER_PLUGIN_BOOKMARK_UPDATE},
        {"bkm.del", USER_PLUGIN_BOOKMARK_REMOVE},
        {"cnt.add", USER_PLUGIN_CONTACT_ADD},
        {"cnt.upd", USER_PLUGIN_CONTACT_UPDATE},
        {"cnt.del", USER_PLUGIN_CONTACT_REMOVE},
        {"lcn.add", USER_PLUGIN_LOCATION_ADD},
        {"lcn.del", USER_PLUGIN_LOCATION_REMOVE},
        {"usr.adm", USER_PLUGIN_ADMIN},
        {"dof.add", depositAdd},
        {"dof.del", USER_PLUGIN_FIRST_DEPOSIT_DELETE},
        {"rlt.upd", USER_PLUGIN_ROLETE_UPDATE},
        {"rlt.awd", USER_PLUGIN_ROLETE_AWARD_UPDATE},
        {"frd.upd", USER_PLUGIN_FRIEND_UPDATE},
        {"frd.nex", USER_PLUGIN_FRIEND_NOT_EXIST},
        {"lac.upd", USER_PLUGIN_LEGEND_ACHIEVES_UPDATE},
        {"pa.add", USER_PLUGIN_PAYMANT_ACTIONS_ADD},
        {"pa.del", USER_PLUGIN_PAYMANT_ACTIONS_DELETE},
        {"hlp.add", USER_PLUGIN_HELP_SHARE_ADD},
        {"hlp.rmv", USER_PLUGIN_HELP_SHARE_REMOVE},
        {"dgp.add", USER_PLUGIN_DIGNITY_POSITIV_ADD},
        {"dgn.add", USER_PLUGIN_DIGNITY_NEGATIV_ADD},
        {"dgp.del", USER_PLUGIN_DIGNITY_POSITIV_REMOVE},
        {"dgn.del", USER_PLUGIN_DIGNITY_NEGATIV_REMOVE},
        {"usr.dgp", OTHER_USER_DIGNITY_POSITIVE_ADD},
        {"usr.dgn", OTHER_USER_DIGNITY_NEGATIVE_ADD},
        {"pwr.upd", USER_PLUGIN_POWER_UPDATE},
        {"usr.vpp", USER_PLUGIN_VIP_POINTS},
        {"vps.add", USER_PLUGIN_VIP_ADD},
        {"vps.upd", USER_PLUGIN_VIP_UPDATE},
        {"vps.del", USER_PLUGIN_VIP_REMOVE},
        {"prm.add", USER_PLUGIN_PROMOTION_ADD},
        {"prm.del", USER_PLUGIN_PROMOTION_REMOVE},
        {"fbn.add", USER_PLUGIN_FIRST_BONUS_ADD},
        {"fbn.del", USER_PLUGIN_FIRST_BONUS_REMOVE},

        {"act.uss", USER_PLUGIN_SETTINGS_SUCCESS},
        {"act.bka", USER_PLUGIN_SUCCESS_BOOKMARK_ADD},
        {"act.bku", USER_PLUGIN_SUCCESS_BOOKMARK_UPDATE},
        {"act.bkd", USER_PLUGIN_SUCCESS_BOOKMARK_REMOVE},
        {"act.cna", USER_PLUGIN_SUCCESS_CONTACT_ADD},
        {"act.cnr", USER_PLUGIN_SUCCESS_CONTACT_UPDATE},
        {"act.cnd", USER_PLUGIN_SUCCESS_CONTACT_REMOVE},
        {"act.lcd", USER_PLUGIN_SUCCESS_LOCATION_REMOVE},
        {"act.dor", USER_PLUGIN_CHECK_FIRST_DEPOSIT},
        {"act.rlt", USER_PLUGIN_SUCCESS_ROTETE},
        {"act.frd", USER_PLUGIN_SUCCESS_GET_FRIEND},
        {"act.par", USER_PLUGIN_SUCCSESS_PAYMANT_ACTIONS_CHECK},
        {"act.hlu", USER_PLUGIN_SUCCSESS_HELP_SHARE_CHECK},
        {"act.unm"},
        {"act.vps", USER_PLUGIN_SUCCESS_VIP_BUY},
    };
}

} // namespace qm
