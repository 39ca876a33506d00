#pragma once

#include "platform/display/effects.hpp"
#include "platform/display/touch.hpp"
#include "platform/display/tween.hpp"
#include "platform/runtime/window.hpp"

#include <cstdint>

namespace qm {

class Painter;
class Sprite;
class Stage;

/// A node of the display list. Disposing it takes it off its parent.
///
/// Position and size are in the parent's coordinates. A number that is not finite is stored as 0.
class DisplayObject : public Object {
public:
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    double x() const { return _position.x; }
    double y() const { return _position.y; }
    Point position() const { return _position; }
    void setX(double x) { setPosition(x, _position.y); }
    void setY(double y) { setPosition(_position.x, y); }
    void setPosition(Point position) { setPosition(position.x, position.y); }
    void setPosition(double x, double y);

    /// A negative scale mirrors.
    double scaleX() const { return _scale.x; }
    double scaleY() const { return _scale.y; }
    void setScaleX(double scale) { setScale(scale, _scale.y); }
    void setScaleY(double scale) { setScale(_scale.x, scale); }
    void setScale(double scale) { setScale(scale, scale); }
    void setScale(double x, double y);

    /// Radians, clockwise.
    double rotation() const { return _rotation; }
    void setRotation(double radians);

    /// The own point that stands at `position`, and around which it scales and turns.
    Point pivot() const { return _pivot; }
    void setPivot(double x, double y);
    void centerPivot();

    /// Setting a size scales the object, unless its class lays itself out anew (texts, sliced images, controls).
    virtual double width() const { return bounds().width; }
    virtual double height() const { return bounds().height; }
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    Size size() const { return {width(), height()}; }
    void setSize(double width, double height);
    void setSize(Size size) { setSize(size.width, size.height); }
    double right() const { return x() + width(); }
    double bottom() const { return y() + height(); }

    double alpha() const { return _alpha; }
    void setAlpha(double alpha);
    virtual bool visible() const { return _visible; }
    virtual void setVisible(bool visible);
    /// An untouchable object and its descendants let touches through.
    bool touchable() const { return _touchable; }
    void setTouchable(bool touchable) { _touchable = touchable; }

    /// Says that the object paints every pixel of its bounds opaque whenever it is drawn at full opacity, so that the
    /// window's pixels that it covers need nothing drawn below it. Only for pictures without a transparent pixel.
    void setOpaque(bool opaque);
    bool opaque() const { return _opaque; }

    /// Says that what lies above it hides it whole, as a dialog over the whole screen hides the scene: it is then not
    /// drawn, and the frame clips and tweens within it stand still and keep count of the time that passes. Uncovered,
    /// it is drawn again, and they take that time up in their next step, to stand where they would have stood. What
    /// waits to be seen (`catchUpWhenSeen`) catches up as it is uncovered.
    void setCovered(bool covered);
    /// Whether it or one of those that it hangs from is covered.
    bool covered() const;
    /// How many objects have had to work out anew whether they are covered, by walking up to those they hang from.
    static std::uint64_t coverWalks() { return _coverWalks; }
    /// How many objects the changes of others have visited on their way up to the flattened sprites that keep them.
    static std::uint64_t flatWalks() { return _flatWalks; }
    /// Changes whenever an answer of `covered` may have changed, with every change that drops the kept answers: a
    /// cover comes or goes, something with parts of its own moves, and the like. One without parts that moves changes
    /// only its own answer, and changes the epoch only while it is watched.
    static std::uint64_t coverEpoch() { return _coverEpoch; }
    /// For those that keep the object's answer of `covered` for longer than a step, and ask again only once
    /// `coverEpoch` changes: a move of the object, while watched, changes it too. Each watch ends with an `unwatch`.
    void watchCover() const { ++_coverWatchers; }
    void unwatchCover() const { --_coverWatchers; }
    /// Whether it or one of those that it hangs from is left out of the pictures; see `Display::setUnseen`.
    bool unseen() const;

    /// What a scene sorts its layers by.
    virtual double depthKey() const { return y(); }

    Sprite* parent() const { return _parent; }
    /// The root that it hangs from (the stage or the overlay), or null.
    Stage* stage() const { return _stage; }
    /// Whoever holds no Ref of their own thereby disposes it.
    void removeFromParent();

