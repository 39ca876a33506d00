/*
 * Runs the player's armour: crafting materials, the queue of crafts, finished pieces, and dressing
 * or undressing marshals. A player's action is checked here first, by price, task or marshal as
 * the case needs, and then sent; the lists in user() change only in the handlers of server pushes.
 * Each request is preceded by openReponseDialog, and its success reply is registered with
 * closeOnReply. Where the player must confirm, the request sits in a lambda that runs later and so
 * captures what it needs by value.
 */
#include "game/managers/armor/armor_manager.hpp"

#include "game/core/events/server/armor.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/protocol/decoders/marshal_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/material_data.hpp"
#include "game/services/social/publish_constants.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

using namespace model;
using namespace PublishConstants;
namespace Texts = Language::alertDialogDescription;

namespace {

// Refuses a marshal who is attacking or reinforcing and tells the player so itself, so callers
// need only return. A missing marshal counts as free and passes; a caller that goes on to use the
// pointer must check it first, as onDress does.
bool ensureAtHome(const std::shared_ptr<MarshalInfo>& marshal) {
    const int state = marshal ? marshal->state : MarshalInfo::TYPE_STATE_FREE;
    if (state != MarshalInfo::TYPE_STATE_ATTACK && state != MarshalInfo::TYPE_STATE_REINFORCE) return true;
    Alerts::refuse(Texts::generalBusyInMarch(), Language::common::btnClose());
    return false;
}

// The lowest level allowed is itself enough: for a piece that needs level 10, a marshal of level
// 10 passes and one of level 9 is told no.
bool ensureLevelFor(const MarshalInfo& marshal, int armorId) {
    if (marshal.level >= DictionaryInfo::armors().orEmpty(armorId).minGeneralLevel()) return true;
    Alerts::tell(Texts::noEquipArmorMarchalnoLevel(), Language::common::btnClose());
    return false;
}

} // namespace

void ArmorManager::initializeListener() {
    UserActionManager::initializeListener();
    listenToServer();
    listenToPlayer();
}

// Nobody hears of deleted materials: a count reaches zero through an update.
void ArmorManager::listenToServer() {
    using namespace ServerStream;
    // Add and update share mergeMaterials and differ in its flag: an add may bring in a material
    // not held yet, an update only changes those that are.
    listen(ARMOR_PLUGIN_ARMOR_MATERIALS_ADD, [this](const ArmorDataPlugin& data) {
        mergeMaterials(data, true);
        dispatch(ManagerStream::ARMOR_MATERIALS_ADD);
    });
    listen(ARMOR_PLUGIN_ARMOR_MATERIALS_UPDATE, [this](const ArmorDataPlugin& data) {
        mergeMaterials(data, false);
        dispatch(ManagerStream::ARMOR_MATERIALS_UPDATE);
    });
    listen(ARMOR_PLUGIN_ARMOR_ARMOR_CRAFT_ADD, &ArmorManager::onQueueAdded);
    listen(ARMOR_PLUGIN_ARMOR_ARMOR_CRAFT_UPDATE, &ArmorManager::onQueueUpdated);
    listen(ARMOR_PLUGIN_ARMOR_ARMOR_CRAFT_REMOVE, &ArmorManager::onQueueDeleted);
    listen(ARMOR_PLUGIN_ARMOR_ARMORS_ADD, &ArmorManager::onPiecesAdded);
    listen(ARMOR_PLUGIN_ARMOR_ARMORS_DELETE, &ArmorManager::onPiecesDeleted);

    // This reply gets two listeners, the notice here and the closing in the loop below.
    relay(ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_MATERIAL, ManagerStream::MATERIAL_CRAFT_SUCCESS);
    // The list has one success reply for each request this class sends after opening the response
    // dialog. A new request of that kind needs its reply here too.
    for (const auto& reply :
         {ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_MATERIAL, ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_START,
          ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_SPEED_UP, ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_CANCEL,
          ARMOR_PLUGIN_SUCCESS_ARMOR_CRAFT_COMPLETE, ARMOR_PLUGIN_SUCCESS_ARMOR_DESTROY,
          ARMOR_PLUGIN_SUCCESS_GENERAL_ADD_ARMOR, ARMOR_PLUGIN_SUCCESS_GENERAL_UNDRESS_START,
          ARMOR_PLUGIN_SUCCESS_GENERAL_UNDRESS_SPEEDUP, ARMOR_PLUGIN_SUCCESS_GENERAL_UNDRESS_CANCEL}) {
        closeOnReply(reply);
    }
}

