/*
 * Picks the countdown, picture and bar fill of an entry by whether it holds a march or a notice.
 * typePicture and barFill read the notice without a check once there is no march, so one of the
 * two must be set.
 */
#include "view/components/military/march_entry.hpp"

#include "game/content/picture_paths.hpp"
#include "game/model/user_proxy.hpp"

namespace qm {

std::shared_ptr<model::Task> MarchEntry::task() const {
    if (notice) return UserProxy::getNotesTask(notice->cityId, notice->key);
    return march ? UserProxy::getMarchTask(march->cityId, march->marchKey) : nullptr;
}

std::string MarchEntry::typePicture() const {
    using Q = model::QueueMarch;
    // A notice's type is compared with the march constants too, so attack, spying and
    // reinforcement must keep the same numbers in both. The cooperative type counts for a march
    // alone.
    const int type = march ? march->marchType : notice->notesType;
    if (type == Q::TYPE_MARCH_ATTACK || (march && type == Q::TYPE_MARCH_COOPERATIVE))
        return GuiConstants::MAIL_ATTACK();
    if (type == Q::TYPE_MARCH_SPY) return GuiConstants::MAIL_SPY();
    if (type == Q::TYPE_MARCH_REINFORCE) return GuiConstants::MAIL_REINFORCE();
    return {};
}

std::string_view MarchEntry::barFill() const {
    using Q = model::QueueMarch;
    if (march) {
        const bool hostile = march->marchType == Q::TYPE_MARCH_ATTACK || march->marchType == Q::TYPE_MARCH_SPY;
        return hostile ? "progress_yellow_medium_ccc" : "progress_cyan_medium_ccc";
    }
    return notice->notesType == model::QueueNotes::TYPE_NOTES_REINFORCE ? "progress_green_medium_ccc"
                                                                        : "progress_magenta_medium_ccc";
}

} // namespace qm
