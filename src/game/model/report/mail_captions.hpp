#pragma once

#include "game/model/mail.hpp"

#include <optional>

/// The sentences that name a battle, spy, joint, help or failed-march mail, in the mail list, the alliance's list and
/// a report's header. Every one is a plain function of the mail, the reader and the text table.
namespace qm::MailCaptions {

/// `isDefence` names the defending side, else the attacking one; `reinforcer` says the reader stood there as help.
std::string getBattleMailCaption(const model::BattleMail& mail, const std::string& cityName, bool isDefence,
                                 bool reinforcer);
std::string getReinforceMailCaption(int direction, int defenderType, const std::string& cityName,
                                    const std::string& firstName, const std::string& lastName, bool myLocation = false);
/// The reader is not the defender but one of those who helped him.
bool isReinforcer(const model::BattleMail& mail, int viewerId);

/// None for a reason without a text.
std::optional<std::string> getSpyFailMailDescription(const model::BattleMail& mail);
std::optional<std::string> getAttackFailMailDescription(const model::BattleMail& mail);
std::string getReinforceFailMailDescription(const model::BattleMail& mail);

// The pieces that the captions and the rows share.

/// The place where a side stood; null without a user.
const LocationDataObject* placeOf(const MailAttackerDataObject* side);
/// 0 without a place.
int locationTypeOf(const MailAttackerDataObject* side);
/// A wonder or an obelisk, which alliances hold.
bool isHeldPlace(int type);
/// First name, a blank and the last name; empty without a user.
std::string nameText(const MailAttackerDataObject* side);
/// The name of a kind of place, an event camp by the event that runs now.
std::string locationTypeName(int type);
/// The same, an event camp by the mail's own event.
std::string locationFullName(int type, int eventType);
/// Every run of blanks made one, and none left at either end or before a line break.
std::string collapseBlanks(std::string text);

} // namespace qm::MailCaptions
