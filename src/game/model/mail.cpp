/*
 * Turns the server's mail records into the mailbox's own objects and refreshes battle reports when
 * more content arrives. `Mail::create` picks the class by type, and the base constructor copies
 * what all mails share. A battle report then fills itself through `takeBattle` or, for a failed
 * mission, `takeFailure`, which itself runs through `takeBattle` with most fields left out.
 */
#include "game/model/mail.hpp"

#include "game/core/new_error.hpp"
#include "game/model/system_mail.hpp"

namespace qm::model {

std::shared_ptr<Mail> Mail::create(const MailDataObject& data) {
    if (data.type == TYPE_SYSTEM) return std::make_shared<SystemMail>(data);
    if (data.type == TYPE_PRIVATE) return std::make_shared<PrivateMail>(data);
    // The range covers types 3 to 8, so reinforcement, resources and failure reports share one
    // class.
    if (data.type >= TYPE_BATTLE && data.type <= TYPE_FAIL_ATTACK) return std::make_shared<BattleMail>(data);
    NewError::add("Message type undefined");
    return nullptr;
}

Mail::Mail(const MailDataObject& data)
    : caption(data.caption),
      date(data.dateTime),
      type(data.type),
      subtype(data.subtype),
      read(data.read),
      direction(data.direction),
      key(data.key),
      groupId(data.groupId) {}

BattleMail::BattleMail(const MailDataObject& data) : Mail(data), allianceMoney(data.allianceMoney) {
    // The choice inside depends on `type`, which the base constructor has already set.
    updateData(data);
    // Must follow `updateData`, because the failure path resets the share.
    grabPercent = data.grabPercent;
    if (isFailure()) return;
    firstName = data.firstName;
    lastName = data.lastName;
}

std::shared_ptr<BattleMail> BattleMail::createAllianceReport(const MailDataObject& data) {
    auto report = std::make_shared<BattleMail>(data);
    report->firstName = data.firstName;
    report->lastName = data.lastName;
    // The constructor may have taken the failure path, judging by type; this second pass
    // overwrites it with the full content.
    report->takeBattle(data);
    report->eventMoney = report->eventType = report->grabPercent = 0;
    return report;
}

void BattleMail::updateData(const MailDataObject& content) {
    if (isFailure()) {
        takeFailure(content);
    } else {
        takeBattle(content);
    }
}

void BattleMail::updateAllianceData(const MailDataObject& content) {
    takeBattle(content);
    // Has to come after `takeBattle`, which copies the presents in.
    presents = nullptr;
}

bool BattleMail::isFailure() const {
    return type >= TYPE_FAIL_SPY && type <= TYPE_FAIL_ATTACK;
}

void BattleMail::takeBattle(const MailDataObject& data) {
    caption = data.caption;
    userId = data.userId;
    result = data.result;
    attaker = data.attacker;
    defender = data.defender;
    reinforce = data.reinforce;
    resources = data.resources;
    items = data.items;
    reasonFail = 0;
    eventMoney = data.eventMoney;
    eventType = data.eventType;
    grabPercent = data.grabPercent;
    presents = data.presents;
    attackers = data.attackers;
}

void BattleMail::takeFailure(const MailDataObject& data) {
    // The fields not named here take their defaults, so anything left from earlier content, such
    // as the attacker or the loot, is cleared.
    takeBattle({
        .caption = data.caption,
        .defender = data.defender,
        .eventMoney = data.eventMoney,
        .eventType = data.eventType,
        .attackers = data.attackers,
    });
    // Set last, since `takeBattle` puts the reason back to 0.
    reasonFail = data.reasonFail;
}

PrivateMail::PrivateMail(const MailDataObject& data)
    : Mail(data),
      msg(data.text),
      cityX(data.cityX),
      cityY(data.cityY),
      userId(data.userId),
      imageUrl(data.imageUrl),
      cityName(data.cityName) {
    firstName = data.firstName;
    lastName = data.lastName;
}

MailHeader::MailHeader(const PrivateMailHeaderDataObject& data)
    : user(data.user ? data.user : std::make_shared<UserDataObject>()),
      imageUrl(user->photo()),
      cityPosition(user->location->position()),
      cityName(user->location->name) {
    date = data.dateTime;
    type = data.type;
    read = data.read;
    direction = DIRECTION_SENT;
    key = data.key;
    firstName = user->firstName;
    lastName = user->lastName;
    groupId = data.groupId;
    if (type == TYPE_SYSTEM) NewError::add("MailHeader system mail");
}

} // namespace qm::model
