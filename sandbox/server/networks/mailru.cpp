/*
 * Builds the loader parameters of an "mr" account and answers the calls that its page posts.
 * `mrLaunch` issues a session key, and `mrReply` goes on only when the posted user id and key
 * belong together; the path then picks the answer. Posts and payments end in the records of
 * `Networks`. An order goes through the credit callback within the call itself, where FB's payment
 * only yields a signed request.
 */
#include "sandbox/server/networks/networks.hpp"

#include "platform/base/text.hpp"

// Mail.ru: the page's `mailru` calls arrive as "network/mr/CALL", with the session of the launch.

namespace qm::sandbox {
namespace {

Json record(const Networks& networks, const NetworkAccount& account) {
    return Json::object({{"uid", account.id},
                         {"first_name", account.firstName},
                         {"last_name", account.lastName},
                         {"nick", account.nick},
                         {"link", "https://my.mr.example/" + account.id},
                         {"sex", account.gender == "female" ? 1
                                 : account.gender == "male" ? 0
                                                            : 2},
                         {"pic_small", networks.portrait(account, 50)},
                         {"pic", networks.portrait(account, 100)},
                         {"pic_big", networks.portrait(account, 200)},
                         {"birthday", account.birthday},
                         {"location", Json::object({{"country", Json::object({{"name", account.country}})},
                                                    {"city", Json::object({{"name", account.city}})}})}});
}

// Serves a bad session and a refused payment alike, so only the text tells them apart.
WebReply refused(std::string_view why) {
    return {Json::object({{"error", Json::object({{"error_msg", why}})}}).dump(), 403};
}

} // namespace

Json mrLaunch(const Networks& networks, const NetworkAccount& account) {
    // The three tokens differ by purpose, so one cannot stand in for another: `mrReply` takes the
    // "session" one, `Networks::checkLogin` the "login" one.
    return Json::object({{"network", "mr"},
                         {"domid", "client"},
                         {"app_id", "55"},
                         {"vid", account.id},
                         {"oid", account.referrer.empty() ? account.id : account.referrer},
                         {"is_app_user", "1"},
                         {"window_id", "CometName_1"},
                         {"view", "app_canvas"},
                         {"ext_perm", "stream,notifications"},
                         {"session_key", networks.token("mr", account.id, "session")},
                         {"session_expire", "0"},
                         {"authentication_key", networks.token("mr", account.id, "login")},
                         {"sig", networks.token("mr", account.id, "page")}});
}

std::optional<WebReply> mrReply(Networks& networks, const std::string& path, const WebRequest& request) {
    const Json posted = Json::tryParse(request.body).value_or(Json::object());
    const NetworkAccount* user = networks.find("mr", posted["vid"].toString());
    // The account is looked up first because the expected key is computed from its id. A body that
    // is not JSON carries no key and is refused here too.
    if (!user || posted["session_key"].text() != networks.token("mr", user->id, "session")) {
        return refused("the session is not this server's");
    }
    if (path == "users") {
        Json list = Json::array();
        // Without a `uids` array the caller's own record is put in. With one, ids that have no
        // account are skipped: of "7" and "9", where only "7" is known, one record comes back.
        if (!posted["uids"].isArray()) list.push(record(networks, *user));
        for (const Json& id : posted["uids"].items()) {
            if (const NetworkAccount* other = networks.find("mr", id.toString())) list.push(record(networks, *other));
        }
        return WebReply{list.dump()};
    }
    if (path == "appFriends" || path == "friends") {
        Json list = Json::array();
        for (const std::string& id : user->friends) {
            const NetworkAccount* other = networks.find("mr", id);
            if (other) list.push(record(networks, *other));
            // Only "friends" lists those without an account, with their id and a made-up first
            // name; "appFriends" leaves them out.
            if (!other && path == "friends") list.push(Json::object({{"uid", id}, {"first_name", "Друг " + id}}));
        }
        return WebReply{list.dump()};
    }
    if (path == "stream") {
        const Json& post = posted["post"];
        // `picture` is the address that the page posted here, not a digest.
        networks.records().walls["mr:" + user->id].push_back({.text = post["text"].toString(),
                                                              .title = post["title"].toString(),
                                                              .picture = post["img_url"].toString()});
        return WebReply{R"({"status":"publishSuccess"})"};
    }
    if (path == "order") {
        const Json& order = posted["order"];
        // The prefix keeps a transaction, such as "mr:15", apart from an equal number of another
        // network, as an order id is credited once. The code is the upper-case "MR", while
        // accounts and tokens use "mr".
        const auto credited =
            networks.credit()("MR", user->id, order["service_id"].toString(), order["mailiki_price"].toNumber(),
                              "mr:" + posted["transaction"].toString());
        // Tests whether there is an answer, not its amount, so a credit of 0 still passes. A
        // refused order returns before it is recorded.
        if (!credited) return refused("the payment is refused");
        networks.records().payments.push_back(order);
        return WebReply{R"({"status":"success"})"};
    }
    return std::nullopt;
}

} // namespace qm::sandbox
