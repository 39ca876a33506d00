/*
 * Turns drags, wheel notches and calls into positions of two ScrollAxis objects, and moves the
 * content inside the viewport to match. A layout sets the range of each axis through
 * setContentSize, which is why a press, the wheel and scrollTo measure first. While something
 * moves, keepTicking has onFrame step the axes once a frame. These paths lead to showPosition,
 * which moves the content, tells subclasses and listeners, and settles which children are in
 * sight.
 */
#include "platform/kit/scroller.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/display.hpp"
#include "platform/runtime/main_loop.hpp"

namespace qm {
namespace {

constexpr std::array AXES{Axis::HORIZONTAL, Axis::VERTICAL};
/// The screen reports no density, so that of a plain tablet is assumed.
constexpr double PIXELS_PER_INCH = 160;
constexpr double WHEEL_STEP = 90;
constexpr int WHEEL_FRAMES = 5;
/// A press on content that flies faster than this, in pixels a frame, only stops it.
constexpr double FLYING_SPEED = 3;
constexpr double BAR_WIDTH = 6;
constexpr double BAR_MARGIN = 4; ///< from the right edge, and from the ends of the view
constexpr double BAR_SHORTEST = 40;
constexpr Color BAR_COLOR = 0x4A240A;
constexpr double BAR_ALPHA = 0.55;

} // namespace

void Scroller::onCreate() {
    Control::onCreate();
    addRawChild(_viewport, 0);
    setShowsScrollBar(true);
    listen(this, Events::TOUCH, &Scroller::onTouch);
    listen(this, Events::SCROLL, &Scroller::onWheel);
    listen(_content, Events::REMOVED, &Scroller::onContentLeft);
}

void Scroller::onRemovedFromStage() {
    Control::onRemovedFromStage();
    letGo();
    // An animated scroll or a throw lands at its destination at once instead of staying halfway
    // while the scroller is off the stage.
    for (ScrollAxis& axis : _axes) axis.jumpTo(axis.destination());
    showPosition();
}

void Scroller::scrollOnly(Axis axis) {
    setHorizontalScrollPolicy(axis == Axis::HORIZONTAL ? ScrollPolicy::ON : ScrollPolicy::OFF);
    setVerticalScrollPolicy(axis == Axis::VERTICAL ? ScrollPolicy::ON : ScrollPolicy::OFF);
}

void Scroller::setElasticEdges(bool elastic) {
    for (ScrollAxis& axis : _axes) axis.setElastic(elastic);
}

void Scroller::setBackgroundSkin(Skin skin) {
    replaceSkin(_background, std::move(skin), childAt(0));
}

void Scroller::setShowsScrollBar(bool shows) {
    // The bar's existence is the setting itself; no separate flag is kept.
    if (shows == bool(_scrollBar)) return;
    if (shows) {
        _scrollBar = addRawChild(make<Quad>(BAR_WIDTH, BAR_SHORTEST, BAR_COLOR));
        _scrollBar->setAlpha(BAR_ALPHA);
        _scrollBar->setTouchable(false);
    } else {
        removeChild(std::exchange(_scrollBar, nullptr));
    }
    invalidate();
}

void Scroller::showScrollBar() {
    if (!_scrollBar) return;
    const Rect view = _padding.inside(actualSize());
    const double beyond = _axes[1].maximum();
    // With these sizes the view must be more than 48 high. The test for `beyond` also keeps the
    // division by it below from dividing by zero.
    _scrollBar->setVisible(beyond > 0 && view.height > 2 * BAR_MARGIN + BAR_SHORTEST);
    if (!_scrollBar->visible()) return;
    const double track = view.height - 2 * BAR_MARGIN;
    // A view 300 high with 900 beyond it has a track of 292 and a bar of 292 * 300 / 1200 = 73. At
    // position 450 the share is 0.5, so the bar starts 4 + 219 * 0.5, rounded to 114, below the
    // view's top.
    const double length = std::max(BAR_SHORTEST, track * view.height / (view.height + beyond));
    const double share = clampTo(_axes[1].position() / beyond, 0, 1);
    _scrollBar->setNaturalSize({BAR_WIDTH, std::round(length)});
    _scrollBar->setPosition(actualSize().width - BAR_WIDTH - BAR_MARGIN,
                            std::round(view.y + BAR_MARGIN + (track - length) * share));
}

Size Scroller::measure() const {
    const Size limit{explicitWidth().value_or(maxSize().width), explicitHeight().value_or(maxSize().height)};
    return _padding.around(measureContent(_padding.inside(limit).size()));
}

void Scroller::refresh() {
    const Rect view = _padding.inside(actualSize());
    _background.cover(localBounds());
    _viewport->setPosition(view.origin());
    _viewport->setClipRect(_clipContent ? std::optional(Rect({}, view.size())) : std::nullopt);
    // A page length of 0 stands for no snapping. It is set before the content is laid out, so that
    // a moveView from there already finds it.
    for (const Axis axis : AXES) motion(axis).setPageLength(_snapToPages ? along(axis, view.size()) : 0);
    layOutContent();
    // Moved, it has told already which children are in sight.
    if (!showPosition()) leaveOutOfSight();
    showScrollBar();
}

void Scroller::leaveOutOfSight() {
    if (!hasDisplay()) return;
    // The view in the content's own coordinates: with the content at y = -500, a view 300 high
    // sees 500 to 800. The content must therefore have been moved before this is called.
    const Rect sight(-_content->position(), viewSize());
    for (const auto& child : _content->children()) {
        // A hidden child is not drawn anyway. Bounds that meet the view count as in sight, which at worst walks into
        // what the clip then drops, and spares most of those in sight the walk through their parts.
        const bool inSight =
            !child->visible() || child->bounds().intersects(sight) || child->drawnArea().intersects(sight);
        // Without clipping each child is let in again, so turning the clip off brings back those
        // left out before.
        display().setUnseen(*child, _clipContent && !inSight);
    }
}

void Scroller::awaitSight(DisplayObject& child) {
    // Off the stage no layout is queued until it comes back, and it is told then.
    if (_clipContent && stage() && hasDisplay()) display().setUnseen(child, true);
}

void Scroller::onContentLeft(const DisplayEvent& event) {
    // What leaves the list is seen wherever it goes next.
    if (event.target().parent() == _content.get() && hasDisplay()) display().setUnseen(event.target(), false);
}

void Scroller::setContentSize(Size size) {
    // Content 1200 high in a view 300 high can scroll by 900.
    for (const Axis axis : AXES) motion(axis).setMaximum(along(axis, size) - along(axis, viewSize()));
    // Only a side that follows the content needs a new measure. As this is called from within a
    // layout, comparing with the former size is what ends the round: the same size again asks for
    // no further layout.
    if (std::exchange(_contentSize, size) != size && !(explicitWidth() && explicitHeight())) invalidate();
}

Point Scroller::maxScrollPosition() {
    // Forces a whole layout now, which sets the maxima through setContentSize. Code inside
    // layOutContent uses moveView instead, which does not start another.
    invalidate();
    validate();
    return {_axes[0].maximum(), _axes[1].maximum()};
}

void Scroller::scrollTo(Point position, double seconds) {
    maxScrollPosition();
    moveView(position, seconds);
}

void Scroller::moveView(Point position, double seconds) {
    // Half a second at 60 frames a second makes 30 frames. Off the stage the count is 0, which is
    // a jump.
    const int frames = stage() && seconds > 0 ? roundToInt(seconds * mainLoop().frameRate()) : 0;
    // Comes before the glide, since releasing the axes afterwards would act on a motion just
    // begun.
    letGo();
    for (const Axis axis : AXES) motion(axis).glideTo(along(axis, position), frames);
    keepTicking();
    showPosition();
}

void Scroller::shiftView(Point distance) {
    // Only the axes move here. Within a layout, the showPosition that follows layOutContent in
    // `refresh` puts the content in its place.
    for (const Axis axis : AXES) motion(axis).shift(along(axis, distance));
}

void Scroller::stopScrolling() {
    moveView(scrollPosition(), 0);
}

int Scroller::pageIndex(Axis axis) const {
    // Position 400 in a view 300 wide is 1.33 pages, so page 1. A position pulled before the start
    // gives 0, not a negative page.
    return std::max(0, roundToInt(along(axis, scrollPosition()) / along(axis, viewSize())));
}

int Scroller::pageCount(Axis axis) {
    const double beyond = along(axis, maxScrollPosition());
    // With 700 beyond a view of 300, 2.33 is rounded up to 3, which makes 4 pages; the last one is
    // only partly new.
    return 1 + toInt(std::ceil(beyond / along(axis, viewSize())));
}

bool Scroller::isScrolling() const {
    return _dragging || _axes[0].isMoving() || _axes[1].isMoving();
}

bool Scroller::canScroll(Axis axis) const {
    const auto index = static_cast<std::size_t>(axis);
    return _policies[index] == ScrollPolicy::ON ||
           (_policies[index] == ScrollPolicy::AUTO && _axes[index].maximum() > 0);
}

bool Scroller::claimTouch(const DisplayObject& claimant) {
    for (Sprite* ancestor = claimant.parent(); ancestor; ancestor = ancestor->parent()) {
        auto* scroller = dynamic_cast<Scroller*>(ancestor);
        if (!scroller) continue;
        // The claimant itself is not asked, only what is around it. Scrollers passed on the way
        // have let go by then and ignore the rest of this touch, as they no longer know its id.
        if (scroller->_dragging) return false;
        scroller->letGo();
    }
    return true;
}

DisplayObject* Scroller::hitContent(Point point, bool forTouch) {
    // Both axes count together: speeds of 2 and 2.5 make 3.2 pixels a frame, which is above the
    // limit though neither is alone.
    const bool flying = Point(_axes[0].speed(), _axes[1].speed()).length() > FLYING_SPEED;
    if (forTouch && (_dragging || flying)) return localBounds().contains(point) ? this : nullptr;
    return Control::hitContent(point, forTouch);
}

void Scroller::onTouch(const TouchEvent& event) {
    const Touch* touch = _touchId ? event.touchWithId(*_touchId) : nullptr;
    if (!touch || touch->phase == TouchPhase::BEGAN || touch->phase == TouchPhase::HOVER) {
        letGo(); // the end of a former touch may have been stopped on its way here
        const Touch* began = event.touch(this, TouchPhase::BEGAN);
        if (!began || !isEnabled()) return;
        // The AUTO policy in canScroll depends on the maxima, so they must be fresh before the
        // axes are grabbed.
        maxScrollPosition();
        _touchId = began->id;
        for (const Axis axis : AXES) {
            if (canScroll(axis)) motion(axis).grab();
        }
    } else if (touch->phase == TouchPhase::ENDED || !isEnabled()) {
        letGo();
    } else if (touch->phase == TouchPhase::MOVED) {
        follow(*touch);
    }
}

void Scroller::follow(const Touch& touch) {
    // Both ends are converted at the same moment, so a scroller that has itself moved since the
    // press does not distort the way.
    const Point way = touch.locationIn(this) - globalToLocal(touch.startPosition);
    if (!_dragging) {
        const Axis leading = std::abs(way.x) > std::abs(way.y) ? Axis::HORIZONTAL : Axis::VERTICAL;
        const double onScreen = std::abs(along(leading, touch.position - touch.startPosition));
        // At first the finger must travel 0.04 * 160 = 6.4 pixels. When the leading axis is not
        // held, nothing is claimed and a scroller further out can still take the drag.
        if (!motion(leading).isHeld() || onScreen < _minimumDragInches * PIXELS_PER_INCH) return;
        if (!claimTouch(*this)) return letGo();
        _dragging = true;
        keepTicking();
        raise(SCROLL_START);
    }
    for (const Axis axis : AXES) {
        if (motion(axis).isHeld()) motion(axis).dragTo(-along(axis, way));
    }
    showPosition();
}

void Scroller::letGo() {
    // Without a touch this does nothing, so it can be called at any time and leaves a running
    // glide alone.
    if (!std::exchange(_touchId, std::nullopt)) return;
    _dragging = false;
    for (ScrollAxis& axis : _axes) axis.release();
    keepTicking();
}

void Scroller::onWheel(const WheelInput& wheel, const DisplayEvent& event) {
    if (!isEnabled() || _touchId) return;
    const Point range = maxScrollPosition();
    for (const Axis axis : {Axis::VERTICAL, Axis::HORIZONTAL}) {
        if (!canScroll(axis) || along(axis, range) <= 0) continue;
        const double step = _snapToPages ? along(axis, viewSize()) : WHEEL_STEP;
        // Counted from the destination, not the position, so that quick notches add up: from 0,
        // two notches of -1 lead to 180 even if the first glide is still under way.
        motion(axis).glideTo(motion(axis).destination() - wheel.notches * step, WHEEL_FRAMES);
        keepTicking();
        return event.stopPropagation();
    }
}

void Scroller::keepTicking() {
    if (isScrolling()) _frames = listen(this, Events::ENTER_FRAME, &Scroller::onFrame);
}

void Scroller::onFrame() {
    for (ScrollAxis& axis : _axes) axis.step();
    showPosition();
    if (isScrolling()) return;
    // Cancelled before the event is raised, so that a listener that starts another scroll keeps
    // its new frame listener.
    _frames.cancel();
    raise(SCROLL_COMPLETE);
}

bool Scroller::showPosition() {
    const Point position = scrollPosition();
    // The exact position is compared, though the content is set on whole pixels. It is stored
    // before anyone is told, so a nested call at the same position returns at once.
    if (std::exchange(_shownPosition, position) == position) return false;
    _content->setPosition(-std::round(position.x), -std::round(position.y));
    showScrollBar();
    onScrolled();
    // A layout to come tells it once it has placed the content; the children that have just left the view, which it
    // may drop or move, would be walked through in all their parts for nothing.
    if (!refreshPending()) leaveOutOfSight();
    raise(SCROLLED);
    return true;
}

} // namespace qm
