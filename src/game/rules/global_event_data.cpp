/*
 * Looks up the texts of a global event by its type and fills the table of event bonuses from a
 * JSON list.
 */
#include "game/rules/global_event_data.hpp"

#include "game/language/global_event.hpp"
#include "platform/base/json.hpp"

namespace qm {

const std::string& BaseGlobalEventData::name() const {
    return Language::globalEvent::name(type);
}

const std::string& BaseGlobalEventData::description() const {
    return Language::globalEvent::description(type);
}

const std::string& BaseGlobalEventData::moneyName() const {
    return Language::globalEvent::moneyName(type);
}

const std::string& BaseGlobalEventData::moneyCaption() const {
    return Language::globalEvent::moneyCaption(type);
}

EventBonusData::EventBonusData(int time, const Json& list) : time(time) {
    // The map already holds 0 for id 0, and that entry stays unless the list has its own "oid" of
    // 0. When an id repeats, the last one wins.
    for (const Json& bonus : list.items()) bonuses[bonus["oid"].toInt()] = bonus["p"].toNumber();
}

} // namespace qm
