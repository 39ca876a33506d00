#pragma once

#include "game/protocol/records/boost.hpp"
#include "game/rules/codes/equipment_codes.hpp"
#include "game/rules/obtains.hpp"

#include <cstdint>

namespace qm {

struct ArmorClassData {
    static constexpr int CLASS_SIMPLE = 1;
    static constexpr int CLASS_USUAL = 2;
    static constexpr int CLASS_UNUSUAL = 3;
    static constexpr int CLASS_RARE = 4;
    static constexpr int CLASS_EPIC = 5;

    int id = 0;
    std::vector<BoostDataObject> boosts;
    std::shared_ptr<const Obtains> obtains = Obtains::none(); ///< of crafting
    std::vector<MaterialRequirement> prices;                  ///< the materials that it costs
    int minGeneralLevel = 0;                                  ///< of the marshal who wears it

    ArmorClassData() = default;
    explicit ArmorClassData(const Json& entry);
};

/// A weapon, armour or helmet for a marshal.
struct ArmorData : ArmorCodes {
    int id = 0;
    int protectionId = 0; ///< the slot that it fills
    int accessory = 0;
    bool enabled = false; ///< the forge lists it
    ArmorClassData classData;

    ArmorData() = default;
    explicit ArmorData(const Json& entry);

    int classId() const { return classData.id; }
    const std::shared_ptr<const Obtains>& obtains() const { return classData.obtains; }
    int minGeneralLevel() const { return classData.minGeneralLevel; }

    const std::string& caption() const;
    const std::string& description() const;

    std::string iconSource() const;      ///< 240 pixels
    std::string previewSource() const;   ///< 156 pixels
    std::string iconSmallSource() const; ///< 120 pixels

    static std::string boostText(const BoostDataObject& boost);
    /// The same as markup, coloured up to its first percent sign.
    static std::string boostTextColor(const BoostDataObject& boost, std::string_view colour = "#24C0F7");
    /// For the classes of materials too.
    static std::uint32_t getArmorTextColor(int classId);
};

} // namespace qm
