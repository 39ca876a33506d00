#pragma once

#include "platform/display/layout.hpp"
#include "platform/display/stage.hpp"
#include "platform/kit/button.hpp"
#include "platform/kit/label.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/widgets/image_url.hpp"

namespace qm {

/// The text colour of most pages: brown on parchment.
inline constexpr Color INK = 0x4A240A;

inline Texture guiTexture(std::string_view name) {
    return TextureManager::getGuiTexture(name);
}

/// A GUI texture whose corners keep their shape at any size. They are a third of its shorter side.
Ref<SlicedImage> slicedImage(const Texture& texture);
inline Ref<SlicedImage> slicedImage(std::string_view name) {
    return slicedImage(guiTexture(name));
}

/// A bare button from GUI textures; `down` and `disabled` may be empty.
Ref<Button> skinnedButton(std::string_view up, std::string_view down = {}, std::string_view disabled = {});

/// Gives a container the one-line moves of a layout. Each adds a child on top and returns it; `place` does the rest.
/// Those that name a GUI texture belong in, or after, the `visualize` of this view or of one around it.
template <class Base>
class ViewOf : public Base {
public:
    using Base::addImage;
    using Base::Base;

    Ref<Image> addImage(std::string_view name, Point position = {}) { return addImage(guiTexture(name), position); }
    /// Each fills an area: by scaling, with its corners kept, or by repeating.
    Ref<Image> addStretched(std::string_view name, const Rect& area) {
        return addIn(make<Image>(guiTexture(name)), area);
    }
    Ref<SlicedImage> addSliced(std::string_view name, const Rect& area) { return addIn(slicedImage(name), area); }
    Ref<TiledImage> addTiled(std::string_view name, const Rect& area, double textureScale = 1) {
        return addIn(make<TiledImage>(guiTexture(name), textureScale), area);
    }

    Ref<Label> addLabel(std::string text, TextStyle style, Point position = {}) {
        return addAt(make<Label>(std::move(text), std::move(style)), position);
    }

    /// A content picture, centred on `position` unless the options say otherwise. It has no size until it has loaded.
    Ref<ImageURL> addPicture(std::string url, Point position = {}, ImageURL::Options options = {}) {
        return addAt(make<ImageURL>(std::move(url), options), position);
    }
    /// The same, scaled to fit a frame (an object or a rectangle) less a margin, and centred in it.
    Ref<ImageURL> addPictureIn(std::string url, const Anchor& frame, double margin = 0) {
        const auto probe = this->template add<Sprite>();
        const Rect area = frame.areaFor(*probe).inflated(-margin, -margin);
        probe->dispose();
        return addPicture(std::move(url), area.center(), {.box = area.size()});
    }

    /// `addAt(make<LevelTile>(), {10, 10})`
    template <class T>
    Ref<T> addAt(Ref<T> child, Point position) {
        child->setPosition(position);
        return this->addChild(std::move(child));
    }

protected:
    /// `onTrigger(button, &Dialog::buy)`, or a lambda. Gives the button back.
    template <class T, class F>
    Ref<T> onTrigger(Ref<T> button, F listener) {
        this->listen(button, Events::TRIGGERED, std::move(listener));
        return button;
    }
    /// `addButton<GreenRegularButton>(Language::common::btnClose(), &Dialog::close)`
    template <class T, class F>
    Ref<T> addButton(std::string label, F listener) {
        return onTrigger(this->template add<T>(std::move(label)), std::move(listener));
    }
    /// `addButton("search_button_up", "search_button_down", &Dialog::search)`
    template <class F>
    Ref<Button> addButton(std::string_view up, std::string_view down, F listener) {
        return onTrigger(this->addChild(skinnedButton(up, down)), std::move(listener));
    }

private:
    template <class T>
    Ref<T> addIn(Ref<T> image, const Rect& area) {
        image->setSize(area.size());
        return addAt(std::move(image), area.origin());
    }
};

/// For a block that waits for nothing, since it is made inside another view's `visualize`.
using View = ViewOf<Sprite>;

} // namespace qm
