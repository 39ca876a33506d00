#pragma once

#include "game/rules/level.hpp"
#include "game/rules/record_map.hpp"

namespace qm {

struct ResearchLevel : Level {
    int value = 0; ///< the effect, in percent

    ResearchLevel() = default;
    explicit ResearchLevel(const Json& entry);
};

struct ResearchData {
    static constexpr int TYPE_FOOD = 1;
    static constexpr int TYPE_WOOD = 2;
    static constexpr int TYPE_METAL = 3;
    static constexpr int TYPE_STONE = 4;
    static constexpr int TYPE_MARCH = 5;
    static constexpr int TYPE_MARSHAL = 6;
    static constexpr int TYPE_CONSTRUCTION = 7;
    static constexpr int TYPE_PORTAL = 8;
    static constexpr int TYPE_TROPHY = 9;

    int id = 0;
    RecordMap<ResearchLevel> levels;
    int maxLevelUpgrade = 0; ///< the highest of `levels`
    bool enabled = false;    ///< the academy lists it

    ResearchData() = default;
    explicit ResearchData(const Json& entry);

    const std::string& name() const;
    /// A format: {0} is the current value and {1} what the next level adds.
    const std::string& description() const;
    const std::string& shortDescription() const;

    std::string iconSource() const;
    std::string previewSource() const;
};

} // namespace qm
