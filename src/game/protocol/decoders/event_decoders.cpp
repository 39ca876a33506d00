/*
 * Decodes the messages of two kinds of event, the global event and the temple event, into a
 * payload each. The two tables are independent, and each `parse` only applies its own. They agree
 * on "eid", "sid" and "t" for the event's id, status and time left, but other keys belong to one
 * table alone.
 */
#include "game/protocol/decoders/event_decoders.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

// The units in "unt" are kept as bare ids, taken from "uid", without counts.
const Fields<GlobalEventDataPlugin> GLOBAL_EVENT{
    "propety not found, ",
    {
        {"e", IGNORED},
        {"eid", &GlobalEventDataPlugin::type},
        {"m", &GlobalEventDataPlugin::money},
        {"sid", &GlobalEventDataPlugin::status},
        {"t", &GlobalEventDataPlugin::time},
        {"lcn", &GlobalEventDataPlugin::location},
        {"ldr", &GlobalEventDataPlugin::listRating},
        {"p", &GlobalEventDataPlugin::place},
        {"um", &GlobalEventDataPlugin::allMoney},
        {"bid", &GlobalEventDataPlugin::bonusId},
        {"bt", &GlobalEventDataPlugin::bonusTime},
        {"unt", idsOf(&GlobalEventDataPlugin::listUnit, "uid")},
    },
};

// "aln" is a list of alliances here, while in the alliance decoder the same key holds a single
// one. The winners under "win" are alliances too.
const Fields<TempleEventDataPlugin> TEMPLE_EVENT{
    "TempleEventDataPlugin propety not found, ",
    {
        {"e", IGNORED},
        {"eid", &TempleEventDataPlugin::type},
        {"sid", &TempleEventDataPlugin::status},
        {"t", &TempleEventDataPlugin::time},
        {"c", &TempleEventDataPlugin::count},
        {"s", &TempleEventDataPlugin::sent},
        {"mbr", &TempleEventDataPlugin::listMembers},
        {"aln", &TempleEventDataPlugin::listAlliance},
        {"win", &TempleEventDataPlugin::winers},
    },
};

} // namespace

GlobalEventDataPlugin GlobalEventDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return GLOBAL_EVENT.decode(message, context);
}

TempleEventDataPlugin TempleEventDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return TEMPLE_EVENT.decode(message, context);
}

} // namespace qm
