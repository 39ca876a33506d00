/*
 * Moves one walker step by step and shows the clip that fits its heading. The constructor turns
 * the record into clip configs, creation makes a hidden, stopped holder for each config found, and
 * `move` picks a heading, swaps the clip through `go` and tweens to the target. `_direction` names
 * the clip last chosen and `_pointTo` the last accepted target, from which `goAction` resumes a
 * paused step. Two signals tell the owner when a step or an idle clip has ended.
 */
#include "view/graphics/animation/character.hpp"

#include "game/core/logger.hpp"
#include "platform/base/numbers.hpp"

namespace qm {
namespace {

using Clip = std::optional<AnimationConfig> CharacterConfig::*;

/// The keys of a walker's entry and the clips that they give, by `Character::Code`.
constexpr std::pair<std::string_view, Clip> CLIPS[] = {
    {"t", &CharacterConfig::top},         {"tr", &CharacterConfig::topRight},   {"r", &CharacterConfig::right},
    {"dr", &CharacterConfig::downRight},  {"d", &CharacterConfig::down},        {"dl", &CharacterConfig::downLeft},
    {"l", &CharacterConfig::left},        {"tl", &CharacterConfig::topLeft},    {"a1", &CharacterConfig::animation1},
    {"a2", &CharacterConfig::animation2}, {"a3", &CharacterConfig::animation3},
};

struct Heading {
    int fromDegrees;
    int toDegrees;
    Character::Code code;
};

// Whole degrees as `getAngle2D` gives them, negative ones pointing up the screen. A step of (15,
// 8) has 28 and goes down right; one of (10, 10) has 45 and matches no entry.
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

CharacterConfig CharacterConfig::parse(const Json& entry) {
    CharacterConfig config;
    // The code doubles as the index into CLIPS, so that table must keep the order of the enum,
    // walking clips before idle ones.
    for (int code = 0; code < Character::GO_ON; ++code) {
        const auto& [key, clip] = CLIPS[code];
        const auto& object = entry[key];
        if (!object.isObject()) {
            if (code < Character::GO_ANIMATION_1) {
                Logger::addMsg("Error: walker " + entry["id"].toString() + " has no clip " + std::string(key));
            }
            continue;
        }
        config.*clip = CollectionAnimation::place(object["id"].toInt(), Json::object({{"flip", object["flip"]}}));
        if (!(config.*clip)) {
            Logger::addMsg("Error: animation not found " + object["id"].toString() + " for walker " +
                           entry["id"].toString());
        }
    }
    return config;
}

Character::Character(std::shared_ptr<const CharacterData> record, int key, bool showPivot)
    : _record(std::move(record)),
      _config(CharacterConfig::parse(_record->data)),
      _speed(_record->data["speedX"].toNumber()),
      _pivot(_record->data["pivotX"].toInt(), _record->data["pivotY"].toInt()),
      _key(key),
      _showPivot(showPivot) {
    if (!(_speed > 0)) Logger::addMsg("Error: walker " + std::to_string(_record->id) + " has no speedX");
}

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
    const auto& config = _config.*CLIPS[code].second;
    if (!config) return nullptr;

    auto holder = make<AnimationConteinerNotStoped>(*config, this, HolderOptions{.offset = _pivot, .effect = true});
    // As an effect the holder loads at once and is set to play; undoing that here means that a
    // clip whose atlas arrives later is also made stopped and hidden.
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
    const int degrees = toInt(toDegrees(getAngle2D(pointTo, position())));
    const auto* heading = std::find_if(std::begin(HEADINGS), std::end(HEADINGS), [=](const Heading& each) {
        return degrees >= each.fromDegrees && degrees <= each.toDegrees;
    });
    if (heading == std::end(HEADINGS)) {
        reportNotice("direction not found " + std::to_string(degrees));
        return false;
    }

    // Stored only once the heading is known, so a refused step leaves the earlier target and the
    // pause as they were.
    _pointTo = pointTo;
    _paused = false;
    go(heading->code);
    const bool level = heading->code == GO_LEFT || heading->code == GO_RIGHT;
    // At a speed of 2, a step of (15, 8) counts as (15, 13.2), about 20 long, and takes 4 seconds.
    const double length = Point(way.x, level ? way.y : way.y * DEPTH_STRETCH).length();
    tween(this, length / SPEED_DISTANCE * _speed,
          {.x = pointTo.x, .y = pointTo.y, .alpha = alphaNew, .ease = Ease::LINEAR, .onComplete = [this] {
               stepEnded.emit();
           }});
    return true;
}

void Character::go(Code code) {
    // The same code again does nothing, so an idle clip that has ended shows again only after
    // another clip was chosen.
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

// A toggle: the second call ignores `code` and moves on from where the kill left the walker, so
// the time is worked out anew for the rest of the way. Without an earlier step it only ends the
// pause.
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
