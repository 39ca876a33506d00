/*
 * Keeps the player's marshals and the queue of armour being taken off them in step with the
 * server, and sends the order to hire the next marshal. The server's pushes change the shared
 * records in the user's model first, and an event then tells the views to read them again. Hiring
 * changes nothing locally: it checks the limit, the requirements and the price, sends the request,
 * and the new marshal arrives later as an ordinary addition.
 */
#include "game/managers/marshal/marshal_manager.hpp"

#include "game/core/events/marshal.hpp"
#include "game/core/events/server/marshal.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/generals.hpp"
#include "game/managers/action/tutorial_arrow.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/protocol/decoders/marshal_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/codes/equipment_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "game/rules/quest_data.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

using namespace model;

void MarshalManager::initializeListener() {
    using namespace ServerStream;
    using namespace ManagerStream;
    UserActionManager::initializeListener();
    listen(MARSHAL_PLUGIN_ADD, &MarshalManager::onAdded);
    listen(MARSHAL_PLUGIN_UPDATE, &MarshalManager::onUpdated);
    listen(MARSHAL_PLUGIN_UPDATE_ARMOR, &MarshalManager::onArmor);
    listen(MARSHAL_PLUGIN_DELETE, &MarshalManager::onDeleted);
    listen(MARSHAL_PLUGIN_REMOVE_ARMOR_ADD_QUEUE, &MarshalManager::onQueueAdded);
    listen(MARSHAL_PLUGIN_REMOVE_ARMOR_UPDATE_QUEUE, &MarshalManager::onQueueUpdated);
    listen(MARSHAL_PLUGIN_REMOVE_ARMOR_DELETE_QUEUE, &MarshalManager::onQueueDeleted);
    // Pairs a server's reply with the event that the views get for it. Only the first of these
    // answers a request made in this class, the purchase of a marshal.
    closeOnReply(MARSHAL_PLUGIN_SUCCESS_BUY, MARSHAL_SUCCESS_BUY);
    closeOnReply(MARSHAL_PLUGIN_SUCCESS_RESET_RUNE, MARSHAL_SUCCESS_RESET_RUNE_HANDLER);
    closeOnReply(MARSHAL_PLUGIN_SUCCESS_CANCEL_RESET_RUNE, MARSHAL_SUCCESS_CANCEL_RESET_RUNE_HANDLER);
    closeOnReply(MARSHAL_PLUGIN_SUCCESS_SPEED_UP_RESET_RUNE, MARSHAL_SUCCESS_SPEED_UP_RESET_RUNE_HANDLER);
    closeOnReply(MARSHAL_PLUGIN_SUCCESS_ADD_RUNE, MARSHAL_SUCCESS_ADD_RUNE_HANDLER);

    listen(UserActionStream::MARSHAL_BUY, &MarshalManager::userMarshalBuyHandler);
    listen(QUEST_DIALOG_TRY_ARROW, [](const QuestArrow& offer) {
        // The offer of a tutorial arrow is accepted only while the tutorial guides the player to
        // hire a marshal; otherwise it is left unanswered here.
        if (TutorialArrow::isGuiding({QuestData::TYPE_TUTORIAL_SERVER_MARCHAL_BUY})) TutorialArrow::accept(offer);
    });
}

void MarshalManager::onAdded(const MarshalDataPlugin& data) {
    int known = 0;
    for (const auto& each : data.listMarshal) {
        // A marshal that is held already is told anew: the record that the views share takes what came.
        if (const auto marshal = firstWith(user().listMarshals, &MarshalInfo::id, each.id)) {
            // Counted for one log line after the loop, so that a long push of known marshals does
            // not write a line for each.
            ++known;
            *marshal = MarshalInfo(each);
            continue;
        }
        user().listMarshals.push_back(std::make_shared<MarshalInfo>(each));
    }
    if (known > 0) Logger::addMsg(fmt::format("{} marshals were added again; took them anew", known));
    // The player's n-th marshal is of the rules' n-th kind, so there are no more marshals than kinds: the oldest go.
    if (!keepNewest(user().listMarshals, DictionaryInfo::marshal().size(), "marshals").empty())
        dispatch(ManagerStream::MARSHAL_DELETE);
    // Sent once for a push, also when it only renewed marshals that were held already, and after
    // the removal, so that listeners find the list at its final length.
    dispatch(ManagerStream::MARSHAL_ADD);
}

