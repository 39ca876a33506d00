#pragma once

#include "game/services/social/web/od_backend.hpp"
#include "game/services/social/web/web_common.hpp"

namespace qm {

class Bitmap;

/// One stream post, which the player confirms in the network's dialog before it is sent.
class OdNewsPost : public web::PostSteps {
public:
    OdNewsPost(std::string message, std::string imageUrl, std::string confirmation, Json actions = {})
        : _message(std::move(message)),
          _imageUrl(std::move(imageUrl)),
          _confirmation(std::move(confirmation)),
          _actions(std::move(actions)) {}

    /// Asks for the confirmation.
    void publish();

private:
    void onConfirmation(const OdDialogResult& result);

    std::string _message;
    std::string _imageUrl;
    std::string _confirmation;
    Json _actions;
    /// Written once, so that the signed text and the request carry the same.
    std::string _attachment;
    std::string _actionsText;
};

/// A picture of the game put into the player's album of that name, after the photo permission, making the album when
/// there is none.
class OdAlbumPostUpload : public web::PostSteps {
public:
    OdAlbumPostUpload(std::string albumName, std::shared_ptr<const Bitmap> image, std::string userId)
        : _albumName(std::move(albumName)), _image(std::move(image)), _userId(std::move(userId)) {}

    void publish();

private:
    void onPermission(const OdAnswer& answer);
    void onAlbums(const OdAnswer& answer);
    void onAlbumCreated(const OdAnswer& answer);
    void getUploadUrl();
    void onUploadUrl(const OdAnswer& answer);
    void onUploaded(const HttpReply& reply);
    void onCommitted(const OdAnswer& answer);

    std::string _albumName;
    std::shared_ptr<const Bitmap> _image;
    std::string _userId;
    std::string _albumId;
    std::string _uploadUrl;
};

} // namespace qm
