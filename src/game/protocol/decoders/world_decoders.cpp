/*
 * Maps the messages about marches and the world map onto records through two key tables, which the
 * parse methods apply.
 */
#include "game/protocol/decoders/world_decoders.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

// `cs` fills the radar's finds here but `listLocations` in WORLD, and `lid` is a location type,
// not the login id that it is among the user commands: a key has a meaning only within its table.
const Fields<MarchDataPlugin> MARCHES{
    NOT_FOUND_NO_DASH,
    {
        {"e", IGNORED},
        {"cid", &MarchDataPlugin::cityId},
        {"mrq", &MarchDataPlugin::listMarchs},
        {"ntc", &MarchDataPlugin::listNotes},
        {"rnf", &MarchDataPlugin::listReinforces},
        {"def", &MarchDataPlugin::listDefence},
        {"cs", &MarchDataPlugin::listFindedLocation},
        {"lid", &MarchDataPlugin::findedLocationType},
        {"min", &MarchDataPlugin::findedLocationMin},
        {"max", &MarchDataPlugin::findedLocationMax},
    },
};

const Fields<WorldDataPlugin> WORLD{
    NOT_FOUND,
    {
        {"e", IGNORED},
        {"cs", &WorldDataPlugin::listLocations},
        {"usr", &WorldDataPlugin::playerInfo},
    },
};

} // namespace

MarchDataPlugin MarchDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return MARCHES.decode(message, context);
}

WorldDataPlugin WorldDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return WORLD.decode(message, context);
}

} // namespace qm
