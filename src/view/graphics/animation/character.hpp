#pragma once

#include "game/rules/character_data.hpp"
#include "view/graphics/animation/animation_conteiner.hpp"

namespace qm {

namespace CharacterConstants {

inline constexpr Milliseconds CHARACTER_CREATE_TIME{3000};

// Walkers out at once: in all, and of each type.
inline constexpr int MAX_CHARACTER_CREATE = 10;
inline constexpr int MAX_CHARACTER_CREATE_RESOURCE = 8;
inline constexpr int MAX_CHARACTER_CREATE_CIVIL = 3;
inline constexpr int MAX_CHARACTER_CREATE_HOMELESS = 3;

// A walker belongs to a resource building, to any other building, or to none.
inline constexpr int TYPE_CHARACTER_RESOURCE = 1;
inline constexpr int TYPE_CHARACTER_CIVIL = 2;
inline constexpr int TYPE_CHARACTER_HOMELESS = 3;

/// A path serves the buildings nearer than this to its first point.
inline constexpr int MAX_POINT_SPACE = 50;
inline constexpr int NOT_FOUND = -1;

// Path points between two idle stops: at least the first, and up to the second more.
inline constexpr int MIN_TIME_OUT_PLAY_ANIMATION = 40;
inline constexpr int PLAY_ANIMATION = 15;

} // namespace CharacterConstants

/// The clips of one walker's entry, placed as its "flip" says. An idle clip that the entry lacks stays empty.
struct CharacterConfig {
    std::optional<AnimationConfig> top, down, right, left, topLeft, topRight, downLeft, downRight;
    std::optional<AnimationConfig> animation1, animation2, animation3;

    /// A clip whose animation the catalogue lacks, or a walking clip that the entry lacks, is logged and left empty.
    static CharacterConfig parse(const Json& entry);
};

/// One walker. It takes single steps and plays idle clips; `CharacterMoveManager` says where to and when. It shows
/// nothing until its first step, and takes no touches.
class Character : public Sprite {
public:
    /// Its clips.
    enum Code {
        GO_TOP,
        GO_TOP_RIGHT,
        GO_RIGHT,
        GO_DOWN_RIGHT,
        GO_DOWN,
        GO_DOWN_LEFT,
        GO_LEFT,
        GO_TOP_LEFT,
        GO_ANIMATION_1,
        GO_ANIMATION_2,
        GO_ANIMATION_3,
        GO_ON, ///< no change of clip
    };

    /// `showPivot` marks the point on which it stands.
    Character(std::shared_ptr<const CharacterData> record, int key, bool showPivot = false);

    Signal<> stepEnded;
    Signal<> idleEnded;

    // The move manager's notes.
    std::shared_ptr<const CharacterPathDataObject> pathDataObject;
    int indexPath = 0;      ///< of the point that it stands on or walks to
    int frameAnimation = 0; ///< the index of its next idle stop
    double alphaNew = 1;    ///< what the next step fades to

    const CharacterData& record() const { return *_record; }
    int id() const { return _record->id; }
    int key() const { return _key; }
    const CharacterConfig& config() const { return _config; }
    /// Seconds for 10 px of way.
    double speed() const { return _speed; }
    /// Where its clips stand, from the point that it stands on.
    double pivotPointX() const { return _pivot.x; }
    double pivotPointY() const { return _pivot.y; }
    /// The clip chosen last.
    Code direction() const { return _direction; }
    /// It has the first idle clip, and that is loaded.
    bool canIdle() const { return hasClip(GO_ANIMATION_1) && _clips[GO_ANIMATION_1]->movie(); }

    /// In radians, of the way from b to a; screen y grows downward.
    static double getAngle2D(Point a, Point b) { return std::atan2(a.y - b.y, a.x - b.x); }

    /// One step. False, and no step, when its angle is none of the eight directions.
    bool move(Point pointTo);
    /// Shows a clip, unless it is the present one.
    void go(Code code);
    /// Pauses the step and shows that clip; while paused, it resumes the step instead.
    void goAction(Code code);

protected:
    void onCreate() override;
    void onDispose() override;

private:
    bool hasClip(Code code) const { return code < GO_ON && _clips[code]; }
    Ref<AnimationConteinerNotStoped> makeClip(Code code);

    std::array<Ref<AnimationConteinerNotStoped>, GO_ON> _clips;
    std::shared_ptr<const CharacterData> _record;
    CharacterConfig _config;
    double _speed;
    Point _pivot;
    int _key;
    bool _showPivot;
    bool _paused = false;
    Code _direction = GO_ON;
    std::optional<Point> _pointTo;
};

using CharacterList = std::vector<Ref<Character>>;

} // namespace qm
