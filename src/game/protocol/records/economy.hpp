#pragma once

#include "game/protocol/records/maybe.hpp"
#include "game/protocol/records/present_data.hpp"

#include <string>

/// What a city builds, researches, crafts and trades. Most of these also serve as the entry of their queue.
namespace qm {

struct BuildingDataObject {
    std::string key;
    int id = 0;    ///< the building type
    int level = 0; ///< in a queue entry, the level being built
    int x = 0;
    int y = 0;
    int z = 0;
    int rotation = 0;
    std::string queueKey;
    int timeLeft = 0;
    int allTime = 0;

    void parse(const Json& data, const DecodeContext& context);
};

struct ResearchDataObject {
    int id = 0;
    std::string key;
    int level = 0; ///< in a queue entry, the level being researched
    std::string queueKey;
    int timeLeft = 0;
    int allTime = 0;

    void parse(const Json& data, const DecodeContext& context);
};

struct MaterialDataObject {
    int materialId = 0;
    Maybe<std::map<int, int>> classes; ///< class id to count

    void parse(const Json& data, const DecodeContext& context);
};

/// The player's runes of one id and level, or a combination of two runes under way.
struct RuneDataObject {
    int id = 0;
    int level = 0;
    int count = 0;
    int runeId1 = 0;
    int runeId2 = 0;
    std::string queueKey;
    int timeLeft = 0;
    int totalTime = 0;
};

/// An exchange under way.
struct MarketDataObject {
    std::string key;
    int count = 0;
    int time = 0; ///< left

    void parse(const Json& data, const DecodeContext& context);
};

/// A proposal of the black market.
struct BlackMarketDataObject {
    std::string key; ///< read as a number, the id that a purchase sends
    int many = 0;    ///< the price in premium money
    int manyOld = 0; ///< the former price
    int time = 0;    ///< left
    std::shared_ptr<const PresentData> presents;

    void parse(const Json& data, const DecodeContext& context);
};

} // namespace qm
