#pragma once

#include "platform/display/text/text_block.hpp"
#include "view/graphics/sprite_sex.hpp"

namespace qm {

/// A bar in a scene, such as that of a building at work. Its fill stretches, and may carry a light on its front edge.
class ProgressBar2D : public SpriteSEX {
public:
    static constexpr double MOVE_DELAY = 1; ///< seconds

    /// Takes the template's place; the template's first child is the fill. The text field stays where it is.
    void init(const Ref<Sprite>& template_, Ref<TextBlock> textField = nullptr, int maxValue = 0,
              Ref<DisplayObject> light = nullptr);
    /// A negative `maxValue` keeps the maximum. With a maximum of 0 only the text changes.
    void update(int progress, std::string text = {}, int maxValue = -1, bool quickly = false);

    int maxValue() const { return _maxValue; }
    void setMaxValue(int value) { _maxValue = std::max(value, 0); }
    /// False makes it grow from the right.
    void setDirection(bool forward);

private:
    Ref<Sprite> _template;
    Ref<DisplayObject> _fill;
    Ref<DisplayObject> _light;
    Ref<TextBlock> _textField;
    int _maxValue = 0;
    int _fullWidth = 0;
    bool _forward = true;
};

} // namespace qm
