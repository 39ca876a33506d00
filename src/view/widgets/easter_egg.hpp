#pragma once

#include "platform/display/display_object.hpp"
#include "platform/runtime/timer.hpp"

namespace qm {

/// Calls back when its target has been tapped ten times within five seconds, for as long as somebody holds it.
class EasterEgg : public Object {
public:
    static constexpr int COUNT_TO_ACTIVATE = 10;
    static constexpr Milliseconds WAIT_TIME{5000};

    /// Without a target it watches nothing.
    EasterEgg(Weak<DisplayObject> target, Callback<> callback)
        : _target(std::move(target)), _callback(std::move(callback)) {}

protected:
    void onCreate() override;

private:
    void onTap();

    Weak<DisplayObject> _target;
    Callback<> _callback;
    int _count = 0;
    Timer _window{scope(), WAIT_TIME, Timer::ONCE, [this] { _count = 0; }};
};

} // namespace qm
