#pragma once

#include "game/services/social/web/vk_backend.hpp"
#include "game/services/social/web/web_common.hpp"

namespace qm {

class Bitmap;

/// A wall post of a photo that the network holds already, which the network's page is asked to save.
class VkWallPost : public web::PostSteps {
public:
    VkWallPost(std::string photoId, std::string ownerId, std::string text, std::string userId)
        : _photoId(std::move(photoId)),
          _ownerId(std::move(ownerId)),
          _text(std::move(text)),
          _userId(std::move(userId)) {}

    /// Does nothing unless the photo, its owner and the wall are all given.
    void publish();

protected:
    void onCreate() override;

private:
    void onSaved(const Json& answer);

    std::string _photoId;
    std::string _ownerId;
    std::string _text;
    std::string _userId;
    bool _ready = false;
};

/// A picture fetched by its address, uploaded as a wall photo and posted with a message on a wall.
class VkWallPostUpload : public web::PostSteps {
public:
    VkWallPostUpload(std::string imageUrl, std::string message, std::string userId)
        : _imageUrl(std::move(imageUrl)), _message(std::move(message)), _userId(std::move(userId)) {}

    void publish();

private:
    void onUploadServer(const Json& answer);
    void onPicture(std::shared_ptr<const Bitmap> picture);
    void onUploaded(const HttpReply& reply);
    void onPhotoSaved(const Json& answer);
    void onPosted(const Json& answer);

    std::string _imageUrl;
    std::string _message;
    std::string _userId;
    std::string _uploadUrl;
};

/// A picture of the game put into the player's album of that name, which is made when there is none.
class VkAlbumPostUpload : public web::PostSteps {
public:
    VkAlbumPostUpload(std::string albumName, std::shared_ptr<const Bitmap> image, std::string userId)
        : _albumName(std::move(albumName)), _image(std::move(image)), _userId(std::move(userId)) {}

    void publish();

private:
    void onAlbums(const Json& answer);
    void onAlbumCreated(const Json& answer);
    void getUploadServer();
    void onUploadServer(const Json& answer);
    void onUploaded(const HttpReply& reply);
    void onSaved(const Json& answer);

    std::string _albumName;
    std::shared_ptr<const Bitmap> _image;
    std::string _userId;
    std::string _albumId;
    std::string _uploadUrl;
};

} // namespace qm
