#pragma once

#include "view/widgets/classic/hint_base_ex.hpp"

namespace qm {

/// The hint of an object of the overlay. It shows when the pointer has rested there, hides as long after it has left,
/// and ends when the object leaves its parent.
class HintEX : public HintBaseEX {
public:
    HintEX(Weak<DisplayObject> object, std::string text, Point anchor, TextType typeText = TYPE_HTML,
           Position hintPosition = HINT_AUTOMATIC, Milliseconds showDelay = DELAY, double fadeSeconds = 0.5,
           int maxWidth = 500)
        : HintBaseEX(std::move(object), std::move(text), anchor, typeText, hintPosition, showDelay, fadeSeconds,
                     maxWidth) {}

    void show() { addHint(); }
    void hide() { removeHint(); }

protected:
    void onCreate() override;
    void autoHideHintHandler() override;
};

/// Framed and without an arrow; it always hangs below its anchor.
class HintBorderEX : public HintEX {
public:
    static constexpr int MARGIN = 10;

    HintBorderEX(Weak<DisplayObject> object, std::string text, Point anchor, TextType typeText = TYPE_HTML,
                 Milliseconds showDelay = Milliseconds(200), double fadeSeconds = 0.2, bool wrap = true)
        : HintEX(std::move(object), std::move(text), anchor, typeText, HINT_AT_BOTTOM, showDelay, fadeSeconds),
          _wrap(wrap) {}

protected:
    void updatePosition(Point coords, const Rect& objectArea, double layerWidth) override;

private:
    bool _wrap;
};

/// The hint of an object of a scene, shown and hidden by its owner. Showing one hides the one before.
class Hint2DEX : public HintBaseEX {
public:
    Hint2DEX(Weak<DisplayObject> object, std::string text, TextType typeText = TYPE_HTML,
             Position hintPosition = HINT_AUTOMATIC)
        : HintBaseEX(std::move(object), std::move(text), {}, typeText, hintPosition, DELAY, 0.3, 500) {}

    /// The record of the open hint.
    static void showHint(Hint2DEX& hint);
    static void hideHint() { _lastOpenHint.reset(); }

    /// The anchor is in the object's coordinates.
    void show(bool immediate = false, Point anchor = {});
    void hide(bool immediate = false);
    /// After the object has moved or the text has changed.
    void superUpdate() { update(); }

protected:
    void autoHideHintHandler() override { hide(); }

private:
    static inline Weak<Hint2DEX> _lastOpenHint;
};

} // namespace qm