    /// From own coordinates to the parent's.
    Matrix transform() const;
    /// To another object's coordinates; to the screen's for null.
    Matrix transformTo(const DisplayObject* space) const;
    Point localToGlobal(Point point) const { return transformTo(nullptr).apply(point); }
    Point globalToLocal(Point point) const;

    /// In own coordinates, before the clip. All sizes derive from it.
    virtual Rect localBounds() const = 0;
    /// In the parent's coordinates, or any other object's (the screen's for null).
    Rect bounds() const { return transform().apply(clippedBounds()); }
    Rect boundsIn(const DisplayObject* space) const { return transformTo(space).apply(clippedBounds()); }
    /// All that it draws, with effects and the overhang of glyphs, within its clip, in the parent's coordinates.
    Rect drawnArea() const { return drawnBoundsInParent(); }

    /// The topmost object at a point in own coordinates. With `forTouch`, hidden and untouchable ones do not count.
    /// Transparency does not matter.
    virtual DisplayObject* hitTest(Point point, bool forTouch = true);
    /// Makes the object itself be hit inside this polygon (outline included) and nowhere else; empty undoes that.
    void setHitArea(std::vector<Point> polygon);
    void setHitArea(const Rect& area);
    /// Around that polygon, in own coordinates; empty without one.
    Rect hitAreaBounds() const;

    /// The mouse's picture over this object and descendants without one.
    virtual std::optional<Cursor> cursor() const { return _cursor; }
    void setCursor(std::optional<Cursor> cursor) { _cursor = cursor; }
    void setUseHandCursor(bool use) { _cursor = use ? std::optional(Cursor::HAND) : std::nullopt; }

    /// Limits drawing, bounds and touches to a rectangle in own coordinates. It stays upright on the screen.
    std::optional<Rect> clipRect() const;
    void setClipRect(std::optional<Rect> area);
    /// Shows the object only where the mask is opaque. The mask lies in this object's coordinates, belongs to it
    /// without being a child, and may be moved at any time.
    DisplayObject* mask() const;
    void setMask(Ref<DisplayObject> mask);
    std::optional<ColorMatrix> colorMatrix() const;
    void setColorMatrix(std::optional<ColorMatrix> matrix);
    void setShadow(std::optional<Shadow> shadow);
    /// Smears it sideways over that many pixels; 0 is off.
    void setHorizontalBlur(double pixels);
    void setBlendMode(BlendMode mode);

    /// Hears an event of this object for as long as `owner` lasts. Higher priorities come first.
    /// Inside a display object, `listen` is shorter.
    template <DisplayChannel Channel, class P, class F>
    Token on(Scope& owner, const Event<Channel, P>& event, F listener, int priority = 0, ListenerId id = {}) {
        return addListener(event.key, owner, erase<P>(std::move(listener)), priority, id);
    }
    template <std::invocable F>
    Token onTap(Scope& owner, F listener, Tap rule = Tap::INSIDE, ListenerId id = {}) {
        auto filter = [this, rule, listener = std::move(listener)](const TouchEvent& event) mutable {
            if (isTap(event, this, rule)) listener();
        };
        return on(owner, Events::TOUCH, std::move(filter), 0, id);
    }

    /// Raises an event with this object as its target, and returns when the last listener has.
    template <DisplayChannel Channel>
    void raise(const Event<Channel>& event) {
        send(event.key, nullptr, std::same_as<Channel, Bubbling>);
    }
    template <DisplayChannel Channel, class P>
    void raise(const Event<Channel, P>& event, std::type_identity_t<P> payload) {
        send(event.key, &payload, std::same_as<Channel, Bubbling>);
    }
    template <DisplayChannel Channel, class P>
    bool hasListeners(const Event<Channel, P>& event) const {
        return _listeners.hasListeners(event.key);
    }
    /// Those of every owner.
    void removeAllListeners() { _listeners.clear(); }

    /// How many have not been disposed, for leak checks.
    static std::size_t liveCount();

protected:
    DisplayObject();
    ~DisplayObject() override;
    void onDispose() override;

    /// Each runs just before the listeners of the event of its name. A disposed object gets neither.
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}

