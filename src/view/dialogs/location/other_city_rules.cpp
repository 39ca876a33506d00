/*
 * Decides from a plain Standing, without touching a view or the player's data, which invitation
 * row and which march buttons a pop-up gets; both answers rest on the same alliance test.
 */
#include "view/dialogs/location/other_city_rules.hpp"

namespace qm::other_city {

namespace {

constexpr int LEADER = 1;
constexpr int DEPUTY = 2;

bool sameAlliance(const Standing& standing) {
    // Without the > 0, two players outside any alliance would both carry 0 and count as allies.
    return standing.playerAllianceId > 0 && standing.playerAllianceId == standing.ownerAllianceId;
}

} // namespace

InviteRow inviteRowOf(const Standing& standing) {
    const bool mayInvite = standing.playerRole == LEADER || standing.playerRole == DEPUTY;
    const bool shown = standing.hasOwner && !standing.ownerIsMember && standing.ownerLevel >= standing.minLevel &&
                       standing.playerAllianceId > 0 && mayInvite && !sameAlliance(standing);
    if (!shown) return InviteRow::HIDDEN;
    return standing.invitationPending ? InviteRow::PENDING : InviteRow::OFFERED;
}

MarchButtons marchButtonsOf(const Standing& standing) {
    const bool ally = sameAlliance(standing);
    return {.attack = !ally, .spy = !ally, .reinforce = true};
}

} // namespace qm::other_city
