#pragma once

#include "game/protocol/records/army.hpp"

/// What the player owns besides cities. Each `I...` name is the read-only view that the interface gets.
namespace qm::model {

struct ResearchInfo {
    int id = 0; ///< in the rules
    std::string key;
    int level = 0;
};

/// One piece of armour.
struct ArmorInfo {
    std::string key;
    int id = 0; ///< in the rules
};

struct MaterialInfo {
    int id = 0;
    std::map<int, int> classes; ///< material class to the count held
};

/// A stack of equal runes.
struct RuneInfo {
    static constexpr int MAX_LEVEL = 15;

    int id = 0;
    int count = 0;
    int level = 0;
};

/// The pieces that a marshal wears, by slot: 1 weapon, 2 armour, 3 helmet.
using WornArmors = std::map<int, std::shared_ptr<ArmorInfo>>;

namespace MarshalArmorInfo {
/// Of two pieces for one slot the later stays; one that the rules lack is logged and left out.
WornArmors parseArmors(const std::vector<ArmorDataObject>& pieces);
} // namespace MarshalArmorInfo

struct MarshalInfo {
    static constexpr int TYPE_STATE_FREE = 1;
    static constexpr int TYPE_STATE_ATTACK = 2;
    static constexpr int TYPE_STATE_REINFORCE = 3;
    static constexpr int TYPE_STATE_RUNE_REMOVE = 4; ///< a piece of armour is being taken off

    MarshalInfo() = default;
    explicit MarshalInfo(const MarshalDataObject& data);

    void update(int newLevel, int newXp, int newState);
    void updateArmor(const std::vector<ArmorDataObject>& pieces) { armors = MarshalArmorInfo::parseArmors(pieces); }

    int id = 0; ///< his number in the hiring order, and his id in the rules
    int level = 0;
    std::string name;
    int xp = 0;
    int state = TYPE_STATE_FREE;
    WornArmors armors;
};

using IResearchInfo = const ResearchInfo;
using IRuneInfo = const RuneInfo;
using IMarshalInfo = const MarshalInfo;

} // namespace qm::model
