#pragma once

#include "game/core/events/payloads.hpp"
#include "platform/base/bytes.hpp"

#include <map>
#include <string>

namespace qm {

/// The files of one part of the start data, by content path.
struct StartFiles {
    std::map<std::string, Bytes> contents;
};

/// Asks for a frame rate. While a lock is held, only its holder changes the rate.
struct ChangeFps {
    int fps = 30;
    bool lock = false;
    std::string idLock;
};

namespace ManagerStream {

/// Rules, texts and the word list.
inline constexpr Event<Bus, StartFiles> LOAD_RESOURCE_PART_1{"loadResourcePart1"};
/// Animations and effects.
inline constexpr Event<Bus, StartFiles> LOAD_RESOURCE_PART_2{"loadResourcePart2"};
/// The content index could not be loaded; carries the reason.
inline constexpr Event<Bus, std::string> ERROR_LOAD_DATA{"errorLoadData"};
/// The display root exists.
inline constexpr Event<Bus> CREAT_CONTEXT3D{"creatContext3D"};
/// The player's whole state has arrived.
inline constexpr Event<Bus> INITIALIZE_PROFILE{"initializeProfile"};
inline constexpr Event<Bus> START_GAME{"startGame"};
/// The one-second tick.
inline constexpr Event<Bus> UPDATE_TIME{"updateTime"};
/// An hour has passed without input.
inline constexpr Event<Bus> GAME_STOP{"gameStop"};
/// The whole client is torn down inside this dispatch.
inline constexpr Event<Bus> GAME_RESTART{"gameRestart"};
inline constexpr Event<Bus> RESTART_APPLICATION{"restartApplication"};
inline constexpr Event<Bus> LANGUAGE_CHANGE{"languageChange"};

/// An error dialog was opened.
inline constexpr Event<Bus> ERROR{"error"};
/// A warning dialog was opened.
inline constexpr Event<Bus> WARNING{"warning"};
/// A wait dialog has waited `WaitDialogData::DEADLINE` for its reply.
inline constexpr Event<Bus> WAIT_RESPONSE_EXPIRED{"waitResponseExpired"};

inline constexpr Event<Bus> RESIZE_STAGE{"resizeStage"};
inline constexpr Event<Bus> FULLSCREAN{"fullscrean"};
inline constexpr Event<Bus, ChangeFps> CHANGE_FPS{"changeFps"};
inline constexpr Event<Bus, bool> SHOW_GLINTEL{"showGlintel"};
inline constexpr Event<Bus> SHOW_GLINTEL_STATS{"showGlintelStats"};

} // namespace ManagerStream

} // namespace qm
