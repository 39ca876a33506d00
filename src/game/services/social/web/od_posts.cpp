/*
 * Carries out two kinds of publication as chains of asynchronous backend calls, in which the
 * handler of one answer starts the next step. A stream post is signed, confirmed in the page's
 * dialog, then sent with the data the dialog returned. An album upload checks the permission,
 * finds or makes the album, gets an upload address, encodes and uploads the picture, and commits
 * it. The order matters, since later steps read members that earlier ones filled. Both chains end
 * in complete() or fail(), and backend callbacks hold the object weakly, so an answer that
 * outlives it does nothing.
 */
#include "game/services/social/web/od_posts.hpp"

#include "game/core/logger.hpp"
#include "platform/base/bitmap.hpp"
#include "platform/runtime/http.hpp"

namespace qm {
namespace {

constexpr std::string_view PHOTO_CONTENT = "PHOTO_CONTENT";

OdBackend& backend() {
    return OdBackend::global();
}

// Folds a missing answer, unreadable JSON and JSON of another kind into one empty result, so that
// callers have a single failure to test before they look up members.
std::optional<Json> objectOf(const OdAnswer& answer) {
    if (!answer) return std::nullopt;
    auto parsed = Json::tryParse(*answer);
    if (!parsed || !parsed->isObject()) return std::nullopt;
    return parsed;
}

/// A JSON answer that is not the network's error object.
bool succeeded(const OdAnswer& answer) {
    if (!answer) return false;
    const auto parsed = Json::tryParse(*answer);
    // The mere presence of error_code is a failure, whatever its value: {"error_code":0} fails as
    // well.
    return parsed && !(*parsed)["error_code"].toBool() && !parsed->has("error_code");
}

// Ids and addresses are taken as a string or a number, so 123 and "123" give the same text; null,
// objects and the rest give nothing.
std::optional<std::string> textAt(const Json& value) {
    if (value.isString() || value.isNumber()) return value.toString();
    return std::nullopt;
}

bool containsError(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 become where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("error") != std::string::npos;
}

} // namespace

// The texts are serialised before the dialog opens and kept in members, because onConfirmation
// must send exactly what was signed here.
void OdNewsPost::publish() {
    _attachment =
        Json::object({{"media", Json::array({Json::object({{"src", _imageUrl}, {"type", "image"}})})}}).dump();
    // Without an actions array, which is the default, the field is left out of the signature, and
    // onConfirmation leaves it out of the request by the same test.
    const bool withActions = _actions.isArray();
    if (withActions) _actionsText = _actions.dump();

    // Registered before the dialog is shown, so that its result finds a handler.
    backend().addCallback(std::string(OdBackend::SHOW_CONFIRMATION), [self = weak(this)](const auto& result) {
        if (const auto post = self.lock()) post->onConfirmation(result);
    });
    Json signedParams = Json::object({{"application_key", backend().applicationKey()},
                                      {"session_key", backend().sessionKey()},
                                      {"format", "JSON"},
                                      {"message", _message},
                                      {"attachment", _attachment}});
    if (withActions) signedParams.add("actions", _actionsText);
    backend().showConfirmation("stream.publish", _confirmation, backend().generateSignature(signedParams));
}

void OdNewsPost::onConfirmation(const OdDialogResult& result) {
    // The dialog's data is the signature of the confirmation: only the outcome is logged.
    Logger::addMsg("publishConfirmHandler " +
                   Json::object({{"method", result.method}, {"result", result.result}}).dump());
    if (result.result != "ok") return fail("the confirmation");
    Json params = Json::object({{"message", _message}, {"attachment", _attachment}});
    if (_actions.isArray()) params.add("actions", _actionsText);
    // The dialog's data goes back to the network with the request, as the proof that the player
    // confirmed this text.
    params.add("resig", result.data.toString());
    backend().exec("stream/publish", std::move(params), [self = weak(this)](const OdAnswer& answer) {
        if (const auto post = self.lock()) succeeded(answer) ? post->complete() : post->fail("stream/publish");
    });
}

// Also the point of return after the player grants the permission in the dialog, so it must stay
// harmless to run more than once.
void OdAlbumPostUpload::publish() {
    backend().exec("users/hasAppPermission", Json::object({{"ext_perm", PHOTO_CONTENT}}),
                   {[self = weak(this)](const OdAnswer& answer) {
                       if (const auto upload = self.lock()) upload->onPermission(answer);
                   }});
}

void OdAlbumPostUpload::onPermission(const OdAnswer& answer) {
    if (!answer) return fail("users/hasAppPermission");
    // The answer is compared as raw text. Anything but true, an error object included, leads to
    // the permission dialog.
    if (*answer == "true") {
        return backend().exec("photos/getAlbums", Json::object(), [self = weak(this)](const OdAnswer& albums) {
            if (const auto upload = self.lock()) upload->onAlbums(albums);
        });
    }
    // An "ok" runs publish() again, which asks the network anew instead of relying on the dialog's
    // word; any other result ends the upload.
    backend().addCallback(std::string(OdBackend::SHOW_PERMISSIONS), [self = weak(this)](const auto& result) {
        if (const auto upload = self.lock())
            result.result == "ok" ? upload->publish() : upload->fail("the photo permission");
    });
    backend().showPermissions({std::string(PHOTO_CONTENT)});
}

void OdAlbumPostUpload::onAlbums(const OdAnswer& answer) {
    const auto parsed = objectOf(answer);
    if (!parsed || !(*parsed)["albums"].isArray()) return fail("photos/getAlbums");
    // The first album with exactly this title and a usable id is taken. One whose aid is neither
    // text nor number is passed over, and if the loop finds none, the album is created.
    for (const Json& album : (*parsed)["albums"].items()) {
        if (album["title"].isString() && album["title"].text() == _albumName) {
            if (const auto id = textAt(album["aid"])) {
                _albumId = *id;
                return getUploadUrl();
            }
        }
    }
    backend().exec("photos/createAlbum", Json::object({{"title", _albumName}, {"type", "public"}}),
                   [self = weak(this)](const OdAnswer& created) {
                       if (const auto upload = self.lock()) upload->onAlbumCreated(created);
                   });
}

// The answer is a bare id and not an object, so an error is recognised by the word "error"
// anywhere in the text, in any case. Quotes are then removed: "123" with its quotes becomes 123,
// and a pair of quotes with nothing inside fails.
void OdAlbumPostUpload::onAlbumCreated(const OdAnswer& answer) {
    if (!answer || answer->empty() || containsError(*answer)) return fail("photos/createAlbum");
    std::string id = *answer;
    std::erase(id, '"');
    if (id.empty()) return fail("photos/createAlbum");
    _albumId = id;
    getUploadUrl();
}

void OdAlbumPostUpload::getUploadUrl() {
    backend().exec("photosV2/getUploadUrl", Json::object({{"aid", _albumId}}),
                   [self = weak(this)](const OdAnswer& answer) {
                       if (const auto upload = self.lock()) upload->onUploadUrl(answer);
                   });
}

void OdAlbumPostUpload::onUploadUrl(const OdAnswer& answer) {
    const auto parsed = objectOf(answer);
    const auto url = parsed ? textAt((*parsed)["upload_url"]) : std::nullopt;
    if (!url) return fail("photosV2/getUploadUrl");
    // Kept in a member because the encoding callback reads it after this method's local values may
    // be gone.
    _uploadUrl = *url;
    web::encodePicture(scope(), _image, web::PictureFormat::JPEG_BEST, [this](Bytes data) {
        if (data.empty()) return fail("encoding the album picture");
        web::uploadPicture(scope(), _uploadUrl, std::move(data), bound(&OdAlbumPostUpload::onUploaded));
    });
}

void OdAlbumPostUpload::onUploaded(const HttpReply& reply) {
    // Only adds a line to the log; the failure itself is settled by the check of the reply below.
    if (reply.error == HttpError::FORBIDDEN) Logger::addMsg("Upload photo security error! " + reply.errorText);
    const auto parsed = reply.ok() ? Json::tryParse(reply.text()) : std::nullopt;
    if (!parsed || !(*parsed)["photos"].isObject() || (*parsed)["photos"].members().empty()) {
        return fail("the album photo's upload");
    }
    std::string photoId;
    std::string token;
    // The member's name is the photo id and its value holds the token:
    // {"photos":{"77":{"token":"t"}}} gives 77 and t. With several members the last one visited
    // would win.
    for (const auto& [name, photo] : (*parsed)["photos"].members()) {
        photoId = name;
        token = photo["token"].toString();
    }
    backend().exec("photosV2/commit", Json::object({{"token", token}, {"photo_id", photoId}}),
                   [self = weak(this)](const OdAnswer& answer) {
                       if (const auto upload = self.lock()) upload->onCommitted(answer);
                   });
}

void OdAlbumPostUpload::onCommitted(const OdAnswer& answer) {
    // The picture is no longer needed once the commit is answered, so this object's share of it is
    // released on success and failure alike.
    _image.reset();
    succeeded(answer) ? complete() : fail("photosV2/commit");
}

} // namespace qm
