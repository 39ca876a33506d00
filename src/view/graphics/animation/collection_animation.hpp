#pragma once

#include "game/rules/record_map.hpp"
#include "platform/base/geometry.hpp"
#include "platform/base/json.hpp"

namespace qm {

/// One entry of "animations.jex": pictures cut from one atlas, and how they are played.
struct AnimationProperties {
    // The keys of an entry.
    static constexpr std::string_view PATH_TEXTURE = "pathTexture";
    static constexpr std::string_view PATH_XML = "pathXml";
    static constexpr std::string_view FPS = "fps";
    static constexpr std::string_view REPEAT = "repeat";
    static constexpr std::string_view REVERSE = "reverse";
    static constexpr std::string_view LAYER_UP = "layerUp";
    static constexpr std::string_view REQUIRED_LOAD = "requiredLoad";
    static constexpr std::string_view RANDOM_FRAME = "randomFrame";
    static constexpr std::string_view OBJECT = "objectA";
    static constexpr std::string_view FLIP = "flip";
    static constexpr std::string_view LOOP = "loop";
    static constexpr std::string_view SCRIPT_OBJECT = "scriptObject";
    static constexpr std::string_view TIME_OUT_GROUP = "timeOutGroup";
    static constexpr std::string_view START_TIME_OUT = "startTimeOut";
    static constexpr std::string_view START_TIME_OUT_RANDOM = "startTimeOutRandom";
    static constexpr std::string_view TIME_OUT = "timeOut";
    static constexpr std::string_view TIME_OUT_RANDOM = "timeOutRandom";
    static constexpr std::string_view NAME = "name";

    // What a missing key gives; the other keys give false, 0 or nothing.
    static constexpr int DEFAULT_VALUE_FPS = 15;
    static constexpr int DEFAULT_VALUE_REPEAT = 0;
    static constexpr bool DEFAULT_VALUE_LAYER_UP = true;
    static constexpr bool DEFAULT_VALUE_LOOP = true;
    static constexpr std::string_view DEFAULT_VALUE_TIME_OUT_GROUP = "A";

    // The timing groups of the start delay and of the pause between passes. Each but the last stands for a fixed
    // base and random part; the last keeps the entry's own values.
    static constexpr std::string_view GROUP_A = "A";
    static constexpr std::string_view GROUP_B = "B";
    static constexpr std::string_view GROUP_C = "C";
    static constexpr std::string_view GROUP_D = "D";
    static constexpr std::string_view GROUP_E = "E";
    static constexpr std::string_view GROUP_F = "F";
    static constexpr std::string_view GROUP_G = "G";
    static constexpr std::string_view GROUP_H = "H";
    static constexpr std::string_view GROUP_I = "I";
    static constexpr std::string_view GROUP_Z = "Z";
    static constexpr std::string_view FREE_VALUE_TIMEOUT = "VLE";

    /// Of the texture files; it follows the graphics quality.
    static inline std::string extension;

    int id = 0;
    std::string textureStem; ///< the texture's path without its extension
    std::string pathXml;
    int fps = DEFAULT_VALUE_FPS;
    int repeat = DEFAULT_VALUE_REPEAT; ///< passes until it is finished; 0 does not count them
    bool reverse = false;
    bool layerUp = DEFAULT_VALUE_LAYER_UP; ///< above its parent's other children, else below them
    bool requiredLoad = false;             ///< a model shows it even while animations are off
    bool randomFrame = false;
    bool object = false;
    Json scriptObject;
    bool flip = false;
    std::string timeOutGroup{DEFAULT_VALUE_TIME_OUT_GROUP};
    bool loop = DEFAULT_VALUE_LOOP;
    std::string name;
    // Milliseconds before the first pass and between passes: a base, and the most that chance adds to it.
    int startTimeOut = 0;
    int startTimeOutRandom = 0;
    int timeOut = 0;
    int timeOutRandom = 0;

    static AnimationProperties parse(const Json& element, const std::string& folder);

    /// Of its atlas in the skin cache.
    std::string key() const { return "animation_" + std::to_string(id); }
    std::string pathTexture() const { return textureStem + extension; }
};

/// An animation placed at an offset.
struct AnimationConfig : AnimationProperties {
    static constexpr std::string_view SCRIPT_TYPE_MOVE = "MoveType";
    static constexpr std::string_view SCRIPT_TYPE_GO_TO_AND_STOP = "GoToAndStop";
    static constexpr std::string_view SCRIPT_TYPE_RANDOM_BEZIER_MOVE = "RandomBezierMove";

    int x = 0;
    int y = 0;

    /// The placement may give "x", "y", "flip" and "layerUp". The record's own `flip` does not count.
    static AnimationConfig parse(const AnimationProperties& record, const Json& placement = {});

    /// With the extension of the time when it was placed.
    const std::string& pathTexture() const { return _pathTexture; }

private:
    std::string _pathTexture;
};

/// One entry of "effects.jex": a timed sequence of placed animations.
struct TimelineConfig {
    struct Frame {
        int fps = 0; ///< despite its name, the milliseconds that it lasts unless one of its animations counts passes
        bool removeAfterPlay = false;
        Json::Items anims; ///< placements
    };
    /// The still picture that stands in while animations are off.
    struct Plug {
        std::string path;
        Point offset;
    };

    int id = 0;
    std::string name;
    bool loop = false;
    int timeout = 0; ///< milliseconds before a looping effect starts again
    std::vector<Frame> frames;
    std::optional<Plug> plug;

    static TimelineConfig parse(const Json& element);
};

/// The catalogue of animations and effects, read once a start.
namespace CollectionAnimation {

// Animations.
inline constexpr int EFFECTS_ARROW_ID = 20;
inline constexpr int BOUND_ANIM_ID = 385;
inline constexpr int BOUND_ANIM_ID_MOBILE = 333;
inline constexpr int PIN_ARMY = 329;
inline constexpr int PIN_RESEARCH = 289;

// Effects.
inline constexpr int ID_EFFECT_GRID_CEIL_OVER = 1;
inline constexpr int ID_EFFECT_GRID_CEIL_NOT_LOAD = 57;
inline constexpr int ID_EFFECT_BUILDING_MOVE_START_2x2 = 28;
inline constexpr int ID_EFFECT_BUILDING_MOVE_STOP_2x2 = 29;
inline constexpr int ID_EFFECT_BUILDING_MOVE_START_3x3 = 30;
inline constexpr int ID_EFFECT_BUILDING_MOVE_STOP_3x3 = 31;

/// Replaces both lists. For a text that is no JSON or has no "list" it raises content error 403 and gives false.
bool initialize(std::string_view animationsText, std::string_view effectsText, const std::string& folder);
void reset();

const RecordMap<AnimationProperties>& animations();
const RecordMap<TimelineConfig>& configTimelineAnimation();

/// Nothing for an id that the catalogue lacks.
std::optional<AnimationConfig> place(int id, const Json& placement = {});
/// Placements that name their animation by "animId". An unknown one is logged and left out.
std::vector<AnimationConfig> placeAll(const Json::Items& placements);

} // namespace CollectionAnimation
} // namespace qm