void MarshalManager::onUpdated(const MarshalDataPlugin& data) {
    for (const auto& each : data.listMarshal) {
        if (const auto marshal = firstWith(user().listMarshals, &MarshalInfo::id, each.id)) {
            // Takes over level, experience and state only; armour has its own push. An id that is
            // not held is passed over and adds no marshal.
            marshal->update(each.level, each.xp, each.state);
        }
    }
    dispatch(ManagerStream::MARSHAL_UPDATE);
}

void MarshalManager::onArmor(const MarshalDataPlugin& data) {
    std::shared_ptr<MarshalInfo> last;
    for (const auto& each : data.listMarshal) {
        if (const auto marshal = firstWith(user().listMarshals, &MarshalInfo::id, each.id)) {
            marshal->updateArmor(each.armors);
            last = marshal;
        }
    }
    // The event carries a single marshal, the last of the push that was found. If none of the ids
    // is held, there is nothing to pass on and no event.
    if (last) dispatch(ManagerStream::MARSHAL_UPDATE_ARMOR, last);
}

void MarshalManager::onDeleted(const MarshalDataPlugin& data) {
    // An id that is not in the list leaves it as it was; the event goes out in either case.
    for (const auto& each : data.listMarshal) takeFirstWith(user().listMarshals, &MarshalInfo::id, each.id);
    dispatch(ManagerStream::MARSHAL_DELETE);
}

// Queues the pieces that are coming off, then trims the queue to the number of marshal kinds times
// the slots of each. With 3 kinds and 4 slots, for example, 12 entries would stay and the oldest
// beyond them would go.
void MarshalManager::onQueueAdded(const MarshalDataPlugin& data) {
    for (const auto& each : data.listMarshal) {
        // Marshals belong to the player and not to a city, so their tasks are all filed under the
        // main city. The handler of updates has to use the same city and task type to find them.
        const Queue head(MAIN_CITY, each.queueKey, each.timeLeft, each.totalTime);
        enqueue(user().listQueueRemoveRune, Task::REMOVE_ARMOR,
                std::make_shared<QueueMarshal>(head, each.id, each.protectionId));
    }
    // A piece comes off a marshal's slot once at a time.
    keepNewestEntries(user().listQueueRemoveRune, Task::REMOVE_ARMOR,
                      DictionaryInfo::marshal().size() * ArmorCodes::SLOTS, "pieces of armour coming off");
}

void MarshalManager::onQueueUpdated(const MarshalDataPlugin& data) {
    for (const auto& each : data.listMarshal) {
        tasks().updateTask(MAIN_CITY, Task::REMOVE_ARMOR, each.queueKey, each.timeLeft);
    }
}

void MarshalManager::onQueueDeleted(const MarshalDataPlugin& data) {
    for (const auto& each : data.listMarshal) {
        dequeueExpected(user().listQueueRemoveRune, Task::REMOVE_ARMOR, each.queueKey);
    }
}

void MarshalManager::userMarshalBuyHandler(const MarshalBuy& intent) {
    // Marshals are hired in a fixed order, so the count gives the next one: with 2 held, `next` is
    // 3, and 3 selects the limit, the price and the name below.
    const int next = static_cast<int>(user().listMarshals.size()) + 1;
    if (next > HelperUserInfo::maxBuyMarshal(CityProxy::cityId())) return NewError::add("not buy marshal");

    // An unmet requirement needs no alert: the general staff's page shows it.
    const auto obtains = DictionaryInfo::marshal().orEmpty(next).obtains;
    if (!HelperUserInfo::checkRequirement(*obtains, intent.real)) return;
    if (!HelperUserInfo::checkPrice(*obtains, intent.real)) {
        // A purchase for premium money that falls short leads to the bank. One for resources asks
        // the player first, and the answer goes to `addPriceHandler`.
        if (intent.real) return openBankAlert();
        // The alert's button runs after this method has returned, so the lambda holds the shared
        // pointer to the price itself.
        return Alerts::ask(Language::alertDialogDescription::resoursesShortageDescription(),
                           [obtains] { addPriceHandler(obtains); }, {.hasCloseButton = true});
    }

    // Opened only once every check has passed, since an early return sends no request and no reply
    // would come to close it.
    openReponseDialog();
    server().marshal().buy(intent.real, Language::generals::name(next));
    SoundData::playSound(intent.real ? "buy_real" : SoundData::BASE_CLICK_SOUND);
    SoundData::playSound("hire_marshall");
}

} // namespace qm
