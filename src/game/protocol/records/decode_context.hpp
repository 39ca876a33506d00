#pragma once

#include "game/protocol/records/fwd.hpp"

#include <functional>
#include <optional>
#include <string>

namespace qm {

/// All that decoding needs from outside the message. By default it keeps silent and knows no armour.
struct DecodeContext {
    /// Receives the complaint about an unknown key. Decoding goes on when it returns and ends if it throws.
    std::function<void(const std::string& text)> report = [](const std::string&) {};

    /// Receives the winners of every location that names some, as soon as the list is read.
    std::function<void(const SharedList<AllianceDataObject>& winners)> announceWinners = [](const auto&) {};

    /// The protection slot that an armour fills; nothing for an id that the rules lack.
    std::function<std::optional<int>(int armorId)> armorSlot = [](int) { return std::optional<int>(); };
};

} // namespace qm
