#pragma once

#include "game/model/queue.hpp"

#include <memory>

namespace qm {

namespace model {
class Task;
}

/// One line of the marches list: a march of the player's, or the notice of a march coming at him. One of the two is
/// set; the model's own record, so that what the march manager writes into it shows at the next refresh.
struct MarchEntry {
    std::shared_ptr<model::QueueMarch> march;
    std::shared_ptr<model::QueueNotes> notice;

    bool isNotes() const { return notice != nullptr; }
    const model::Queue& queue() const { return notice ? static_cast<const model::Queue&>(*notice) : *march; }
    const std::string& key() const { return queue().key; }
    bool isAttackNotice() const { return notice && notice->notesType == model::QueueNotes::TYPE_NOTES_ATTACK; }
    /// Its countdown, or null.
    std::shared_ptr<model::Task> task() const;
    /// The picture of its kind, attack, spying or reinforcement; none for a temple march.
    std::string typePicture() const;
    /// The fill of its countdown bar: the player's attacks and spying, his other marches, a hostile notice, a friendly
    /// one.
    std::string_view barFill() const;
};

} // namespace qm
