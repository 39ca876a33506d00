/*
 * Decodes the smaller records around a player: bookmarks, contacts, titles, bonuses, promotions,
 * help shares, payment actions and VIP. Each `parse` hands its record to a constant table of
 * message keys. Two records need more: the location of a title is flattened into the title's own
 * fields, and a help share is taken out of a list first.
 */
#include "game/protocol/records/profile.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

// Lets a temporary location do the decoding and copies four of its fields, so the title does not
// hold a location record. A null value returns early and leaves those fields as they were.
void readDignityLocation(DignityDataObject& dignity, const Json& value, const DecodeContext& context) {
    if (value.isNull()) return;
    LocationDataObject location;
    location.parse(value, context);
    dignity.locationType = location.type;
    dignity.worldX = location.x;
    dignity.worldY = location.y;
    dignity.allianceOwner = location.allianceOwner;
}

// `bt` is the type of the bookmark, `t` that of the location it points to. `m` is the message and
// `n` the name.
const Fields<BookmarkDataObject> BOOKMARK{
    NOT_FOUND_NO_KEY,
    {
        {"bkk", &BookmarkDataObject::key},
        {"bt", &BookmarkDataObject::type},
        {"m", &BookmarkDataObject::msg},
        {"usr", &BookmarkDataObject::user},
        {"n", &BookmarkDataObject::name},
        {"t", &BookmarkDataObject::locationType},
        {"sb", &BookmarkDataObject::locationSubType},
        {"l", &BookmarkDataObject::locationLevel},
        {"x", &BookmarkDataObject::locationX},
        {"y", &BookmarkDataObject::locationY},
    },
};

// `ckk` identifies the contact entry and `uid` the player it stands for; they are not
// interchangeable.
const Fields<ContactDataObject> CONTACT{
    NOT_FOUND,
    {
        {"ckk", &ContactDataObject::key},
        {"n", &ContactDataObject::name},
        {"ph", &ContactDataObject::photoUrl},
        {"uid", &ContactDataObject::userId},
    },
};

// `sid` is the state and `st` the time. `lcn` needs a function because one object fills several
// fields.
const Fields<DignityDataObject> DIGNITY{
    "LocationTitleDataObject property not found -- ",
    {
        {"did", &DignityDataObject::id},
        {"sid", &DignityDataObject::state},
        {"st", &DignityDataObject::time},
        {"usr", &DignityDataObject::user},
        {"lcn", readDignityLocation},
    },
};

// `bt` is a finishing time here, although the same key is a type in a bookmark.
const Fields<FirstBonusDataObject> FIRST_BONUS{
    "BonusQuestDataObject property not found -- ",
    {
        {"bid", &FirstBonusDataObject::promoId},
        {"bt", &FirstBonusDataObject::finishTime},
    },
};

// Describes one element of the list that `HelpShareDataObject::parse` receives, not the list
// itself.
const Fields<HelpShareDataObject> HELP_SHARE{
    "Property not found HELP_SHARE ",
    {
        {"ft", &HelpShareDataObject::time},
        {"id", &HelpShareDataObject::id},
        {"chid", &HelpShareDataObject::clientHelperId},
        {"prs", configuredPresents(&HelpShareDataObject::presents)},
    },
};

// `pi` is the new deposit and `opi` the old one. Both go into fields of the same record, so a swap
// would not show up as a missing key.
const Fields<PaymantActionsDataObject> PAYMANT_ACTIONS{
    "Property not found PAYMANT_ACTIONS ",
    {
        {"at", &PaymantActionsDataObject::type},
        {"ft", &PaymantActionsDataObject::time},
        {"pi", &PaymantActionsDataObject::depositNew},
        {"opi", &PaymantActionsDataObject::depositOld},
    },
};

// `did` is a dictionary id here and the title's own id in a dignity, so rows cannot be copied
// between the tables by key alone.
const Fields<PromotionDataObject> PROMOTION{
    "PromotionDataObject property not found -- ",
    {
        {"pid", &PromotionDataObject::promoId},
        {"did", &PromotionDataObject::dictId},
        {"ft", &PromotionDataObject::finishTime},
    },
};

// `id` and `tid` are the keys that a pop-up notice stores as `vipTimeId` and `vipTypeId`. The time
// comes under `d`, not under `ft` as in a promotion.
const Fields<VipDataObject> VIP{
    "VipDataObject property not found -- ",
    {
        {"id", &VipDataObject::id},
        {"tid", &VipDataObject::type},
        {"d", &VipDataObject::time},
    },
};

// `sid` fills the type here, while in a dignity it is the state.
const Fields<DailyBonusDataObject> DAILY_BONUS{
    NOT_FOUND,
    {
        {"dkk", &DailyBonusDataObject::key},
        {"aid", &DailyBonusDataObject::awardId},
        {"cid", &DailyBonusDataObject::cityId},
        {"sid", &DailyBonusDataObject::type},
        {"t", &DailyBonusDataObject::time},
    },
};

} // namespace

void BookmarkDataObject::parse(const Json& data, const DecodeContext& context) {
    BOOKMARK(*this, data, context);
}

void ContactDataObject::parse(const Json& data, const DecodeContext& context) {
    CONTACT(*this, data, context);
}

void DignityDataObject::parse(const Json& data, const DecodeContext& context) {
    DIGNITY(*this, data, context);
}

void FirstBonusDataObject::parse(const Json& data, const DecodeContext& context) {
    FIRST_BONUS(*this, data, context);
}

// The message wraps the share in a list, and the first element alone is read: `[{id: 4}, {id: 9}]`
// gives id 4. The check has to come first, since `front` needs an element; an empty list leaves
// the record unchanged.
void HelpShareDataObject::parse(const Json& data, const DecodeContext& context) {
    if (!data.items().empty()) HELP_SHARE(*this, data.items().front(), context);
}

// Expects the object itself, not a list around it as a help share does.
void PaymantActionsDataObject::parse(const Json& data, const DecodeContext& context) {
    PAYMANT_ACTIONS(*this, data, context);
}

void PromotionDataObject::parse(const Json& data, const DecodeContext& context) {
    PROMOTION(*this, data, context);
}

void VipDataObject::parse(const Json& data, const DecodeContext& context) {
    VIP(*this, data, context);
}

void DailyBonusDataObject::parse(const Json& data, const DecodeContext& context) {
    DAILY_BONUS(*this, data, context);
}

} // namespace qm
