#include "platform/display/tween.hpp"

#include "platform/base/numbers.hpp"
#include "platform/display/display_object.hpp"
#include "platform/display/held_time.hpp"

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

constexpr std::size_t NOT_HELD = std::size_t(-1);

/// A tween, and while its target is covered the sum that counts its time on: it is then parked, left out of the steps
/// until a cover or its target's holder changes. The city under a dialog over the whole screen has a dozen of them.
struct Slot {
    std::shared_ptr<Running> tween;
    std::size_t held = NOT_HELD;

    bool parked() const { return held != NOT_HELD; }
};

/// In the order started.
std::vector<Slot>& running() {
    static auto* const tweens = new std::vector<Slot>;
    return *tweens;
}
HeldTime& heldTime() {
    static auto* const held = new HeldTime;
    return *held;
}
std::uint64_t sortedAt = 0; ///< the cover epoch when the tweens were last sorted out
bool woken = false;         ///< one was stepped again since, or taken out: they are to be sorted out again
std::size_t parkedTweens = 0;
std::size_t nextLook = 0; ///< the parked tween that the next step looks at, to let it go once it has ended
std::uint64_t stepsTaken = 0;

bool sorted() {
    return !woken && sortedAt == DisplayObject::coverEpoch();
}

const DisplayObject* coveredTarget(const Running& tween) {
    const DisplayObject* target = tween.object ? tween.object->get() : nullptr;
    return target && target->covered() ? target : nullptr;
}

void park(Slot& slot) {
    const DisplayObject* target = slot.tween->object->get();
    target->watchCover();
    slot.held = heldTime().join(slot.tween->time);
    ++parkedTweens;
}

void unpark(Slot& slot) {
    if (!slot.parked()) return;
    slot.tween->time = heldTime().leave(std::exchange(slot.held, NOT_HELD));
    if (const DisplayObject* target = slot.tween->object->get()) target->unwatchCover();
    --parkedTweens;
}

/// Those whose targets are covered are parked, and the others stepped; those that have ended meanwhile go.
void sortOut() {
    woken = false;
    sortedAt = DisplayObject::coverEpoch();
    for (Slot& slot : running()) {
        if (!slot.tween->alive()) {
            unpark(slot);
        } else if (!slot.parked() && coveredTarget(*slot.tween)) {
            park(slot);
        } else if (slot.parked() && !coveredTarget(*slot.tween)) {
            unpark(slot);
        }
    }
}

void end(const Running& tween) {
    tween.onUpdate.cancel();
    tween.onComplete.cancel();
}

void begin(Running& tween) {
    tween.begun = true;
    for (Track& track : tween.tracks) track.from = track.value.get();
    for (std::size_t i = 0; i < running().size(); ++i) {
        Running& other = *running()[i].tween;
        if (&other == &tween || other.target != tween.target || !other.begun || other.tracks.empty()) continue;
        for (Track& theirs : other.tracks) {
            for (const Track& ours : tween.tracks) theirs.takenOver |= theirs.value.name == ours.value.name;
        }
        if (std::ranges::all_of(other.tracks, &Track::takenOver)) end(other);
    }
}

/// True when it stands still, its target covered.
bool step(Running& tween, double seconds) {
    if (!tween.alive()) return false;
    ++stepsTaken;
    tween.time += seconds;
    if (tween.time < -TIME_TOLERANCE) return false;
    // Its time runs on while its target is covered; the first step after catches up with it.
    if (coveredTarget(tween)) return true;
    const bool done = tween.time >= tween.seconds - TIME_TOLERANCE;
    const bool sound = guarded([&] {
        if (!tween.begun) begin(tween);
        const double share = done ? 1 : clampTo(tween.time / tween.seconds, 0, 1);
        const double eased = tween.ease == Ease::LINEAR ? share : share * (2 - share);
        for (const Track& track : tween.tracks) {
            if (!track.takenOver && tween.alive()) track.value.set(std::lerp(track.from, track.value.to, eased));
        }
    });
    if (!sound) {
        end(tween);
        return false;
    }
    tween.onUpdate();
    if (!done) return false;
    tween.onUpdate.cancel();
    if (tween.alive()) tween.onComplete.finish();
    return false;
}

Token launch(Scope& owner, Running tween, double seconds, TweenTo to) {
    tween.seconds = clampTo(seconds, 0, std::numeric_limits<double>::max());
    tween.time = to.delay > 0 ? -to.delay : 0;
    tween.ease = to.ease;
    for (TweenValue& value : to.values) tween.tracks.push_back({std::move(value)});
    tween.onUpdate = {owner, std::move(to.onUpdate)};
    tween.onComplete = {owner, to.onComplete ? std::move(to.onComplete) : [] {}};

    const auto launched = running().emplace_back(std::make_shared<Running>(std::move(tween))).tween;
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
        if (running()[i].tween->target == target) end(*running()[i].tween);
    }
}

void Tween::complete(DisplayPtr target) {
    std::vector<std::shared_ptr<Running>> ending;
    for (Slot& slot : running()) {
        if (slot.tween->target != target.get()) continue;
        // It counts its time itself again, as it steps until it is sorted out anew.
        if (slot.parked()) woken = true;
        unpark(slot);
        ending.push_back(slot.tween);
    }
    for (const auto& tween : ending) step(*tween, tween->seconds - tween->time);
}

bool Tween::isTweening(DisplayPtr target) {
    return std::ranges::any_of(
        running(), [&](const Slot& slot) { return slot.tween->target == target.get() && slot.tween->alive(); });
}

std::size_t Tween::activeCount() {
    return std::ranges::count_if(running(), [](const Slot& slot) { return slot.tween->alive(); });
}

std::size_t Tween::parkedCount() {
    return parkedTweens;
}

std::uint64_t Tween::countSteps() {
    return stepsTaken;
}

void Tween::advance(double seconds) {
    if (!sorted()) sortOut();
    // The parked count this step's time up, as each would in its own step.
    heldTime().add(seconds);
    auto& tweens = running();
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // By index, since a callback may start tweens.
        if (!tweens[i].parked() && step(*tweens[i].tween, seconds) && sorted()) park(tweens[i]);
        if (sorted()) continue;
        // A callback changed a cover: those yet to come ask for themselves.
        for (std::size_t j = i + 1; j < count; ++j) {
            const bool parked = tweens[j].parked();
            if (parked && coveredTarget(*tweens[j].tween)) continue;
            unpark(tweens[j]);
            // One parked has its time for this step already.
            step(*tweens[j].tween, parked ? 0 : seconds);
        }
        woken = true;
        break;
    }
    // One of the parked is looked at, to let it go once it has ended.
    if (parkedTweens > 0) {
        if (nextLook >= tweens.size()) nextLook = 0;
        while (nextLook < tweens.size() && !tweens[nextLook].parked()) ++nextLook;
        if (nextLook < tweens.size() && !tweens[nextLook].tween->alive()) unpark(tweens[nextLook]);
        ++nextLook;
    }
    std::erase_if(tweens, [](const Slot& slot) { return !slot.parked() && !slot.tween->alive(); });
}

} // namespace qm
