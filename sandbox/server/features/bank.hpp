#pragma once

#include "sandbox/server/turn.hpp"

namespace qm::sandbox {

// The timed offers. `subject` is the id of a first bonus for the first, and of a promotion for the others.
inline constexpr const char* FIRST_BONUS = "firstBonus";
inline constexpr const char* PROMOTION = "promotion";
inline constexpr const char* FIRST_DEPOSIT = "firstDeposit";
inline constexpr const char* PERSONAL_OFFER = "personalOffer";

/// Hands over what a store's order has bought, and gives the premium currency in it: 0 for an order that has been
/// credited before. Refuses an unknown product.
int creditOrder(Turn& turn, const Json& order);

} // namespace qm::sandbox