void ArmorManager::listenToPlayer() {
    using namespace UserActionStream;
    listen(ARMOR_CRAFT_MATERIAL, &ArmorManager::onCraftMaterial);
    listen(ARMOR_CRAFT_START, &ArmorManager::onCraftStart);
    listen(ARMOR_CRAFT_SPEEDUP, &ArmorManager::onCraftSpeedUp);
    listen(ARMOR_CRAFT_CANCEL, &ArmorManager::onCraftCancel);
    listen(ARMOR_CRAFT_COMPLETE, &ArmorManager::onCraftComplete);
    listen(ARMOR_DESTROY, &ArmorManager::onDestroy);
    listen(ARMOR_GENERAL_ADD_ARMOR, &ArmorManager::onDress);
    listen(ARMOR_GENERAL_UNDRESS_START, &ArmorManager::onUndress);
    listen(ARMOR_GENERAL_UNDRESS_SPEED, &ArmorManager::onUndressSpeedUp);
    listen(ARMOR_GENERAL_UNDRESS_CANCEL, &ArmorManager::onUndressCancel);
}

void ArmorManager::mergeMaterials(const ArmorDataPlugin& data, bool addUnknown) {
    auto& materials = user().listMaterials;
    for (const auto& each : data.listMaterials) {
        // A material and a class a record of the rules, so that no server can make the forge keep more.
        const auto& rule = DictionaryInfo::materials()[each.materialId];
        // Must come before the classes are filtered, because the filter reads rule->levels and the
        // rule is null for an unknown material.
        if (!knownToRules(rule != nullptr, "material", each.materialId)) continue;
        // The push is const, so the unknown classes are dropped from a copy.
        auto classes = each.classes;
        std::erase_if(classes, [&](const auto& entry) {
            return !knownToRules(rule->levels.contains(entry.first), "class of a material", entry.first);
        });
        if (const auto held = firstWith(materials, &MaterialInfo::id, each.materialId)) {
            // Counts replace the old ones and are not added to them: with 5 held and 3 pushed, 3
            // remain. Classes the push does not name keep their count.
            for (const auto& [classId, count] : classes) held->classes[classId] = count;
        } else if (addUnknown) {
            materials.push_back(std::make_shared<MaterialInfo>(MaterialInfo{each.materialId, std::move(classes)}));
        }
    }
}

// Queues every craft of the push and only then trims the queue to its limit. Crafts dropped by the
// trimming are announced as deletions, so a listener may hear of an add and a delete for the same
// craft within one push.
void ArmorManager::onQueueAdded(const ArmorDataPlugin& data) {
    for (const auto& each : data.listArmors) {
        // All crafts are queued under MAIN_CITY, the same city onCraftSpeedUp passes to its check;
        // the two must agree.
        const Queue head(MAIN_CITY, each.key, each.timeLeft, each.allTime);
        const auto entry = std::make_shared<QueueArmors>(head, each.armorId);
        enqueue(user().queueArmors, Task::ARMOR, entry);
        // An entry is announced only if it is really in the queue after enqueue.
        if (contains(user().queueArmors, entry)) dispatch(ManagerStream::ARMOR_ADD_QUEUE, entry);
    }
    // No more crafts under way than the forge has pieces to make.
    for (const auto& gone :
         keepNewestEntries(user().queueArmors, Task::ARMOR, DictionaryInfo::armors().size(), "crafts of armour"))
        dispatch(ManagerStream::ARMOR_DELETE_QUEUE, gone);
}

void ArmorManager::onQueueUpdated(const ArmorDataPlugin& data) {
    for (const auto& each : data.listArmors) {
        // The task is found by type and key, and the city for the update is then read from it. A
        // key without a task is passed over.
        if (const auto task = tasks().getTaskForTypeKey(Task::ARMOR, each.key)) {
            tasks().updateTask(task->cityId(), Task::ARMOR, each.key, each.timeLeft);
            dispatch(ManagerStream::ARMOR_UPDATE_QUEUE, task->queueAs<QueueArmors>());
        }
    }
}

