#pragma once

#include "platform/kit/control.hpp"
#include "platform/kit/scroll_axis.hpp"

namespace qm {

/// Whether the player can move an axis: when the content is larger than the view, always, or never. Code always can.
enum class ScrollPolicy { AUTO, ON, OFF };

/// A view onto larger content, moved by drags and the wheel; the base of ScrollContainer and List. While it is being
/// dragged or flies, its children fail the hit test, so none of them sees a tap. Of nested scrollers, the innermost
/// that can follow a drag takes it. A side without an explicit size follows the content. Content taller than the view
/// shows a scroll bar.
///
/// While it clips, the children of the content that draw wholly outside the view are left out of the pictures, unseen
/// (see `Display::setUnseen`): a long list then costs a picture only what is in sight of it. Which are is told anew
/// whenever the content moves or is laid out; one that changes what it draws meanwhile invalidates the scroller, as a
/// change of its size does. The scroller has the say over whether those children are seen.
class Scroller : public Control {
public:
    /// The position has changed, for whatever reason.
    static constexpr LocalEvent<> SCROLLED{"scrolled"};
    /// A drag has begun; and a drag, throw or animated scroll has come to rest.
    static constexpr LocalEvent<> SCROLL_START{"scrollStart"};
    static constexpr LocalEvent<> SCROLL_COMPLETE{"scrollComplete"};

    void setHorizontalScrollPolicy(ScrollPolicy policy) { _policies[0] = policy; }
    void setVerticalScrollPolicy(ScrollPolicy policy) { _policies[1] = policy; }
    /// That axis always, and the other never.
    void scrollOnly(Axis axis);
    void setMinimumDragDistance(double inches) { _minimumDragInches = inches; }
    void setElasticEdges(bool elastic);
    /// A drag then comes to rest on a multiple of the view's size.
    void setSnapToPages(bool snap) { change(_snapToPages, snap); }
    void setClipContent(bool clip) { change(_clipContent, clip); }
    void setPadding(Padding padding) { change(_padding, padding); }
    /// Stretched behind everything.
    void setBackgroundSkin(Skin skin);
    /// A thin bar at the right edge tells, while the content is taller than the view, that it scrolls and how far. On
    /// by default.
    void setShowsScrollBar(bool shows);

    Point scrollPosition() const { return {_axes[0].position(), _axes[1].position()}; }
    double horizontalScrollPosition() const { return scrollPosition().x; }
    double verticalScrollPosition() const { return scrollPosition().y; }
    /// These, and all that scroll, measure the content anew first.
    Point maxScrollPosition();
    double maxHorizontalScrollPosition() { return maxScrollPosition().x; }
    double maxVerticalScrollPosition() { return maxScrollPosition().y; }

    /// Held within the range; at once, or easing out over `seconds`.
    void scrollTo(Point position, double seconds = 0);
    void setHorizontalScrollPosition(double x, double seconds = 0) { scrollTo({x, scrollPosition().y}, seconds); }
    void setVerticalScrollPosition(double y, double seconds = 0) { scrollTo({scrollPosition().x, y}, seconds); }
    virtual void scrollToEnd(double seconds = 0) { scrollTo(maxScrollPosition(), seconds); }
    /// Ends a drag or a throw where it is.
    void stopScrolling();

    int pageIndex(Axis axis = Axis::HORIZONTAL) const;
    int pageCount(Axis axis = Axis::HORIZONTAL);

    bool isDragging() const { return _dragging; }
    /// Dragged, or moving by itself.
    bool isScrolling() const;

    /// A child that does not scroll and is not clipped, above the content unless the index says otherwise.
    template <class T>
    Ref<T> addRawChild(Ref<T> child, int index = std::numeric_limits<int>::max()) {
        Sprite::insertChild(child, index);
        return child;
    }

    /// For a control that follows drags itself, to call at each move: keeps the scrollers around it from taking the
    /// touch. False when one of them already has.
    static bool claimTouch(const DisplayObject& claimant);

protected:
    void onCreate() override;
    void onRemovedFromStage() override;
    Size measure() const override;
    void refresh() override;
    DisplayObject* hitContent(Point point, bool forTouch) override;

    /// The size that the content takes in a view of that size, whose sides may be infinite.
    virtual Size measureContent(Size view) const = 0;
    /// Places the content, and tells `setContentSize`.
    virtual void layOutContent() = 0;
    virtual void onScrolled() {}

    Sprite& content() const { return *_content; }
    /// For a child about to join the content: it stays out of the pictures until the layout that its joining asks for
    /// tells whether it is in sight. Most lines added to a long list end out of sight, and would damage the picture
    /// only to be left out of it then.
    void awaitSight(DisplayObject& child);
    Size viewSize() const { return _padding.inside(actualSize()).size(); }
    void setContentSize(Size size);
    /// Moves the view without measuring, from within `layOutContent`.
    void moveView(Point position, double seconds);
    void shiftView(Point distance);

private:
    ScrollAxis& motion(Axis axis) { return _axes[static_cast<std::size_t>(axis)]; }
    bool canScroll(Axis axis) const;
    void onTouch(const TouchEvent& event);
    void follow(const Touch& touch);
    void letGo();
    void onWheel(const WheelInput& wheel, const DisplayEvent& event);
    void onFrame();
    void keepTicking();
    /// False when the content stands there already.
    bool showPosition();
    void showScrollBar();
    /// Leaves out of the pictures the children of the content that show nothing in the view, and lets the others in.
    void leaveOutOfSight();
    void onContentLeft(const DisplayEvent& event);

    Ref<Sprite> _viewport = make<Sprite>();
    Ref<Sprite> _content = _viewport->add<Sprite>();
    Skin _background;
    Ref<Quad> _scrollBar;
    Padding _padding;
    std::array<ScrollAxis, 2> _axes;
    std::array<ScrollPolicy, 2> _policies{ScrollPolicy::AUTO, ScrollPolicy::AUTO};
    std::optional<int> _touchId;
    Point _shownPosition;
    Size _contentSize;
    Token _frames;
    double _minimumDragInches = 0.04;
    bool _dragging = false;
    bool _snapToPages = false;
    bool _clipContent = true;
};

} // namespace qm
