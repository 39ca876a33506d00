/*
 * Sends the player's chat, mail, ban and black-list requests and maps the incoming commands on the
 * same subjects to events. The request methods keep no state: they pack their arguments under
 * short field names and return nothing, so a caller learns the outcome from the act. rows in
 * routes(). Changes to the mail, ban and black lists have rows of their own, such as mal.add.
 */
#include "game/protocol/plugins/mail_plugin.hpp"

#include "game/core/events/server/mail.hpp"
#include "game/protocol/decoders/mail_decoder.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

namespace {

// Handles usr.chb, whose data sits in a nested "ban" object, which a Route row that reads one
// top-level field can't unpack. Without that object it reports the message and raises no event.
void chatAddBanMessage(const Json& message, const DecodeContext& context) {
    const Json& ban = message["ban"];
    if (!ban.isObject()) return context.report(R"(usr.chb without "ban")");
    // The braces fill the payload by position: d, fn, ln, uid. The first and last are both ints,
    // so swapping them would still compile.
    dispatch(MAIL_PLUGIN_CHAT_ADD_BAN_MESSAGE,
             {ban["d"].toInt(), ban["fn"].toString(), ban["ln"].toString(), ban["uid"].toInt()});
}

} // namespace

// Incoming chat uses this same command, so usr.cht has a plain row in routes() instead of an act.
// one.
void MailPlugin::sendChatMsg(const std::string& msg) {
    send("usr.cht", {{"m", msg}});
}

void MailPlugin::sendMailMsg(const std::string& msg, int userId) {
    send("act.mls", {{"m", msg}, {"uid", userId}});
}

// An empty `keys` still sends a request, unlike an empty list in removeBlackList().
void MailPlugin::readMailMsg(const std::vector<std::string>& keys, int groupId) {
    send("act.mlr", {{"k", Json::arrayOf(keys)}, {"gid", groupId}});
}

void MailPlugin::removeMailMsg(const std::vector<std::string>& keys, int groupId) {
    send("act.mld", {{"k", Json::arrayOf(keys)}, {"gid", groupId}});
}

void MailPlugin::removeMailGroupMsg(int groupId) {
    send("act.mgd", {{"gid", groupId}});
}

void MailPlugin::banUser(int userId, int type, const std::string& caption, const std::string& messageText) {
    send("act.ban", {{"uid", userId}, {"bt", type}, {"t", caption}, {"m", messageText}});
}

void MailPlugin::banMySelfUser(int type, const std::string& caption, const std::string& messageText) {
    send("act.bns", {{"bt", type}, {"t", caption}, {"m", messageText}});
}

void MailPlugin::addBlackList(int userId) {
    send("act.bla", {{"uid", userId}});
}

// An empty list sends nothing, so a caller must not wait for
// MAIL_PLUGIN_SUCCESS_REM_USER_BLACK_LIST after passing one.
void MailPlugin::removeBlackList(const std::vector<int>& userIds) {
    if (userIds.empty()) return;
    send("act.blr", {{"ids", Json::arrayOf(userIds)}});
}

void MailPlugin::privateGetList(const std::string& headKey) {
    send("act.mpl", {{"mkk", headKey}});
}

void MailPlugin::getMailContent(const std::string& key) {
    send("act.obm", {{"mkk", key}});
}

// Rows with a third item pass on just that field: mal.rmg gives its event "gid", usr.cht gives
// "m". usr.chb goes to the function above.
Routes MailPlugin::routes() const {
    return {
        {"mal.add", MAIL_PLUGIN_ADD_MAIL},
        {"mal.upd", MAIL_PLUGIN_UPDATE_MAIL},
        {"mal.rmv", MAIL_PLUGIN_REMOVE_MAIL},
        {"mal.rmg", MAIL_PLUGIN_REMOVE_MAIL_GROUP, "gid"},
        {"usr.cht", MAIL_PLUGIN_RESIEVED_CHAT_MESSAGE, "m"},
        {"ban.add", MAIL_PLUGIN_BAN_ADD},
        {"ban.del", MAIL_PLUGIN_BAN_DELETE},
        {"usr.chb", chatAddBanMessage},
        {"blk.add", MAIL_PLUGIN_BLACK_LIST_ADD},
        {"blk.rmv", MAIL_PLUGIN_BLACK_LIST_REMOVE},
        {"prv.add", MAIL_PLUGIN_PRIVATE_MAIL_ADD},
        {"prv.upd", MAIL_PLUGIN_PRIVATE_MAIL_UPDATE},
        {"prv.ins", MAIL_PLUGIN_PRIVATE_MAIL_INSERT},
        {"prv.rmv", MAIL_PLUGIN_PRIVATE_MAIL_REMOVE},
        {"prv.msg", MAIL_PLUGIN_PRIVATE_MAIL_LIST_ADD},
        {"mal.opn", MAIL_PLUGIN_UPDATE_CONTENT},

        {"act.mls", MAIL_PLUGIN_SUCCESS_SEND_MAIL},
        {"act.mlr", MAIL_PLUGIN_SUCCESS_READ_MAIL},
        {"act.mld", MAIL_PLUGIN_SUCCESS_REMOVE_MAIL},
        {"act.mgd", MAIL_PLUGIN_SUCCESS_REMOVE_MAIL_GROUP},
        {"act.ban", MAIL_PLUGIN_BAN_SUCCESS},
        {"act.bns", MAIL_PLUGIN_BAN_MY_SELF_SUCCESS},
        {"act.bla", MAIL_PLUGIN_SUCCESS_ADD_USER_BLACK_LIST},
        {"act.blr", MAIL_PLUGIN_SUCCESS_REM_USER_BLACK_LIST},
        {"act.mll", MAIL_PLUGIN_GET_MAIL_SUCCESS},
        {"act.mpl", MAIL_PLUGIN_PRIVATE_MAIL_GET_LIST_SUCCESS},
        {"act.obm", MAIL_PLUGIN_GET_MAIL_CONTENT_SUCCESS},
    };
}

} // namespace qm
