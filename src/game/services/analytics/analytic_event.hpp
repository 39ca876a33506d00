#pragma once

#include "platform/base/json.hpp"

namespace qm {

/// One event for the back office. What its type tells of the player is read from the model when it is made.
class AnalyticEvent {
public:
    static constexpr std::string_view COMMON = "common";
    static constexpr std::string_view BANK = "bank";
    static constexpr std::string_view BATTLE = "battle";
    static constexpr std::string_view COMMAND_CENTER = "commandCenter";
    static constexpr std::string_view LOAD_GAME = "loadGame";
    static constexpr std::string_view TRAINING_UNITS = "trainingUnits";
    static constexpr std::string_view FIRST_GAME = "firstGame";
    static constexpr std::string_view NAVIGATOR = "navigator";
    static constexpr std::string_view RECOVER_UNITS = "recoverUnits";

    /// The category travels as its number, and not at all when it has none.
    AnalyticEvent(std::string_view type, std::string_view category, int value = 1, Json data = {});

    /// 1 to 3 for "attack", "spy" and "reinforce", else 0.
    static int getAttackIndex(std::string_view type);

    const std::string& type() const { return _eventId; }
    const Json& data() const { return _data; }
    /// It makes the back office send at once.
    bool isUrgent() const { return _eventId == LOAD_GAME || _eventId == FIRST_GAME || _eventId == BANK; }

private:
    std::string _eventId;
    Json _data;
};

} // namespace qm
