#pragma once

#include "platform/display/events.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace qm {

/// Ticks once a frame with the seconds passed, just after the frame clips have stepped (`FrameClip::stepAll`).
Signal<double>& animationClock();

enum class Ease { QUAD_OUT, LINEAR };

/// Any number with a getter and a setter. Its name tells which later tween of the same target takes it over.
struct TweenValue {
    std::string name;
    std::function<double()> get;
    std::function<void(double)> set;
    double to = 0;
};

/// Where a tween leads, and how. Fields are given in this order: `{.y = 0, .alpha = 1, .ease = Ease::LINEAR}`.
struct TweenTo {
    std::optional<double> x{}, y{}, scale{}, scaleX{}, scaleY{}, width{}, height{}, rotation{}, alpha{};
    std::vector<TweenValue> values{};
    /// A Bézier curve from the object's position: the control points, then the end. The object turns along it.
    std::vector<Point> path{};
    Ease ease = Ease::QUAD_OUT;
    double delay = 0; ///< seconds; the starting values are read after it
    std::function<void()> onUpdate{};
    std::function<void()> onComplete{};
};

/// A tween ends, without `onComplete`, with its owner's scope, its token or its target, and when later tweens have
/// taken over all of its values. With no duration and no delay it is done when `start` returns. One whose target is
/// covered sets nothing until it is uncovered, and then goes on from where its time has got to; meanwhile it is left
/// out of the steps.
/// Views have the shorter `DisplayObject::tween`.
namespace Tween {

Token start(Scope& owner, DisplayPtr target, double seconds, TweenTo to);
/// For a target that is no display object, and so has only `values`. It must outlast the owner's scope.
Token startValues(Scope& owner, const void* target, double seconds, TweenTo to);

/// Leaves the target where it is.
void kill(DisplayPtr target);
void killValues(const void* target);
/// Jumps to the end and calls back.
void complete(DisplayPtr target);
bool isTweening(DisplayPtr target);
std::size_t activeCount();
/// Those that stand still while their targets are covered, left out of the steps.
std::size_t parkedCount();
/// How many times a tween has been stepped.
std::uint64_t countSteps();

/// The display calls it once a frame, just before the animation clock ticks.
void advance(double seconds);

} // namespace Tween
} // namespace qm
