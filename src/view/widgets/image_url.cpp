#include "view/widgets/image_url.hpp"

#include "game/content/resource_manager.hpp"
#include "platform/runtime/timer.hpp"
#include "view/graphics/texture_manager.hpp"

namespace qm {

namespace {

constexpr double FADE_FROM = 0.6;
constexpr double FADE_SECONDS = 1;

/// The picture of a content path goes to the graphics memory once, however many objects show it one after another,
/// as the reused rows of a list do; the texture cache forgets it when it needs the room and nobody shows it.
std::string aliasOf(const std::string& url) {
    return "content:" + url;
}

Texture sharedTexture(const std::string& alias) {
    Texture texture = TextureManager::getTexture(alias);
    // Counted as unused: a texture handed out stays drawable whatever becomes of its entry.
    TextureManager::removeTexture(alias);
    return texture;
}

Texture sharedTexture(const std::string& url, const Bitmap& bitmap) {
    const std::string alias = aliasOf(url);
    if (!TextureManager::isTexture(alias)) {
        TextureManager::addTexture(alias, Texture::fromBitmap(bitmap), TextureManager::PRIORITY_LOW);
    }
    return sharedTexture(alias);
}

} // namespace

void ImageURL::setUrl(std::string url) {
    if (url == _url) return;
    _url = std::move(url);
    if (swapImage()) return;
    removeImage();
    if (stage()) load();
}

void ImageURL::onAddedToStage() {
    Sprite::onAddedToStage();
    // A picture whose address is yet to be given waits for it; only an address set empty is worth a notice.
    if (!_url.empty()) load();
}

void ImageURL::onRemovedFromStage() {
    removeImage();
    Sprite::onRemovedFromStage();
}

void ImageURL::onDispose() {
    removeImage();
    Sprite::onDispose();
}

void ImageURL::load() {
    if (_url.empty()) return reportNotice("Warning! The URL is empty");
    if (const std::string alias = aliasOf(_url); TextureManager::isTexture(alias)) {
        // Shown in the next frame, as a loaded one would be, so that whoever listens for the load hears of it.
        after(scope(), 0ms, [this, url = _url] {
            if (url != _url || _image || !stage()) return;
            if (const std::string alias = aliasOf(url); TextureManager::isTexture(alias)) {
                showImage(sharedTexture(alias));
            } else {
                load();
            }
        });
        return;
    }

    _loader = ResourceManager::global().loadFile({_url, content::ResourceInfo::IMAGE_TYPE});
    listen(_loader->errorLoad, [this] {
        reportNotice("errorLoad " + _url);
        _loader.reset();
        raise(ERROR_LOAD);
    });
    listen(_loader->completeLoaded, [this] {
        const auto bitmap = _loader->bitmap();
        _loader.reset();
        if (std::max(bitmap->width(), bitmap->height()) > Texture::MAX_SIDE) {
            reportNotice(_url + " is too large to show");
            return raise(ERROR_LOAD);
        }
        showImage(sharedTexture(_url, *bitmap));
    });
    _loader->load();
}

bool ImageURL::swapImage() {
    // A list's reused row shows its new place's picture as it shows the rest of it, as a loaded picture is expected
    // to show; the picture before goes in the same frame. Nothing around it changes while it takes the same room.
    if (!_image || !stage() || _url.empty()) return false;
    const std::string alias = aliasOf(_url);
    if (!TextureManager::isTexture(alias)) return false;
    const Rect former = _image->bounds();
    _loader.reset();
    _fade.cancel();
    _image->setTexture(sharedTexture(alias));
    _image->readjustSize();
    _image->setPosition(0, 0); // as a new one stands, since its size is read in its own place
    placeImage();
    if (_image->bounds() != former) {
        // Of another size: it comes as a new one, whose arrival those around it hear of.
        removeImage();
        load();
        return true;
    }
    if (_options.alphaEffect) return fadeIn(), true;
    // Heard after the call, as of a picture that loads.
    after(scope(), 0ms, [this, url = _url] {
        if (url == _url && _image) complete();
    });
    return true;
}

void ImageURL::showImage(Texture texture) {
    _image = addChildAt(make<Image>(std::move(texture)), 0);
    placeImage();
    if (!_options.alphaEffect) return complete();
    fadeIn();
}

void ImageURL::placeImage() {
    _image->setSmoothing(_options.smoothing);
    // Flipped, it is mirrored at its natural width whatever its scale, and reaches leftward from its place.
    _image->setScale(_options.flip ? -1 : _options.scale, _options.scale);
    if (const auto& box = _options.box) {
        const auto [fitting, covering] = std::minmax({box->width / _image->width(), box->height / _image->height()});
        const double factor = _options.cover ? covering : fitting;
        _image->setScale(_image->scaleX() * factor, _image->scaleY() * factor);
    }
    const Point half{std::trunc(_image->width() / 2), std::trunc(_image->height() / 2)};
    _image->setPosition(_options.align == ALIGN_CENTER ? _options.offset - half : _options.offset);
}

void ImageURL::fadeIn() {
    setAlpha(FADE_FROM);
    _fade = tween(this, FADE_SECONDS, {.alpha = 1, .onComplete = [this] { complete(); }});
}

void ImageURL::removeImage() {
    _loader.reset();
    _fade.cancel();
    discard(_image);
}

void ImageURL::complete() {
    _isLoad = true;
    raise(COMPLETE_LOAD);
}

} // namespace qm
