#pragma once

// The server's own rulers, who speak in the world's chat and in their alliances' on the realm's clock.

#include "sandbox/driver/driver.hpp"
#include "sandbox/server/turn.hpp"

namespace qm::bench {

/// They hold their tongues from now on, so that the chat and the HUD's strip show only what the benchmark sends, and
/// nothing comes between two counts or two frames that the benchmark compares.
inline void silenceRulers(sandbox::Driver& driver) {
    driver.change([](sandbox::Turn& turn) {
        for (auto& [id, player] : turn.realm.players) {
            for (auto& job : player.jobs) {
                if (job.kind == "botWorldLine" || job.kind == "botAllianceLine") job.ends = turn.now() + 1'000'000;
            }
        }
    });
}

} // namespace qm::bench
