/*
 * Decodes the player's marches, the notices of incoming ones, and squads that stand at a location,
 * each through a constant table that its `parse` applies. Troops arrive under `unt` everywhere but
 * are kept in two ways: marches and notices hold the bare unit groups, while participants,
 * reinforcements and defences hold a whole `UnitsDataObject`.
 */
#include "game/protocol/records/march.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

// Parses a full army into a temporary and moves its groups out, so whatever else the army read is
// dropped. It is generic to serve both marches and notices, and works for any record with a
// fitting `listUnits`.
constexpr auto UNIT_GROUPS = [](auto& record, const Json& value, const DecodeContext& context) {
    UnitsDataObject army;
    army.parse(value, context);
    record.listUnits = std::move(army.listUnits);
};

// Describes one element of a march's `cop` list. Its fields are `Nested`, so code that walks the
// participants needs no null checks.
const Fields<CorporativeDataObject> PARTICIPANT{
    SILENT,
    {
        {"usr", &CorporativeDataObject::user},
        {"unt", &CorporativeDataObject::units},
        {"gnr", &CorporativeDataObject::marshal},
        {"dfl", &CorporativeDataObject::location},
    },
};

// The march carries just the id of its marshal, in `gid`, where a notice brings the marshal's
// record in `gnr`. `t` is what remains of `s`: with `t` 300 and `s` 1200, a quarter of the time is
// left.
const Fields<MarchDataObject> MARCH{
    NOT_FOUND,
    {
        {"cid", &MarchDataObject::cityId},
        {"mid", &MarchDataObject::type},
        {"mkk", &MarchDataObject::key},
        {"d", &MarchDataObject::direction},
        {"gid", &MarchDataObject::marshalId},
        {"lcn", &MarchDataObject::attacked},
        {"t", &MarchDataObject::timeLeft},
        {"s", &MarchDataObject::allTime},
        {"unt", UNIT_GROUPS},
        {"cop", &MarchDataObject::listCooperative},
    },
};

const Fields<BoostDataObject> SENDER_BOOST{
    SILENT,
    {
        {"bid", &BoostDataObject::id},
        {"v", &BoostDataObject::value},
    },
};

// `lcn` is the player's own location here, whereas in a march it is the target. `marshal` stays
// null when the notice has no `gnr`, so check it before use, unlike the `Nested` fields beside it.
const Fields<NotesDataObject> NOTICE{
    NOT_FOUND_NO_DASH,
    {
        {"mid", &NotesDataObject::type},
        {"nkk", &NotesDataObject::key},
        {"t", &NotesDataObject::timeLeft},
        {"s", &NotesDataObject::allTime},
        {"lcn", &NotesDataObject::myLocation},
        {"usr", &NotesDataObject::enemy},
        {"bst", listOf(&NotesDataObject::boosts, SENDER_BOOST)},
        {"unt", UNIT_GROUPS},
        {"gnr", &NotesDataObject::marshal},
    },
};

const Fields<ReinforceDataObject> REINFORCE{
    NOT_FOUND,
    {
        {"rkk", &ReinforceDataObject::key},
        {"cid", &ReinforceDataObject::cityId},
        {"gid", &ReinforceDataObject::marshalId},
        {"rnl", &ReinforceDataObject::location},
        {"unt", &ReinforceDataObject::units},
        {"usr", &ReinforceDataObject::user},
    },
};

// `usr` owns the squad here, while in a reinforcement the same key names the host. `cur` and `dfl`
// are both locations of the same type, so mixing them up would still compile.
const Fields<DefenceDataObject> DEFENCE{
    NOT_FOUND,
    {
        {"dkk", &DefenceDataObject::key},
        {"cur", &DefenceDataObject::locationCurrent},
        {"dfl", &DefenceDataObject::locationDefence},
        {"unt", &DefenceDataObject::units},
        {"usr", &DefenceDataObject::user},
        {"gnr", &DefenceDataObject::marshal},
    },
};

} // namespace

void CorporativeDataObject::parse(const Json& data, const DecodeContext& context) {
    PARTICIPANT(*this, data, context);
}

void MarchDataObject::parse(const Json& data, const DecodeContext& context) {
    MARCH(*this, data, context);
}

void NotesDataObject::parse(const Json& data, const DecodeContext& context) {
    NOTICE(*this, data, context);
}

void ReinforceDataObject::parse(const Json& data, const DecodeContext& context) {
    REINFORCE(*this, data, context);
}

void DefenceDataObject::parse(const Json& data, const DecodeContext& context) {
    DEFENCE(*this, data, context);
}

} // namespace qm
