/*
 * Decodes locations, users and alliances, which nest in each other: a location names its owner, a
 * user his location and alliance, an alliance its leader. Each record has one constant table from
 * wire key to member or reader function, and its parse only applies that table to the object. Wire
 * keys are local to a table, so "lid" is a location's type but a user's login id, and "ln" a
 * location's name but a user's last name.
 */
#include "game/protocol/records/user.hpp"

#include "game/core/photo.hpp"
#include "game/protocol/records/fields.hpp"
#include "platform/base/containers.hpp"

namespace qm {
namespace {

using namespace decoding;

/// A timed boost is known by its end, any other by its strength.
void readBoosts(LocationDataObject& location, const Json& value, const DecodeContext&) {
    if (!restart(location.listBoost, value)) return;
    for (const Json& boost : value.items()) {
        const Json& time = boost["t"];
        // With "bid" 5, "t" 900 and "v" 10 this stores 900 under 5; when "t" reads as false it
        // stores 10. The map does not record which of the two it got, and a later entry with the
        // same "bid" replaces the earlier one.
        location.listBoost[boost["bid"].toInt()] = (time.toBool() ? time : boost["v"]).toNumber();
    }
}

// Goes through the setter because `_photo` is private, so the table cannot point at the member
// itself.
void readPhoto(UserDataObject& user, const Json& value, const DecodeContext&) {
    user.setPhoto(value.toString());
}

void readTotalPower(UserDataObject& user, const Json& value, const DecodeContext&) {
    // The total arrives under the user's own key "pwt", beside "pws", but belongs in the same
    // `power` record. That pointer starts out null, hence `filled` instead of a plain dereference.
    filled(user.power).total = value.toInt();
}

/// Reads an `...Info` as the decoded record that extends it.
template <class DataObject>
constexpr auto INFO_OF = [](auto& info, const Json& value, const DecodeContext& context) {
    DataObject decoded;
    decoded.parse(value, context);
    // Copies only the `...Info` part; whatever the fuller record adds is dropped with `decoded`.
    info = decoded;
};

// Both title lists take "did" as the map's key and "t" as its value, so an entry with "did" 3 and
// "t" 60 becomes 3 to 60.
const Fields<LocationDataObject> LOCATION{
    NOT_FOUND_NO_DASH,
    {
        {"lid", &LocationDataObject::type},
        {"lkk", &LocationDataObject::key},
        {"lv", &LocationDataObject::level},
        {"ln", &LocationDataObject::name},
        {"lx", &LocationDataObject::x},
        {"ly", &LocationDataObject::y},
        {"csi", &LocationDataObject::skinId},
        {"rt", &LocationDataObject::restore},
        {"st", &LocationDataObject::statusTime},
        {"sid", &LocationDataObject::locationState},
        {"sb", &LocationDataObject::subtype},
        {"aln", &LocationDataObject::allianceOwner},
        {"usr", &LocationDataObject::user},
        {"bst", readBoosts},
        {"dgn", mapOf(&LocationDataObject::listDignityNegativ, "did", "t")},
        {"dgp", mapOf(&LocationDataObject::listDignityPositiv, "did", "t")},
        {"win", announcedWinners(&LocationDataObject::winners)},
    },
};

// Fills the `Info` type directly, without the detour through INFO_OF. It must stand before USER,
// whose initializer uses it.
const Fields<AchievementsInfo> ACHIEVEMENT{
    SILENT,
    {
        {"tid", &AchievementsInfo::type},
        {"xp", &AchievementsInfo::progress},
        {"l", &AchievementsInfo::level},
    },
};

const Fields<UserDataObject> USER{
    NOT_FOUND,
    {
        {"uid", &UserDataObject::id},
        {"lid", &UserDataObject::loginId},
        {"fn", &UserDataObject::firstName},
        {"ln", &UserDataObject::lastName},
        {"ph", readPhoto},
        {"ul", &UserDataObject::userLevel},
        {"r", &UserDataObject::rating},
        {"p", &UserDataObject::place},
        {"m", &UserDataObject::money},
        {"cl", &UserDataObject::cityLevel},
        {"v", &UserDataObject::lastVisit},
        {"on", &UserDataObject::online},
        {"lcn", &UserDataObject::location},
        {"rid", &UserDataObject::role},
        {"s", &UserDataObject::specialization},
        {"c", &UserDataObject::countUnits},
        {"aln", &UserDataObject::alliance},
        {"lac", listOf(&UserDataObject::listLegendAchieves, INFO_OF<LegendAchieveDataObject>)},
        {"acv", listOf(&UserDataObject::listAchieves, ACHIEVEMENT)},
        {"sts", listOf(&UserDataObject::listStatistic, INFO_OF<StatisticDataObject>)},
        {"pws", &UserDataObject::power},
        {"pwt", readTotalPower},
    },
};

// Here "rid" is the stance towards the other alliance, while in ALLIANCE the same key is the
// player's rank.
const Fields<AllianceDataObject::Relation> RELATION{
    SILENT,
    {
        {"aid", &AllianceDataObject::Relation::id},
        {"rid", &AllianceDataObject::Relation::relation},
    },
};

const Fields<AllianceDataObject> ALLIANCE{
    NOT_FOUND,
    {
        {"aid", &AllianceDataObject::id},
        {"n", &AllianceDataObject::name},
        {"t", &AllianceDataObject::tag},
        {"d", &AllianceDataObject::description},
        {"g", &AllianceDataObject::arms},
        {"lv", &AllianceDataObject::level},
        {"rid", &AllianceDataObject::role},
        {"ldr", &AllianceDataObject::leader},
        {"sid", &AllianceDataObject::status},
        {"m", &AllianceDataObject::member},
        {"am", &AllianceDataObject::money},
        {"r", &AllianceDataObject::rating},
        {"p", &AllianceDataObject::place},
        {"c", &AllianceDataObject::countUnits},
        {"arl", appendedTo(&AllianceDataObject::relation, RELATION)},
    },
};

} // namespace

void LocationDataObject::parse(const Json& data, const DecodeContext& context) {
    LOCATION(*this, data, context);
}

std::string UserDataObject::photo() const {
    // The correction is made on each read, so `_photo` keeps the address exactly as it was set.
    return GuiConstants::correctPhoto(_photo);
}

void UserDataObject::parse(const Json& data, const DecodeContext& context) {
    USER(*this, data, context);
}

void AllianceDataObject::parse(const Json& data, const DecodeContext& context) {
    ALLIANCE(*this, data, context);
}

} // namespace qm