void ArmorManager::onQueueDeleted(const ArmorDataPlugin& data) {
    for (const auto& each : data.listArmors) {
        // No event goes out for a key that yields no entry.
        if (const auto entry = dequeueExpected(user().queueArmors, Task::ARMOR, each.key)) {
            dispatch(ManagerStream::ARMOR_DELETE_QUEUE, entry);
        }
    }
}

void ArmorManager::onPiecesAdded(const ArmorDataPlugin& data) {
    closeCancelAlert();
    int known = 0;
    for (const auto& each : data.listArmors) {
        if (!knownToRules(DictionaryInfo::armors().contains(each.armorId), "piece of armour", each.armorId)) continue;
        // A piece is held once, under its key; told again, it takes the armour id that came.
        if (const auto piece = firstWith(user().listArmors, &ArmorInfo::key, each.key)) {
            // Counted so that the log gets one line for the whole push instead of one for each
            // piece.
            ++known;
            piece->id = each.armorId;
            continue;
        }
        user().listArmors.push_back(std::make_shared<ArmorInfo>(ArmorInfo{each.key, each.armorId}));
    }
    // If three pieces arrive and two are already held, one is added and the line says 2. A key
    // that comes twice in one push counts as well, since its first piece is in the list by then.
    if (known > 0) Logger::addMsg(fmt::format("{} pieces of armour were added again; took them anew", known));
    // Trimming waits until all pieces are in, and both events follow it, so listeners to either
    // find the list at its final size.
    if (!keepNewest(user().listArmors, MAX_PIECES, "pieces of armour").empty())
        dispatch(ManagerStream::ARMOR_ARMORS_DELETE);
    dispatch(ManagerStream::ARMOR_ARMORS_ADD);
}

void ArmorManager::onPiecesDeleted(const ArmorDataPlugin& data) {
    for (const auto& each : data.listArmors) takeFirstWith(user().listArmors, &ArmorInfo::key, each.key);
    dispatch(ManagerStream::ARMOR_ARMORS_DELETE);
}

// The price is checked for the whole quantity. If it is turned down, no dialog opens and nothing
// is sent or published.
void ArmorManager::onCraftMaterial(const CraftMaterial& intent) {
    if (!ensureObtains(intent.obtains, {.real = intent.isReal, .count = intent.quantity})) return;
    openReponseDialog();
    server().armor().armorCraftMaterial(intent.quantity, intent.materialType, intent.classType, intent.isReal);
    // The story's page is built from the two numbers of the material: type 3 and class 2 give
    // "3/2.html".
    publishStory(FB_ACTION_CRAFT, FB_OBJECT_MATERIAL,
                 FB_STORY_JOIN_MATERIAL(fmt::format("{}/{}.html", intent.materialType, intent.classType)));
}

void ArmorManager::onCraftStart(const CraftStart& intent) {
    if (!ensureObtains(intent.obtains, {.real = intent.isReal})) return;
    SoundData::playSound(intent.isReal ? "buy_real" : "start_craft");
    openReponseDialog();
    server().armor().armorCraftStart(intent.armorType, intent.classType, intent.isReal);
    publishStory(FB_ACTION_CRAFT, FB_OBJECT_EQUIPMENT,
                 FB_STORY_CRAFT(fmt::format("{}/equipment.html", intent.armorType)));
}

void ArmorManager::onCraftSpeedUp(const TaskSpeedUp& intent) {
    if (!ensureSpeedUp(intent, MAIN_CITY, Task::ARMOR)) return;
    openReponseDialog();
    server().armor().armorCraftSpeedUp(intent.itemId, intent.task->key(), intent.real);
}

