#pragma once

#include "view/widgets/view.hpp"

namespace qm {

/// The place of a content picture that changes, or may be absent. The picture is centred on it.
class PictureHolder : public Sprite {
public:
    /// An empty path shows none.
    void setUrl(std::string url, bool fadeIn = false);

private:
    Ref<ImageURL> _picture;
};

/// A frame for a picture of 120 by 120. It is made where the GUI textures are in.
class ImageContainer120x120 : public View {
public:
    explicit ImageContainer120x120(std::string url = {}) : _firstUrl(std::move(url)) {}

    void setPicture(std::string url, bool fadeIn = false) { iconHolder->setUrl(std::move(url), fadeIn); }

    Ref<Image> iconBack;
    Ref<PictureHolder> iconHolder; ///< at the frame's centre
    Ref<Image> iconOverlay;

protected:
    void onCreate() override;

private:
    std::string _firstUrl;
};

/// The large framed picture at the top left of a page about one thing: a building, an item, a unit.
class PreviewFrame : public View {
public:
    explicit PreviewFrame(std::string url = {}) : _firstUrl(std::move(url)) {}

    void setPicture(std::string url) { _picture->setUrl(std::move(url)); }
    Rect localBounds() const override { return _back->bounds(); }

protected:
    void onCreate() override;

private:
    std::string _firstUrl;
    Ref<Image> _back;
    Ref<PictureHolder> _picture;
};

} // namespace qm
