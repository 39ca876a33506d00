#pragma once

#include "sandbox/server/view.hpp"

namespace qm::sandbox {

inline constexpr std::string_view MAIL_READ_STATE[] = {"u"};
/// The mailbox's rows, the letters' and the reports'. The client takes a mail's update as its being read, and its words
/// from the mail's addition alone, so that a mail worded anew in another language is told only when it is read, and
/// at the next login.
inline constexpr Feed MAIL_FEED{
    .add = "mal.add", .update = "mal.upd", .remove = "mal.rmv", .field = "mal", .changing = MAIL_READ_STATE};

/// A mail's key: a number, as the client orders mails by it, unique across the groups and growing.
std::string newMailKey(Turn& turn);

/// Files a letter in the player's mailbox under a new key. His letters stand in the order of their time, and their keys
/// grow with it, since the client lists them by key: a letter dated before some that he holds, as those of a founding
/// are, takes its place among them, and the later ones take new keys in their order.
Letter& fileLetter(Turn& turn, Player& player, Letter letter);

} // namespace qm::sandbox
