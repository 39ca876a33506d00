#pragma once

#include "platform/display/sprite.hpp"

namespace qm {

class LoaderBaseEX;

/// Fields are given in this order.
struct ImageURLOptions {
    enum Align { CENTER, TOP_LEFT };

    double scale = 1;
    /// Which point of the picture lies at the object's origin.
    Align align = CENTER;
    Point offset{};
    /// Fades in over a second.
    bool alphaEffect = true;
    /// Mirrors it, so that it reaches to the left of its place.
    bool flip = false;
    bool smoothing = true;
    /// Scales it evenly, up or down, to fit that size, or with `cover` to fill it; nothing is clipped.
    std::optional<Size> box{};
    bool cover = false;
};

/// A picture of the content, by its logical path. It loads at each arrival on a stage and lets the texture go when it
/// leaves. With an empty path, or after a failed load, it stays empty.
class ImageURL : public Sprite {
public:
    using Options = ImageURLOptions;
    static constexpr auto ALIGN_CENTER = Options::CENTER;
    static constexpr auto ALIGN_TOP_LEFT = Options::TOP_LEFT;
    /// The picture shows, and has faded in.
    static constexpr LocalEvent<> COMPLETE_LOAD{"completeLoad"};
    /// The picture could not be had, or was too large to show; the object stays empty.
    static constexpr LocalEvent<> ERROR_LOAD{"errorLoad"};

    explicit ImageURL(std::string url, Options options = {}) : _url(std::move(url)), _options(options) {}

    const std::string& url() const { return _url; }
    /// Shows another picture in the same way, as a reused list row must.
    void setUrl(std::string url);
    /// True from the first COMPLETE_LOAD on.
    bool isLoad() const { return _isLoad; }
    /// Null unless it is loading.
    LoaderBaseEX* loader() const { return _loader.get(); }

protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;
    void onDispose() override;

private:
    void load();
    /// Shows the picture of the address in the place of the one shown, if its texture is at hand and it takes the
    /// same room; tells whether it did.
    bool swapImage();
    void showImage(Texture texture);
    void placeImage();
    void fadeIn();
    void removeImage();
    void complete();

    std::string _url;
    Options _options;
    Ref<LoaderBaseEX> _loader;
    Ref<Image> _image;
    Token _fade;
    bool _isLoad = false;
};

/// Fitted into a box.
class ImageURLFitted : public ImageURL {
public:
    ImageURLFitted(std::string url, int maxWidth, int maxHeight, Options options = {})
        : ImageURL(std::move(url), boxed(options, {maxWidth, maxHeight})) {}

private:
    static Options boxed(Options options, Size box) {
        options.box = box;
        return options;
    }
};

/// Takes `.cover = true` where it is to fill the box.
using ImageURLUpdated = ImageURLFitted;

} // namespace qm
