#include "game/core/events/server/mail.hpp"
#include "game/managers/mail/mail_lists.hpp"
#include "game/managers/mail/mail_manager.hpp"
#include "game/model/chat_message_info.hpp"
#include "game/protocol/decoders/mail_decoder.hpp"
#include "game/protocol/server.hpp"
#include "platform/base/fault.hpp"
#include "platform/base/numbers.hpp"

namespace qm {

using namespace model;

namespace {

std::shared_ptr<ChatMessageInfo> lineOf(const MailDataObject& message, const MailHeader& head) {
    if (message.direction == Mail::DIRECTION_SENT) {
        return ChatMessageInfo::createMsg(message.text, ChatMessageInfo::TYPE_HELP, 0, message.key, message.dateTime);
    }
    return ChatMessageInfo::farmMsg(message.text, head.firstName, head.lastName, head.userId(), head.imageUrl,
                                    toInt(head.cityPosition.x), toInt(head.cityPosition.y), message.key,
                                    message.dateTime);
}

} // namespace

void MailManager::listenToConversations() {
    listen(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_ADD, [this](const MailDataPlugin& data) {
        for (const auto& entry : data.mailHeaders) {
            std::shared_ptr<MailHeader> head;
            guarded([&] { head = std::make_shared<MailHeader>(entry); });
            if (!head) continue;
            user().mailHeaders.push_back(head);
            dispatch(ManagerStream::MAIL_PRIVATE_HEADER_ADD, {head->userId(), head});
            dispatch(ManagerStream::USER_MAIL_ADD, head);
        }
    });
    listen(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_UPDATE, [this](const MailDataPlugin& data) {
        for (const auto& entry : data.listMail) {
            for (const auto& head : allWith(user().mailHeaders, &Mail::key, entry.key)) markMail(head, true);
        }
    });
    listen(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_REMOVE,
           [this](const MailDataPlugin& data) { removeMails(user().mailHeaders, data.listMail); });
    listen(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_LIST_ADD, &MailManager::onConversationLoaded);
    listen(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_INSERT, &MailManager::onConversationContinued);

    listen(UserActionStream::PRIVATE_MAIL_GET_LIST, [this](const ByKey& intent) {
        openReponseDialog();
        server().mailPlugin().privateGetList(intent.key);
    });
    closeOnReply(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_GET_LIST_SUCCESS);
}

void MailManager::onConversationLoaded(const MailDataPlugin& data) {
    for (const auto& head : allWith(user().mailHeaders, &Mail::key, data.mailKey)) {
        if (head->groupId != data.mailGroup) continue;
        SharedList<ChatMessageInfo> lines;
        for (const auto& message : data.listMail) lines.push_back(lineOf(message, *head));
        head->mails = std::move(lines);
        dispatch(ManagerStream::MAIL_PRIVATE_HEADER_LIST_ADD, head->userId());
    }
}

void MailManager::onConversationContinued(const MailDataPlugin& data) {
    const auto head = firstWith(user().mailHeaders, &MailHeader::userId, data.senderId);
    if (!head) return;

    const bool loaded = head->mails.present();
    for (const auto& message : data.listMail) {
        if (loaded) {
            const auto line = head->mails.emplace_back(lineOf(message, *head));
            dispatch(ManagerStream::MAIL_PRIVATE_HEADER_LIST_INSER, {data.senderId, line});
        }
        if (!head->read || message.direction != Mail::DIRECTION_RECIEVED) continue;

        if (loaded && _openenedMailDialogID == data.senderId) {
            dispatch(UserActionStream::READ_MAIL_MESSAGE, {.list = {head->key}, .groupid = head->groupId});
        } else {
            markMail(head, false);
        }
    }
    if (!data.listMail.empty()) head->updateTime(data.listMail.front().dateTime);
    dispatch(ManagerStream::MAIL_PRIVATE_HEADER_UPDATE_TIME, {data.senderId});
}

} // namespace qm
