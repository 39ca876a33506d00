/*
 * Sends the forge's requests and names the event for each forge command that comes in. Each method
 * packs its arguments under short keys and passes them to `BasePlugin::send`, which puts the
 * command name in front and uses the game's plugin id. No method returns a result: the answer
 * comes back later under the name of the request, so every `act.*` name sent here also stands in
 * `routes`. The `mat`, `arc` and `arm` commands are routed to events of their own, apart from
 * these answers.
 */
#include "game/protocol/plugins/armor_plugin.hpp"

#include "game/core/events/server/armor.hpp"
#include "game/protocol/decoders/marshal_decoders.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

using namespace ServerStream;

// `cid` holds the quality grade here, while building and city commands use the same key for a city
// id. With (5, 12, 3, false) the command carries c 5, mid 12, cid 3 and m false.
void ArmorPlugin::armorCraftMaterial(int quantity, int materialType, int classType, bool real) {
    send("act.crm", {{"c", quantity}, {"mid", materialType}, {"cid", classType}, {"m", real}});
}

void ArmorPlugin::armorCraftStart(int armorType, int classType, bool real) {
    send("act.crs", {{"aid", armorType}, {"cid", classType}, {"m", real}});
}

void ArmorPlugin::armorCraftSpeedUp(int itemId, const std::string& craftKey, bool real) {
    send("act.asd", {{"iid", itemId}, {"ckk", craftKey}, {"m", real}});
}

void ArmorPlugin::armorCraftCancel(const std::string& craftKey) {
    send("act.acc", {{"ckk", craftKey}});
}

void ArmorPlugin::armorCraftComplete(const std::string& craftKey) {
    send("act.acm", {{"ckk", craftKey}});
}

void ArmorPlugin::armorDestroy(const std::string& armorKey) {
    send("act.arr", {{"akk", armorKey}});
}

void ArmorPlugin::generalAddArmor(int generalId, const std::string& armorKey) {
    send("act.gaa", {{"gid", generalId}, {"akk", armorKey}});
}

void ArmorPlugin::generalUndressStart(int generalId, int protectionId) {
    send("act.gar", {{"gid", generalId}, {"pid", protectionId}});
}

// The task key alone names the undressing, so no marshal id goes with it; `generalUndressStart`,
// which has no task yet, names the marshal and the slot instead.
void ArmorPlugin::generalUndressSpeedup(const std::string& taskKey, int itemId, bool real) {
    send("act.gas", {{"gkk", taskKey}, {"iid", itemId}, {"m", real}});
}

void ArmorPlugin::generalUndressCancel(const std::string& taskKey) {
    send("act.gac", {{"gkk", taskKey}});
}

Routes ArmorPlugin::routes() const {
    return {
        {"mat.add", ARMOR_PLUGIN_ARMOR_MATERIALS_ADD},
        {"mat.upd", ARMOR_PLUGIN_ARMOR_MATERIALS_UPDATE},
        {"mat.del", ARMOR_PLUGIN_ARMOR_MATERIALS_DELETE},
        {"arc.add", ARMOR_PLUGIN_ARMOR_ARMOR_CRAFT_ADD},
        {"arc.upd", ARMOR_PLUGIN_ARMOR_ARMOR_CRAFT_UPDATE},
        {"arc.del", ARMOR_PLUGIN_ARMOR_ARMOR_CRAFT_REMOVE},
        {"arm.add", ARMOR_PLUGIN_ARMOR_ARMORS_ADD},
        {"arm.del", ARMOR_PLUGIN_ARMOR_ARMORS_DELETE},

        {"act.crm", ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_MATERIAL},
        {"act.crs", ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_START},
        {"act.asd", ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_SPEED_UP},
        {"act.acc", ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_CANCEL},
        {"act.acm", ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_COMPLETE},
        {"act.arr", ARMOR_PLUGIN_SUCCESS_ARMOR_DESTROY},
        {"act.gaa", ARMOR_PLUGIN_SUCCESS_GENERAL_ADD_ARMOR},
        {"act.gar", ARMOR_PLUGIN_SUCCESS_GENERAL_UNDRESS_START},
        {"act.gas", ARMOR_PLUGIN_SUCCESS_GENERAL_UNDRESS_SPEEDUP},
        {"act.gac", ARMOR_PLUGIN_SUCCESS_GENERAL_UNDRESS_CANCEL},
    };
}

} // namespace qm
