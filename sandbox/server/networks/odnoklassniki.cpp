/*
 * Answers the Odnoklassniki page and its client from accounts, albums, walls and payments held by
 * Networks. The launch parameters carry the session key and secret with which the client signs its
 * REST calls; signer recomputes that signature before a method runs, while the dialogs' paths
 * check the session key in a JSON body. Some actions take several requests: a picture goes through
 * getUploadUrl, upload and commit, and a post needs the answer of "confirm" before stream/publish.
 * Between those requests, uploaded pictures and the id counter wait in one process-wide state;
 * lasting results go to networks.records() under "od:" and the user's id.
 */
#include "sandbox/server/networks/networks.hpp"

#include "platform/base/containers.hpp"
#include "platform/base/crypto.hpp"
#include "platform/base/text.hpp"

#include <fmt/format.h>

#include <algorithm>

// Odnoklassniki: the client calls the REST API itself ("network/od/api/GROUP/METHOD"), signing each request with the
// session's secret; the page's dialogs confirm posts, grant permissions and take payments.

namespace qm::sandbox {
namespace {

// The error fields stand at the top level of the body, where a successful reply has its result.
WebReply error(int code, std::string_view message) {
    return {Json::object({{"error_code", code}, {"error_msg", message}, {"error_data", nullptr}}).dump()};
}

Json record(const Networks& networks, const NetworkAccount& account) {
    return Json::object({{"uid", account.id},
                         {"first_name", account.firstName},
                         {"last_name", account.lastName},
                         {"name", account.nick},
                         {"gender", account.gender},
                         {"birthday", account.birthday},
                         {"locale", account.locale},
                         {"pic_1", networks.portrait(account, 50)},
                         {"pic_2", networks.portrait(account, 100)},
                         {"pic_3", networks.portrait(account, 200)},
                         {"location", Json::object({{"city", account.city}, {"country", account.country}})}});
}

// One counter numbers albums, uploaded photos and posts alike, so no two of them share a number
// while the process runs.
struct OdState {
    std::map<std::string, ArrivedPicture> uploaded; ///< by token
    int lastId = 0;
};

// Made on the first call and kept until the process ends; after a restart the upload tokens are
// gone and the counter begins again at 0.
OdState& state() {
    static OdState odState;
    return odState;
}

/// The account whose session signed the request, or none.
const NetworkAccount* signer(const Networks& networks, const Json& params) {
    for (const NetworkAccount& account : networks.accounts()) {
        // The session key picks the account, and only that account's secret is then tried: a wrong
        // signature ends the search with null.
        if (account.network != "od" || params["session_key"].text() != networks.token("od", account.id, "session")) {
            continue;
        }
        std::vector<std::string> pairs;
        for (const auto& [name, value] : params.members()) {
            // The signature cannot cover itself, and the resig is only obtained once the signature
            // is known, so both stay out of the signed text.
            if (name != "sig" && name != "resig") pairs.push_back(name + "=" + value.text());
        }
        // Sorting makes the result independent of the order in the query: session_key=S, b=2 and
        // a=1 become "a=1b=2session_key=S", to which the secret is appended before hashing.
        std::sort(pairs.begin(), pairs.end());
        const std::string expected = crypto::md5Hex(text::join(pairs, "") + networks.token("od", account.id, "secret"));
        return crypto::equalInConstantTime(expected, params["sig"].text()) ? &account : nullptr;
    }
    return nullptr;
}

std::optional<WebReply> rest(Networks& networks, const std::string& method, const WebRequest& request) {
    const Json params = queryOf(request.query);
    const NetworkAccount* user = signer(networks, params);
    if (!user) return error(104, "PARAM_SIGNATURE : Invalid signature");
    // Held by reference, so that createAlbum and commit below change the stored list itself.
    auto& albums = networks.records().albums["od:" + user->id];
    if (method == "friends/getAppUsers") {
        Json uids = Json::array();
        for (const std::string& id : user->friends) {
            // Only friends who have an account here count as users of the game; friends/get below
            // lists them all.
            if (networks.find("od", id)) uids.push(id);
        }
        return WebReply{Json::object({{"uids", uids}}).dump()};
    }
    if (method == "friends/get") return WebReply{Json::arrayOf(user->friends).dump()};
    if (method == "users/getInfo") {
        Json records = Json::array();
        for (const std::string& id : text::split(params["uids"].text(), ",")) {
            if (const NetworkAccount* other = networks.find("od", id)) {
                records.push(record(networks, *other));
            } else if (!id.empty()) {
                // A friend without an account still gets a record, with a made-up name, so that
                // the client can show him. An empty piece of the list gets none.
                records.push(Json::object({{"uid", id}, {"first_name", "Друг " + id}}));
            }
        }
        return WebReply{records.dump()};
    }
    // The answer is a bare JSON true or false, and turns true once the "grant" path has stored the
    // permission.
    if (method == "users/hasAppPermission")
        return WebReply{networks.records().photoPermissions.contains("od:" + user->id) ? "true" : "false"};
    if (method == "photos/getAlbums") {
        Json list = Json::array();
        for (const NetworkAlbum& album : albums) list.push(Json::object({{"aid", album.id}, {"title", album.title}}));
        return WebReply{Json::object({{"albums", list}}).dump()};
    }
    if (method == "photos/createAlbum") {
        albums.push_back({.id = std::to_string(++state().lastId), .title = params["title"].text()});
        return WebReply{"\"" + albums.back().id + "\""};
    }
    if (method == "photosV2/getUploadUrl") {
        // The album id travels in the upload address, because the upload handler builds the photo
        // id from it.
        const std::string url = fmt::format("{}network/od/upload?uid={}&aid={}", networks.address(), user->id,
                                            text::urlEncode(params["aid"].text()));
        return WebReply{Json::object({{"upload_url", url}}).dump()};
    }
    if (method == "photosV2/commit") {
        const auto found = state().uploaded.find(params["token"].text());
        if (found == state().uploaded.end()) return error(100, "PARAM : token");
        auto* album = findIf(albums, [&](const NetworkAlbum& each) {
            // A photo id is the album's id, a dash and a number: "12-15" is cut to "12". Without a
            // dash, find gives npos and the whole text is compared.
            return each.id == params["photo_id"].text().substr(0, params["photo_id"].text().find('-'));
        });
        if (!album) return error(100, "PARAM : photo_id");
        // The picture is copied into the album before its entry is erased, since erasing
        // invalidates the iterator. The token is then spent; after either error above it would
        // still be there.
        album->pictures.push_back(found->second);
        state().uploaded.erase(found);
        return WebReply{R"({"photos":[{"status":"SUCCESS"}]})"};
    }
    if (method == "stream/publish") {
        // The confirmation's answer signs what the player saw: the request's own signature.
        if (params["resig"].text() != networks.token("od", user->id, "resig:" + params["sig"].text())) {
            return error(104, "PARAM_SIGNATURE : Invalid resig");
        }
        // The attachment is JSON text inside a parameter; if it does not parse, a default Json
        // takes its place.
        const Json attachment = Json::tryParse(params["attachment"].text()).value_or(Json());
        networks.records().walls["od:" + user->id].push_back(
            {.text = params["message"].text(), .picture = attachment["media"][0]["src"].toString()});
        return WebReply{"\"" + std::to_string(++state().lastId) + "\""};
    }
    return error(3, "METHOD : no such method");
}

} // namespace

// The "session" and "secret" tokens must be derived here just as signer derives them, or no call
// of the client would be accepted. An account without a referrer is given its own id as referer.
Json odLaunch(const Networks& networks, const NetworkAccount& account) {
    return Json::object({{"network", "odnoklassniki"},
                         {"domid", "client"},
                         {"logged_user_id", account.id},
                         {"api_server", networks.address() + "network/od/"},
                         {"application_key", "QUILLMOOR"},
                         {"session_key", networks.token("od", account.id, "session")},
                         {"session_secret_key", networks.token("od", account.id, "secret")},
                         {"auth_sig", networks.token("od", account.id, "login")},
                         {"sig", networks.token("od", account.id, "page")},
                         {"authorized", "1"},
                         {"apiconnection", "quillmoor_1"},
                         {"refplace", "catalog"},
                         {"referer", account.referrer.empty() ? account.id : account.referrer}});
}

// Returns nullopt for a path that it does not know, which leaves the answer to the caller.
std::optional<WebReply> odReply(Networks& networks, const std::string& path, const WebRequest& request) {
    if (path.starts_with("api/")) return rest(networks, path.substr(4), request);
    const Json posted = Json::tryParse(request.body).value_or(Json::object());
    const NetworkAccount* user = networks.find("od", posted["uid"].toString());
    // The user is tested first because the token is derived from his id. A true session therefore
    // also means that user is not null, on which the branches after the check rely.
    const bool session = user && posted["session_key"].text() == networks.token("od", user->id, "session");
    if (path == "upload") {
        const Json query = queryOf(request.query);
        const auto picture = Networks::pictureOf(request);
        if (!picture) return WebReply{R"({"error_code":100})"};
        // The digest serves as the token, so uploading the same picture again replaces its entry.
        const std::string token = picture->digest;
        state().uploaded[token] = *picture;
        const std::string photoId = query["aid"].text() + "-" + std::to_string(++state().lastId);
        return WebReply{Json::object({{"photos", Json::object({{photoId, Json::object({{"token", token}})}})}}).dump()};
    }
    // An unknown path without a session ends here too, so the nullopt at the end is reached only
    // with one.
    if (!session) return error(102, "PARAM_SESSION_EXPIRED : Session expired");
    if (path == "confirm") {
        // The same derivation as in stream/publish: the resig fits only the request whose
        // signature was confirmed.
        return WebReply{
            Json::object({{"resig", networks.token("od", user->id, "resig:" + posted["signature"].text())}}).dump()};
    }
    if (path == "grant") {
        networks.records().photoPermissions.insert("od:" + user->id);
        return WebReply{"true"};
    }
    if (path == "order") {
        const auto credited = networks.credit()("OD", user->id, posted["code"].toString(), posted["price"].toNumber(),
                                                "od:" + posted["attributes"].toString());
        if (!credited) return error(1001, "the payment is refused");
        // Recorded only after the credit went through, so a refused payment leaves no trace in the
        // list.
        networks.records().payments.push_back(posted);
        return WebReply{R"({"result":"ok"})"};
    }
    return std::nullopt;
}

} // namespace qm::sandbox
