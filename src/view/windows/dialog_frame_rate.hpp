#pragma once

#include "game/core/events/lifecycle.hpp"

namespace qm {

/// Takes or releases the one frame-rate lock that all dialogs share.
inline void lockDialogFrameRate(bool lock) {
    dispatch(ManagerStream::CHANGE_FPS, {.fps = 30, .lock = lock, .idLock = "Dialog"});
}

} // namespace qm
