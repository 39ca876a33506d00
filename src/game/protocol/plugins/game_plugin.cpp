/*
 * Sends the requests that belong to no single feature and routes the matching answers and updates.
 * Every `act.*` request has a route of the same name for its confirmation. News, ratings and the
 * tutorial step also have commands of their own, so a confirmation and an update are two separate
 * events.
 */
#include "game/protocol/plugins/game_plugin.hpp"

#include "game/core/events/server/game.hpp"
#include "game/protocol/decoders/game_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

namespace {

// Written by hand because the event takes two values from the message, the step `s` and the flag
// `c`, whereas the routes with a key name just one.
void tutorialStep(const Json& message, const DecodeContext&) {
    dispatch(GAME_PLUGIN_TUTORIAL_STEP, {message["s"].toInt(), message["c"].toBool()});
}

} // namespace

void GamePlugin::getChanges() {
    send("act.gch");
}

void GamePlugin::dailyBonusGetAward(int cityId, const std::string& key) {
    send("act.gda", {{"cid", cityId}, {"dkk", key}});
}

void GamePlugin::checkMoney() {
    send("act.pmn");
}

void GamePlugin::sendTutorialStep(int step) {
    send("act.tut", {{"s", step}});
}

// `rid` is the rating's category here, not a resource. The letters are easy to mix up: `act.rtw`
// asks for the tournament and `act.rtn` for the winners.
void GamePlugin::getListRatingTournament(int category) {
    send("act.rtw", {{"rid", category}});
}

void GamePlugin::getListRatingWinners(int category) {
    send("act.rtn", {{"rid", category}});
}

void GamePlugin::getListRatingTotal(int category) {
    send("act.rtt", {{"rid", category}});
}

void GamePlugin::getListRatingAlliance() {
    send("act.rat");
}

void GamePlugin::readNewsById(int id) {
    send("act.nws", {{"nid", id}});
}

// The request and the update differ in name and key: `a` goes out in `act.rcp`, while `acc` comes
// in with `rac.upd`.
void GamePlugin::allowReainforce(bool allow) {
    send("act.rcp", {{"a", allow}});
}

// `sid` holds the signed request here, but in the incoming `srv.sid` the same key belongs to the
// session id event.
void GamePlugin::facebookSignedRequest(const std::string& signedRequest, int offerPosition) {
    send("act.fbp", {{"sid", signedRequest}, {"opn", offerPosition}});
}

Routes GamePlugin::routes() const {
    return {
        {"gam.stt", GAME_PLUGIN_INITIALIZE_PROFILE, "t"},
        {"srv.tim", GAME_PLUGIN_SERVER_TIME, "t"},
        {"dlb.add", GAME_PLUGIN_DAILY_BONUS_ADD},
        {"dlb.del", GAME_PLUGIN_DAILY_BONUS_REMOVE},
        {"tut.upd", tutorialStep},
        {"rtn.upd", GAME_PLUGIN_RAITING_UPDATE},
        {"rtn.rtw", GAME_PLUGIN_RAITING_UPDATE_LIST_TOURNAMENT},
        {"rtn.rtn", GAME_PLUGIN_RAITING_UPDATE_LIST_WINNERS},
        {"rtn.rtt", GAME_PLUGIN_RAITING_UPDATE_LIST_TOTAL},
        {"rtn.alt", GAME_PLUGIN_RAITING_UPDATE_LIST_ALLIANCE},
        {"usr.nws", GAME_PLUGIN_SHOW_NEWS},
        {"usr.rns", GAME_PLUGIN_PARSE_NEWS_IDS},
        {"rac.upd", GAME_PLUGIN_ALLOW_REINFORCE_UPDATE, "acc"},
        {"srv.sid", SESSIN_ID_RECIEVED, "sid"},

        {"act.gch", GAME_PLUGIN_SUCCESS_CHANGES},
        {"act.gda", GAME_PLUGIN_SUCCESS_DAILY_BONUS_GET_AWARD},
        {"act.pmn", GAME_PLUGIN_SUCCESS_CHECK_MONEY},
        {"act.tut", GAME_PLUGIN_TUTORIAL_STEP_SEND_SUCCESS},
        {"act.rtw", GAME_PLUGIN_RAITING_GET_LIST_TOURNAMENT_SUCCESS},
        {"act.rtn", GAME_PLUGIN_RAITING_GET_LIST_WINNERS_SUCCESS},
        {"act.rtt", GAME_PLUGIN_RAITING_GET_LIST_TOTAL_SUCCESS},
        {"act.rat", GAME_PLUGIN_RAITING_GET_LIST_ALLIANCE_SUCCESS},
        {"act.nws", GAME_PLUGIN_SUCCESS_READ_NEWS},
        {"act.rcp", GAME_PLUGIN_SUCCESS_ALLOW_REINFORCE},
        {"act.fbp", GAME_PLUGIN_SUCCESS_FACEBOOK_SIGNED_REQUEST},
    };
}

} // namespace qm
