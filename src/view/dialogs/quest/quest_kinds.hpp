#pragma once

#include "game/model/quest_info.hpp"
#include "game/rules/quest_data.hpp"

#include <string_view>

namespace qm {

/// How the quest list files and draws a quest.
struct QuestKind {
    int globalType = 0;    ///< one of `QuestData::GLOBAL_TYPE_...`, or 0
    std::string_view icon; ///< a GUI texture, or empty
};

/// An unknown mode, and an unknown type of the server's tutorial, raise the soft assertion.
QuestKind kindOf(const QuestData& quest);

/// Whether the quest shows a count and a bar.
bool isProgressQuest(const QuestData& quest);

/// A blank record for an id that the rules lack.
const QuestData& recordOf(const model::QuestInfo& quest);

/// "3/5", and never beyond the total.
std::string countText(const model::QuestInfo& quest);
/// From 0 to 100.
int percentDone(const model::QuestInfo& quest);

} // namespace qm
