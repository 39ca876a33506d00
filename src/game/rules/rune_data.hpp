#pragma once

#include "game/rules/codes/equipment_codes.hpp"

#include <string>

namespace qm {

struct RuneData : RuneCodes {
    int id = 0;
    int type = 0;
    int value = 0;

    RuneData() = default;
    explicit RuneData(const Json& entry);

    /// All empty: a rune is named and described by its item, the one of GROUP_RUNE whose `subType` is the rune's id.
    std::string name() const { return {}; }
    std::string description() const { return {}; }
    std::string shortDescription() const { return {}; }
    std::string hint() const { return {}; }

    std::string iconSource() const;
    std::string iconShopSource() const;
    std::string miniIconSource() const;
    std::string ultraMiniIconSource() const;
    std::string previewSource() const;
};

} // namespace qm
