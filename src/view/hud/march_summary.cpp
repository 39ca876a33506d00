/*
 * Sums up the player's own marches and the notices of incoming ones in rows, each with a count and
 * the shortest time left. The two rowOf() functions alone decide what belongs where; add() counts
 * by them, and anyCounted() asks them without building a summary, so both follow the same rules.
 */
#include "view/hud/march_summary.hpp"

#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/watchtower.hpp"

namespace qm {

using model::QueueMarch;
using model::QueueNotes;

namespace {

int timeLeftOf(const model::Queue& entry, int taskType) {
    const auto task = UserProxy::findTask(entry.cityId, taskType, entry.key);
    // The running task knows the current time left; the entry's own value serves when no task is
    // found for its key.
    return task ? task->timeLeftSecond() : entry.timeLeft;
}

} // namespace

MarchSummary MarchSummary::read(int levelTower) {
    MarchSummary summary;
    for (const auto& march : UserProxy::queueMarch()) summary.add(*march, timeLeftOf(*march, model::Task::MARCH));
    for (const auto& notice : UserProxy::queueNotes()) {
        summary.add(*notice, timeLeftOf(*notice, model::Task::NOTES), levelTower);
    }
    return summary;
}

bool MarchSummary::anyCounted(int levelTower) {
    // Stops at the first entry that has a row, and needs no task lookups because times do not
    // matter here.
    return std::ranges::any_of(UserProxy::queueMarch(), [](const auto& march) { return rowOf(*march).has_value(); }) ||
           std::ranges::any_of(UserProxy::queueNotes(),
                               [&](const auto& notice) { return rowOf(*notice, levelTower).has_value(); });
}

void MarchSummary::add(const QueueMarch& march, int timeLeft) {
    if (const auto row = rowOf(march)) count(*row, timeLeft);
}

void MarchSummary::add(const QueueNotes& notice, int timeLeft, int levelTower) {
    if (const auto row = rowOf(notice, levelTower)) count(*row, timeLeft);
}

std::optional<MarchSummary::Row> MarchSummary::rowOf(const QueueMarch& march) {
    const bool back = march.direction == QueueMarch::DIRECTION_BACKWARD;
    // A march that is neither going out nor coming back is left out, whatever its type.
    if (!back && march.direction != QueueMarch::DIRECTION_FORWARD) return {};
    switch (march.marchType) {
    case QueueMarch::TYPE_MARCH_ATTACK:
    case QueueMarch::TYPE_MARCH_SPY:
    // A spy on its way home, for example, counts as OUT_ATTACK_BACK, together with returning
    // attacks.
    case QueueMarch::TYPE_MARCH_COOPERATIVE: return back ? OUT_ATTACK_BACK : OUT_ATTACK;
    case QueueMarch::TYPE_MARCH_REINFORCE: return back ? OUT_REINFORCE_BACK : OUT_REINFORCE;
    default: return {};
    }
}

std::optional<MarchSummary::Row> MarchSummary::rowOf(const QueueNotes& notice, int levelTower) {
    // The tower level is checked before the type, so a notice that fails it appears in no row.
    if (!model::checkLevelTower(notice, levelTower)) return {};
    switch (notice.notesType) {
    case QueueNotes::TYPE_NOTES_ATTACK:
    case QueueNotes::TYPE_NOTES_SPY: return INPUT_ATTACK;
    case QueueNotes::TYPE_NOTES_REINFORCE: return IN_REINFORCE;
    default: return {};
    }
}

bool MarchSummary::any() const {
    return std::ranges::any_of(rows, [](const Count& row) { return row.marches > 0; });
}

void MarchSummary::count(Row row, int timeLeft) {
    auto& [marches, nearestTime] = rows[row];
    // The first march sets the time outright, whatever stood there before; later ones can just
    // lower it. Times of 40, 25 and 60 leave a count of 3 and a nearest time of 25.
    nearestTime = marches++ == 0 ? timeLeft : std::min(nearestTime, timeLeft);
}

} // namespace qm
