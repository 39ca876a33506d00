/*
 * Decodes buildings, researches, materials, exchanges and black market proposals, each through a
 * constant table that its `parse` applies to the object. Keys are read in the order of the
 * message, and a member whose key is missing keeps its former value, so decoding into a used
 * record merges the two.
 */
#include "game/protocol/records/economy.hpp"

#include "game/protocol/records/fields.hpp"

namespace qm {
namespace {

using namespace decoding;

// A key added to a table may have at most seven characters: `packKey` turns any longer one into 0,
// and all such keys would then find the same row.
const Fields<BuildingDataObject> BUILDING{
    NOT_FOUND,
    {
        {"bkk", &BuildingDataObject::key},
        {"bid", &BuildingDataObject::id},
        {"l", &BuildingDataObject::level},
        {"x", &BuildingDataObject::x},
        {"y", &BuildingDataObject::y},
        {"z", &BuildingDataObject::z},
        {"r", &BuildingDataObject::rotation},
        {"ckk", &BuildingDataObject::queueKey},
        {"t", &BuildingDataObject::timeLeft},
        {"s", &BuildingDataObject::allTime},
    },
};

const Fields<ResearchDataObject> RESEARCH{
    NOT_FOUND_NO_KEY,
    {
        {"rid", &ResearchDataObject::id},
        {"rkk", &ResearchDataObject::key},
        {"l", &ResearchDataObject::level},
        {"ekk", &ResearchDataObject::queueKey},
        {"t", &ResearchDataObject::timeLeft},
        {"s", &ResearchDataObject::allTime},
    },
};

// "cls" is a list of objects that becomes a map: [{"cid":2,"c":5},{"cid":3,"c":1}] gives 2 to 5
// and 3 to 1. A new list replaces the old map as a whole.
const Fields<MaterialDataObject> MATERIAL{
    "MaterialDataObject property not found -- ",
    {
        {"mid", &MaterialDataObject::materialId},
        {"cls", mapOf(&MaterialDataObject::classes, "cid", "c")},
    },
};

// "e" is accepted without being stored; without its row it would be reported as unknown.
const Fields<MarketDataObject> EXCHANGE{
    NOT_FOUND,
    {
        {"e", IGNORED},
        {"ekk", &MarketDataObject::key},
        {"c", &MarketDataObject::count},
        {"t", &MarketDataObject::time},
    },
};

// `presents` is built anew from whatever "prs" holds, even null, unlike a nested record, which
// null leaves alone. It stays empty only when the key is missing.
const Fields<BlackMarketDataObject> PROPOSAL{
    "BlackMarketDataPlugin propety not found - ",
    {
        {"e", IGNORED},
        {"id", &BlackMarketDataObject::key},
        {"m", &BlackMarketDataObject::many},
        {"om", &BlackMarketDataObject::manyOld},
        {"ft", &BlackMarketDataObject::time},
        {"prs", &BlackMarketDataObject::presents},
    },
};

} // namespace

void BuildingDataObject::parse(const Json& data, const DecodeContext& context) {
    BUILDING(*this, data, context);
}

void ResearchDataObject::parse(const Json& data, const DecodeContext& context) {
    RESEARCH(*this, data, context);
}

void MaterialDataObject::parse(const Json& data, const DecodeContext& context) {
    MATERIAL(*this, data, context);
}

void MarketDataObject::parse(const Json& data, const DecodeContext& context) {
    EXCHANGE(*this, data, context);
}

void BlackMarketDataObject::parse(const Json& data, const DecodeContext& context) {
    PROPOSAL(*this, data, context);
}

} // namespace qm
