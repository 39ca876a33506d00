#pragma once

#include "platform/display/sprite.hpp"
#include "platform/display/text/vector_text.hpp"

namespace qm {

/// A bar of the overlay: a mask slides over a line, with a light on its front edge. It takes its template's place.
///
/// The template has the child "progressLine", and may have "progressMask", "light" and the VectorText "textClip".
class ProgressBarEX : public Sprite {
public:
    static constexpr std::string_view PROGRESS_BAR = "progressBar";
    static constexpr std::string_view PROGRESS_BACKGROUND = "progressBg";
    static constexpr std::string_view PROGRESS_MASK = "progressMask";
    static constexpr std::string_view PROGRESS_LINE = "progressLine";
    static constexpr std::string_view TEXT_CLIP = "textClip";
    static constexpr std::string_view LIGHT = "light";
    static constexpr double MOVE_DELAY = 1; ///< seconds
    /// Every update, with the new value.
    static constexpr LocalEvent<int> CHANGE{"EventEX_CHANGE"};

    /// `make` throws std::invalid_argument for a missing template or line.
    ProgressBarEX(Ref<Sprite> template_, int max, double alpha = 1)
        : _template(std::move(template_)), _valueMax(std::max(max, 0)), _lineAlpha(alpha) {}

    /// A negative `valueMax` keeps the maximum. Direction 1 fills from the left, any other empties from there; a move
    /// ends in the old direction before the new one holds. `onUpdate` hears each step.
    void update(int progress, std::string text = {}, int valueMax = -1, bool quickly = false, int directionValue = 1,
                Callback<> onUpdate = {});
    void setText(std::string text);
    /// The bar stays as it is, and ignores further updates.
    void finalize() { _finalized = true; }

    int value() const { return _value; }
    int valueMax() const { return _valueMax; }
    void setValueMax(int max) { _valueMax = std::max(max, 0); }
    void setProgressAlpha(double alpha) { _line->setAlpha(alpha); }
    void setDirection(int direction);
    VectorText* textClip() const { return _textClip.get(); }

protected:
    void onCreate() override;
    /// Where the light stands when the mask is at `maskX`.
    virtual double lightPosition(double maskX, double forwardX) const;
    /// Empties the bar at a new width of its mask.
    void resetMask();

    Ref<Sprite> _template;
    Ref<DisplayObject> _line, _mask, _light;
    Ref<VectorText> _textClip;
    int _direction = 0; ///< 0 until the first update

private:
    int _value = 0;
    int _valueMax;
    double _lineAlpha;
    double _startX = 0;
    bool _pendingJump = false;
    bool _finalized = false;
    Ref<Sprite> _lightHolder;
};

/// The preloader's bar. It adds a background (the child "progressBg", or black), a tint and a width of its own.
class ProgressBarEXiPhone : public ProgressBarEX {
public:
    static constexpr int TEXT_ALIGN_LEFT = 1;
    static constexpr int TEXT_ALIGN_RIGHT = 2;

    /// A width or a colour of 0 leaves the template's.
    ProgressBarEXiPhone(Ref<Sprite> template_, int max, double alpha = 1, int barWidth = 0, Color barColor = 0,
                        int textAlign = TEXT_ALIGN_LEFT, bool bold = true)
        : ProgressBarEX(std::move(template_), max, alpha),
          _barWidth(barWidth),
          _barColor(barColor),
          _textAlign(textAlign),
          _bold(bold) {}

    void setBarWidth(int width);
    int getBarWidth() const { return static_cast<int>(_line->width()); }
    DisplayObject& background() const { return *_background; }

protected:
    void onCreate() override;
    double lightPosition(double maskX, double forwardX) const override;

private:
    int _barWidth;
    Color _barColor;
    int _textAlign;
    bool _bold;
    Ref<DisplayObject> _background;
};

} // namespace qm
