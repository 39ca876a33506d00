#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>
#include <string>

namespace qm {

/// A toast, shown for a few seconds over every screen.
struct PopupMessage {
    std::string text;
    std::string soundId;
    std::shared_ptr<const PresentData> present;
    std::string icon; ///< A content path.
    int showTime = 0; ///< Milliseconds.
};

namespace ManagerStream {

inline constexpr Event<Bus, PopupMessage> POPUP_MESSAGE{"popupMessage"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, std::shared_ptr<const PopupDataObject>> CLIENT_POPUP{"clientPopup"};

} // namespace UserActionStream

} // namespace qm
