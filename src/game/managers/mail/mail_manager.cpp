/*
 * Wires the mail side of the manager: the player's requests go to the server, and the server's
 * pushes change the mailbox in `user().listMail` and are told to the views. A request does not
 * touch the box itself; letters are added, marked, removed or filled when the matching push
 * arrives. Adding, marking and removing run through the helpers shared with the conversations,
 * which gather a whole push into one notice. Reports of battles also choose an arrival sound and
 * can have their content filled in later.
 */
#include "game/managers/mail/mail_manager.hpp"

#include "game/core/events/mail.hpp"
#include "game/core/events/server/mail.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/managers/mail/mail_lists.hpp"
#include "game/protocol/decoders/mail_decoder.hpp"
#include "game/protocol/server.hpp"
#include "game/rules/location_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/fault.hpp"

#include <set>
#include <unordered_set>

namespace qm {

using namespace model;

namespace {

// Relies on the order of the type constants: every type from TYPE_BATTLE to TYPE_FAIL_ATTACK, both
// included, is a report.
bool isReport(const MailDataObject& mail) {
    return mail.type >= Mail::TYPE_BATTLE && mail.type <= Mail::TYPE_FAIL_ATTACK;
}

/// These battles are sounded by their toasts.
bool isBattleForAllianceLocation(const MailDataObject& mail) {
    if (mail.subtype != Mail::SUBTYPE_BATTLE_ATTACK && mail.subtype != Mail::SUBTYPE_BATTLE_DEFENCE) return false;
    // Without a known defender the place cannot be told, so the mail counts as an ordinary battle
    // and keeps its sound.
    if (!mail.defender || !mail.defender->user) return false;
    const int place = mail.defender->user->location->type;
    return place == LocationData::TYPE_WONDER || place == LocationData::TYPE_OBELUS;
}

// The failed types are the upper end of the report range, from TYPE_FAIL_SPY on, and are settled
// first: they sound "attack3" whatever the place or result. Of the others, a lost battle sounds
// the same, any other report "attack2", and a reinforcement that was not lost stays silent.
std::optional<std::string_view> arrivalSound(const MailDataObject& mail) {
    if (!isReport(mail)) return std::nullopt;
    const bool failed = mail.type >= Mail::TYPE_FAIL_SPY;
    if (!failed && isBattleForAllianceLocation(mail)) return std::nullopt;

    if (failed || mail.result == BattleMail::BATTLE_LOST) return "attack3";
    if (mail.type != Mail::TYPE_REINFORCE) return "attack2";
    return std::nullopt;
}

} // namespace

void MailManager::initializeListener() {
    BaseManager::initializeListener();
    listenToMailRequests();
    listenToMailbox();
    listenToConversations();
    listenToChat();
    listenToBlackList();
}

void MailManager::listenToMailRequests() {
    listen(UserActionStream::SEND_MAIL_MESSAGE, [this](const MailSend& intent) {
        server().mailPlugin().sendMailMsg(intent.msg, intent.userId);
        openReponseDialog();
    });
    // Opens no dialog, unlike the other requests here: onConversationContinued also dispatches
    // this intent, by itself, while the player is reading. Its reply below is therefore relayed
    // and closes nothing.
    listen(UserActionStream::READ_MAIL_MESSAGE,
           [this](const MailSelection& intent) { server().mailPlugin().readMailMsg(intent.list, intent.groupid); });
    listen(UserActionStream::REMOVE_MAIL_MESSAGE, [this](const MailSelection& intent) {
        server().mailPlugin().removeMailMsg(intent.list, intent.groupid);
        openReponseDialog();
    });
    listen(UserActionStream::REMOVE_MAIL_GROUP_MESSAGE, [this](const MailGroupRemove& intent) {
        server().mailPlugin().removeMailGroupMsg(intent.groupId);
        openReponseDialog();
    });
    listen(UserActionStream::MAIL_GET_CONTENT, [this](const ByKey& intent) {
        openReponseDialog();
        server().mailPlugin().getMailContent(intent.key);
    });

    closeOnReply(ServerStream::MAIL_PLUGIN_SUCCESS_SEND_MAIL, ManagerStream::GAME_SUCCESS_SEND_MAIL);
    relay(ServerStream::MAIL_PLUGIN_SUCCESS_READ_MAIL, ManagerStream::GAME_SUCCESS_READ_MAIL);
    closeOnReply(ServerStream::MAIL_PLUGIN_SUCCESS_REMOVE_MAIL, ManagerStream::GAME_SUCCESS_REMOVE_MAIL);
    closeOnReply(ServerStream::MAIL_PLUGIN_SUCCESS_REMOVE_MAIL_GROUP, ManagerStream::GAME_SUCCESS_REMOVE_MAIL_GROUP);
    closeOnReply(ServerStream::MAIL_PLUGIN_GET_MAIL_CONTENT_SUCCESS);
}

void MailManager::listenToMailbox() {
    listen(ServerStream::MAIL_PLUGIN_ADD_MAIL, [this](const MailDataPlugin& data) {
        // Filled from the box and then from the push itself, so a letter named twice in one push
        // is also kept once. The id joins group and key: key "7" gives "2/7" in group 2 and "0/7"
        // in group 0, two different letters. Entries without a key skip the test and are all
        // taken.
        std::unordered_set<std::string> known;
        for (const auto& mail : user().listMail) known.insert(mailIdOf(mail->key, mail->groupId));
        int repeated = 0;
        std::vector<const MailDataObject*> entries;
        for (const auto& entry : data.listMail) {
            // A letter that is in the box already, under its key, is the same letter: the box keeps one.
            if (!entry.key.empty() && !known.insert(mailIdOf(entry.key, entry.groupId)).second) {
                ++repeated;
            } else {
                entries.push_back(&entry);
            }
        }
        if (repeated > 0) Logger::addMsg(fmt::format("{} mails came again; kept the ones at hand", repeated));
        // Shared by the whole push. The insertion is the last part of the condition below, so a
        // mail that could not be made does not use up its sound for the others.
        std::set<std::string_view> sounded;
        // The lambda runs from the last entry back and stops once the box is full of new mails, so
        // an entry that would not be kept is neither made nor sounded.
        const MailRecords added =
            appendKeepingNewest(user().listMail, entries, MAX_MAILS, "mails", [&](const MailDataObject& entry) {
                // A bad mail spoils only itself, also where a soft assertion throws.
                std::shared_ptr<Mail> mail;
                guarded([&] { mail = Mail::create(entry); });
                // Each sound once, however many mails of one push would play it.
                if (const auto sound = arrivalSound(entry); mail && sound && sounded.insert(*sound).second)
                    SoundData::playSound(*sound);
                return mail;
            });
        if (!added.empty()) dispatch(ManagerStream::USER_MAIL_ADD, added);
    });
    listen(ServerStream::MAIL_PLUGIN_UPDATE_MAIL, [this](const MailDataPlugin& data) {
        const auto byId = firstMailsById(user().listMail);
        MailRecords marked;
        for (const auto& entry : data.listMail) {
            // Only the first record of an id is marked, and an entry that the box does not hold is
            // passed over.
            if (const auto found = byId.find(mailIdOf(entry.key, entry.groupId)); found != byId.end())
                marked.push_back(found->second);
        }
        markMails(marked, true);
    });
    listen(ServerStream::MAIL_PLUGIN_REMOVE_MAIL,
           [this](const MailDataPlugin& data) { removeMails(user().listMail, data.listMail); });
    // One group may have records in the mailbox and among the conversations, so both lists are
    // swept before the single notice, which carries the group's id instead of the records.
    listen(ServerStream::MAIL_PLUGIN_REMOVE_MAIL_GROUP, [this](int groupId) {
        const auto inGroup = [groupId](const auto& mail) { return mail->groupId == groupId; };
        std::erase_if(user().listMail, inGroup);
        std::erase_if(user().mailHeaders, inGroup);
        dispatch(ManagerStream::GAME_REMOVE_MAIL_GROUP, groupId);
    });
    listen(ServerStream::MAIL_PLUGIN_UPDATE_CONTENT, &MailManager::onMailContent);
}

// Takes the first entry alone. The cast gives null both when no letter has this key and group and
// when the letter is not a BattleMail, and in either case nothing changes.
void MailManager::onMailContent(const MailDataPlugin& data) {
    if (data.listMail.empty()) return;
    const MailDataObject& content = data.listMail.front();
    const auto report = std::dynamic_pointer_cast<BattleMail>(firstWhere(user().listMail, sameMailAs(content)));
    if (!report) return;

    // The type is read from the content that arrived, not from the stored letter. The letter is
    // marked loaded and the views are told in both branches.
    if (isReport(content)) {
        report->updateData(content);
    } else {
        NewError::add("Message type undefined");
    }
    report->loaded = true;
    dispatch(ManagerStream::USER_MAIL_UPDATE_CONTENT, report);
}

} // namespace qm
