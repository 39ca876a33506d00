#pragma once

#include "game/rules/fwd.hpp"

#include <map>
#include <string>
#include <vector>

namespace qm {

class Json;

/// A kind of global event. Its icons name GUI textures in `DictionaryInfo::baseGlobalEventTrelliq`, and pictures of
/// the overlay, or nothing, in `DictionaryInfo::baseGlobalEvent`.
struct BaseGlobalEventData {
    static constexpr int TYPE_OPLOT = 1;
    static constexpr int TYPE_DRAGONS = 2;
    static constexpr int TYPE_STORM = 3;

    int type = 0;
    std::vector<int> listItems; ///< of its shop
    std::string illustration;   ///< a file of the illustration folder
    std::string icon;           ///< of its money
    std::string iconBig;
    std::string iconStatus2; ///< of the event on the HUD, by its status
    std::string iconStatus3;
    std::string iconStatus4;

    const std::string& name() const;
    const std::string& description() const;
    const std::string& moneyName() const;
    const std::string& moneyCaption() const;
};

/// What event locations add to the production of event money.
struct EventBonusData {
    int time = 0;
    std::map<int, double> bonuses{{0, 0}}; ///< by bonus id

    EventBonusData() = default;
    EventBonusData(int time, const Json& list);
};

} // namespace qm
