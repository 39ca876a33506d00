#pragma once

#include "platform/kit/scroll_container.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

/// Stands in for a list that has nothing to show, and answers a drag like one: an icon on a plate, and a sentence.
class EmptyUI : public Texturized<ScrollContainer> {
public:
    /// The picture at `iconUrl` and `image` are both centred on the plate, which `shift` moves.
    EmptyUI(std::string text, double contentWidth, double contentHeight, std::string iconUrl = {}, Point shift = {},
            Ref<DisplayObject> image = nullptr)
        : _firstText(std::move(text)),
          _area(contentWidth, contentHeight),
          _iconUrl(std::move(iconUrl)),
          _shift(shift),
          _image(std::move(image)) {}

    Label& label() const { return *_label; }
    /// An empty `iconUrl` keeps the picture.
    void update(std::string text, std::string iconUrl = {});

protected:
    void onCreate() override;
    void visualize() override;

private:
    void showIcon();

    std::string _firstText;
    Size _area;
    std::string _iconUrl;
    Point _shift;
    Ref<DisplayObject> _image;
    Ref<Label> _label;
    Ref<Image> _plate;
    Ref<ImageURL> _icon;
};

/// One picture between a backdrop and a frame. All of it may be set before the build.
class SlotUI : public TexturizedSprite {
public:
    /// They stretch the backdrop and the frame, not the content.
    void setWidth(double width) override;
    void setHeight(double height) override;
    /// Its origin goes to the centre; the former content is disposed.
    void addSlot(Ref<DisplayObject> content);

protected:
    void visualize() override;

private:
    void arrange();

    std::optional<int> _width, _height;
    Ref<Image> _backdrop;
    Ref<DisplayObject> _content;
    Ref<Image> _frame;
};

/// A short text, usually a level, centred on the level plate.
class LevelTextUI : public TexturizedSprite {
public:
    const std::string& text() const { return _text; }
    void setText(std::string text);

protected:
    void visualize() override;

private:
    void showText();

    std::string _text;
    Ref<Image> _plate;
    Ref<Label> _label;
};

} // namespace qm