void ArmorManager::onCraftCancel(const ByTask& intent) {
    const auto cancel = [this, task = intent.task] {
        // Checked when the player answers, not when the question is asked, because the craft may
        // end while the dialog is open.
        if (!isCrafting(task)) return;
        openReponseDialog();
        server().armor().armorCraftCancel(task->key());
    };
    // The data of the question is kept so that closeCancelAlert can later tell this dialog from
    // other alerts.
    _cancelAlert = PanelData::of(Alerts::question(Language::craftDialog::craftCancel(), owned(cancel)));
    PanelManager::openByName(Panels::ALERT_DIALOG, _cancelAlert);
}

// A piece that arrives is finished, so there is nothing left to cancel.
void ArmorManager::closeCancelAlert() {
    // Emptying the member first means a question is dealt with once; a second call finds nothing
    // and returns at the check below.
    const auto question = std::exchange(_cancelAlert, {});
    const auto* asked = question.get<AlertDialogData>();
    if (!asked) return;
    for (const auto* alert : PanelManager::getPanel(Panels::ALERT_DIALOG)) {
        // Compares the address of the data, not its text, so other alerts stay open even if they
        // look the same.
        if (alert->dataAs(Panels::ALERT_DIALOG) == asked) PanelManager::closeNewGuiByInstance(*alert);
    }
}

void ArmorManager::onCraftComplete(const std::shared_ptr<Task>& task) {
    // The order matters: isCrafting turns away a null task before canCompleteFree and task->key()
    // get it.
    if (!isCrafting(task) || !canCompleteFree(task)) return;
    openReponseDialog();
    server().armor().armorCraftComplete(task->key());
}

// True only for a task that exists, is not frozen and is still listed under its city, type and
// key. A screen may hold on to a task after it has left the list, so having the pointer is not
// enough.
bool ArmorManager::isCrafting(const std::shared_ptr<Task>& task) const {
    return task && !task->freeze() && tasks().findTask(task->cityId(), Task::ARMOR, task->key());
}

void ArmorManager::onDestroy(const ArmorDestroy& intent) {
    // The intent is only a reference and may be gone when the player answers, so the value is
    // copied. Its field is called armorId, but it is sent as the key of the piece.
    const auto destroy = [this, key = intent.armorId] {
        openReponseDialog();
        server().armor().armorDestroy(key);
    };
    Alerts::ask(Language::craftDialog::armorDelete(), owned(destroy));
}

void ArmorManager::onDress(const GeneralAddArmor& intent) {
    const auto marshal = HelperUserInfo::getMashalInfoById(intent.generalId);
    // Ends here with a logged error, which lets the checks below dereference the marshal.
    if (!marshal) return NewError::add("marshal not found");
    // The second check runs only if the first passes, so the player gets one message at most:
    // being away is reported before too low a level. The level rule goes by armorId, while the
    // request names the single piece by armorKey.
    if (!ensureAtHome(marshal) || !ensureLevelFor(*marshal, intent.armorId)) {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        return;
    }
    SoundData::playSound("dress_thing");
    openReponseDialog();
    server().armor().generalAddArmor(intent.generalId, intent.armorKey);
}

void ArmorManager::onUndress(const GeneralUndress& intent) {
    if (!ensureAtHome(HelperUserInfo::getMashalInfoById(intent.generalId))) return;
    const auto undress = [this, intent] {
        openReponseDialog();
        server().armor().generalUndressStart(intent.generalId, intent.protectionId);
    };
    Alerts::ask(Texts::questionPlayerRemoveRune(), owned(undress));
}

void ArmorManager::onUndressSpeedUp(const TaskSpeedUp& intent) {
    // Undressing is a task type of its own, so a craft under way is not taken for it.
    if (!ensureSpeedUp(intent, MAIN_CITY, Task::REMOVE_ARMOR)) return;
    openReponseDialog();
    // The task's key comes before the item's id here, the reverse of armorCraftSpeedUp.
    server().armor().generalUndressSpeedup(intent.task->key(), intent.itemId, intent.real);
}

void ArmorManager::onUndressCancel(const ByTask& intent) {
    if (!intent.task) return;
    // Only the key is kept for the answer, not the task; onCraftCancel keeps the task because it
    // checks it again.
    const auto cancel = [this, key = intent.task->key()] {
        openReponseDialog();
        server().armor().generalUndressCancel(key);
    };
    Alerts::ask(Texts::cancelRuneDialog(), owned(cancel));
}

} // namespace qm
