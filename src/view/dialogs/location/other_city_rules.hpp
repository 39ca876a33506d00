#pragma once

/// What another player's city pop-up offers, by who the owner is to the player.
namespace qm::other_city {

struct Standing {
    /// False for a cell that came without an owner record, as the quest guidance's does.
    bool hasOwner = true;
    /// The owner is a member of the player's alliance.
    bool ownerIsMember = false;
    int ownerLevel = 0;
    /// 0 when the owner is in no alliance.
    int ownerAllianceId = 0;
    /// 0 outside an alliance.
    int playerAllianceId = 0;
    int playerRole = 0;
    /// The lowest level at which a player may join an alliance.
    int minLevel = 0;
    /// An invitation of the player's alliance to the owner waits for his answer.
    bool invitationPending = false;
};

enum class InviteRow { HIDDEN, PENDING, OFFERED };

/// Shown to a leader or deputy for an owner of the level who is not in his alliance; another alliance's member too.
InviteRow inviteRowOf(const Standing& standing);

struct MarchButtons {
    bool attack = true;
    bool spy = true;
    bool reinforce = true;
};

/// Reinforce always; attack and spy unless the owner is in the player's alliance.
MarchButtons marchButtonsOf(const Standing& standing);

} // namespace qm::other_city
