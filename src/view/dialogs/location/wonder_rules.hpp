#pragma once

#include <string>

/// What the wonder and obelisk pop-up shows of a place's state, and which of its buttons it offers.
namespace qm::wonder {

enum State { STATE_FREE = 1, STATE_COMPETITION = 2, STATE_NONAGGRESSION = 3, STATE_CAPTURED = 4 };

/// The state row's text; empty for a state the rules lack.
std::string stateText(int state);
/// Contested and truce periods count down.
bool showsTimeLeft(int state);

struct Buttons {
    /// View waits for the place's first record, which every page of the dialog reads.
    bool viewEnabled = false;
    bool reinforce = false;
    /// Attack, spy and joint attack stand together.
    bool attacks = false;
    bool attacksEnabled = false;
};

/// Members of the holder see view and reinforce, anybody else view and the attacks, which a player outside an
/// alliance or a truce disables.
Buttons buttonsOf(int holderId, int playerAllianceId, int state, bool hasRecord);

/// Whether the period is over at this tick: with 0 or 1 second past its end, while contested or under a truce.
bool periodEnded(long long statusTime, long long serverTime, int state);

} // namespace qm::wonder
