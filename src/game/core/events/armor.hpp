/*
 * Names the messages for crafting materials and armor, dressing a general and choosing a material
 * to combine. The player's actions go out through UserActionStream as structs of ids or as tasks.
 * Changes to stock and queues come back through ManagerStream, where the queue events hand over
 * the queue record and the stock events carry nothing.
 */
#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>
#include <optional>
#include <string>

namespace qm {

struct CraftMaterial {
    // Shared and const: the sender and the listeners see one object, and none can change it
    // through this pointer. It starts null.
    std::shared_ptr<const Obtains> obtains;
    int quantity = 0;
    int materialType = 0;
    int classType = 0;
    bool isReal = false;
};

struct CraftStart {
    std::shared_ptr<const Obtains> obtains;
    int armorType = 0;
    int classType = 0;
    bool isReal = false;
};

struct ArmorDestroy {
    std::string armorId; ///< The piece's key.
};

// The general's number and two different handles for the piece: a string key and a numeric id. In
// ArmorDestroy the field called `armorId` is itself a string key, so the two `armorId` fields
// cannot be exchanged.
struct GeneralAddArmor {
    int generalId = 0;
    std::string armorKey;
    int armorId = 0;
};

struct GeneralUndress {
    int generalId = 0;
    int protectionId = 0; ///< The slot.
};

/// The material chosen on the forge's combine page.
struct CombineChoice {
    int id = 0;
    int classId = 0;
};

namespace ManagerStream {

inline constexpr Event<Bus> ARMOR_MATERIALS_ADD{"armorMaterialsAdd"};
inline constexpr Event<Bus> ARMOR_MATERIALS_UPDATE{"armorMaterialsUpdate"};
inline constexpr Event<Bus> ARMOR_ARMORS_ADD{"armorArmorsAdd"};
inline constexpr Event<Bus> ARMOR_ARMORS_DELETE{"armorArmorsDelete"};
inline constexpr Event<Bus, std::shared_ptr<model::QueueArmors>> ARMOR_ADD_QUEUE{"armorAddQueue"};
inline constexpr Event<Bus, std::shared_ptr<model::QueueArmors>> ARMOR_UPDATE_QUEUE{"armorUpdateQueue"};
inline constexpr Event<Bus, std::shared_ptr<model::QueueArmors>> ARMOR_DELETE_QUEUE{"armorDeleteQueue"};
inline constexpr Event<Bus> MATERIAL_CRAFT_SUCCESS{"materialCraftSuccess"};
inline constexpr Event<Bus> CRAFT_ACTIVE_CHANGE{"craftActiveChange"};
// The optional lets one event carry a choice or its absence. Listeners must test it before
// reading, and an empty value is not the same as a choice whose id is 0.
inline constexpr Event<Bus, std::optional<CombineChoice>> SELECT_TILE{"SelectCombineTile"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, CraftMaterial> ARMOR_CRAFT_MATERIAL{"armorCraftMaterial"};
inline constexpr Event<Bus, CraftStart> ARMOR_CRAFT_START{"armorCraftStart"};
// The same queue is addressed in three ways: speeding up takes a TaskSpeedUp, cancelling a ByTask
// and completing the shared task itself.
inline constexpr Event<Bus, TaskSpeedUp> ARMOR_CRAFT_SPEEDUP{"armorCraftSpeedup"};
inline constexpr Event<Bus, ByTask> ARMOR_CRAFT_CANCEL{"armorCraftCancel"};
inline constexpr Event<Bus, std::shared_ptr<model::Task>> ARMOR_CRAFT_COMPLETE{"armorCraftComplete"};
inline constexpr Event<Bus, ArmorDestroy> ARMOR_DESTROY{"armorDestroy"};
inline constexpr Event<Bus, GeneralAddArmor> ARMOR_GENERAL_ADD_ARMOR{"armorGeneralAddArmor"};
inline constexpr Event<Bus, GeneralUndress> ARMOR_GENERAL_UNDRESS_START{"armorGeneralUndressStart"};
inline constexpr Event<Bus, TaskSpeedUp> ARMOR_GENERAL_UNDRESS_SPEED{"armorGeneralUndressSpeedup"};
inline constexpr Event<Bus, ByTask> ARMOR_GENERAL_UNDRESS_CANCEL{"armorGeneralUndressCancel"};

} // namespace UserActionStream

} // namespace qm
