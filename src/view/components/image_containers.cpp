#include "view/components/image_containers.hpp"

#include "game/content/file_list.hpp"

namespace qm {

void PictureHolder::setUrl(std::string url, bool fadeIn) {
    if (_picture && _picture->url() == url) return;
    discard(_picture);
    if (!url.empty()) _picture = add<ImageURL>(std::move(url), ImageURL::Options{.alphaEffect = fadeIn});
}

void ImageContainer120x120::onCreate() {
    View::onCreate();
    iconBack = addImage("small_tile_template");
    iconHolder = addAt(make<PictureHolder>(), iconBack->bounds().center());
    iconOverlay = addImage("outline_120_120_cn");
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
