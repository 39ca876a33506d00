#pragma once

#include "game/core/events/payloads.hpp"
#include "platform/base/geometry.hpp"

#include <string>

namespace qm {

namespace ManagerStream {

inline constexpr Event<Bus, double> GAME_SCENE_ZOOM{"gameSceneZoom"};
/// A normalised zoom.
inline constexpr Event<Bus, double> GAME_CAMERA_ZOOM{"gameCameraZoom"};
inline constexpr Event<Bus, Point> GAME_CAMERA_LOOK_AT{"gameCameraLookAt"};
/// The touch event lives only as long as the dispatch.
inline constexpr Event<Bus, const TouchEvent*> POINTER_MOVE_CAMERA{"pointerMoveCamera"};

inline constexpr Event<Bus, std::string> PLAY_CHARACTER_SOUND{"playCharacterSound"};
/// -1 is the stage's left edge, 1 its right edge.
inline constexpr Event<Bus, double> CHARACTER_SOUND_STEREO_OFFSET{"characterSoundStereoOffset"};
inline constexpr Event<Bus, int> ANALITICS_CLICK_WALKER{"analiticsClickWalker"};

} // namespace ManagerStream

} // namespace qm
