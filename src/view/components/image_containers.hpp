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

/// The textures of a picture frame of one size, and whether the picture is cut to a square.
struct ImageFrameSize {
    std::string_view back;
    std::string_view overlay;
    double clip = 0; ///< the side of the square that the picture is cut to; 0 cuts nothing
};

/// A frame for a content picture: a back, the picture centred on it, an outline on top. The sizes differ only in their
/// textures. It is made where the GUI textures are in.
class ImageFrame : public View {
public:
    using Size = ImageFrameSize;
    static constexpr Size SIZE_120{"small_tile_template", "outline_120_120_cn"};
    static constexpr Size SIZE_150{"outline_150_150_back", "outline_150_150", 152};
    static constexpr Size SIZE_243{"item_image_back", "outline_243_243"};

    explicit ImageFrame(Size size, std::string url = {}) : _size(size), _firstUrl(std::move(url)) {}

    void setPicture(std::string url, bool fadeIn = false) { iconHolder->setUrl(std::move(url), fadeIn); }
    /// The textures that it draws, for the view that waits for them.
    static std::vector<std::string> textureNames(Size size) {
        return {std::string(size.back), std::string(size.overlay)};
    }

    Ref<Image> iconBack;
    Ref<PictureHolder> iconHolder; ///< at the frame's centre
    Ref<Image> iconOverlay;

protected:
    void onCreate() override;

private:
    Size _size;
    std::string _firstUrl;
};

/// The market's and the quests' frame.
class ImageContainer120x120 : public ImageFrame {
public:
    explicit ImageContainer120x120(std::string url = {}) : ImageFrame(SIZE_120, std::move(url)) {}
};

/// A marshal's tile in the general staff's list.
class ImageContainer150x150 : public ImageFrame {
public:
    explicit ImageContainer150x150(std::string url = {}) : ImageFrame(SIZE_150, std::move(url)) {}
};

/// A marshal's portrait on his card and in the hire panel.
class ImageContainer243x243 : public ImageFrame {
public:
    explicit ImageContainer243x243(std::string url = {}) : ImageFrame(SIZE_243, std::move(url)) {}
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
