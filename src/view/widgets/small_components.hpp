#pragma once

#include "platform/display/text/vector_text.hpp"
#include "platform/kit/text_input.hpp"
#include "view/widgets/texturized.hpp"

namespace qm {

/// One GUI texture as a view. It is empty for good once it has left the stage.
class TexturizedIconContainer : public TexturizedSprite {
public:
    explicit TexturizedIconContainer(std::string textureName) : _textureName(std::move(textureName)) {}

    const std::string& texture() const { return _textureName; }
    TextureNames listTextureNames() const override { return {_textureName}; }

protected:
    void visualize() override { _icon = addImage(_textureName); }
    void onRemovedFromStage() override;

private:
    std::string _textureName;
    Ref<Image> _icon;
};

/// The level badge of a tile. Its number can be written at any time: `badge->value->setText("7")`.
template <class Text>
class LevelBadge : public TexturizedSprite {
public:
    Ref<Image> back;
    Ref<Text> value;

protected:
    static constexpr Color NUMBER_COLOR = 0xD3D8EC;
    static constexpr int NUMBER_SIZE = 27;

    void visualize() override { back = addChildAt(addImage("level_bar_cn"), 0); }
};

class LevelTileComponent : public LevelBadge<Label> {
protected:
    void onCreate() override;
};

/// The same in a vector font.
class LevelTile : public LevelBadge<VectorText> {
protected:
    void onCreate() override;
};

/// What a list shows when it has no rows: a picture on a backing, and a text below.
class EmptyListPlug : public TexturizedSprite {
public:
    /// `align` tells which point of the backing lies at the origin.
    EmptyListPlug(std::string label, std::string imageUrl, ImageURL::Options::Align align = ImageURL::ALIGN_TOP_LEFT)
        : _label(std::move(label)), _imageUrl(std::move(imageUrl)), _align(align) {}

    /// Null until it is built.
    Image* background() const { return _background.get(); }
    ImageURL* icon() const { return _icon.get(); }
    Label* labelText() const { return _labelText.get(); }

protected:
    void visualize() override;

private:
    std::string _label;
    std::string _imageUrl;
    ImageURL::Options::Align _align;
    Ref<Image> _background;
    Ref<ImageURL> _icon;
    Ref<Label> _labelText;
};

/// The blue strip that heads a section.
class BlueTitleBorderComponent : public TexturizedSprite {
public:
    static constexpr int HEIGHT = 44;

    /// Without a width above 0 it has that of its texture.
    explicit BlueTitleBorderComponent(std::string text, int width = -1, bool bold = false)
        : _text(std::move(text)), _width(width), _bold(bold) {}

protected:
    void visualize() override;

private:
    std::string _text;
    int _width;
    bool _bold;
};

/// The kit's field knows its focus, and a quad any colour.
using UpdatedTextInput = TextInput;
using ColoredRectange = Quad;

} // namespace qm
