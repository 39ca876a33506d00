/*
 * Plays VKontakte's side for the page: it hands out the launch parameters, answers API calls,
 * takes uploads and settles orders. API calls and orders carry the viewer's id and the sid from
 * the launch in a JSON body, and both are checked before anything is done. A picture first waits
 * under its digest; photos.save then copies it into an album, or photos.saveWallPhoto gives it a
 * photo id that wall.post can attach. These waiting pictures and the id counter live in one
 * process-wide state, while albums, walls and payments go to networks.records().
 */
#include "sandbox/server/networks/networks.hpp"

#include "platform/base/containers.hpp"
#include "platform/base/text.hpp"

#include <fmt/format.h>

// VKontakte: the page's `VK.api` calls arrive as "network/vk/api/METHOD", with the session of the launch.

namespace qm::sandbox {
namespace {

// The scripts are not interpreted: execute compares the whole text and answers with a result built
// in C++. Each constant must therefore equal what the client sends to the last character, blanks
// included, or the call ends in error 12. Adjacent literals join without a break, so "API." and
// "getAppFriends()" form one call.
constexpr std::string_view CONNECT_CODE =
    "return{user:API.getProfiles({uids:Args.viewerid,fields:Args.myfields}),appFriends:API.getProfiles({uids:API."
    "getAppFriends(),fields:Args.fndfields}),friends:API.getProfiles({uids:API.friends.get(),fields:Args.fndfields2})}"
    ";";
constexpr std::string_view PROFILES_CODE =
    "return{usersProfiles:API.getProfiles({uids:Args.uids,fields:Args.fields})};";
constexpr std::string_view MEMBER_CODE =
    "return{isMember:API.groups.isMember({group_id:Args.groupId,user_id:Args.userId})};";
constexpr std::string_view PERMISSIONS_CODE = "return{settings:API.account.getAppPermissions()};";
// The blanks inside the braces, unlike in the scripts above, belong to the text that is compared.
constexpr std::string_view SAVE_POST_CODE =
    "return { savePost:API.wall.savePost( { wall_id:Args.wall_id, post_id:Args.post_id, photo_id:Args.photo_id, "
    "message:Args.message } ) };";

// The one group in which each viewer counts as a member; for another id isMember is false.
constexpr std::string_view GROUP_ID = "1";

// Unlike Odnoklassniki's flat form, the code and message are nested under "error", the counterpart
// of "response" below.
WebReply error(int code, std::string_view message) {
    return {Json::object({{"error", Json::object({{"error_code", code}, {"error_msg", message}})}}).dump()};
}

WebReply response(Json value) {
    return {Json::object({{"response", std::move(value)}}).dump()};
}

// Only the beginning of the locale counts: "en_US" and "en" both give "3". An empty or other
// locale falls through to "0".
std::string languageOf(const std::string& locale) {
    if (locale.starts_with("en")) return "3";
    if (locale.starts_with("de")) return "6";
    return "0";
}

// The uid is sent as a number, so the account's id must begin with one: std::stoll throws
// otherwise. A gender that is neither "female" nor "male" gives 0.
Json record(const Networks& networks, const NetworkAccount& account) {
    return Json::object({{"uid", std::stoll(account.id)},
                         {"first_name", account.firstName},
                         {"last_name", account.lastName},
                         {"nickname", account.nick},
                         {"sex", account.gender == "female" ? 1
                                 : account.gender == "male" ? 2
                                                            : 0},
                         {"photo", networks.portrait(account, 50)},
                         {"photo_medium", networks.portrait(account, 100)},
                         {"photo_big", networks.portrait(account, 200)},
                         {"city", account.city},
                         {"country", account.country},
                         {"bdate", account.birthday}});
}

/// A friend who has no account here plays nowhere; only his id and a made-up name are known.
Json strangerRecord(const std::string& id) {
    // The id stays text here and is not parsed, so any id in a friends list will do.
    return Json::object({{"uid", id}, {"first_name", "Друг " + id}, {"sex", 0}});
}

// Pictures pass through two stages: an upload is known by its digest, and saving it for the wall
// adds a copy under a new photo id. The counter is shared by photos, albums and posts.
struct VkPending {
    std::map<std::string, ArrivedPicture> uploaded;   ///< by digest
    std::map<std::string, ArrivedPicture> wallPhotos; ///< by photo id
    int lastId = 0;
};

// The state is created at the first call and is lost when the process ends, so an upload must be
// saved within the same run.
VkPending& pending() {
    static VkPending state;
    return state;
}

WebReply execute(Networks& networks, const NetworkAccount& viewer, const Json& params) {
    const std::string& code = params["code"].text();
    if (code == CONNECT_CODE) {
        Json appFriends = Json::array();
        Json friends = Json::array();
        for (const std::string& id : viewer.friends) {
            const NetworkAccount* other = networks.find("vk", id);
            if (other) appFriends.push(record(networks, *other));
            // A friend with an account stands in both lists, a stranger only in this one. With
            // friends 5 and 8 of whom only 5 has an account, appFriends holds 5 and friends holds
            // 5 and the made-up 8.
            friends.push(other ? record(networks, *other) : strangerRecord(id));
        }
        // The user comes as a list of one, because getProfiles in the script yields a list even
        // for a single id.
        return response(Json::object(
            {{"user", Json::array({record(networks, viewer)})}, {"appFriends", appFriends}, {"friends", friends}}));
    }
    if (code == PROFILES_CODE) {
        Json found = Json::array();
        for (const std::string& id : text::split(params["uids"].toString(), ",")) {
            // Ids without an account are left out here, so the answer can be shorter than the list
            // asked for.
            if (const NetworkAccount* other = networks.find("vk", id)) found.push(record(networks, *other));
        }
        return response(Json::object({{"usersProfiles", found}}));
    }
    if (code == MEMBER_CODE) return response(Json::object({{"isMember", params["groupId"].toString() == GROUP_ID}}));
    // Agrees with the "api_settings" of the launch parameters, which is "0" as well.
    if (code == PERMISSIONS_CODE) return response(Json::object({{"settings", 0}}));
    // Nothing is stored: the viewer's "post" token is the whole answer, and the post's parameters
    // are not looked at.
    if (code == SAVE_POST_CODE) {
        return response(
            Json::object({{"savePost", Json::object({{"post_hash", networks.token("vk", viewer.id, "post")}})}}));
    }
    return error(12, "Unable to compile code");
}

WebReply api(Networks& networks, const std::string& method, const WebRequest& request) {
    const Json params = Json::tryParse(request.body).value_or(Json::object());
    const NetworkAccount* viewer = networks.find("vk", params["viewer_id"].toString());
    // The viewer is tested first, since the token is derived from his id; the methods below can
    // then use him without a check.
    if (!viewer || params["sid"].text() != networks.token("vk", viewer->id, "session")) {
        return error(5, "User authorization failed");
    }
    const std::string key = "vk:" + viewer->id;
    auto& albums = networks.records().albums[key];
    // The "kind" appended to this address decides which reply the upload gives: "album" names the
    // picture photos_list and returns the aid, while "wall" names it photo.
    const std::string upload = networks.address() + "network/vk/upload?uid=" + viewer->id;
    if (method == "execute") return execute(networks, *viewer, params);
    if (method == "photos.getWallUploadServer") return response(Json::object({{"upload_url", upload + "&kind=wall"}}));
    if (method == "photos.getUploadServer") {
        return response(Json::object({{"upload_url", upload + "&kind=album&aid=" + params["aid"].toString()}}));
    }
    if (method == "photos.saveWallPhoto") {
        const auto found = pending().uploaded.find(params["photo"].toString());
        if (found == pending().uploaded.end()) return error(100, "photo is undefined");
        // With viewer 7 and the counter at 4 the id becomes "photo7_5", the text that wall.post
        // looks for among its attachments.
        const std::string id = fmt::format("photo{}_{}", viewer->id, ++pending().lastId);
        // The upload is copied and stays under its digest, so saving it once more simply gives
        // another photo id.
        pending().wallPhotos[id] = found->second;
        return response(Json::array({Json::object({{"id", id}})}));
    }
    if (method == "wall.post") {
        const auto photo = pending().wallPhotos.find(params["attachments"].toString());
        ArrivedPost post{.text = params["message"].toString()};
        // The attachments must equal one saved photo id exactly. Anything else, such as no
        // attachment, still makes a post, only without a picture.
        if (photo != pending().wallPhotos.end()) {
            post.picture = photo->second.digest;
            post.extra = Json::object(
                {{"format", photo->second.format}, {"width", photo->second.width}, {"height", photo->second.height}});
        }
        // The wall belongs to the owner named in the call, who may be someone other than the
        // viewer, so the viewer's key above does not serve here.
        networks.records().walls["vk:" + params["ownerId"].toString()].push_back(post);
        return response(Json::object({{"post_id", ++pending().lastId}}));
    }
    if (method == "photos.getAlbums") {
        Json list = Json::array();
        for (const NetworkAlbum& album : albums) list.push(Json::object({{"aid", album.id}, {"title", album.title}}));
        return response(list);
    }
    if (method == "photos.createAlbum") {
        albums.push_back({.id = std::to_string(++pending().lastId), .title = params["title"].toString()});
        return response(Json::object({{"aid", albums.back().id}, {"title", albums.back().title}}));
    }
    if (method == "photos.save") {
        auto* album = findIf(albums, [&](const NetworkAlbum& each) { return each.id == params["aid"].toString(); });
        const auto found = pending().uploaded.find(params["photos_list"].toString());
        // Both the album and the upload are checked before the album is touched, so a failed call
        // changes nothing.
        if (!album || found == pending().uploaded.end()) return error(100, "photos_list is invalid");
        album->pictures.push_back(found->second);
        return response(Json::array({Json::object({{"pid", ++pending().lastId}})}));
    }
    return error(3, "Unknown method passed");
}

} // namespace

// The viewer_id and sid given here are what the page must send back with each call; api and the
// order path derive the same "session" token to compare. An account without a referrer is given
// "menu".
Json vkLaunch(const Networks& networks, const NetworkAccount& account) {
    return Json::object({{"network", "vk"},
                         {"domid", "client"},
                         {"api_id", "77"},
                         {"api_url", networks.address() + "network/vk/api"},
                         {"viewer_id", account.id},
                         {"user_id", account.id},
                         {"viewer_type", "0"},
                         {"group_id", "0"},
                         {"is_app_user", "1"},
                         {"api_settings", "0"},
                         {"language", languageOf(account.locale)},
                         {"referrer", account.referrer.empty() ? "menu" : account.referrer},
                         {"auth_key", networks.token("vk", account.id, "login")},
                         {"sid", networks.token("vk", account.id, "session")},
                         {"secret", networks.token("vk", account.id, "secret")}});
}

// Returns nullopt for an unknown path. Behind "api/" the rest is the method's name:
// "api/wall.post" calls "wall.post".
std::optional<WebReply> vkReply(Networks& networks, const std::string& path, const WebRequest& request) {
    if (path.starts_with("api/")) return api(networks, path.substr(4), request);
    if (path == "upload") {
        const Json query = queryOf(request.query);
        const auto picture = Networks::pictureOf(request);
        if (!picture) return WebReply{R"({"error":"ERR_UPLOAD_FILE_NOT_UPLOADED"})"};
        // The digest is the key and also the handle that the client returns, so the same picture
        // uploaded twice takes up one entry.
        pending().uploaded[picture->digest] = *picture;
        if (query["kind"] == "album") {
            return WebReply{Json::object({{"server", 1},
                                          {"photos_list", picture->digest},
                                          {"aid", query["aid"]},
                                          {"hash", picture->digest.substr(0, 8)}})
                                .dump()};
        }
        return WebReply{
            Json::object({{"server", 1}, {"photo", picture->digest}, {"hash", picture->digest.substr(0, 8)}}).dump()};
    }
    if (path == "order") {
        // The order box, answered "ok": the item is the product's id and the attempt's.
        const Json order = Json::tryParse(request.body).value_or(Json::object());
        const NetworkAccount* viewer = networks.find("vk", order["viewer_id"].toString());
        if (!viewer || order["sid"].text() != networks.token("vk", viewer->id, "session")) {
            return error(5, "User authorization failed");
        }
        const std::string item = order["item"].toString();
        // The product is what precedes the first underscore: "12_3" credits product "12" under the
        // order name "vk:12_3". The full item keeps a second purchase of the same product apart
        // from the first. Without an underscore the whole item is the product.
        const auto credited = networks.credit()("VK", viewer->id, item.substr(0, item.find('_')),
                                                order["votes"].toNumber(), "vk:" + item);
        if (!credited) return error(20, "the order is refused");
        networks.records().payments.push_back(order);
        // The order's id is the length of the list after the push, so the first payment gets 1.
        // Payments recorded for Odnoklassniki go to the same list and count too.
        return response(Json::object({{"order_id", static_cast<int>(networks.records().payments.size())}}));
    }
    return std::nullopt;
}

} // namespace qm::sandbox
