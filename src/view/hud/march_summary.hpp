#pragma once

#include "game/model/queue.hpp"

#include <array>
#include <optional>

namespace qm {

/// The marches toward the player and his own, counted by what they are for.
struct MarchSummary {
    enum Row { INPUT_ATTACK, IN_REINFORCE, OUT_ATTACK, OUT_ATTACK_BACK, OUT_REINFORCE, OUT_REINFORCE_BACK, ROWS };

    struct Count {
        int marches = 0;
        int nearestTime = 0; ///< seconds to the soonest arrival

        bool operator==(const Count&) const = default;
    };

    /// Of the running game, as far as a watchtower of that level sees.
    static MarchSummary read(int levelTower);
    /// Whether `read` would count any march, without the times to their arrivals.
    static bool anyCounted(int levelTower);

    /// A march that waits at its target, and one on a temple, count nowhere.
    void add(const model::QueueMarch& march, int timeLeft);
    void add(const model::QueueNotes& notice, int timeLeft, int levelTower);
    bool any() const;

    std::array<Count, ROWS> rows;

private:
    static std::optional<Row> rowOf(const model::QueueMarch& march);
    static std::optional<Row> rowOf(const model::QueueNotes& notice, int levelTower);
    void count(Row row, int timeLeft);
};

} // namespace qm