    /// Draws the object in its own coordinates, and changes nothing.
    virtual void draw(Painter& painter) const = 0;
    /// All that `draw` may touch, in own coordinates.
    virtual Rect drawnBounds() const { return localBounds(); }
    /// The part of `hitTest` that follows the checks of visibility, clip and hit area.
    virtual DisplayObject* hitContent(Point point, bool forTouch);
    /// For work that only serves the picture of one that is left out of it, unseen or covered: `onSeen` is called once
    /// it is in the pictures again, before the first of them is drawn. Asking again while it waits changes nothing.
    void catchUpWhenSeen();
    virtual void onSeen() {}

    /// To be called whenever `draw` would give another picture: a frame in which nobody calls it is not drawn. It
    /// also drops what the flattened sprites that hold the object keep of it.
    void requestRedraw() const;

    /// For an object that changes nearly every frame (a clip, a flight): a flattened sprite above it keeps a place for
    /// it among its quads and draws it anew there each time, so that neither its pictures nor its moves drop the
    /// sprite's batch. Only adding, removing or reordering it does.
    void setLiveInBatches(bool live);
    bool liveInBatches() const { return _liveInBatches; }

    /// 0 for a length that is negative or not finite.
    static double sideLength(double value) { return std::isfinite(value) && value > 0 ? value : 0; }

    using Object::listen;
    using Object::unlisten;

    /// `listen(_slider, Events::CHANGE, &Tile::onSlide)`, or a lambda; lasts until this object or the source goes.
    template <DisplayChannel Channel, class P, class F>
    Token listen(DisplayPtr source, const Event<Channel, P>& event, F listener, int priority = 0) {
        const auto id = idOf(listener);
        return source->on(scope(), event, bound(std::move(listener)), priority, id);
    }
    template <DisplayChannel Channel, class P, class Method>
    void unlisten(DisplayPtr source, const Event<Channel, P>& event, Method method) {
        if (source) source->_listeners.find(event.key, scope(), ListenerId(method)).cancel();
    }
    /// `onTap(icon, &Panel::openRating)`, or a lambda.
    template <class F>
    Token onTap(DisplayPtr source, F listener, Tap rule = Tap::INSIDE) {
        const auto id = idOf(listener);
        return source->onTap(scope(), bound(std::move(listener)), rule, id);
    }
    /// `tween(_bar, 0.3, {.y = 0})`; lasts until this object or the target goes.
    Token tween(DisplayPtr target, double seconds, TweenTo to) {
        return Tween::start(scope(), target, seconds, std::move(to));
    }

private:
    friend class Display;
    friend class FrameClip;
    friend class Painter;
    friend class Sprite;
    friend class Stage;
    friend class TouchRouter;
    friend struct DisplayDamage;

    /// What few objects have, kept apart so that the many stay small.
    struct Extras;

    template <class P, class F>
    static ListenerList::Function erase(F listener) {
        return [listener = std::move(listener)](const void* erased) mutable {
            [[maybe_unused]] const auto& event = *static_cast<const DisplayEvent*>(erased);
            if constexpr (std::invocable<F&>) {
                listener();
            } else if constexpr (std::is_void_v<P>) {
                listener(event);
            } else if constexpr (std::invocable<F&, const P&>) {
                listener(*static_cast<const P*>(event._payload));
            } else if constexpr (std::invocable<F&, const P&, const DisplayEvent&>) {
                listener(*static_cast<const P*>(event._payload), event);
            } else {
                listener(event);
            }
        };
    }

    Token addListener(const EventKey& key, Scope& owner, ListenerList::Function function, int priority, ListenerId id);
    /// False when a listener stopped the event.
    bool send(const EventKey& key, const void* payload, bool bubbles);
    bool deliver(const EventKey& key, DisplayEvent& event);
    static void sendEnterFrame(double seconds);

    virtual void setStage(Stage* stage);
    virtual void announceArrival();
    virtual void announceDeparture(const DisplayObject& leaver);

    Extras& extras();
    /// Its parent, or the object that it masks.
    const DisplayObject* holder() const;
    Rect clippedBounds() const;
    /// `drawnBounds` within the clip, in the parent's coordinates.
    Rect drawnBoundsInParent() const;

