/*
 * Maps a wonder's state, holder and times to what the pop-up shows and offers, by pure functions
 * that keep nothing between calls.
 */
#include "view/dialogs/location/wonder_rules.hpp"

#include "game/language/world_wonder.hpp"

namespace qm::wonder {

std::string stateText(int state) {
    switch (state) {
    case STATE_FREE: return Language::worldWonder::neutral();
    case STATE_COMPETITION: return Language::worldWonder::figthForDomain();
    case STATE_NONAGGRESSION: return Language::worldWonder::atDefence();
    case STATE_CAPTURED: return Language::worldWonder::captured();
    default: return {};
    }
}

bool showsTimeLeft(int state) {
    return state == STATE_COMPETITION || state == STATE_NONAGGRESSION;
}

Buttons buttonsOf(int holderId, int playerAllianceId, int state, bool hasRecord) {
    // Without the test for above 0, holder 0 would match a player whose alliance id is 0.
    const bool member = holderId > 0 && holderId == playerAllianceId;
    return {.viewEnabled = hasRecord,
            .reinforce = member,
            .attacks = !member,
            .attacksEnabled = playerAllianceId != 0 && state != STATE_NONAGGRESSION};
}

bool periodEnded(long long statusTime, long long serverTime, int state) {
    // With an end of 100, server times 100 and 101 count, 102 no longer.
    const long long left = statusTime - serverTime;
    return (left == 0 || left == -1) && showsTimeLeft(state);
}

} // namespace qm::wonder
