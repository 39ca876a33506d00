/*
 * Sends photo posts to the VK API, each kind as a chain of asynchronous calls. publish() makes the
 * first request, the handlers check each reply for what the next request needs, and the chain ends
 * through complete() or fail(). Values needed later, such as the upload address and the album id,
 * stay in members between the calls. VkWallPost uses a photo that is already stored, while the two
 * upload classes ask for an address, encode a picture, send it over HTTP and then register it by a
 * further API call.
 */
#include "game/services/social/web/vk_posts.hpp"

#include "game/services/social/social_network.hpp"
#include "platform/base/bitmap.hpp"
#include "platform/runtime/http.hpp"

namespace qm {
namespace {

/// A member that is a text or a number, as text; else nothing.
std::optional<std::string> textAt(const Json& value) {
    if (value.isString() || value.isNumber()) return value.toString();
    return std::nullopt;
}

// A failed request, a body that is not JSON and JSON that is no object all give nullopt, so
// callers need one test before they read members.
std::optional<Json> parsedObject(const HttpReply& reply) {
    if (!reply.ok()) return std::nullopt;
    auto answer = Json::tryParse(reply.text());
    if (!answer || !answer->isObject()) return std::nullopt;
    return answer;
}

VkBackend& backend() {
    return VkBackend::global();
}

} // namespace

// Stops at the first empty value, so _ready stays false and publish() ends the chain without a
// request. The text is not checked, so a post may go out with an empty one.
void VkWallPost::onCreate() {
    PostSteps::onCreate();
    const std::pair<const std::string*, const char*> checks[] = {{&_photoId, "VkWallPost::no photoId"},
                                                                 {&_ownerId, "VkWallPost::no owner Id"},
                                                                 {&_userId, "VkWallPost::no user Id"}};
    for (const auto& [value, message] : checks) {
        if (value->empty()) return events().dispatch(SocialEvent::DEBUG_MESSAGE, {.message = message});
    }
    _ready = true;
}

void VkWallPost::publish() {
    if (!_ready) return fail("a wall post without its photo");
    // The script runs on the network's side and reads the other members as Args. Its savePost key
    // is the one that onSaved() looks under. The photo is named by owner and id together: owner
    // "12" and photo "34" give "12_34".
    backend().api("execute",
                  Json::object({{"code", "return { savePost:API.wall.savePost( { wall_id:Args.wall_id, "
                                         "post_id:Args.post_id, photo_id:Args.photo_id, message:Args.message } ) };"},
                                {"wall_id", _userId},
                                {"photo_id", _ownerId + "_" + _photoId},
                                {"post_id", "test"},
                                {"message", _text}}),
                  {scope(), bound(&VkWallPost::onSaved)});
}

void VkWallPost::onSaved(const Json& answer) {
    events().dispatch(SocialEvent::DEBUG_MESSAGE, {.message = "VkWallPost::savePostHandler: " + answer.dump()});
    const auto hash = textAt(answer["response"]["savePost"]["post_hash"]);
    if (!hash) return fail("wall.savePost");
    // complete() follows at once, so a finished post means that the hash was handed to the back
    // end, not that an answer to it came back.
    backend().saveWallPost(*hash);
    complete();
}

void VkWallPostUpload::publish() {
    backend().api("photos.getWallUploadServer", Json::object({{"uid", _userId}}),
                  {scope(), bound(&VkWallPostUpload::onUploadServer)});
}

void VkWallPostUpload::onUploadServer(const Json& answer) {
    const auto url = textAt(answer["response"]["upload_url"]);
    if (!url) return fail("photos.getWallUploadServer");
    _uploadUrl = *url;
    web::loadPicture(scope(), _imageUrl, bound(&VkWallPostUpload::onPicture));
}

void VkWallPostUpload::onPicture(std::shared_ptr<const Bitmap> picture) {
    if (!picture) return fail("the wall picture");
    web::encodePicture(scope(), std::move(picture), web::PictureFormat::PNG, [this](Bytes data) {
        if (data.empty()) return fail("encoding the wall picture");
        web::uploadPicture(scope(), _uploadUrl, std::move(data), bound(&VkWallPostUpload::onUploaded));
    });
}

void VkWallPostUpload::onUploaded(const HttpReply& reply) {
    const auto uploaded = parsedObject(reply);
    if (!uploaded) return fail("the wall photo's upload");
    // The upload alone does not finish the work: the server's values are passed on unchanged, and
    // the id that wall.post needs comes from this call.
    backend().api(
        "photos.saveWallPhoto",
        Json::object(
            {{"server", (*uploaded)["server"]}, {"photo", (*uploaded)["photo"]}, {"hash", (*uploaded)["hash"]}}),
        {scope(), bound(&VkWallPostUpload::onPhotoSaved)});
}

void VkWallPostUpload::onPhotoSaved(const Json& answer) {
    const Json& photo = answer["response"][0];
    const auto id = textAt(photo["id"]);
    if (!photo.isObject() || !id) return fail("photos.saveWallPhoto");
    backend().api("wall.post", Json::object({{"ownerId", _userId}, {"message", _message}, {"attachments", *id}}),
                  {scope(), bound(&VkWallPostUpload::onPosted)});
}

void VkWallPostUpload::onPosted(const Json& answer) {
    answer.has("response") ? complete() : fail("wall.post");
}

void VkAlbumPostUpload::publish() {
    backend().api("photos.getAlbums", Json::object({{"oid", _userId}}), {scope(), bound(&VkAlbumPostUpload::onAlbums)});
}

void VkAlbumPostUpload::onAlbums(const Json& answer) {
    // find() tells a missing response, which is an error, from an empty list, which goes on to
    // create the album.
    const Json* albums = answer.find("response");
    if (!albums) return fail("photos.getAlbums");
    for (const Json& album : albums->items()) {
        if (album["title"].isString() && album["title"].text() == _albumName) {
            // An album with the right title but no usable aid is passed over and the search goes
            // on. Of two with the same title, the first usable one wins.
            if (const auto id = textAt(album["aid"])) {
                _albumId = *id;
                return getUploadServer();
            }
        }
    }
    backend().api("photos.createAlbum", Json::object({{"title", _albumName}}),
                  {scope(), bound(&VkAlbumPostUpload::onAlbumCreated)});
}

void VkAlbumPostUpload::onAlbumCreated(const Json& answer) {
    const auto id = textAt(answer["response"]["aid"]);
    if (!id) return fail("photos.createAlbum");
    _albumId = *id;
    getUploadServer();
}

// Both ways to an album meet here. _albumId must be set before the call, as this request and
// photos.save both send it.
void VkAlbumPostUpload::getUploadServer() {
    backend().api("photos.getUploadServer", Json::object({{"aid", _albumId}, {"save_big", 1}}),
                  {scope(), bound(&VkAlbumPostUpload::onUploadServer)});
}

void VkAlbumPostUpload::onUploadServer(const Json& answer) {
    const auto url = textAt(answer["response"]["upload_url"]);
    if (!url) return fail("photos.getUploadServer");
    _uploadUrl = *url;
    web::encodePicture(scope(), _image, web::PictureFormat::JPEG_BEST, [this](Bytes data) {
        if (data.empty()) return fail("encoding the album picture");
        web::uploadPicture(scope(), _uploadUrl, std::move(data), bound(&VkAlbumPostUpload::onUploaded));
    });
}

void VkAlbumPostUpload::onUploaded(const HttpReply& reply) {
    const auto uploaded = parsedObject(reply);
    if (!uploaded) return fail("the album photo's upload");
    backend().api("photos.save",
                  Json::object({{"aid", _albumId},
                                {"server", (*uploaded)["server"]},
                                {"photos_list", (*uploaded)["photos_list"]},
                                {"hash", (*uploaded)["hash"]}}),
                  {scope(), bound(&VkAlbumPostUpload::onSaved)});
}

void VkAlbumPostUpload::onSaved(const Json& answer) {
    // The picture is released before the end is announced, whether or not the save succeeded. A
    // chain that fails earlier keeps it until the object goes.
    _image.reset();
    answer.has("response") ? complete() : fail("photos.save");
}

} // namespace qm
