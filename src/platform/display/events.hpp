#pragma once

#include "platform/base/geometry.hpp"
#include "platform/base/object.hpp"
#include "platform/runtime/input.hpp"

#include <string>

namespace qm {

class DisplayObject;
struct TouchEvent;

/// A parameter that takes a display object however the caller has it: a Ref, a pointer or a reference. Not for keeping.
class DisplayPtr {
public:
    DisplayPtr(DisplayObject* object) : _object(object) {}
    DisplayPtr(DisplayObject& object) : _object(&object) {}
    DisplayPtr(std::nullptr_t) {}
    template <class T>
    DisplayPtr(const Ref<T>& object) : _object(object.get()) {}

    DisplayObject* get() const { return _object; }
    DisplayObject* operator->() const { return _object; }
    DisplayObject& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }

private:
    DisplayObject* _object = nullptr;
};

/// The two channels of the display list: an event is heard on its target alone, or then on each ancestor too.
struct Local {};
struct Bubbling {};

template <class Channel>
concept DisplayChannel = std::same_as<Channel, Local> || std::same_as<Channel, Bubbling>;

/// A view declares its own events: `static constexpr LocalEvent<int> ITEM{"infoTabItem"};`
template <class P = void>
using LocalEvent = Event<Local, P>;
template <class P = void>
using BubblingEvent = Event<Bubbling, P>;

/// One delivery. A listener takes nothing, the payload, this, or the payload and this.
class DisplayEvent {
public:
    DisplayObject& target() const { return *_target; }
    /// The object that is being listened on.
    DisplayObject& currentTarget() const { return *_currentTarget; }

    /// No further object hears it.
    void stopPropagation() const { _stopped = true; }
    /// Nor do this object's later listeners.
    void stopImmediatePropagation() const { _stopped = _stoppedAtOnce = true; }

private:
    friend class Display;
    friend class DisplayObject;
    friend class TouchRouter;

    DisplayEvent(DisplayObject& target, const void* payload) : _target(&target), _payload(payload) {}

    DisplayObject* _target;
    DisplayObject* _currentTarget = nullptr;
    const void* _payload;
    mutable bool _stopped = false;
    mutable bool _stoppedAtOnce = false;
};

namespace Events {

/// The target has a new parent; heard before its ADDED_TO_STAGE.
inline constexpr BubblingEvent<> ADDED{"added"};
/// The target is about to lose its parent.
inline constexpr BubblingEvent<> REMOVED{"removed"};
/// Both reach every descendant, hidden ones too, parents first. `stage()` is valid in both.
inline constexpr LocalEvent<> ADDED_TO_STAGE{"addedToStage"};
inline constexpr LocalEvent<> REMOVED_FROM_STAGE{"removedFromStage"};
/// Every frame while the object is on a stage, with the frame's length in seconds.
inline constexpr LocalEvent<double> ENTER_FRAME{"enterFrame"};

inline constexpr BubblingEvent<TouchEvent> TOUCH{"touch"};
/// The wheel, on the object under the pointer.
inline constexpr BubblingEvent<WheelInput> SCROLL{"scroll"};

/// A key press is first offered to the two roots as KEY_DOWN_CAPTURE. KEY_DOWN then bubbles from the object that has
/// the focus and ends at both roots, the overlay first. Stopping it at any point stops all that follows.
inline constexpr LocalEvent<KeyInput> KEY_DOWN_CAPTURE{"keyDownCapture"};
inline constexpr BubblingEvent<KeyInput> KEY_DOWN{"keyDown"};
inline constexpr BubblingEvent<KeyInput> KEY_UP{"keyUp"};
/// On the object that has, gets or loses the focus (`Display::setFocus`).
inline constexpr LocalEvent<std::string> TEXT_INPUT{"textInput"};
inline constexpr LocalEvent<> FOCUS_IN{"focusIn"};
inline constexpr LocalEvent<> FOCUS_OUT{"focusOut"};

/// Objects of the overlay get these besides TOUCH, with the pointer's place on the screen.
inline constexpr BubblingEvent<Point> MOUSE_DOWN{"mouseDown"};
inline constexpr BubblingEvent<Point> MOUSE_UP{"mouseUp"};
inline constexpr BubblingEvent<Point> CLICK{"click"};
inline constexpr LocalEvent<Point> RELEASE_OUTSIDE{"releaseOutside"};
inline constexpr LocalEvent<Point> ROLL_OVER{"rollOver"};
inline constexpr LocalEvent<Point> ROLL_OUT{"rollOut"};
/// On the overlay's root, whenever the overlay takes a press or a hover from the stage.
inline constexpr LocalEvent<> TOUCH_OUT{"touchOut"};

/// Common names, raised by clips and controls.
inline constexpr LocalEvent<> COMPLETE{"complete"};
inline constexpr LocalEvent<> CHANGE{"change"};
inline constexpr LocalEvent<> RESIZE{"resize"};
inline constexpr BubblingEvent<> TRIGGERED{"triggered"};

} // namespace Events
} // namespace qm
