/*
 * Lays icons out on a layer that slides behind a clipped window. Buttons and wheel change the view
 * index, and position() clamps it, moves the layer by whole columns and refreshes the buttons. The
 * limit is derived from the icon count and the grid, so it is recomputed before the index is
 * clamped. The layer's first child is the wheel catcher, which every loop over the icons must
 * skip.
 */
#include "view/widgets/classic/scroll_icon_ex.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/tween.hpp"

#include <cmath>

namespace qm {

namespace {

constexpr int BLUR_FROM = 30; ///< pixels of a move, beyond which it blurs
constexpr double BLUR_HALF_TIME = 0.125;
constexpr double BLUR_LONG = 0.075;
constexpr double BLUR_SHORT = 0.025;
constexpr double BLUR_MOST = 255;
constexpr double DISABLED_ALPHA = 0.3;

} // namespace

void ScrollIconEX::onCreate() {
    Sprite::onCreate();
    // The target is a function because the index has to be read at the click, not when the button
    // is connected. It may return a value out of range, which position() clamps.
    const auto pager = [this](const Weak<ButtonSkin>& weakButton, std::function<int()> target) {
        auto* button = weakButton.get();
        if (!button) return;
        button->on(_input, Events::CLICK, [this, target = std::move(target)] {
            _viewIndex = target();
            position(false);
        });
    };
    pager(_buttons.left, [this] { return _viewIndex - 1; });
    pager(_buttons.right, [this] { return _viewIndex + 1; });
    pager(_buttons.leftPage, [this] { return _viewIndex - int(_cell); });
    pager(_buttons.rightPage, [this] { return _viewIndex + int(_cell); });
    pager(_buttons.leftAll, [] { return 0; });
    pager(_buttons.rightAll, [this] { return _limit; });

    _layer = add<Sprite>();
    // Being child 0, the catcher puts icon n at child n + 1 and is not part of _count. It stays
    // invisible and takes the wheel where no icon lies.
    _wheelCatcher = _layer->add<Quad>(double(_cell * _widthIcon), double(_column * _heightIcon), BLACK);
    _wheelCatcher->setAlpha(0);
    on(_input, Events::SCROLL, [this](const WheelInput& wheel) {
        _viewIndex += wheel.notches > 0 ? -_wheelStep : _wheelStep;
        position(false);
        raise(CHANGE, wheel.notches);
    });
    setWindow(_cell * _widthIcon, _column * _heightIcon);
}

// The buttons are the owner's and may outlive the strip, which pages no more once it is gone.
void ScrollIconEX::onDispose() {
    _input.close();
    Sprite::onDispose();
}

void ScrollIconEX::setWindow(double width, double height) {
    _visibleWidth = width - 1;
    setClipRect(Rect(0, 0, width - 1, height + HEIGHT_DELTA));
}

void ScrollIconEX::place(DisplayObject& icon, unsigned index) const {
    if (_cell == 0 || _column == 0) return icon.setPosition(0, 0);
    unsigned column = 0, row = 0;
    if (_direction == DIRECTION_X) {
        // With 4 cells and 2 rows, icon 9 is the second on the second page: column 9 % 4 + 9 / 8 *
        // 4 = 5, row 9 / 4 % 2 = 0.
        column = index % _cell + index / (_cell * _column) * _cell;
        row = index / _cell % _column;
    } else {
        // With 2 rows, icon 5 goes to column 2, row 1.
        column = index / _column;
        row = index % _column;
    }
    icon.setPosition(double(_widthIcon * column), double(_heightIcon * row));
}

void ScrollIconEX::layOut() {
    if (!_layer) return;
    for (int i = 1; i < _layer->numChildren(); ++i) place(*_layer->childAt(i), unsigned(i - 1));
}

void ScrollIconEX::addIcon(Ref<DisplayObject> child, bool begin) {
    if (!_layer || !child) return;
    if (_disable) child->setTouchable(false);
    if (begin) {
        // Index 1 is the first place after the catcher. Every later icon shifts by one, so all are
        // placed again.
        _layer->addChildAt(child, 1);
        ++_count;
        return layOut();
    }
    _layer->addChild(child);
    // Here an appended icon moves no other, so it is placed alone, with the old count as its
    // index. In the layout "X" it waits for update().
    if (_direction == DIRECTION_Y) place(*child, _count);
    ++_count;
}

void ScrollIconEX::updateIcon(Ref<DisplayObject> child, int index) {
    if (!_layer || !child || index < 0 || index >= int(_count)) return;
    _layer->childAt(index + 1)->removeFromParent();
    if (_disable) child->setTouchable(false);
    _layer->addChildAt(child, index + 1);
    layOut();
}

void ScrollIconEX::removeIcon(DisplayPtr child) {
    if (!_layer) return;
    for (int i = 1; i < _layer->numChildren(); ++i) {
        if (_layer->childAt(i) != child.get()) continue;
        _layer->childAt(i)->removeFromParent();
        --_count;
        break;
    }
    layOut();
}

void ScrollIconEX::removeAll() {
    if (!_layer) return;
    while (_layer->numChildren() > 1) _layer->childAt(1)->removeFromParent();
    _count = 0;
    _viewIndex = 0;
    _limit = 0;
    refreshButtons();
}

void ScrollIconEX::update() {
    refreshButtons();
    if (_direction == DIRECTION_X) layOut();
}

void ScrollIconEX::updateSize(unsigned cell, unsigned column, unsigned widthIcon, unsigned heightIcon, bool iconsUpdate,
                              int totalW, int totalH) {
    _cell = cell;
    _column = column;
    _widthIcon = widthIcon;
    _heightIcon = heightIcon;
    const double width = totalW >= 0 ? totalW : double(cell * widthIcon);
    const double height = totalH >= 0 ? totalH : double(column * heightIcon);
    setWindow(width, height);
    if (_wheelCatcher) _wheelCatcher->setNaturalSize({width, height});
    updateLimit();
    _viewIndex = std::clamp(_viewIndex, 0, _limit);
    if (iconsUpdate) layOut();
    position(false);
}

void ScrollIconEX::setViewIndex(int value, bool quickly) {
    _viewIndex = value;
    position(quickly);
}

void ScrollIconEX::updateLimit() {
    const auto count = int(_count), cell = int(_cell), column = int(_column);
    int limit = 0;
    if (cell > 0 && column > 0) {
        if (_direction == DIRECTION_X) {
            const int page = cell * column;
            // Columns on the last, partly filled page plus those of the full pages, less one
            // window. With 4 cells and 2 rows, 10 icons give 2 + 4 * (1 - 1) = 2; 5 icons give 4 -
            // 4 = 0.
            limit = std::min(count % page, cell) + cell * (count / page - 1);
        } else {
            // Columns rounded up, less those in view: 11 icons in 2 rows fill 6 columns, so a
            // window of 4 cells has a limit of 2.
            limit = (count + column - 1) / column - cell;
        }
    }
    _limit = std::max(limit, 0);
}

void ScrollIconEX::refreshButtons() {
    updateLimit();
    _viewIndex = std::min(_viewIndex, _limit);
    // With a limit of 0 both conditions hold, and the buttons on both sides are disabled.
    const bool atStart = _viewIndex == 0 || _count == 0;
    const bool atEnd = _viewIndex == _limit || _count == 0;
    for (const auto* button : {&_buttons.left, &_buttons.leftPage, &_buttons.leftAll}) {
        if (auto* alive = button->get()) alive->setDisable(atStart);
    }
    for (const auto* button : {&_buttons.right, &_buttons.rightPage, &_buttons.rightAll}) {
        if (auto* alive = button->get()) alive->setDisable(atEnd);
    }
}

void ScrollIconEX::position(bool quickly) {
    if (!_layer) return;
    updateLimit();
    _viewIndex = std::clamp(_viewIndex, 0, _limit);
    const int target = _viewIndex * int(_widthIcon);
    if (_layer->x() == -target) return;
    // A glide still under way would otherwise go on pulling the layer to its old target.
    Tween::kill(_layer);
    if (quickly) {
        _layer->setX(-target);
    } else {
        tween(_layer, TWEEN_TIME,
              {.x = double(-target), .ease = Ease::QUAD_OUT, .onComplete = [this] { raise(COMPLETE); }});
        // Distance is measured between targets, not from where an interrupted glide has got to, so
        // _previousTarget may change only after this.
        if (std::abs(target - _previousTarget) > BLUR_FROM) blur(std::abs(target - _previousTarget));
    }
    _previousTarget = target;
    // The catcher moves against the layer to stay under the window: at index 3 with icons 50 wide,
    // the layer goes to -150 and the catcher to 150.
    _wheelCatcher->setX(target);
    refreshButtons();
}

// Up and down again, linearly, within the move.
void ScrollIconEX::blur(double distance) {
    Tween::killValues(&_blur);
    setHorizontalBlur(0);
    // A move longer than half a wheel step gets the stronger blur. With icons 50 wide and a step
    // of 1, moving 50 exceeds 25, so a visible width of 199 blurs to about 14.9; with a step of 4
    // the same move stays under 100 and blurs to about 5.
    const double factor = distance > _widthIcon * _wheelStep / 2.0 ? BLUR_LONG : BLUR_SHORT;
    const auto value = [this](double to) {
        return TweenValue{"blur", [this] { return _blur; },
                          [this](double blur) {
                              _blur = blur;
                              setHorizontalBlur(blur);
                          },
                          to};
    };
    // Two halves of 0.125 seconds add up to TWEEN_TIME, so blur and glide end together.
    Tween::startValues(scope(), &_blur, BLUR_HALF_TIME,
                       {.values = {value(std::min(_visibleWidth * factor, BLUR_MOST))},
                        .ease = Ease::LINEAR,
                        .onComplete = [this, value] {
                            Tween::startValues(scope(), &_blur, BLUR_HALF_TIME,
                                               {.values = {value(0)}, .ease = Ease::LINEAR});
                        }});
}

void ScrollIconEX::setDisable(bool disable) {
    _disable = disable;
    setAlpha(disable ? DISABLED_ALPHA : 1);
    if (!_layer) return;
    // Starts at 1 to leave the wheel catcher touchable. Icons that come later are handled by
    // addIcon() and updateIcon().
    for (int i = 1; i < _layer->numChildren(); ++i) _layer->childAt(i)->setTouchable(!disable);
}

void ScrollIconEX::destroy() {
    _input.clear();
    Tween::killValues(&_blur);
    if (!_layer) return;
    Tween::kill(_layer);
    // The icons are detached before the layer is released, since they belong to the owner. Methods
    // that check _layer do nothing from then on.
    _layer->removeChildren();
    _layer->removeFromParent();
    _layer.reset();
    _wheelCatcher.reset();
}

} // namespace qm
