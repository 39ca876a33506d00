#pragma once

#include "platform/runtime/window.hpp"

namespace qm {

/// The mouse's pictures. On a touch screen none of this shows.
namespace GameCursor {

inline constexpr Cursor GAME_AROW_CURSOR = Cursor::ARROW;
inline constexpr Cursor GAME_HAND_CURSOR = Cursor::HAND;
inline constexpr Cursor GAME_ROTATE_CURSOR = Cursor::ROTATE;
inline constexpr Cursor GAME_MOVE_CURSOR = Cursor::MOVE;
inline constexpr Cursor GAME_TRANSFORM_CURSOR = Cursor::RESIZE;

/// What shows where nothing asks for another picture.
Cursor defaultArrow();
void setDefaultArrow(Cursor cursor);

} // namespace GameCursor

/// Between its two calls, brings the default arrow back when a classic panel closes and when a building is touched
/// under its open dialog.
namespace GamePanelCursor {

void initialize();
void finalize();

} // namespace GamePanelCursor
} // namespace qm
