#pragma once

#include "sandbox/server/realm.hpp"

#include <map>

namespace qm::sandbox {

// `subject` is the event's kind and `amount` its stage. Each player has a calendar of their own.
inline constexpr const char* GLOBAL_EVENT = "globalEvent";
inline constexpr int EVENT_ANNOUNCED = 2;
inline constexpr int EVENT_RUNNING = 3;
inline constexpr int EVENT_SHOP = 4;
inline constexpr const char* TEMPLE_EVENT = "templeEvent";

/// The alliance with the most units by id, the lower id of a tie; 0 when none has any.
class Turn;

/// Onyx is spent only while the event runs and in its shop's stage.
bool eventMoneySpendable(const Player& player);
/// A won raid on the events' camp of this level: onyx raised by the bonus, whose level rises for a while.
void eventCampWon(Turn& turn, int campLevel);

/// The kind of the event whose camp stands at the site, which the reports on it name; 0 where no camp stands.
int eventKindAt(const Realm& realm, Site site);

/// The veteran's event of the first kind has run for `gone`, and what he has of onyx he won in it.
void startVeteransEvent(Turn& turn, Time gone);

int templeWinner(const std::map<int, int>& units);

} // namespace qm::sandbox
