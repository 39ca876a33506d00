/*
 * Sends the cheats as `adm.*` commands on the game's plugin id. Each method makes one command from
 * its arguments and checks none of them. Unlike the other plugins' requests, these have no answer
 * under their own name: `routes` knows just one command for success and one for failure.
 */
#include "game/protocol/plugins/console_plugin.hpp"

#include "game/core/events/console.hpp"
#include "game/protocol/plugins/route.hpp"

namespace qm {

// Resource id 0 stands for all resources. The command is the one `userResourceAdd` sends, so
// calling that with id 0 does the same as this.
void ConsolePlugin::userResourceAddAll(int cityId, int value) {
    send("adm.rsa", {{"cid", cityId}, {"rid", 0}, {"c", value}});
}

void ConsolePlugin::userResourceAdd(int cityId, int resourceId, int value) {
    send("adm.rsa", {{"cid", cityId}, {"rid", resourceId}, {"c", value}});
}

// As with adding, id 0 means all resources, and `userResetResource` with 0 sends an identical
// command.
void ConsolePlugin::userResetResourceAll(int cityId) {
    send("adm.rsd", {{"cid", cityId}, {"rid", 0}});
}

void ConsolePlugin::userResetResource(int cityId, int resourceId) {
    send("adm.rsd", {{"cid", cityId}, {"rid", resourceId}});
}

void ConsolePlugin::userResetMoney() {
    send("adm.mnd");
}

void ConsolePlugin::userMoneyAdd(int value) {
    send("adm.mna", {{"c", value}});
}

void ConsolePlugin::userRemoveLastMarshal() {
    send("adm.gnd");
}

void ConsolePlugin::userRemoveUnitsAll(int cityId) {
    send("adm.und", {{"cid", cityId}});
}

void ConsolePlugin::userResetResearch() {
    send("adm.rcd");
}

void ConsolePlugin::userBuildingAllSetLevel(int cityId, int level) {
    send("adm.bdl", {{"cid", cityId}, {"l", level}});
}

void ConsolePlugin::userLevelFull() {
    send("adm.usf");
}

void ConsolePlugin::setLevel(int level) {
    send("adm.lvu", {{"l", level}});
}

void ConsolePlugin::userProfileRemove() {
    send("adm.usd");
}

void ConsolePlugin::questGoto(int questId) {
    send("adm.qss", {{"qid", questId}});
}

void ConsolePlugin::marshalLevel(int level) {
    send("adm.gnl", {{"l", level}});
}

void ConsolePlugin::runeLevel(int level) {
    send("adm.rnl", {{"l", level}});
}

// Three commands add money and differ only in name: `adm.mna` for the user, `adm.ama` for the
// alliance and `adm.ema` for event money.
void ConsolePlugin::allianceMoneyAdd(int value) {
    send("adm.ama", {{"c", value}});
}

void ConsolePlugin::allianceMoneyDelete() {
    send("adm.amd");
}

// `cid` is the material's class here, while in the resource, unit and building cheats it is the
// city.
void ConsolePlugin::addMaterial(int count, int materialId, int materialClass) {
    send("adm.mad", {{"c", count}, {"mid", materialId}, {"cid", materialClass}});
}

void ConsolePlugin::resetMaterial() {
    send("adm.mar");
}

void ConsolePlugin::addArmor(int armorType, int material) {
    send("adm.aad", {{"aid", armorType}, {"mid", material}});
}

void ConsolePlugin::resetArmor(const std::string& armorKey) {
    send("adm.arr", {{"akk", armorKey}});
}

void ConsolePlugin::resetBlackMarket() {
    send("adm.prc");
}

void ConsolePlugin::eventMoneyAdd(int value) {
    send("adm.ema", {{"c", value}});
}

void ConsolePlugin::eventMoneyReset() {
    send("adm.emr");
}

void ConsolePlugin::vipPointsAdd(int count) {
    send("adm.vpa", {{"c", count}});
}

void ConsolePlugin::vipPointsRemove() {
    send("adm.vpr");
}

void ConsolePlugin::vipStatusRemove() {
    send("adm.vsr");
}

void ConsolePlugin::adminValorEventUnitsAdd(int count) {
    send("adm.veu", {{"c", count}});
}

// Both verdicts serve every cheat, so the command name does not tell which request was answered.
// With several cheats under way, the name alone cannot match them up.
Routes ConsolePlugin::routes() const {
    return {
        {"adm.scc", ManagerStream::CONSOLE_ACTION_CONSOLE_SUCCESS},
        {"adm.fil", ManagerStream::CONSOLE_ACTION_CONSOLE_FAIL},
    };
}

} // namespace qm
