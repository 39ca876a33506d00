#include "view/components/image_containers.hpp"

#include "game/content/file_list.hpp"

namespace qm {

void ImageContainer120x120::onCreate() {
    View::onCreate();
    iconBack = addImage("small_tile_template");
    iconHolder = addAt(make<Sprite>(), iconBack->bounds().center());
    iconOverlay = addImage("outline_120_120_cn");
    place(iconOverlay).centerIn(iconBack);
    setPicture(std::move(_firstUrl));
}

void ImageContainer120x120::setPicture(std::string url, bool fadeIn) {
    iconHolder->disposeChildren();
    if (!url.empty()) iconHolder->add<ImageURL>(std::move(url), ImageURL::Options{.alphaEffect = fadeIn});
}

void PreviewFrame::onCreate() {
    View::onCreate();
    _back = addImage("item_image_back");
    const Point center = _back->bounds().center();
    addPicture(FileList::guiPath() + "/frame_big.jxr", center, {.alphaEffect = false});
    _picture = addPicture(std::move(_firstUrl), center, {.alphaEffect = false});
    place(addImage("item_image_border")).centerIn(_back);
}

} // namespace qm
