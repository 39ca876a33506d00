#pragma once

#include "sandbox/driver/driver.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/realm.hpp"
#include "sandbox/server/turn.hpp"

namespace qm::test {

struct Contest {
    sandbox::Site site;
    /// 0 when no free wonder's competition ends in the next six hours.
    sandbox::Time ends = 0;
    /// The server's time when it was looked for.
    sandbox::Time now = 0;
};

/// The free wonder whose competition ends first, at least `notBefore` seconds from now.
inline Contest firstCompetitionToEnd(sandbox::Driver& driver, sandbox::Time notBefore) {
    Contest first;
    driver.change([&](sandbox::Turn& turn) {
        first.now = turn.now();
        for (const auto& landmark : sandbox::realmPlan().landmarks) {
            const auto place = sandbox::landAt(turn.realm, landmark.site);
            if (landmark.type != sandbox::WONDER || place.alliance != 0) continue;
            for (sandbox::Time at = first.now; at < first.now + 6 * sandbox::HOUR; at += 60) {
                const auto term = sandbox::termOf(turn.rules, place, at);
                if (term.state != sandbox::COMPETITION || term.ends < first.now + notBefore) continue;
                if (first.ends == 0 || term.ends < first.ends) {
                    first.site = landmark.site;
                    first.ends = term.ends;
                }
                break;
            }
        }
    });
    return first;
}

} // namespace qm::test
