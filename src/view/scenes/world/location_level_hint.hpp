#pragma once

#include "game/core/fwd.hpp"
#include "platform/display/image.hpp"
#include "platform/display/sprite.hpp"
#include "view/graphics/text_field_plugin.hpp"

#include <memory>

namespace qm {

class LoaderBaseEX;

/// A small square picture: an emblem, a portrait or an icon of the world atlas, fitted into `size` pixels. One that
/// fails to load leaves its place empty.
class ArmsImage : public Object {
public:
    static constexpr int NATURAL = -1; ///< the picture's own width

    /// An empty address loads nothing.
    static Ref<ArmsImage> load(std::string address, int size = NATURAL);
    static Ref<ArmsImage> create(Texture texture);

    ArmsImage(std::string address, int size, Texture texture)
        : _address(std::move(address)), _size(size), _texture(std::move(texture)) {}

    const Ref<Sprite>& container() const { return _container; }
    /// Null until it is in.
    const Ref<Image>& picture() const { return _picture; }
    void moveTo(double x, double y) { _container->setPosition(x, y); }
    void offsetTo(double dx, double dy) { _container->setPosition(_container->position() + Point(dx, dy)); }
    void destroy() { dispose(); }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void onLoaded();

    std::string _address;
    int _size;
    Texture _texture;
    Ref<Sprite> _container = make<Sprite>();
    Ref<Image> _picture;
    Ref<LoaderBaseEX> _loader;
};

/// The plate that slides out of a location's badge with the owner, the city's name, an avatar and the alliance's
/// emblem. Nothing in the game opens it yet; its owner keeps a place for it and hands it the status icon.
class LocationLevelHint : public Sprite {
public:
    static constexpr int AVA_WIDTH = 38;
    static constexpr int AVA_HEIGHT = 38;
    /// The owner line is cut to this.
    static constexpr int OWNER_WIDTH = 184;

    /// Puts itself into `parent` and slides in.
    LocationLevelHint(std::shared_ptr<const LocationDataObject> record, Callback<> onClosed, Weak<Sprite> parent)
        : _record(std::move(record)), _onClosed(std::move(onClosed)), _parent(std::move(parent)) {}

    void reOpen();
    /// Slides out and then calls back, upon which the owner removes it.
    void close();
    void addAlliance(Texture texture);
    void removeAlliance();
    void destroy() { dispose(); }

    const std::string& ownerLine() const { return _ownerText; }
    const std::string& cityLine() const { return _cityText; }
    const std::string& levelText() const { return _levelText; }
    const Ref<ArmsImage>& avatar() const { return _avatar; }
    const Ref<ArmsImage>& emblem() const { return _emblem; }
    const Ref<ArmsImage>& statusIcon() const { return _status; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void slide(double outer, double plate, std::function<void()> then = {});

    std::shared_ptr<const LocationDataObject> _record;
    Callback<> _onClosed;
    Weak<Sprite> _parent;
    Ref<Sprite> _outer;
    Ref<Sprite> _clipped;
    Ref<Sprite> _plate;
    std::string _levelText;
    std::string _ownerText;
    std::string _cityText;
    Ref<ArmsImage> _avatar;
    Ref<ArmsImage> _emblem;
    Ref<ArmsImage> _status;
};

} // namespace qm
