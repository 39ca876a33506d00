/*
 * Decodes mails, the sides of their battle reports, the heads of private conversations and chat
 * bans. Each record type has one constant table that pairs a short message key with a member, or
 * with a function where the value needs reshaping, and its `parse` applies that table to the
 * record. The units and the general of a side are the parts that need such functions: a list
 * becomes a map, and one object is spread over several fields. The tables are never changed after
 * they are built, so all records of a type share one.
 */
#include "game/protocol/records/mail.hpp"

#include "game/core/logger.hpp"
#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

// Inverts the flag, because the message marks what is unread and the record keeps what is read: a
// true `u` stores false. A message without `u` leaves `read` at its default, false, so the mail
// counts as unread. It is generic because mails and conversation heads are unrelated types that
// both have a `read` field.
constexpr auto READ_UNLESS_UNREAD = [](auto& mail, const Json& value, const DecodeContext&) {
    mail.read = !value.toBool();
};

// Describes one element of a side's unit list. It has to stand above `readUnits`, which decodes
// each element into a value of its own, so a missing count is zero and not a leftover of the
// element before.
const Fields<MailAttackerDataObject::UnitEntry> UNIT_ENTRY{
    SILENT,
    {
        {"uid", &MailAttackerDataObject::UnitEntry::id},
        {"t", &MailAttackerDataObject::UnitEntry::total},
        {"d", &MailAttackerDataObject::UnitEntry::died},
        {"s", &MailAttackerDataObject::UnitEntry::survivors},
        {"r", &MailAttackerDataObject::UnitEntry::recovery},
        {"l", &MailAttackerDataObject::UnitEntry::level},
    },
};

// Turns the list of units into a map by unit id, and leaves the side as it is when `restart`
// returns false.
void readUnits(MailAttackerDataObject& side, const Json& value, const DecodeContext& context) {
    if (!restart(side.unit, value)) return;
    for (const Json& element : value.items()) {
        const auto entry = UNIT_ENTRY.decode(element, context);
        // The whole entry is replaced, not added to. With `{uid: 3, t: 100, d: 40}` followed by
        // `{uid: 3, t: 50}`, unit 3 ends with a total of 50 and 0 died.
        side.unit[entry.id] = entry;
    }
}

// Spreads the marshal's object over the flat `general...` fields and files the armour by slot. A
// null value returns before anything is touched, which keeps `armors` absent for a side without a
// marshal.
void readGeneral(MailAttackerDataObject& side, const Json& value, const DecodeContext& context) {
    if (value.isNull()) return;
    side.generalId = value["gid"].toInt();
    side.generalLevel = value["gl"].toInt();
    side.generalXp = value["gx"].toInt();
    side.generalXpPlus = value["gxp"].toInt();
    // Assigning a map, even an empty one, marks the `Maybe` as present. That is how a marshal who
    // wears nothing differs from no marshal at all, so this must stay ahead of the loop and not
    // depend on it.
    side.armors = std::map<int, int>();
    for (const Json& armor : value["arm"].items()) {
        const int id = armor["aid"].toInt();
        // The message gives armour ids alone, and the slot comes from the context. Two pieces for
        // the same slot leave the later one.
        if (const auto slot = context.armorSlot(id)) {
            side.armors[*slot] = id;
        } else {
            // An armour without a slot is skipped, and the rest of the report is still decoded.
            Logger::addMsg("a report names the unknown armor " + std::to_string(id));
        }
    }
}

const Fields<MailAttackerDataObject> SIDE{
    "Property not found - ",
    {
        {"wl", &MailAttackerDataObject::wallDefence},
        {"unt", readUnits},
        {"xp", &MailAttackerDataObject::xpPlus},
        {"rt", &MailAttackerDataObject::rating},
        {"usr", &MailAttackerDataObject::user},
        {"aln", &MailAttackerDataObject::alliance},
        {"gnr", readGeneral},
    },
};

// A short key has a meaning only at its own depth. At the top `rid` is the result of the fight and
// `c` the time, but inside `rss` `rid` is a resource id and inside `itm` `c` is a count. So `rss`
// with `{rid: 2, v: 500}` gives 500 of resource 2 and leaves `result` alone.
const Fields<MailDataObject> MAIL{
    "Property not found - ",
    {
        {"fn", &MailDataObject::firstName},
        {"ln", &MailDataObject::lastName},
        {"uid", &MailDataObject::userId},
        {"mkk", &MailDataObject::key},
        {"gid", &MailDataObject::groupId},
        {"tid", &MailDataObject::type},
        {"u", READ_UNLESS_UNREAD},
        {"c", &MailDataObject::dateTime},
        {"t", &MailDataObject::caption},
        {"s", &MailDataObject::text},
        {"ph", &MailDataObject::imageUrl},
        {"p", &MailDataObject::subtype},
        {"cy", &MailDataObject::cityY},
        {"cx", &MailDataObject::cityX},
        {"cn", &MailDataObject::cityName},
        {"rid", &MailDataObject::result},
        {"did", &MailDataObject::direction},
        {"atc", &MailDataObject::attacker},
        {"def", &MailDataObject::defender},
        {"rnf", &MailDataObject::reinforce},
        {"rss", mapOf(&MailDataObject::resources, "rid", "v")},
        {"fr", &MailDataObject::reasonFail},
        {"itm", mapOf(&MailDataObject::items, "iid", "c")},
        {"em", &MailDataObject::eventMoney},
        {"eid", &MailDataObject::eventType},
        {"gp", &MailDataObject::grabPercent},
        {"am", &MailDataObject::allianceMoney},
        {"prs", configuredPresents(&MailDataObject::presents)},
        {"ats", &MailDataObject::attackers},
    },
};

// Uses the same keys as a mail for what the two share, but the other player comes as a whole `usr`
// record instead of separate names and an id.
const Fields<PrivateMailHeaderDataObject> HEADER{
    "PrivateMail property not found - ",
    {
        {"usr", &PrivateMailHeaderDataObject::user},
        {"mkk", &PrivateMailHeaderDataObject::key},
        {"gid", &PrivateMailHeaderDataObject::groupId},
        {"tid", &PrivateMailHeaderDataObject::type},
        {"c", &PrivateMailHeaderDataObject::dateTime},
        {"u", READ_UNLESS_UNREAD},
    },
};

const Fields<BanDataObject> BAN{
    NOT_FOUND,
    {
        {"fn", &BanDataObject::firstName},
        {"ln", &BanDataObject::lastName},
        {"uid", &BanDataObject::userId},
        {"bt", &BanDataObject::type},
        {"d", &BanDataObject::time},
    },
};

} // namespace

// Never returns null: data without any known key still gives a side with default fields, among
// them a `wallDefence` of NaN, which has to be tested with `std::isnan` since it equals nothing.
std::shared_ptr<MailAttackerDataObject> MailAttackerDataObject::create(const Json& data, const DecodeContext& context) {
    return std::make_shared<MailAttackerDataObject>(SIDE.decode(data, context));
}

void MailAttackerDataObject::parse(const Json& data, const DecodeContext& context) {
    SIDE(*this, data, context);
}

void MailDataObject::parse(const Json& data, const DecodeContext& context) {
    MAIL(*this, data, context);
}

void PrivateMailHeaderDataObject::parse(const Json& data, const DecodeContext& context) {
    HEADER(*this, data, context);
}

void BanDataObject::parse(const Json& data, const DecodeContext& context) {
    BAN(*this, data, context);
}

} // namespace qm
