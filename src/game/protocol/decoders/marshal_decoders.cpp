/*
 * Decodes messages about marshals, armour and runes, with one table and one `parse` for each
 * payload. Marshals and runes gather two keys into one list by appending. Owned runes are the
 * special case: they arrive nested by level and are flattened by a function instead of a table.
 */
#include "game/protocol/decoders/marshal_decoders.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

const Fields<MarshalDataPlugin> MARSHALS{
    NOT_FOUND_NO_DASH,
    {
        {"e", IGNORED},
        {"gnr", appendedTo(&MarshalDataPlugin::listMarshal)},
        {"grr", appendedTo(&MarshalDataPlugin::listMarshal)},
    },
};

// "arm" and "arc" fill the same list, so whoever takes the payload must know from the command
// whether the armour is owned or being crafted.
const Fields<ArmorDataPlugin> ARMORS{
    "ArmorDataPlugin propety not found = ",
    {
        {"e", IGNORED},
        {"mat", &ArmorDataPlugin::listMaterials},
        {"arm", &ArmorDataPlugin::listArmors},
        {"arc", &ArmorDataPlugin::listArmors},
    },
};

/// The server groups a rune's levels under the rune; each level becomes a record of its own.
void readOwnedRunes(RuneDataPlugin& message, const Json& value, const DecodeContext&) {
    // A rune {"rid": 4, "lvl": [{"lid": 1, "c": 3}, {"lid": 2, "c": 1}]} adds two records, id 4 at
    // level 1 with count 3 and id 4 at level 2 with count 1. A rune without levels adds none.
    for (const Json& rune : value.items()) {
        for (const Json& level : rune["lvl"].items()) {
            // The reference holds only until the next `emplace_back`, which may move the records,
            // so each is filled before another is added.
            RuneDataObject& owned = message.runes.emplace_back();
            owned.id = rune["rid"].toInt();
            owned.level = level["lid"].toInt();
            owned.count = level["c"].toInt();
        }
    }
}

// A combination sets `runeId1` and `runeId2`, not the `id` and `count` that an owned rune has,
// though both kinds end up in `runes`.
const Fields<RuneDataObject> COMBINATION{
    SILENT,
    {
        {"rfs", &RuneDataObject::runeId1},
        {"rsc", &RuneDataObject::runeId2},
        {"rkk", &RuneDataObject::queueKey},
        {"l", &RuneDataObject::level},
        {"t", &RuneDataObject::timeLeft},
        {"s", &RuneDataObject::totalTime},
    },
};

const Fields<RuneDataPlugin> RUNES{
    NOT_FOUND_NO_KEY,
    {
        {"e", IGNORED},
        {"run", readOwnedRunes},
        {"cmb", appendedTo(&RuneDataPlugin::runes, COMBINATION)},
    },
};

} // namespace

MarshalDataPlugin MarshalDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return MARSHALS.decode(message, context);
}

ArmorDataPlugin ArmorDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return ARMORS.decode(message, context);
}

RuneDataPlugin RuneDataPlugin::parse(const Json& message, const DecodeContext& context) {
    return RUNES.decode(message, context);
}

} // namespace qm
