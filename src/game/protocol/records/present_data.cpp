/*
 * Builds reward bundles from typed entries. The list constructor and `ofEntry` both go through
 * `add`, which finds the type of an entry, picks the server's or the configuration's key names and
 * stores the amount. As `add` is private, a finished bundle has no public way to be added to.
 */
#include "game/protocol/records/present_data.hpp"

#include "game/core/game_constants.hpp"
#include "game/core/logger.hpp"
#include "platform/base/json.hpp"
#include "platform/base/numbers.hpp"

namespace qm {
namespace {

/// The server's type must be a whole number; the configuration's is whatever converts to one.
int entryType(const Json& entry, bool dataFromConfig) {
    const Json& id = entry["pid"];
    // A `type` that is zero or missing falls back to `pid`, so `{type: 0, pid: 3}` is of type 3.
    if (dataFromConfig) return (entry["type"].toBool() ? entry["type"] : id).toInt();
    // A `pid` of 2.5, or the text "2", gives 0 instead of being rounded or converted.
    return id.isNumber() && id.toNumber() == id.toInt() ? id.toInt() : 0;
}

} // namespace

PresentData::PresentData(const Json& source, bool dataFromConfig) {
    for (const Json& entry : source.items()) add(entry, dataFromConfig);
}

PresentData PresentData::ofEntry(const Json& entry, bool dataFromConfig) {
    PresentData bundle;
    bundle.add(entry, dataFromConfig);
    return bundle;
}

void PresentData::add(const Json& entry, bool dataFromConfig) {
    // An entry without members adds nothing and is not logged.
    if (entry.members().empty()) return;

    const auto field = [&](std::string_view serverKey, std::string_view configKey) -> const Json& {
        return entry[dataFromConfig ? configKey : serverKey];
    };
    switch (entryType(entry, dataFromConfig)) {
    case GameConstants::TYPE_PRESENT_XP: _xp = entry["xp"].toInt(); break;
    case GameConstants::TYPE_PRESENT_MONEY: _money = field("m", "money").toInt(); break;
    case GameConstants::TYPE_PRESENT_ITEM:
        _listItem[field("iid", "itemId").toInt()] = field("c", "count").toInt();
        break;
    case GameConstants::TYPE_PRESENT_RESOURCE:
        _listResource[entry["rid"].toInt()] = field("c", "val").toNumber();
        break;
    case GameConstants::TYPE_PRESENT_UNIT: {
        // The configuration may write units in either style: a non-zero `c` selects the short
        // keys, otherwise `unitId` and `count` are read.
        const bool shortKeys = !dataFromConfig || entry["c"].toBool();
        int& count = _listUnit[entry[shortKeys ? "uid" : "unitId"].toInt()];
        // `count` refers to the map's own slot, which starts at 0. Entries of 10 and then 5 for
        // one unit give 15 from the configuration but 5 from the server.
        count = toInt((dataFromConfig ? count : 0) + entry[shortKeys ? "c" : "count"].toNumber());
        break;
    }
    case GameConstants::TYPE_PRESENT_MATERIAL:
        // Both maps are written under the same id, so a material with a count also has a class.
        _listMaterial[entry["mid"].toInt()] = entry["c"].toInt();
        _listMaterialClass[entry["mid"].toInt()] = entry["cid"].toInt();
        break;
    default:
        Logger::addMsg("Type present not found " + (entry["type"].toBool() ? entry["type"] : entry["pid"]).toString());
    }
}

} // namespace qm
