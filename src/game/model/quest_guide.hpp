#pragma once

#include "platform/base/object.hpp"

#include <optional>
#include <string_view>

namespace qm::model {

/// What the current tutorial step asks a dialog to point at; the member that does not apply is 0.
struct QuestDialogHint {
    int id = 0; ///< a building's id in the rules
    int buildingType = 0;
};

/// The guidance of the tutorial quest in focus, as screens see it: live views of the quest and its rule record.
class IQuestHelp : public Object {
public:
    virtual int type() const = 0;
    virtual int id() const = 0;
    virtual int status() const = 0;
    virtual int mode() const = 0;
    virtual int subType1() const = 0;
    virtual int subType2() const = 0;
    virtual int value() const = 0;
    virtual int total() const = 0;
    virtual std::optional<QuestDialogHint> dialogData() const = 0;

    /// Shows the pointer again after that panel has changed what is on screen.
    virtual void updateArrow(std::string_view namePanel) = 0;
};

/// The guidance while it is active at a step of that type; null otherwise.
inline IQuestHelp* activeAt(IQuestHelp* help, int type) {
    constexpr int ACTIVE = 2;
    return help && help->type() == type && help->status() == ACTIVE ? help : nullptr;
}

} // namespace qm::model
