/*
 * Names the bus events that report changes to armor materials, armor crafts and armors, and those
 * that confirm armor requests. Changes carry an ArmorDataPlugin; confirmations carry nothing, so a
 * listener learns from them just that the request went through. The bus goes by the text in
 * braces, not by the constant's name, so each text has to stay unique unless two features are
 * meant to share it.
 */
#pragma once

#include "game/core/buses.hpp"

namespace qm {

// Incomplete here, which is enough to name it as a payload type; code that reads its fields needs
// the full definition.
struct ArmorDataPlugin;

namespace ServerStream {

inline constexpr Event<Bus, ArmorDataPlugin> ARMOR_PLUGIN_ARMOR_MATERIALS_ADD{"armorPluginArmorMaterialsAdd"};
inline constexpr Event<Bus, ArmorDataPlugin> ARMOR_PLUGIN_ARMOR_MATERIALS_UPDATE{"armorPluginArmorMaterialsUpdate"};
inline constexpr Event<Bus, ArmorDataPlugin> ARMOR_PLUGIN_ARMOR_MATERIALS_DELETE{"armorPluginArmorMaterialsDelete"};
inline constexpr Event<Bus, ArmorDataPlugin> ARMOR_PLUGIN_ARMOR_ARMOR_CRAFT_ADD{"armorPluginArmorArmorCraftAdd"};
inline constexpr Event<Bus, ArmorDataPlugin> ARMOR_PLUGIN_ARMOR_ARMOR_CRAFT_UPDATE{"armorPluginArmorArmorCraftUpdate"};
inline constexpr Event<Bus, ArmorDataPlugin> ARMOR_PLUGIN_ARMOR_ARMOR_CRAFT_REMOVE{"armorPluginArmorArmorCraftRemove"};
// Armors have an add and a delete but no update, unlike the materials and crafts above.
inline constexpr Event<Bus, ArmorDataPlugin> ARMOR_PLUGIN_ARMOR_ARMORS_ADD{"armorPluginArmorArmorsAdd"};
inline constexpr Event<Bus, ArmorDataPlugin> ARMOR_PLUGIN_ARMOR_ARMORS_DELETE{"armorPluginArmorArmorsDelete"};

inline constexpr Event<Bus> ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_MATERIAL{"armorPluginSuccessArmorCraftMaterial"};
inline constexpr Event<Bus> ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_START{"armorPluginSuccessArmorCraftStart"};
inline constexpr Event<Bus> ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_SPEED_UP{"armorPluginSuccessArmorCraftSpeedUp"};
inline constexpr Event<Bus> ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_CANCEL{"armorPluginSuccessArmorCraftCancel"};
inline constexpr Event<Bus> ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_COMPLETE{"armorPluginSuccessArmorCraftComplete"};
inline constexpr Event<Bus> ARMOR_PLUGIN_SUCCESS_ARMOR_DESTROY{"armorPluginSuccessArmorDestroy"};
inline constexpr Event<Bus> ARMOR_PLUGIN_SUCCESS_GENERAL_ADD_ARMOR{"armorPluginSuccessGeneralAddArmor"};
inline constexpr Event<Bus> ARMOR_PLUGIN_SUCCESS_GENERAL_UNDRESS_START{"armorPluginSuccessGeneralUndressStart"};
inline constexpr Event<Bus> ARMOR_PLUGIN_SUCCESS_GENERAL_UNDRESS_SPEEDUP{"armorPluginSuccessGeneralUndressSpeedup"};
inline constexpr Event<Bus> ARMOR_PLUGIN_SUCCESS_GENERAL_UNDRESS_CANCEL{"armorPluginSuccessGeneralUndressCancel"};

} // namespace ServerStream

} // namespace qm
