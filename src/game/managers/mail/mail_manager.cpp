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

namespace qm {

using namespace model;

namespace {

bool isReport(const MailDataObject& mail) {
    return mail.type >= Mail::TYPE_BATTLE && mail.type <= Mail::TYPE_FAIL_ATTACK;
}

/// These battles are sounded by their toasts.
bool isBattleForAllianceLocation(const MailDataObject& mail) {
    if (mail.subtype != Mail::SUBTYPE_BATTLE_ATTACK && mail.subtype != Mail::SUBTYPE_BATTLE_DEFENCE) return false;
    if (!mail.defender || !mail.defender->user) return false;
    const int place = mail.defender->user->location->type;
    return place == LocationData::TYPE_WONDER || place == LocationData::TYPE_OBELUS;
}

void playArrivalSound(const MailDataObject& mail) {
    if (!isReport(mail)) return;
    const bool failed = mail.type >= Mail::TYPE_FAIL_SPY;
    if (!failed && isBattleForAllianceLocation(mail)) return;

    if (failed || mail.result == BattleMail::BATTLE_LOST) {
        SoundData::playSound("attack3");
    } else if (mail.type != Mail::TYPE_REINFORCE) {
        SoundData::playSound("attack2");
    }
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
        int known = 0;
        for (const auto& entry : data.listMail) {
            // A letter that is in the box already, under its key, is the same letter: the box keeps one.
            if (!entry.key.empty() && firstWhere(user().listMail, sameMailAs(entry))) {
                ++known;
                continue;
            }
            // A bad mail spoils only itself, also where a soft assertion throws.
            std::shared_ptr<Mail> mail;
            guarded([&] { mail = Mail::create(entry); });
            if (!mail) continue;
            playArrivalSound(entry);
            user().listMail.push_back(mail);
            dispatch(ManagerStream::USER_MAIL_ADD, mail);
        }
        if (known > 0) Logger::addMsg(fmt::format("{} mails came again; kept the ones at hand", known));
    });
    listen(ServerStream::MAIL_PLUGIN_UPDATE_MAIL, [this](const MailDataPlugin& data) {
        for (const auto& entry : data.listMail) {
            if (const auto mail = firstWhere(user().listMail, sameMailAs(entry))) markMail(mail, true);
        }
    });
    listen(ServerStream::MAIL_PLUGIN_REMOVE_MAIL,
           [this](const MailDataPlugin& data) { removeMails(user().listMail, data.listMail); });
    listen(ServerStream::MAIL_PLUGIN_REMOVE_MAIL_GROUP, [this](int groupId) {
        const auto inGroup = [groupId](const auto& mail) { return mail->groupId == groupId; };
        std::erase_if(user().listMail, inGroup);
        std::erase_if(user().mailHeaders, inGroup);
        dispatch(ManagerStream::GAME_REMOVE_MAIL_GROUP, groupId);
    });
    listen(ServerStream::MAIL_PLUGIN_UPDATE_CONTENT, &MailManager::onMailContent);
}

void MailManager::onMailContent(const MailDataPlugin& data) {
    if (data.listMail.empty()) return;
    const MailDataObject& content = data.listMail.front();
    const auto report = std::dynamic_pointer_cast<BattleMail>(firstWhere(user().listMail, sameMailAs(content)));
    if (!report) return;

    if (isReport(content)) {
        report->updateData(content);
    } else {
        NewError::add("Message type undefined");
    }
    report->loaded = true;
    dispatch(ManagerStream::USER_MAIL_UPDATE_CONTENT, report);
}

} // namespace qm
