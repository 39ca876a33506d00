#include "platform/display/tween.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/display_object.hpp"

namespace qm {
namespace {

/// Frame lengths do not add up exactly; without this a tween could last a frame too long.
constexpr double TIME_TOLERANCE = 1e-6;

struct Track {
    TweenValue value;
    double from = 0;
    bool takenOver = false;
};

struct Running {
    const void* target = nullptr;
    std::optional<Weak<DisplayObject>> object;
    double seconds = 0;
    double time = 0; ///< below 0 during the delay
    Ease ease = Ease::QUAD_OUT;
    bool begun = false;
    std::vector<Track> tracks;
    Callback<> onUpdate;
    Callback<> onComplete; ///< always there: the tween lives as long as it does

    bool alive() const { return onComplete.active() && (!object || *object); }
};

std::vector<std::shared_ptr<Running>>& running() {
    static auto* const tweens = new std::vector<std::shared_ptr<Running>>;
    return *tweens;
}

void end(const Running& tween) {
    tween.onUpdate.cancel();
    tween.onComplete.cancel();
}

void begin(Running& tween) {
    tween.begun = true;
    for (Track& track : tween.tracks) track.from = track.value.get();
    for (std::size_t i = 0; i < running().size(); ++i) {
        Running& other = *running()[i];
        if (&other == &tween || other.target != tween.target || !other.begun || other.tracks.empty()) continue;
        for (Track& theirs : other.tracks) {
            for (const Track& ours : tween.tracks) theirs.takenOver |= theirs.value.name == ours.value.name;
        }
        if (std::ranges::all_of(other.tracks, &Track::takenOver)) end(other);
    }
}

void step(Running& tween, double seconds) {
    if (!tween.alive()) return;
    tween.time += seconds;
    if (tween.time < -TIME_TOLERANCE) return;
    // Its time runs on while its target is covered; the first step after catches up with it.
    if (const DisplayObject* target = tween.object ? tween.object->get() : nullptr; target && target->covered()) return;
    const bool done = tween.time >= tween.seconds - TIME_TOLERANCE;
    const bool sound = guarded([&] {
        if (!tween.begun) begin(tween);
        const double share = done ? 1 : clampTo(tween.time / tween.seconds, 0, 1);
        const double eased = tween.ease == Ease::LINEAR ? share : share * (2 - share);
        for (const Track& track : tween.tracks) {
            if (!track.takenOver && tween.alive()) track.value.set(std::lerp(track.from, track.value.to, eased));
        }
    });
    if (!sound) return end(tween);
    tween.onUpdate();
    if (!done) return;
    tween.onUpdate.cancel();
    if (tween.alive()) tween.onComplete.finish();
}

Token launch(Scope& owner, Running tween, double seconds, TweenTo to) {
    tween.seconds = clampTo(seconds, 0, std::numeric_limits<double>::max());
    tween.time = to.delay > 0 ? -to.delay : 0;
    tween.ease = to.ease;
    for (TweenValue& value : to.values) tween.tracks.push_back({std::move(value)});
    tween.onUpdate = {owner, std::move(to.onUpdate)};
    tween.onComplete = {owner, to.onComplete ? std::move(to.onComplete) : [] {}};

    const auto launched = running().emplace_back(std::make_shared<Running>(std::move(tween)));
    if (launched->alive() && launched->time == 0) {
        if (launched->seconds == 0) {
            step(*launched, 0);
        } else if (!guarded([&] { begin(*launched); })) {
            end(*launched);
        }
    }
    return launched->onComplete.token();
}

/// Follows the curve as its one value goes from 0 to 1. It is named "x" so that it and a plain move displace each
/// other.
TweenValue alongPath(DisplayObject* object, std::vector<Point> path) {
    path.insert(path.begin(), Point());
    const auto points = std::make_shared<std::vector<Point>>(std::move(path));
    const auto start = [object, points] {
        points->front() = object->position();
        return 0.0;
    };
    auto move = [object, points, work = *points](double share) mutable {
        work = *points;
        for (std::size_t count = work.size(); count > 2; --count) {
            for (std::size_t i = 0; i + 1 < count; ++i) work[i] = lerp(work[i], work[i + 1], share);
        }
        object->setPosition(lerp(work[0], work[1], share));
        if (const Point way = work[1] - work[0]; way != Point()) object->setRotation(std::atan2(way.y, way.x));
    };
    return {"x", start, std::move(move), 1};
}

} // namespace

Signal<double>& animationClock() {
    static auto* const clock = new Signal<double>;
    return *clock;
}

Token Tween::start(Scope& owner, DisplayPtr target, double seconds, TweenTo to) {
    DisplayObject* object = target.get();
    if (!object) return {};
    using Self = DisplayObject;
    const auto add = [&](const char* name, std::optional<double> value, double (Self::*get)() const,
                         void (Self::*set)(double)) {
        if (value) to.values.push_back({name, std::bind_front(get, object), std::bind_front(set, object), *value});
    };
    add("x", to.x, &Self::x, &Self::setX);
    add("y", to.y, &Self::y, &Self::setY);
    add("scaleX", to.scaleX ? to.scaleX : to.scale, &Self::scaleX, &Self::setScaleX);
    add("scaleY", to.scaleY ? to.scaleY : to.scale, &Self::scaleY, &Self::setScaleY);
    add("width", to.width, &Self::width, &Self::setWidth);
    add("height", to.height, &Self::height, &Self::setHeight);
    add("rotation", to.rotation, &Self::rotation, &Self::setRotation);
    add("alpha", to.alpha, &Self::alpha, &Self::setAlpha);
    if (!to.path.empty()) to.values.push_back(alongPath(object, std::move(to.path)));
    return launch(owner, {.target = object, .object = Weak(Ref(object))}, seconds, std::move(to));
}

Token Tween::startValues(Scope& owner, const void* target, double seconds, TweenTo to) {
    return launch(owner, {.target = target}, seconds, std::move(to));
}

void Tween::kill(DisplayPtr target) {
    killValues(target.get());
}

void Tween::killValues(const void* target) {
    for (std::size_t i = 0; i < running().size(); ++i) {
        if (running()[i]->target == target) end(*running()[i]);
    }
}

void Tween::complete(DisplayPtr target) {
    for (const auto& tween : std::vector(running())) {
        if (tween->target == target.get()) step(*tween, tween->seconds - tween->time);
    }
}

bool Tween::isTweening(DisplayPtr target) {
    return std::ranges::any_of(running(), [&](auto& tween) { return tween->target == target.get() && tween->alive(); });
}

std::size_t Tween::activeCount() {
    return std::ranges::count_if(running(), &Running::alive);
}

void Tween::advance(double seconds) {
    auto& tweens = running();
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i) step(*tweens[i], seconds);
    std::erase_if(tweens, [](const auto& tween) { return !tween->alive(); });
}

} // namespace qm
