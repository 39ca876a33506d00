/*
 * Shows content pictures inside frames made of GUI textures. The frames create their holder in
 * `onCreate` and only then show the first address, so `setPicture` must not be called earlier.
 */
#include "view/components/image_containers.hpp"

#include "game/content/file_list.hpp"

namespace qm {

void PictureHolder::setUrl(std::string url, bool fadeIn) {
    // The same address again keeps the picture, without a reload or a new fade.
    if (_picture && _picture->url() == url) return;
    discard(_picture);
    if (!url.empty()) _picture = add<ImageURL>(std::move(url), ImageURL::Options{.alphaEffect = fadeIn});
}

void ImageFrame::onCreate() {
    View::onCreate();
    iconBack = addImage(_size.back);
    const Point center = iconBack->bounds().center();
    iconHolder = addAt(make<PictureHolder>(), center);
    if (_size.clip > 0) {
        const double half = _size.clip / 2;
        // The holder's origin is the picture's centre, so the square lies around it: a side of 152
        // runs from -76 to 76.
        iconHolder->setClipRect(Rect{-half, -half, _size.clip, _size.clip});
    }
    iconOverlay = addImage(_size.overlay);
    place(iconOverlay).centerIn(iconBack);
    setPicture(std::move(_firstUrl));
}

void PreviewFrame::onCreate() {
    View::onCreate();
    _back = addImage("item_image_back");
    const Point center = _back->bounds().center();
    addPicture(FileList::guiPath() + "/frame_big.jxr", center, {.alphaEffect = false});
    _picture = addAt(make<PictureHolder>(), center);
    setPicture(std::move(_firstUrl));
    place(addImage("item_image_border")).centerIn(_back);
}

} // namespace qm
