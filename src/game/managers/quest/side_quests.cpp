/*
 * Runs the social and the alliance quest. Server messages create, change or clear the quest's
 * record on the user and are then announced to the views, while the player's actions open the
 * response dialog and send a request. For the social quest it also asks the social network about
 * the group and the menu, counts the answers in `_counter`, and reports to the server when they
 * show a step that the record lacks. No step is marked done locally: a report sends flags, and the
 * record changes when the server's own message arrives.
 */
#include "game/core/app_settings.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/server/quest.hpp"
#include "game/core/events/social.hpp"
#include "game/core/logger.hpp"
#include "game/language/common.hpp"
#include "game/managers/action/carries.hpp"
#include "game/managers/quest/quest_manager.hpp"
#include "game/model/social_proxy.hpp"
#include "game/protocol/decoders/quest_decoders.hpp"
#include "game/protocol/server.hpp"
#include "game/services/social/publish_constants.hpp"

namespace qm {

using namespace model;

namespace {

/// The permission bit that says that the game is in the network's menu.
constexpr int IN_MENU = 256;

// The values are matched to the fields of `SocialQuestInfo` by position. Swapping `postWall` and
// `likeGame` would still compile, so keep the order in step with that struct.
SocialQuestInfo stepsOf(const SocialQuestDataObject& quest) {
    return {quest.status, quest.inviteGroup, quest.addBoockmarck, quest.postWall, quest.likeGame};
}

} // namespace

void QuestManager::listenToSocialQuest() {
    listen(ServerStream::QUEST_PLUGIN_SOCIAL_ADD, [this](const QuestDataPlugin& data) {
        // The quest part is dereferenced below, so a message without it has to stop here.
        if (!carries(data.socialQuest, "sqs")) return;
        user().socialQuestInfo = std::make_shared<SocialQuestInfo>(stepsOf(*data.socialQuest));
        // This needs the record stored just above; with none it returns at once and asks nothing.
        updateSocialQuest();
        // A change of the network's settings repeats the whole check, whatever value it passes.
        // The callback stays until the quest is removed.
        SocialProxy::addSettingsChangeCallback({scope(), [this](int) { updateSocialQuest(); }});
        dispatch(ManagerStream::SOCIAL_QUEST_ADD);
    });
    listen(ServerStream::QUEST_PLUGIN_SOCIAL_UPDATE, [this](const QuestDataPlugin& data) {
        // An update for a quest that is not held is dropped. Otherwise the record is overwritten
        // in place, so those who share the pointer see the new steps.
        if (!user().socialQuestInfo || !carries(data.socialQuest, "sqs")) return;
        *user().socialQuestInfo = stepsOf(*data.socialQuest);
        dispatch(ManagerStream::SOCIAL_QUEST_UPDATE);
    });
    listen(ServerStream::QUEST_PLUGIN_SOCIAL_REMOVE, [this] {
        // Cleared before the dispatch, so that views, and network answers that come late, already
        // find no quest.
        user().socialQuestInfo = nullptr;
        SocialProxy::clearSettingsChangeCallback();
        dispatch(ManagerStream::SOCIAL_QUEST_REMOVE);
    });

    listen(UserActionStream::USER_SOCIAL_QUEST_ACTIVATE, [this] {
        openReponseDialog();
        server().questPlugin().socialActivate();
    });
    listen(UserActionStream::USER_SOCIAL_QUEST_GET_AVARD, [this] {
        playAwardSound();
        openReponseDialog();
        server().questPlugin().socialGetAward();
    });
    closeOnReply(ServerStream::QUEST_PLUGIN_SOCIAL_SUCCESS_ACTIVATE);
    closeOnReply(ServerStream::QUEST_PLUGIN_SOCIAL_SUCCESS_GET_AVARD);
}

void QuestManager::listenToSocialSteps() {
    // The network answers in its own time, perhaps after the quest has ended.
    const auto reportStep = [this](bool SocialQuestInfo::*step, bool wait) {
        if (!user().socialQuestInfo) return;
        // A copy is changed, not the user's record. With only `inviteGroup` done, a wall post
        // sends true, false, true, false, and the record keeps its old flags until the server's
        // update.
        SocialQuestInfo steps = *user().socialQuestInfo;
        steps.*step = true;
        if (wait) openReponseDialog();
        sendSocialProgress(steps);
    };
    const auto onPosted = owned([reportStep] {
        Logger::addMsg("userPostWallSocialQuestCallback");
        reportStep(&SocialQuestInfo::postWall, true);
    });

    listen(UserActionStream::USER_SOCIAL_QUEST_POST, [onPosted] {
        dispatch(ManagerStream::PUBLISH, {.url = PublishConstants::socialQuestTalckPath(),
                                          .message = Language::common::textQuestGroup(),
                                          .callback = onPosted,
                                          .fb = PublishConstants::throneStory()});
    });
    // A like is reported without the response dialog. A wall post opens it, but only once the
    // network has called back.
    listen(UserActionStream::USER_SOCIAL_QUEST_LIKE, [reportStep] { reportStep(&SocialQuestInfo::likeGame, false); });
    listen(UserActionStream::USER_CHECK_SOCIAL_QUEST_PROGRESS, &QuestManager::updateSocialQuest);
    closeOnReply(ServerStream::QUEST_PLUGIN_SOCIAL_SUCCESS_PROGRESS);
}

void QuestManager::updateSocialQuest() {
    const auto quest = user().socialQuestInfo;
    if (!quest) return;

    if (user().profile.network != "vkontakte") {
        // No other network has a menu to add the game to, so that step counts as done.
        _counter = 1;
        // With the counter at 1, the direct call below takes it to 0 and so decides at once,
        // without any network answer.
        _addBoockmarck = true;
        return checkSocialQuestComplete();
    }

    // Each question has one listener however often it is asked, so a new check replaces one that is still open.
    const bool askGroup = !quest->inviteGroup;
    const bool askMenu = !quest->addBookmark;
    // Set before the questions go out, since each answer lowers it. If the group step is done and
    // the menu step is not, it is 0 + 1 = 1 and a single answer decides. If both are done it is 0
    // and nothing is asked.
    _counter = int{askGroup} + int{askMenu};
    if (askGroup) {
        // The listener has to be in place before the question is dispatched, or a prompt answer
        // would be missed.
        listen(ManagerStream::GET_GROUP_USER, &QuestManager::onGroupAnswer);
        dispatch(ManagerStream::IS_GROUP_USER, {AppSettings::file().groupId});
    }
    if (askMenu) {
        listen(ManagerStream::APP_SETTINGS, &QuestManager::onPermissions);
        dispatch(ManagerStream::GET_APP_SETTINGS);
    }
}

void QuestManager::onGroupAnswer(const GroupAnswer& answer) {
    // One question takes one answer; a listener left in place would lower the counter again on a
    // later event.
    unlisten(ManagerStream::GET_GROUP_USER, &QuestManager::onGroupAnswer);
    _inviteGroup = answer.isMember;
    checkSocialQuestComplete();
}

void QuestManager::onPermissions(const NetworkPermissions& permissions) {
    unlisten(ManagerStream::APP_SETTINGS, &QuestManager::onPermissions);
    // Other bits may be set as well: 257 & 256 gives 256, so the step is done, while 255 & 256
    // gives 0.
    _addBoockmarck = (permissions.settings & IN_MENU) != 0;
    checkSocialQuestComplete();
}

void QuestManager::checkSocialQuestComplete() {
    const auto quest = user().socialQuestInfo;
    // The count drops even when the quest has ended meanwhile. With two questions open, the first
    // answer makes it 1 and returns; the second makes it 0 and goes on.
    if (--_counter > 0 || !quest) return;
    // Only news is worth a request: a step that the record already shows as done does not cause
    // one.
    if ((_inviteGroup && !quest->inviteGroup) || (_addBoockmarck && !quest->addBookmark)) {
        openReponseDialog();
        sendSocialProgress({quest->status, _inviteGroup, _addBoockmarck, quest->postWall, quest->likeGame});
    }
}

void QuestManager::sendSocialProgress(const SocialQuestInfo& steps) const {
    // The status is left out, as the server owns it.
    server().questPlugin().socialUpdateProgress(steps.inviteGroup, steps.addBookmark, steps.postWall, steps.likeGame);
}

// The same cycle as for the social quest, but the record holds just a status and no network is
// asked.
void QuestManager::listenToAllianceQuest() {
    listen(ServerStream::QUEST_PLUGIN_ALLIANCE_ADD, [this](const QuestDataPlugin& data) {
        if (!carries(data.allianceQuest, "ajq")) return;
        user().allianceQuestInfo = std::make_shared<AllianceQuestInfo>(AllianceQuestInfo{data.allianceQuest->status});
        dispatch(ManagerStream::ALLIANCE_QUEST_ADD);
    });
    listen(ServerStream::QUEST_PLUGIN_ALLIANCE_UPDATE, [this](const QuestDataPlugin& data) {
        if (!user().allianceQuestInfo || !carries(data.allianceQuest, "ajq")) return;
        // Only the status changes, on the object that the views may already hold.
        user().allianceQuestInfo->status = data.allianceQuest->status;
        dispatch(ManagerStream::ALLIANCE_QUEST_UPDATE);
    });
    listen(ServerStream::QUEST_PLUGIN_ALLIANCE_REMOVE, [this] {
        user().allianceQuestInfo = nullptr;
        dispatch(ManagerStream::ALLIANCE_QUEST_REMOVE);
    });

    listen(UserActionStream::USER_ALLIANCE_QUEST_ACTIVATE, [this] {
        openReponseDialog();
        server().questPlugin().allianceActivate();
    });
    listen(UserActionStream::USER_ALLIANCE_QUEST_GET_AWARD, [this] {
        openReponseDialog();
        server().questPlugin().allianceGetAward();
    });
    closeOnReply(ServerStream::QUEST_PLUGIN_ALLIANCE_SUCCESS_ACTIVATE);
    closeOnReply(ServerStream::QUEST_PLUGIN_ALLIANCE_SUCCESS_GET_AVARD);
}

} // namespace qm
