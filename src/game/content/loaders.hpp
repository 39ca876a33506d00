#pragma once

#include "game/content/resource_info.hpp"
#include "platform/base/bitmap.hpp"
#include "platform/base/object.hpp"

#include <utility>

namespace qm {

/// One request for one content file, from `ResourceManager::loadFile`. Listen, then `load`, and hold on to it: dropping
/// it abandons the load.
///
///     _loader = ResourceManager::global().loadFile(path);
///     listen(_loader->completeLoaded, [this] { show(*_loader->bitmap()); });
///     _loader->load();
class LoaderBaseEX : public Object {
public:
    /// How often a file is requested before the loader gives up.
    static constexpr int MAX_ERROR_LOADED = 10;

    /// One of the two is raised, once, and never inside `load`. After `errorLoad` the loader is unloaded.
    Signal<> completeLoaded;
    Signal<> errorLoad;

    /// Null once it is unloaded.
    const content::ResourceInfo* file() const { return _file ? &*_file : nullptr; }
    bool isLoaded() const { return _isLoaded; }
    double bytesLoaded() const { return _bytesLoaded; }
    double bytesTotal() const { return _bytesTotal; }

    /// What was loaded, from `completeLoaded` until `unload`: a data loader has the first two, a picture loader the
    /// last. The text is the content without a byte-order mark.
    const Bytes& content() const { return _content; }
    std::string_view text() const;
    const std::shared_ptr<const Bitmap>& bitmap() const { return _bitmap; }
    /// Hands the content over to a caller that needs nothing more of this loader, which is left without it.
    Bytes takeContent() { return std::exchange(_content, {}); }

    /// Does nothing while it loads, once it has loaded, and once it is unloaded.
    void load();
    /// Stops the request and lets the content go, for good.
    void unload();

protected:
    /// Throws for an empty logical path.
    explicit LoaderBaseEX(content::ResourceInfo file);

    void onDispose() override { unload(); }

    /// Makes the content of what has arrived. A DataError counts as a failed attempt.
    virtual void take(Bytes data) = 0;

    Bytes _content;
    std::shared_ptr<const Bitmap> _bitmap;

private:
    void fail(const std::string& reason);

    std::optional<content::ResourceInfo> _file;
    Token _request;
    bool _isLoaded = false;
    double _bytesLoaded = 0;
    double _bytesTotal = 0;
    int _failures = 0;
};

/// Loads text or bytes.
class URLLoaderEX : public LoaderBaseEX {
public:
    explicit URLLoaderEX(content::ResourceInfo file) : LoaderBaseEX(std::move(file)) {}

private:
    void take(Bytes data) override { _content = std::move(data); }
};

/// Where a picture goes in its container.
struct PictureFit {
    double scale = 1;
    Point position{};
    /// What stays visible, in the container's coordinates.
    std::optional<Rect> mask{};
    bool smoothing = false;
};

/// A box that a picture is scaled to cover, with its overflow cut.
struct PictureBox {
    /// CENTER is around the container's origin.
    enum Align { LEFT_TOP, CENTER };
    static constexpr int NO_SIZE = -1;

    /// Unless both are given the picture keeps its size.
    int width = NO_SIZE;
    int height = NO_SIZE;
    Align align = LEFT_TOP;
    bool smoothing = false;

    PictureFit fit(Size picture) const;
};

/// Loads a picture, and can hand it to a container that shows it fitted to a box.
class LoaderEX : public LoaderBaseEX {
public:
    /// Called just before `completeLoaded`, and not at all for a picture that fails.
    using Parent = Callback<const Bitmap&, const PictureFit&>;

    explicit LoaderEX(content::ResourceInfo file, Parent parent = {}, PictureBox box = {})
        : LoaderBaseEX(std::move(file)), _parent(std::move(parent)), _box(box) {}

private:
    void take(Bytes data) override;

    Parent _parent;
    PictureBox _box;
};

} // namespace qm
