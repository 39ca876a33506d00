/*
 * Decodes unit groups, armours and marshals. Armours and marshals each run one table over an
 * object, and a marshal's list of armours goes through the armour's own `parse`. An army is a list
 * instead, so its `parse` applies the table to every element and files the results by id.
 */
#include "game/protocol/records/army.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

// Describes one element of the list, not the record that `UnitsDataObject::parse` fills, which is
// why that method applies it to each new group.
const Fields<UnitsDataObject> UNIT_GROUP{
    NOT_FOUND_NO_KEY,
    {
        {"uid", &UnitsDataObject::id},
        {"c", &UnitsDataObject::count},
        {"l", &UnitsDataObject::level},
    },
};

const Fields<ArmorDataObject> ARMOR{
    "ArmorDataObject property not found -- ",
    {
        {"akk", &ArmorDataObject::key},
        {"aid", &ArmorDataObject::armorId},
        {"s", &ArmorDataObject::allTime},
        {"t", &ArmorDataObject::timeLeft},
    },
};

const Fields<MarshalDataObject> MARSHAL{
    NOT_FOUND,
    {
        {"gid", &MarshalDataObject::id},
        {"gl", &MarshalDataObject::level},
        {"n", &MarshalDataObject::name},
        {"gx", &MarshalDataObject::xp},
        {"st", &MarshalDataObject::state},
        {"gkk", &MarshalDataObject::queueKey},
        {"t", &MarshalDataObject::timeLeft},
        {"s", &MarshalDataObject::totalTime},
        {"pid", &MarshalDataObject::protectionId},
        {"arm", &MarshalDataObject::armors},
        {"run", IGNORED},
    },
};

} // namespace

void UnitsDataObject::parse(const Json& data, const DecodeContext& context) {
    // A value that is no list leaves the old groups in place; an empty list leaves the army
    // present with no groups.
    if (!restart(listUnits, data)) return;
    for (const Json& element : data.items()) {
        // Read in its place and moved into the map, not read aside, moved in and copied over.
        auto group = std::make_shared_for_overwrite<UnitsDataObject>();
        UNIT_GROUP(*group, element, context);
        // The key comes from the record just read, so an element without "uid" is filed under 0.
        // Counts are not added up: id 7 with 10 units and then id 7 with 5 leaves one group of 5.
        const int id = group->id;
        listUnits.insert_or_assign(id, std::move(group));
    }
}

void ArmorDataObject::parse(const Json& data, const DecodeContext& context) {
    ARMOR(*this, data, context);
}

void MarshalDataObject::parse(const Json& data, const DecodeContext& context) {
    MARSHAL(*this, data, context);
}

} // namespace qm
