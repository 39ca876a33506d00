#pragma once

#include "view/widgets/texturized.hpp"

namespace qm {

/// A picture between a backing and a frame, in one of three sizes. It is made where the GUI textures are in.
class OutlineImage : public View {
public:
    static constexpr std::string_view SIZE_94x94 = "94x94";
    static constexpr std::string_view SIZE_120x120 = "120x120";
    static constexpr std::string_view SIZE_156x156 = "156x156";

    explicit OutlineImage(std::string_view size = SIZE_120x120) : _size(size) {}

    void setFrameSize(std::string_view size);
    /// The content's origin goes to the centre; the former content is disposed. Null throws std::invalid_argument.
    void setContent(const std::string& url);
    void setContent(const Ref<DisplayObject>& display);

protected:
    void onCreate() override;

private:
    void dress();
    void centerContent();

    std::string _size;
    std::optional<std::string> _url;
    Ref<Image> _bgImage;
    Ref<DisplayObject> _display;
    Ref<Image> _outlineImage;
};

/// The tiled background of dialogs and blocks. It goes behind whatever else it holds.
class ImageBackground : public TexturizedSprite {
public:
    /// `scale` is that of the tiles. A border lies just outside the size.
    ImageBackground(int width, int height, double alpha = 1, double scale = 1, bool withBorder = false)
        : _width(width), _height(height), _alpha(alpha), _scale(scale), _withBorder(withBorder) {}

protected:
    void visualize() override;
    /// The same with other textures, for a subclass.
    void build(std::string_view tile, std::string_view side, std::string_view top, std::string_view bottom);

    int _width;
    int _height;
    double _alpha;
    double _scale;
    bool _withBorder;
};

/// Lines the upper and the lower edge of a strip at the origin with ornament, and gives the height of that.
double addBorderTiles(Sprite& strip, Size size);

} // namespace qm