    /// A change of how the object stands in its parent, which leaves its own kept quads as they are.
    void placementChanged() const;
    void askForFrame() const;
    /// Records that what the object shows changes, if it is shown: where it drew in the last picture now, where it
    /// draws at the next. A flattened ancestor, or the object that a mask masks, stands in for what lies below.
    /// False when nothing of it is on the screen.
    bool noteDamage() const;
    /// Where it would draw now, in the window's pixels given the matrix that leads there from the stage's.
    Rect areaNow(const Matrix& toWindow) const;
    /// Those of `from` and of every object that holds it, up to the first that is live in batches: the batches above
    /// that one draw it anew each time.
    static void dropFlatBatches(const DisplayObject* from);
    /// Whether it or one that holds it, up to the first that is live in batches, is flattened: mostly none is, while
    /// flattened sprites elsewhere on the screen make every change ask.
    bool keptInFlatBatch() const;
    /// It became flattened or live in batches, or no longer is: the answers of what hangs from it no longer hold. One
    /// without parts of its own forgets only its own, and leaves the covered scene's clips parked.
    void forgetFlatAnswers() const;

    static inline bool _redrawWanted = true;
    /// Those that said they are opaque, not yet disposed.
    static inline std::vector<const DisplayObject*> _opaqueObjects;
    static inline int _flattenedCount = 0; ///< spares the walk up while none is flattened
    static inline int _unseenCount = 0;    ///< of those not yet destroyed
    /// Those that wait to catch up on what their pictures missed, in the order in which they asked.
    static inline std::vector<Weak<DisplayObject>> _waitingForSight;
    /// Calls `onSeen` of those that wait and are in the pictures now.
    static void catchUpSeen();

    Point _position;
    Point _scale{1, 1};
    Point _pivot;
    Point _turn{1, 0}; ///< the cosine and sine of the rotation
    double _rotation = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    bool _announced = false; ///< it has heard ADDED_TO_STAGE, and not yet the opposite
    bool _leaving = false;   ///< its parent is telling of its removal
    bool _ticking = false;   ///< it is on the list of those that hear ENTER_FRAME
    bool _liveInBatches = false;
    bool _opaque = false;
    bool _covered = false;
    bool _unseen = false; ///< left out of the pictures, and its changes damage none; see `Display::setUnseen`
    bool _waitsForSight = false;
    mutable std::uint16_t _coverWatchers = 0;
    static inline int _coveredCount = 0; ///< of those not yet destroyed
    /// What `covered` or `unseen` last answered for it, while no cover, no part left out and none of its holders has
    /// changed since: every clip and tween of a covered scene asks at every frame, every figure and panel beneath a
    /// dialog over the whole screen at every second, and most of them share their ancestors.
    struct KeptAnswer {
        mutable std::uint64_t asked = 0;
        mutable bool answer = false;
    };
    KeptAnswer _coverKept;
    KeptAnswer _unseenKept;
    KeptAnswer _flatKept; ///< of `keptInFlatBatch`
    static inline std::uint64_t _coverEpoch = 1;
    static inline std::uint64_t _coverWalks = 0;
    static inline std::uint64_t _flatWalks = 0;
    /// A cover, a part left out, a flattened sprite, a part live in batches or a holder changed: the kept answers no
    /// longer hold.
    static void forgetCoverAnswers() { ++_coverEpoch; }
    /// Whether it or one that it hangs from has that flag, from the answers kept on the way up.
    bool askUp(bool DisplayObject::*flag, KeptAnswer DisplayObject::*kept) const;
    std::optional<Cursor> _cursor;
    // Plain pointers, since the parent clears them before it lets go of a child.
    Sprite* _parent = nullptr;
    Stage* _stage = nullptr;
    std::unique_ptr<Extras> _extras;
    /// Where it and its descendants drew in the last picture of the window, in its pixels.
    mutable Rect _shownArea;
    bool _damageNoted = false; ///< its areas wait in the damage of the next picture
    Dispatcher _listeners;
    std::string _name;
};

/// What changed on the screen since the last picture: the areas that changed objects drew in then, and the objects,
/// whose areas are measured when the picture is drawn.
struct DisplayDamage {
    /// Beyond that many, the whole screen is drawn again rather than the list kept.
    static constexpr std::size_t MOST_OBJECTS = 4096;

    static DisplayDamage& pending();

    /// Appends all, in the window's pixels, and empties the list.
    void takeAll(const Matrix& toWindow, std::vector<Rect>& into);
    /// Empties the list, after a picture drawn in full.
    void forget();

    std::vector<Rect> areas;
    std::vector<Weak<DisplayObject>> objects;
    bool everything = false;
    /// The list being walked, and empty between the walks.
    std::vector<Weak<DisplayObject>> taken;
};

} // namespace qm
