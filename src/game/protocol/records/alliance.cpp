/*
 * Decodes the alliance map's locations and the members' requests, applications, history and wall
 * lines. Each `parse` runs a constant table over the object's keys. A location needs a second pass
 * for its titles, and a location's detail reuses the location's decoder for the part it inherits.
 * Nested users and alliances are read by their own `parse`, with the same context passed down.
 */
#include "game/protocol/records/alliance.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

// Null means that the cell stands alone, so `isChild` and the parent's position keep their values.
void readParent(AllianceLocationDataObject& cell, const Json& value, const DecodeContext&) {
    if (value.isNull()) return;
    cell.isChild = true;
    cell.parentX = value["x"].toInt();
    cell.parentY = value["y"].toInt();
}

// "dgp" and "dgn" are listed only so that they are not reported as unknown; `parse` reads them
// after the table has run. "win" also passes its list to the context's `announceWinners` at once,
// before the keys that follow it are read.
const Fields<AllianceLocationDataObject> CELL{
    "AllianceLocationDataObject property not found -- ",
    {
        {"x", &AllianceLocationDataObject::locationX},
        {"y", &AllianceLocationDataObject::locationY},
        {"wx", &AllianceLocationDataObject::worldX},
        {"wy", &AllianceLocationDataObject::worldY},
        {"lid", &AllianceLocationDataObject::type},
        {"sid", &AllianceLocationDataObject::state},
        {"st", &AllianceLocationDataObject::time},
        {"cid", &AllianceLocationDataObject::colorId},
        {"l", &AllianceLocationDataObject::level},
        {"prn", readParent},
        {"aln", &AllianceLocationDataObject::aliance},
        {"dgp", IGNORED},
        {"dgn", IGNORED},
        {"sb", &AllianceLocationDataObject::subtype},
        {"win", announcedWinners(&AllianceLocationDataObject::winners)},
    },
};

// The base must be named: the detail's own `parse` hides it and would look up the location's keys
// in `DETAIL`.
void readLocation(LocationInfoDataObject& detail, const Json& value, const DecodeContext& context) {
    detail.AllianceLocationDataObject::parse(value, context);
}

const Fields<LocationInfoDataObject> DETAIL{
    "LocationInfoDataObject property not found -- ",
    {
        {"lcn", readLocation},
        {"up", &LocationInfoDataObject::upgradeCount},
        {"am", &LocationInfoDataObject::allianceMoney},
        {"def", &LocationInfoDataObject::listDefence},
    },
};

const Fields<AllianceRequestDataObject> REQUEST{
    NOT_FOUND,
    {
        {"mkk", &AllianceRequestDataObject::key},
        {"m", &AllianceRequestDataObject::text},
        {"usr", &AllianceRequestDataObject::user},
    },
};

// `sender` and `responser` are created only when their value is not null, so either pointer can
// still be empty after decoding.
const Fields<AllianceWantDataObject> WANT{
    "AllianceWantDataObject property not found -- ",
    {
        {"rkk", &AllianceWantDataObject::key},
        {"c", &AllianceWantDataObject::count},
        {"t", &AllianceWantDataObject::time},
        {"iid", &AllianceWantDataObject::itemId},
        {"p", &AllianceWantDataObject::price},
        {"aid", &AllianceWantDataObject::alliaceId},
        {"cn", &AllianceWantDataObject::confirm},
        {"snd", &AllianceWantDataObject::sender},
        {"rsp", &AllianceWantDataObject::responser},
    },
};

// The location goes through `AllianceLocationDataObject::parse`, so its titles are read and its
// winners announced here too.
const Fields<LocationHistoryDataObject> HISTORY{
    "LocationHistoryDataObject property not found -- ",
    {
        {"hlc", &LocationHistoryDataObject::location},
        {"usr", &LocationHistoryDataObject::user},
        {"am", &LocationHistoryDataObject::money},
        {"t", &LocationHistoryDataObject::time},
    },
};

const Fields<WallDataObject> WALL_LINE{
    NOT_FOUND,
    {
        {"mkk", &WallDataObject::key},
        {"m", &WallDataObject::text},
        {"t", &WallDataObject::time},
    },
};

} // namespace

void AllianceLocationDataObject::parse(const Json& data, const DecodeContext& context) {
    CELL(*this, data, context);

    // Titles carry the location's type, cell and level, so they wait until all its other keys are read.
    const auto readTitle = [this](DignityDataObject& title, const Json& value, const DecodeContext& titleContext) {
        // The fresh title has to be assigned before `parse`, since assigning it afterwards would
        // wipe what was read.
        title = DignityDataObject(type, worldX, worldY, level);
        title.parse(value, titleContext);
    };
    // `listOf` returns a reader, which is called here directly instead of from a table row. A
    // value that is no list leaves `positiv` as it was, while an empty list makes it present and
    // empty.
    listOf(&AllianceLocationDataObject::positiv, readTitle)(*this, data["dgp"], context);
    listOf(&AllianceLocationDataObject::negativ, readTitle)(*this, data["dgn"], context);
}

// Copies these members even where the message behind `changed` lacked them, so a `changed` decoded
// without "up" sets `upgradeCount` to 0. Type, positions, parent, colour, subtype and winners
// stay. Afterwards both records share one `aliance` object.
void LocationInfoDataObject::updateAll(const LocationInfoDataObject& changed) {
    level = changed.level;
    upgradeCount = changed.upgradeCount;
    allianceMoney = changed.allianceMoney;
    aliance = changed.aliance;
    listDefence = changed.listDefence;
    negativ = changed.negativ;
    positiv = changed.positiv;
    state = changed.state;
    time = changed.time;
}

void LocationInfoDataObject::parse(const Json& data, const DecodeContext& context) {
    DETAIL(*this, data, context);
}

void AllianceRequestDataObject::parse(const Json& data, const DecodeContext& context) {
    REQUEST(*this, data, context);
}

void AllianceWantDataObject::parse(const Json& data, const DecodeContext& context) {
    WANT(*this, data, context);
}

void LocationHistoryDataObject::parse(const Json& data, const DecodeContext& context) {
    HISTORY(*this, data, context);
}

void WallDataObject::parse(const Json& data, const DecodeContext& context) {
    WALL_LINE(*this, data, context);
}

} // namespace qm
