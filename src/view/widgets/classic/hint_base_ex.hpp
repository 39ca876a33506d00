#pragma once

#include "platform/display/shape.hpp"
#include "platform/display/sprite.hpp"
#include "platform/display/text/vector_text.hpp"
#include "platform/runtime/timer.hpp"

namespace qm {

/// A bubble of text with an arrow, which fades in and out beside an object. It is made at the first showing, on the
/// layer that all hints share, and takes no input.
class HintBaseEX : public Object {
public:
    enum Position { HINT_AUTOMATIC, HINT_AT_BOTTOM, HINT_AT_BOTTOM_RIGHT, HINT_AT_TOP, HINT_AT_RIGHT, HINT_AT_LEFT };
    enum TextType { TYPE_TEXT, TYPE_HTML };
    static constexpr int MARGIN = 6;
    static constexpr Milliseconds DELAY{500};

    /// A running auto-hide timer has ended or been dropped.
    Signal<> autoHidden;

    /// The window manager sets it to the overlay. Without one no hint shows.
    static void setTarget(Weak<Sprite> layer) { _layer = std::move(layer); }

    const std::string& text() const { return _text; }
    /// It shows from the next placement on.
    void setText(std::string text);
    TextType typeText() const { return _typeText; }
    void setTypeText(TextType type) { _typeText = type; }
    /// Disabling leaves an open hint open.
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    /// In the object's coordinates.
    void setPosition(Point anchor);

    /// From the showing until the bubble has faded out.
    bool isShown() const { return _hint && _hint->parent(); }
    /// Null before the first showing.
    const Sprite* bubble() const { return _hint.get(); }
    /// Only while it is shown.
    void autoHide(Milliseconds delay);
    void destroy() { dispose(); }

protected:
    HintBaseEX(Weak<DisplayObject> object, std::string text, Point anchor, TextType typeText, Position hintPosition,
               Milliseconds showDelay, double fadeSeconds, int maxWidth);

    void onDispose() override;

    void addHint();
    void removeHint();
    /// The same after the delay; each cancels the other's wait.
    void requestShow();
    void requestHide();
    /// Places an existing bubble.
    void update();

    /// Draws the bubble around `_hintText`, and moves it to the anchor, which is in the layer's coordinates.
    virtual void updatePosition(Point coords, const Rect& objectArea, double layerWidth);
    /// True keeps the bubble from being pulled back from the layer's right edge.
    virtual bool addCustom() const { return false; }
    virtual void autoHideHintHandler() = 0;

    /// On one line or, past `maxWidth`, as narrow as the lines of that width allow. Gives the size with the margins.
    Size fitText(double maxWidth, int margin);

    Weak<DisplayObject> _object;
    Point _position;
    Ref<Sprite> _hint;
    Ref<Shape> _hintBackground;
    Ref<VectorText> _hintText;
    Timer _showTimer;
    Timer _hideTimer;

private:
    void createHint();
    void dropAutoHide();

    static inline Weak<Sprite> _layer;

    std::string _text;
    TextType _typeText;
    Position _hintPosition;
    double _fadeSeconds;
    int _maxWidth;
    bool _enabled = true;
    bool _changed = true;
    bool _processShow = false; ///< a showing has begun and has not been undone
    bool _autoHiding = false;
    Token _autoHideTimer;
    Token _detachTimer;
};

} // namespace qm
