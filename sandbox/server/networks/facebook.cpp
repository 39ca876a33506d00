/*
 * Builds the loader parameters of an "fb" account and answers the calls made for it. `fbLaunch`
 * gives out an access token, each call brings it back, and `holder` finds the account from it.
 * Uploads carry the token in the query, other calls in a JSON body. Pictures, payments and stories
 * go into the records of `Networks`; an unknown path with a good token gives none, which
 * `Networks::reply` turns into a 404.
 */
#include "sandbox/server/networks/networks.hpp"

#include "platform/base/text.hpp"

// Facebook: the canvas page asks "network/fb/..." with the launch's access token; payments end in a signed request
// that the game server checks ("act.fbp"); album pictures arrive at the graph site "network/fb/graph/me/photos".

namespace qm::sandbox {
namespace {

constexpr std::string_view ALBUM = "Quillmoor Photos";

Json record(const Networks& networks, const NetworkAccount& account) {
    // The name is the nick, or the first and last names with a space between when there is no
    // nick.
    return Json::object(
        {{"id", account.id},
         {"first_name", account.firstName},
         {"last_name", account.lastName},
         {"name", account.nick.empty() ? account.firstName + " " + account.lastName : account.nick},
         {"gender", account.gender},
         {"locale", account.locale},
         {"picture", Json::object({{"data", Json::object({{"url", networks.portrait(account, 200)}})}})}});
}

WebReply graphError(int code, std::string_view message, int status = 400) {
    return {Json::object({{"error", Json::object({{"code", code}, {"message", message}})}}).dump(), status};
}

/// The account whose access token it is.
const NetworkAccount* holder(const Networks& networks, const std::string& token) {
    // Tokens are not stored anywhere: each is computed again from the account's id until one
    // matches, so the cost grows with the accounts. The pointer leads into the table of
    // `networks`.
    for (const NetworkAccount& account : networks.accounts()) {
        if (account.network == "fb" && token == networks.token("fb", account.id, "access")) return &account;
    }
    return nullptr;
}

} // namespace

Json fbLaunch(const Networks& networks, const NetworkAccount& account) {
    // The signed request names the same user, in the form that `Networks::checkLogin` takes for
    // "FB". An account without a referrer counts as invited by itself.
    return Json::object({{"network", "facebook"},
                         {"domId", "client"},
                         {"appId", "1000"},
                         {"userId", account.id},
                         {"invitedById", account.referrer.empty() ? account.id : account.referrer},
                         {"accessToken", networks.token("fb", account.id, "access")},
                         {"signedRequest", networks.signedRequest(Json::object(
                                               {{"user_id", account.id}, {"algorithm", "HMAC-SHA256"}}))}});
}

std::optional<WebReply> fbReply(Networks& networks, const std::string& path, const WebRequest& request) {
    const Json query = queryOf(request.query);
    // Handled before the body is read as JSON, since an upload's body is a multipart form.
    if (path == "graph/me/photos") {
        const NetworkAccount* user = holder(networks, query["access_token"].text());
        if (!user) return graphError(190, "Invalid OAuth access token", 401);
        const auto picture = Networks::pictureOf(request);
        if (!picture) return graphError(324, "Requires upload file");
        auto& albums = networks.records().albums["fb:" + user->id];
        // The first upload makes the album, and later ones join it, so `front` is there to use.
        if (albums.empty()) albums.push_back({.id = "1", .title = std::string(ALBUM)});
        albums.front().pictures.push_back(*picture);
        // The id comes from the picture's digest: the same file sent twice is recorded twice but
        // gets the same id.
        return WebReply{Json::object({{"id", picture->digest.substr(0, 12)}}).dump()};
    }
    // A body that is not JSON counts as an empty object, holds no token and ends in the 401 below.
    const Json posted = Json::tryParse(request.body).value_or(Json::object());
    const NetworkAccount* user = holder(networks, posted["accessToken"].toString());
    if (!user) return graphError(190, "Invalid OAuth access token", 401);
    if (path == "me") return WebReply{record(networks, *user).dump()};
    if (path == "friends") {
        Json data = Json::array();
        for (const std::string& id : user->friends) {
            const NetworkAccount* other = networks.find("fb", id);
            if (other) data.push(record(networks, *other));
            // A friend who is not in the accounts table has only an id and a name made from it:
            // "77" becomes "Friend 77". A call with `playing` set leaves such friends out.
            if (!other && !posted["playing"].toBool()) data.push(Json::object({{"id", id}, {"name", "Friend " + id}}));
        }
        return WebReply{Json::object({{"data", data}}).dump()};
    }
    if (path == "pay") {
        // A payment that the player confirmed: a signed request names it, for the game server to credit.
        const Json& payment = posted["payment"];
        // Taken before the push, so the first payment is "1". The list is shared with the other
        // networks, whose payments move the number on as well.
        const std::string paymentId = std::to_string(networks.records().payments.size() + 1);
        networks.records().payments.push_back(payment);
        const Json signedPayload = Json::object({{"user_id", user->id},
                                                 {"payment_id", paymentId},
                                                 {"product", payment["id"].toString()},
                                                 {"price", payment["socialMoney"]},
                                                 {"request_id", payment["request_id"]}});
        return WebReply{Json::object({{"status", "completed"},
                                      {"payment_id", paymentId},
                                      {"signed_request", networks.signedRequest(signedPayload)}})
                            .dump()};
    }
    if (path == "story") {
        networks.records().walls["fb:" + user->id].push_back(
            {.text = posted["action"].toString(), .extra = posted["properties"]});
        // The story is already on the wall, so its id is its place there, counted from 1.
        return WebReply{
            Json::object({{"id", std::to_string(networks.records().walls["fb:" + user->id].size())}}).dump()};
    }
    return std::nullopt;
}

} // namespace qm::sandbox
