#include "view/graphics/animation/character.hpp"

#include "platform/base/numbers.hpp"

namespace qm {
namespace {

/// The keys of a walker's entry, by `Character::Code`.
constexpr std::string_view CLIP_KEYS[] = {"t", "tr", "r", "dr", "d", "dl", "l", "tl", "a1", "a2", "a3"};

struct Heading {
    int fromDegrees;
    int toDegrees;
    Character::Code code;
};

constexpr Heading HEADINGS[] = {
    {-90, -90, Character::GO_TOP},      {-29, -27, Character::GO_TOP_RIGHT},  {0, 0, Character::GO_RIGHT},
    {27, 29, Character::GO_DOWN_RIGHT}, {90, 90, Character::GO_DOWN},         {150, 152, Character::GO_DOWN_LEFT},
    {180, 180, Character::GO_LEFT},     {-152, -150, Character::GO_TOP_LEFT},
};

/// The ground is seen at a slant, so a pixel of height is a longer way than one of width.
constexpr double DEPTH_STRETCH = 1.65;
/// "speedX" is the seconds that a walker needs for this many pixels.
constexpr double SPEED_DISTANCE = 10;

} // namespace

void Character::onCreate() {
    Sprite::onCreate();
    setTouchable(false);
    for (int code = 0; code < GO_ON; ++code) _clips[code] = makeClip(static_cast<Code>(code));
    if (_showPivot) addQuad({-2.5, -2.5, 5, 5}, 0xFF0000);
}

void Character::onDispose() {
    _clips = {};
    Sprite::onDispose();
}

Ref<AnimationConteinerNotStoped> Character::makeClip(Code code) {
    const auto& entry = _record->data;
    const auto& clip = entry[CLIP_KEYS[code]];
    const auto config = CollectionAnimation::place(clip["id"].toInt(), Json::object({{"flip", clip["flip"]}}));
    if (!clip.isObject() || !config) return nullptr;

    const Point pivot(entry["pivotX"].toInt(), entry["pivotY"].toInt());
    auto holder = make<AnimationConteinerNotStoped>(*config, this, HolderOptions{.offset = pivot, .effect = true});
    holder->stopInternal();
    holder->hideInternal();
    if (code >= GO_ANIMATION_1) {
        // A holder ends with its clip, so the next one is made before the skin is let go.
        listen(holder->completed, [this, code] {
            _clips[code] = makeClip(code);
            idleEnded.emit();
        });
    }
    return holder;
}

bool Character::move(Point pointTo) {
    const auto way = pointTo - position();
    const int degrees = toInt(toDegrees(std::atan2(way.y, way.x)));
    const auto* heading = std::find_if(std::begin(HEADINGS), std::end(HEADINGS), [=](const Heading& each) {
        return degrees >= each.fromDegrees && degrees <= each.toDegrees;
    });
    if (heading == std::end(HEADINGS)) {
        reportNotice("direction not found " + std::to_string(degrees));
        return false;
    }

    _pointTo = pointTo;
    _paused = false;
    go(heading->code);
    const bool level = heading->code == GO_LEFT || heading->code == GO_RIGHT;
    const double length = Point(way.x, level ? way.y : way.y * DEPTH_STRETCH).length();
    tween(this, length / SPEED_DISTANCE * _record->data["speedX"].toNumber(),
          {.x = pointTo.x, .y = pointTo.y, .alpha = alphaNew, .ease = Ease::LINEAR, .onComplete = [this] {
               stepEnded.emit();
           }});
    return true;
}

void Character::go(Code code) {
    if (code == _direction) return;
    if (hasClip(_direction)) {
        _clips[_direction]->stopInternal();
        _clips[_direction]->hideInternal();
    }
    _direction = code;
    if (hasClip(code)) {
        _clips[code]->showInternal();
        _clips[code]->playInternal();
    }
}

void Character::goAction(Code code) {
    _paused = !_paused;
    if (_paused) {
        Tween::kill(this);
        if (code != GO_ON) go(code);
    } else if (_pointTo) {
        move(*_pointTo);
    }
}

} // namespace qm
