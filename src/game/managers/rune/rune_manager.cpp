/*
 * Mirrors the user's rune stacks and the queue of rune merges from the server's messages, and
 * checks the player's wish to merge, speed up or cancel before asking the server. A stack has no
 * key of its own: id and level together identify it, and each lookup compares both. Merges are
 * found by their queue key. A request changes neither list, so the used stacks, the new one and
 * the queue entry show only when the server's messages arrive.
 */
#include "game/managers/rune/rune_manager.hpp"

#include "game/core/events/rune.hpp"
#include "game/core/events/server/rune.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/protocol/decoders/marshal_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/rune_data.hpp"

namespace qm {

namespace {

/// One stack for each rune of the rules and level.
std::size_t mostStacks() {
    // If the rules had 4 runes and `MAX_LEVEL` were 5, the limit would be 20. It serves both the
    // stacks and the queued merges.
    return DictionaryInfo::runes().size() * RuneManager::MAX_LEVEL;
}

} // namespace

using namespace model;

void RuneManager::initializeListener() {
    using namespace ServerStream;
    using namespace UserActionStream;
    UserActionManager::initializeListener();
    listen(RUNE_PLUGIN_ADD, &RuneManager::onAdded);
    listen(RUNE_PLUGIN_UPDATE, &RuneManager::onUpdated);
    listen(RUNE_PLUGIN_DELETE, &RuneManager::onDeleted);
    listen(RUNE_PLUGIN_ADD_QUEUE, &RuneManager::onQueueAdded);
    listen(RUNE_PLUGIN_UPDATE_QUEUE, &RuneManager::onQueueUpdated);
    listen(RUNE_PLUGIN_DELETE_QUEUE, &RuneManager::onQueueDeleted);
    closeOnReply(RUNE_PLUGIN_SUCCESS_RUNE_UPGRADE, ManagerStream::RUNE_SUCCESS_UPGRADE);
    closeOnReply(RUNE_PLUGIN_SUCCESS_SPEED_UP, ManagerStream::RUNE_SUCCESS_SPEED_UP);
    closeOnReply(RUNE_PLUGIN_SUCCESS_CANCEL, ManagerStream::RUNE_SUCCESS_CANCEL);

    listen(RUNE_CLICK_UPGRADE, &RuneManager::userRuneUpgradeHandler);
    listen(RUNE_CLICK_SPEED_UP_QUEUE,
           [this](const std::shared_ptr<Task>& task) { openSpeedUpDialog(task, MAIN_CITY, Task::UPGRADE_RUNE); });
    listen(RUNE_SPEED_UP_QUEUE, &RuneManager::onSpeedUp);
    listen(RUNE_CLICK_CANSEL, &RuneManager::onCancel);
}

void RuneManager::onAdded(const RuneDataPlugin& data) {
    int known = 0;
    for (const auto& each : data.runes) {
        if (!knownToRules(DictionaryInfo::runes().contains(each.id), "rune", each.id)) continue;
        // A stack of that id and level that is held already takes the count, as an update would.
        if (const auto stack = firstWhere(
                user().runes, [&](const RuneInfo& rune) { return rune.id == each.id && rune.level == each.level; })) {
            ++known;
            // The count is replaced, not added to: a held stack of 3 that is sent again with 5
            // becomes 5. A second stack of the same id and level would leave later lookups finding
            // just the first.
            stack->count = each.count;
            continue;
        }
        // The count stands between id and level here, so mind the order of the fields.
        user().runes.push_back(std::make_shared<RuneInfo>(RuneInfo{each.id, each.count, each.level}));
    }
    if (known > 0) Logger::addMsg(fmt::format("{} rune stacks were added again; took their counts", known));
    // A stack a rune and level, whatever levels a server makes up: the oldest go.
    keepNewest(user().runes, mostStacks(), "rune stacks");
    dispatch(ManagerStream::RUNE_ADD);
}

void RuneManager::onUpdated(const RuneDataPlugin& data) {
    for (const auto& each : data.runes) {
        // A stack that is not held is skipped, not created; only `onAdded` makes stacks.
        if (const auto stack = expectStack(each)) stack->count = each.count;
    }
    dispatch(ManagerStream::RUNE_UPDATE);
}

void RuneManager::onDeleted(const RuneDataPlugin& data) {
    // `std::erase` compares pointers, so just the stack that was found goes. When none is found
    // the pointer is null, which matches no stack that `onAdded` stored.
    for (const auto& each : data.runes) std::erase(user().runes, expectStack(each));
    dispatch(ManagerStream::RUNE_DELETE);
}

std::shared_ptr<RuneInfo> RuneManager::expectStack(const RuneDataObject& record) const {
    const auto& runes = user().runes;
    auto stack =
        firstWhere(runes, [&](const RuneInfo& rune) { return rune.id == record.id && rune.level == record.level; });
    // A miss is reported only if the player holds some runes; with an empty list it passes
    // quietly. Either way the caller gets null.
    if (!stack && !runes.empty()) NewError::add("rune not founded");
    return stack;
}

void RuneManager::onQueueAdded(const RuneDataPlugin& data) {
    for (const auto& each : data.runes) {
        const Queue head(MAIN_CITY, each.queueKey, each.timeLeft, each.totalTime);
        // An entry names both runes by id but has one level, since the two must share it.
        enqueue(user().listQueueRuneUpgrade, Task::UPGRADE_RUNE,
                std::make_shared<QueueRune>(head, each.runeId1, each.runeId2, each.level));
    }
    // Each merge takes two stacks: no more merges than there are stacks to take.
    keepNewestEntries(user().listQueueRuneUpgrade, Task::UPGRADE_RUNE, mostStacks(), "rune merges");
}

void RuneManager::onQueueUpdated(const RuneDataPlugin& data) {
    // Only the time left is passed on; the runes and level of a merge stay as they were queued.
    for (const auto& each : data.runes) tasks().updateTask(MAIN_CITY, Task::UPGRADE_RUNE, each.queueKey, each.timeLeft);
}

void RuneManager::onQueueDeleted(const RuneDataPlugin& data) {
    for (const auto& each : data.runes) dequeueExpected(user().listQueueRuneUpgrade, Task::UPGRADE_RUNE, each.queueKey);
}

void RuneManager::userRuneUpgradeHandler(const RuneUpgrade& intent) {
    // Both pointers are dereferenced just below, so an empty slot has to end here.
    if (!intent.rune1 || !intent.rune2) return NewError::add("rune not found");
    const RuneInfo& first = *intent.rune1;
    const RuneInfo& second = *intent.rune2;
    // Asks by id and level instead of relying on the stacks in the intent, which may have left the
    // player's list since they were picked.
    const auto isHeld = [](const RuneInfo& rune) { return HelperUserInfo::isRune(rune.id, rune.level); };
    const auto typeOf = [](const RuneInfo& rune) { return DictionaryInfo::runes().orEmpty(rune.id).type; };

    // Looked up early but tested for null only after the other checks, so that a missing rune or a
    // mismatch is reported as such and not as missing needs.
    const auto obtains = HelperUserInfo::getRuneObtains(first, second);
    if (!isHeld(first) || !isHeld(second)) return NewError::add("rune not found");
    if (first.level != second.level) return NewError::add("level !=");
    // The types must agree, not the ids: two different runes of one type pass, and so the request
    // carries both ids.
    if (typeOf(first) != typeOf(second)) return NewError::add("type !=");
    if (!obtains) return NewError::add("RuneObtains == null");
    if (!ensureObtains(obtains, {.real = intent.real})) return;

    openReponseDialog();
    // One level is enough, because the check above made both equal.
    server().rune().runeUpgrade(first.id, second.id, first.level, intent.real);
}

void RuneManager::onSpeedUp(const TaskSpeedUp& intent) {
    // The key of `intent.task` is read below, so the check has to pass first.
    if (!ensureSpeedUp(intent, MAIN_CITY, Task::UPGRADE_RUNE, "task rune freeze")) return;
    openReponseDialog();
    server().rune().runeSpeedUp(intent.task->key(), intent.itemId, intent.real);
}

void RuneManager::onCancel(const std::shared_ptr<Task>& task) {
    if (!task) return;
    // The key is copied now, so a late confirmation still names the merge that the player was
    // asked about.
    const auto cancel = [this, key = task->key()] {
        openReponseDialog();
        server().rune().cancelUpgradeRune(key);
    };
    Alerts::ask(Language::alertDialogDescription::cancelRuneSliyanie(), owned(cancel));
}

} // namespace qm
