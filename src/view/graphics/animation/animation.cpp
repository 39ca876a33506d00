/*
 * Shows one clip as a sprite and moves it by the script named in its parameters. Creation attaches
 * the clip and prepares the script: a move is only placed at its start and waits for `play`, while
 * a random flight schedules itself at once and then alternates between wait and flight. `_script`
 * holds whichever is running, so one cancel ends it. Views played without the silent flag also
 * enter a shared list, through which `changePlayingState` pauses and resumes them together.
 */
#include "view/graphics/animation/animation.hpp"

#include "platform/runtime/random.hpp"

namespace qm {
namespace {

// A flight crosses the city scene.
constexpr int AREA_WIDTH = 3072;
constexpr int AREA_HEIGHT = 2048;
constexpr int CONTROL_POINTS = 2;
constexpr int MIN_BEND = 150;
constexpr double FLIGHT_SECONDS = 25;
constexpr Milliseconds MIN_WAIT{2000};
constexpr int RANDOM_WAIT = 20000;

struct Route {
    Point start;
    Point end;
};

constexpr Route ROUTES[] = {
    {{0, 0}, {2304, 0}},      {{0, 2048}, {2304, 0}},   {{0, 0}, {2304, 2048}},   {{0, 1024}, {2304, 2048}},
    {{3072, 1024}, {768, 0}}, {{3072, 2048}, {768, 0}}, {{3072, 0}, {768, 2048}}, {{3072, 1024}, {768, 2048}},
};

/// The control points in the order of flight, then the end.
std::vector<Point> drawCurve(const Route& route) {
    std::vector<Point> curve;
    // Each x is drawn from the width left beyond the last one, so it stays under AREA_WIDTH: after
    // 1000 the next draw adds 0 to 2071.
    for (int x = 0; std::ssize(curve) < CONTROL_POINTS;) {
        x += Random::below(AREA_WIDTH - x);
        const int y = Random::below(AREA_HEIGHT);
        const bool nearlyLevel = x > route.start.x && std::abs(y - route.start.y) < MIN_BEND;
        curve.push_back(nearlyLevel ? Point(x - MIN_BEND, route.start.y) : Point(x, y));
    }
    const bool rightward = route.start.x < route.end.x;
    // Even a rightward route needs the sort, as the bend shift can swap the points: from (0, 0),
    // draws of (1000, 900) and (1050, 100) give (1000, 900) and (900, 0).
    std::stable_sort(curve.begin(), curve.end(), [=](Point a, Point b) { return rightward ? a.x < b.x : a.x > b.x; });
    curve.push_back(route.end);
    return curve;
}

/// Each leaves when it is disposed.
std::vector<Animation*>& playingList() {
    static auto* const list = new std::vector<Animation*>;
    return *list;
}

} // namespace

std::vector<Texture> Animation::picturesOf(const TextureAtlas& atlas, int id) {
    auto pictures = atlas.textures("anim" + std::to_string(id) + "_");
    return pictures.empty() ? atlas.textures() : pictures;
}

int Animation::playinAnimations() {
    return static_cast<int>(playingList().size());
}

void Animation::changePlayingState(bool pause) {
    // The calls are silent because a listing call would change the vector under this loop.
    for (auto* view : playingList()) {
        if (pause) {
            view->stop(true);
        } else {
            view->play(true);
        }
    }
}

Animation::Animation(std::vector<Texture> pictures, AnimationConfig parameters, bool autoPlay)
    : _clip(make<FrameClipPl>(std::move(pictures), std::move(parameters), autoPlay)) {}

void Animation::onCreate() {
    Sprite::onCreate();
    listen(addChild(_clip), FrameClipPl::PLAY_COMPLETE, &Animation::onClipComplete);
    setPosition(parameters().x, parameters().y);
    initializeScript();
}

void Animation::onDispose() {
    setListed(false);
    Sprite::onDispose();
}

void Animation::play(bool silent) {
    // A disposed view has already left the list; entering it again would leave a dead pointer
    // there.
    if (disposed()) return;
    if (!silent) setListed(true);
    _clip->play();
    // Comes after the clip's `play`, because a random flight stops the clip again until it takes
    // off. It also puts a move back at its start, so resuming repeats the whole move.
    initializeScript();
    if (hasScript(AnimationConfig::SCRIPT_TYPE_MOVE)) startMove();
}

void Animation::stop(bool silent) {
    if (!silent) setListed(false);
    _clip->stop();
    _script.cancel();
}

void Animation::setListed(bool listed) {
    if (std::exchange(_listed, listed) == listed) return;
    if (listed) {
        playingList().push_back(this);
    } else {
        std::erase(playingList(), this);
    }
}

void Animation::initializeScript() {
    _script.cancel();
    const auto& script = parameters().scriptObject;
    if (hasScript(AnimationConfig::SCRIPT_TYPE_MOVE)) {
        setPosition(script["startX"].toNumber(), script["startY"].toNumber());
    } else if (hasScript(AnimationConfig::SCRIPT_TYPE_RANDOM_BEZIER_MOVE)) {
        setPosition(-20, -20);
        _clip->stop();
        _clip->setRotation(toRadians(120));
        // About three views in ten get a new scale, from 0.7 up to 1.7: draws of 0.8 and 0.5 give
        // 1.2.
        if (Random::fraction() > 0.7) _clip->setScale(0.7 + Random::fraction());
        awaitFlight();
    }
}

void Animation::onClipComplete() {
    if (hasScript(AnimationConfig::SCRIPT_TYPE_GO_TO_AND_STOP)) {
        const int frame = parameters().scriptObject["frame"].toInt();
        if (frame >= 0 && frame < _clip->numFrames()) {
            _clip->holdPicture(frame);
            setListed(false);
        }
    }
    // Raised last, since a listener may dispose this view, as AnimationConteiner does.
    raise(PLAY_COMPLETE);
}

void Animation::startMove() {
    const auto& script = parameters().scriptObject;
    const int frames = script["fps"].toInt();
    if (frames <= 0) return;
    // Here "fps" is the number of frames that the move lasts: 100 px with 50 gives 2 px a frame.
    const auto step = (Point(script["endX"].toNumber(), script["endY"].toNumber()) - position()) / frames;
    _script = everyFrame(scope(), [this, step, left = frames]() mutable {
        setPosition(position() + step);
        if (--left == 0) _script.cancel();
    });
}

// A flight hides the clip rather than the view, whose visibility is its holder's to decide.
void Animation::awaitFlight() {
    _clip->setVisible(false);
    _script = after(scope(), MIN_WAIT + Milliseconds(Random::below(RANDOM_WAIT)), [this] { fly(); });
}

void Animation::fly() {
    _clip->resume();
    _clip->setVisible(true);
    const auto& route = ROUTES[Random::below(std::size(ROUTES))];
    // The path holds only the points after the start, so the view must stand there before the
    // tween.
    setPosition(route.start);
    _script = tween(this, FLIGHT_SECONDS,
                    {.path = drawCurve(route), .ease = Ease::LINEAR, .onComplete = [this] { awaitFlight(); }});
}

} // namespace qm
