/*
 * Shows a text bubble beside an object, deciding when it fades in and out and where it fits. A
 * request starts one of two timers that share a delay and end in addHint or removeHint. Each
 * placement runs from update through updatePosition, which sizes the text first and then draws the
 * bubble around it. _processShow holds the intent and isShown() whether the bubble is on the
 * layer; during a fade-out the two differ.
 */
#include "view/widgets/classic/hint_base_ex.hpp"

#include "platform/base/numbers.hpp"

namespace qm {

namespace {

constexpr Color OUTLINE = 0x7A5A26;
constexpr Color PAPER = 0xFCEED3;
constexpr Color TEXT_COLOR = 0x4A240A;
constexpr int FONT_SIZE = 14;
constexpr int LINE_HEIGHT = 18;
constexpr double CORNER = 4;
constexpr double ARROW_LENGTH = 8;
constexpr double ARROW_HALF_WIDTH = 8;

/// The arrow leaves the box at `foot` along the unit vector `out`. Its paper lies over the box's outline.
void drawBubble(Shape& shape, Size size, Point foot, Point out) {
    const Rect box({}, size);
    // Swapping the coordinates gives the perpendicular just for a vector along an axis: (0, 1)
    // becomes (8, 0).
    const Point side = Point(out.y, out.x) * ARROW_HALF_WIDTH;
    // The whole triangle moves back by `inset`. At 1.5 the paper's tip lies 6.5 from the edge and
    // the outline's 8, which leaves a rim, while the paper's base opens the outline at the foot.
    const auto arrow = [&](double inset) {
        const Point base = foot - out * inset;
        return std::vector<Point>{base - side, base + side, base + out * ARROW_LENGTH};
    };
    shape.clear();
    shape.addRect(box, {OUTLINE}, CORNER)
        .addPolygon(arrow(0), {OUTLINE})
        .addRect(box.inflated(-1, -1), {PAPER}, CORNER - 1)
        .addPolygon(arrow(1.5), {PAPER});
}

} // namespace

HintBaseEX::HintBaseEX(Weak<DisplayObject> object, std::string text, Point anchor, TextType typeText,
                       Position hintPosition, Milliseconds showDelay, double fadeSeconds, int maxWidth)
    : _object(std::move(object)),
      _position(anchor),
      _showTimer(scope(), showDelay, Timer::ONCE, [this] { addHint(); }),
      _hideTimer(scope(), showDelay, Timer::ONCE, [this] { removeHint(); }),
      _text(std::move(text)),
      _typeText(typeText),
      _hintPosition(hintPosition),
      _fadeSeconds(fadeSeconds),
      _maxWidth(maxWidth) {}

void HintBaseEX::onDispose() {
    discard(_hint);
    dropAutoHide();
}

void HintBaseEX::setText(std::string text) {
    _text = std::move(text);
    _changed = true;
}

void HintBaseEX::setPosition(Point anchor) {
    _position = anchor;
    if (isShown()) update();
}

void HintBaseEX::createHint() {
    _hint = make<Sprite>();
    _hint->setTouchable(false);
    _hint->setAlpha(0);
    // Fades the bubble as one image, so that the overlapping outline and paper do not show through
    // each other.
    _hint->setBlendMode(BlendMode::LAYER);
    _hintBackground = _hint->add<Shape>();
    _hintText = _hint->add<VectorText>("", VectorStyle{.size = FONT_SIZE, .color = TEXT_COLOR});
}

void HintBaseEX::addHint() {
    if (disposed() || (_processShow && isShown() && _hint->alpha() == 1)) return;
    _processShow = true;
    auto* layer = _layer.get();
    if (!_enabled || !layer) return;

    if (!_hint) createHint();
    update();
    layer->addChild(_hint);
    // A fade-out may still be under way, and its timer would take the bubble off the layer again.
    _detachTimer.cancel();
    Tween::start(scope(), _hint, _fadeSeconds, {.alpha = 1});
}

void HintBaseEX::removeHint() {
    _processShow = false;
    dropAutoHide();
    if (!_hint) return;
    Tween::start(scope(), _hint, _fadeSeconds, {.alpha = 0});
    _detachTimer.cancel();
    // The extra 100 ms let the fade finish first: a fade of 0.3 s detaches the bubble after 400
    // ms. The sprite is kept for the next showing.
    _detachTimer =
        after(scope(), Milliseconds(toInt(_fadeSeconds * 1000) + 100), [this] { _hint->removeFromParent(); });
}

void HintBaseEX::requestShow() {
    _hideTimer.stop();
    if (!_processShow) _showTimer.start();
}

void HintBaseEX::requestHide() {
    _showTimer.stop();
    if (_processShow) _hideTimer.start();
}

void HintBaseEX::autoHide(Milliseconds delay) {
    if (!isShown()) return;
    dropAutoHide();
    _autoHiding = true;
    _autoHideTimer = after(scope(), delay, [this] { autoHideHintHandler(); });
}

void HintBaseEX::dropAutoHide() {
    _autoHideTimer.cancel();
    if (std::exchange(_autoHiding, false)) autoHidden.emit();
}

void HintBaseEX::update() {
    const auto* object = _object.get();
    const auto* layer = _layer.get();
    if (!_hint || !object || !layer) return;

    if (std::exchange(_changed, false)) _typeText == TYPE_HTML ? _hintText->setHtml(_text) : _hintText->setText(_text);
    // Through the screen, since the object may hang from the other root.
    const Matrix toLayer = layer->transformTo(nullptr).inverted().value_or(Matrix());
    updatePosition(toLayer.apply(object->localToGlobal(_position)), toLayer.apply(object->boundsIn(nullptr)),
                   layer->width());
}

Size HintBaseEX::fitText(double maxWidth, int margin) {
    auto style = _hintText->style();
    // An earlier call may have left a fixed size, which would hide the text's natural width.
    style.autoSize = AutoSize::BOTH;
    _hintText->setStyle(style);

    if (_hintText->width() > maxWidth) {
        style.autoSize = AutoSize::NONE;
        _hintText->setStyle(style);
        const auto linesAt = [this](int width) {
            _hintText->setWidth(width);
            return _hintText->numLines();
        };
        int fitting = toInt(maxWidth);
        const int lines = linesAt(fitting);
        // Halves the range between a width that keeps the line count and one that breaks it. If
        // 131 is the narrowest that fits and the limit is 200, it tries 100, 150, 125, 137, 131,
        // 128, 129 and 130, and ends with 131.
        for (int tooNarrow = 0; fitting - tooNarrow > 1;) {
            const int middle = (fitting + tooNarrow) / 2;
            (linesAt(middle) > lines ? tooNarrow : fitting) = middle;
        }
        _hintText->setSize(fitting, lines * LINE_HEIGHT + 2 * VectorText::GUTTER);
    }
    _hintText->setPosition(margin, margin);
    return {std::round(_hintText->width() + 2 * margin), std::round(_hintText->height() + 2 * margin)};
}

void HintBaseEX::updatePosition(Point coords, const Rect& objectArea, double layerWidth) {
    const Size size = fitText(_maxWidth, MARGIN);
    const bool pullBack = !addCustom();
    Point corner, foot, out;

    if (_hintPosition == HINT_AT_RIGHT || _hintPosition == HINT_AT_LEFT) {
        corner = {coords.x + ARROW_LENGTH, coords.y + (objectArea.height - size.height) / 2};
        out = {-1, 0};
        if (_hintPosition == HINT_AT_LEFT) {
            corner.x = coords.x - size.width - ARROW_LENGTH;
            out.x = 1;
        } else if (pullBack && corner.x + size.width > layerWidth) {
            corner.x = std::max(0.0, objectArea.x - size.width - ARROW_LENGTH);
            out.x = 1;
        }
        foot = {out.x > 0 ? size.width : 0, size.height / 2};
    } else {
        // With a bubble 30 high and an object 40 high, an anchor at y = 80 puts it above, since 34
        // < 40; at y = 70 it goes below.
        const bool fitsAbove = size.height + ARROW_LENGTH / 2 < coords.y - objectArea.height;
        const bool above = _hintPosition == HINT_AT_TOP || (_hintPosition == HINT_AUTOMATIC && fitsAbove);
        corner = {coords.x - size.width / (_hintPosition == HINT_AT_BOTTOM_RIGHT ? 4 : 2),
                  above ? coords.y - size.height - ARROW_LENGTH - 2 : coords.y + ARROW_LENGTH};
        if (pullBack) corner.x = std::min(corner.x, layerWidth - size.width);
        // The left edge is applied last, so a bubble wider than the layer starts at 0 and overruns
        // on the right.
        corner.x = std::max(corner.x, 0.0);

        // Keeps the arrow 12 from either side, clear of the rounded corners. Half the width caps
        // this, as std::clamp needs its bounds in order: a bubble 20 wide gets 10 for both.
        const double inset = std::min(ARROW_HALF_WIDTH + CORNER, size.width / 2);
        foot = {std::clamp(coords.x - corner.x, inset, size.width - inset), above ? size.height : 0};
        out = {0, above ? 1 : -1};
    }
    drawBubble(*_hintBackground, size, {toInt(foot.x), toInt(foot.y)}, out);
    _hint->setPosition(toInt(corner.x), toInt(corner.y));
}

} // namespace qm
