#pragma once

#include "game/protocol/records/fwd.hpp"
#include "game/protocol/records/maybe.hpp"

#include <string>

namespace qm {

/// Either one group of units of a type, an entry of the training queue, or a whole army whose groups are `listUnits`.
struct UnitsDataObject {
    int id = 0;
    int count = 0;
    int level = 0;
    std::string queueKey;
    int timeLeft = 0;
    int allTime = 0;
    Maybe<UnitGroups> listUnits;

    /// Takes a list of groups and fills `listUnits`; of two groups with one id the later stays.
    void parse(const Json& data, const DecodeContext& context);
};

/// An armour, or an entry of the crafting queue.
struct ArmorDataObject {
    std::string key;
    int armorId = 0;
    int allTime = 0;
    int timeLeft = 0;

    void parse(const Json& data, const DecodeContext& context);
};

/// A marshal, or an entry of the queue that takes armour off one.
struct MarshalDataObject {
    int id = 0;
    int level = 0;
    std::string name;
    int xp = 0;
    int state = 0; ///< 1 free, 2 attacking, 3 reinforcing, 4 removing a rune
    std::string queueKey;
    int timeLeft = 0;
    int totalTime = 0;
    int protectionId = 0; ///< the armour slot that the running work concerns
    Maybe<std::vector<ArmorDataObject>> armors;

    void parse(const Json& data, const DecodeContext& context);
};

} // namespace qm
