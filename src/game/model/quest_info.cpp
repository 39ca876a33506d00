/*
 * Finds a quest's rule by id and applies new progress.
 */
#include "game/model/quest_info.hpp"

#include "game/rules/dictionary_info.hpp"

namespace qm::model {

std::shared_ptr<const QuestData> QuestInfo::questData() const {
    return DictionaryInfo::questData()[id];
}

void QuestInfo::update(int newValue, int newStatus, const std::function<void(const std::string&)>& internalError) {
    value = newValue;
    // The value is already stored here, so a closed quest still takes new progress while its
    // status stays.
    if (status == STATUS_CLOSE) {
        internalError("quest info status close, new status == " + std::to_string(newStatus));
    } else {
        status = newStatus;
    }
}

} // namespace qm::model
