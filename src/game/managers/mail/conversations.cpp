/*
 * Keeps the user's private conversations in step with the server's pushes and tells the views what
 * changed. The heads sit in `user().mailHeaders`, and the lines of a conversation hang on its head
 * and come in pushes of their own. A full list replaces a head's lines, while a continuation is
 * appended only where lines are present already; a head without them gets just its read flag and
 * time changed. Both ways let the lines at the front go beyond MAX_CONVERSATION_LINES, so they
 * rely on lists that run from oldest to newest.
 */
#include "game/core/events/server/mail.hpp"
#include "game/core/logger.hpp"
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

// Name, picture and city of the partner come from the head, since the message is asked only for
// text, key, time and direction. Any direction other than sent counts as the partner's.
std::shared_ptr<ChatMessageInfo> lineOf(const MailDataObject& message, const MailHeader& head) {
    if (message.direction == Mail::DIRECTION_SENT) {
        return ChatMessageInfo::createMsg(message.text, ChatMessageInfo::TYPE_HELP, 0, message.key, message.dateTime);
    }
    return ChatMessageInfo::farmMsg(message.text, head.firstName, head.lastName, head.userId(), head.imageUrl,
                                    toInt(head.cityPosition.x), toInt(head.cityPosition.y), message.key,
                                    message.dateTime);
}

void logDroppedLines(std::size_t dropped) {
    if (dropped == 0) return;
    Logger::addMsg(fmt::format("{} lines of a conversation beyond the {} kept; the oldest went", dropped,
                               MailManager::MAX_CONVERSATION_LINES));
}

} // namespace

void MailManager::listenToConversations() {
    listen(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_ADD, [this](const MailDataPlugin& data) {
        // These pointers lead into `data`, so they must not outlive this call.
        std::vector<const PrivateMailHeaderDataObject*> entries;
        for (const auto& entry : data.mailHeaders) entries.push_back(&entry);
        const MailRecords added =
            appendKeepingNewest(user().mailHeaders, entries, MAX_CONVERSATIONS, "conversations", [](const auto& entry) {
                std::shared_ptr<MailHeader> head;
                // If the head cannot be made, `head` stays null and appendKeepingNewest passes
                // over it, so it takes up none of the places.
                guarded([&] { head = std::make_shared<MailHeader>(entry); });
                return head;
            });
        if (added.empty()) return;
        for (const auto& mail : added) {
            // The records come back as plain mails; the cast holds because the lambda above makes
            // nothing but MailHeader.
            const auto head = std::static_pointer_cast<MailHeader>(mail);
            dispatch(ManagerStream::MAIL_PRIVATE_HEADER_ADD, {head->userId(), head});
        }
        dispatch(ManagerStream::USER_MAIL_ADD, added);
    });
    listen(ServerStream::MAIL_PLUGIN_PRIVATE_MAIL_UPDATE, [this](const MailDataPlugin& data) {
        // Every head of the key, the group aside.
        std::unordered_map<std::string_view, MailRecords> byKey;
        // The views point at the heads' own key strings, so `byKey` may be used only while these
        // heads live and their keys stay unchanged.
        for (const auto& head : user().mailHeaders) byKey[head->key].push_back(head);
        MailRecords marked;
        for (const auto& entry : data.listMail) {
            const auto found = byKey.find(entry.key);
            if (found == byKey.end()) continue;
            // A key that the push names twice brings its heads in twice; markMails takes each one
            // once.
            marked.insert(marked.end(), found->second.begin(), found->second.end());
        }
        markMails(marked, true);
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
    // A conversation keeps only its latest lines, whatever the server sends.
    const std::size_t skipped = data.listMail.size() - std::min(data.listMail.size(), MAX_CONVERSATION_LINES);
    logDroppedLines(skipped);
    for (const auto& head : allWith(user().mailHeaders, &Mail::key, data.mailKey)) {
        // The key alone may match heads of several groups, and the lines belong to one group.
        if (head->groupId != data.mailGroup) continue;
        SharedList<ChatMessageInfo> lines;
        lines.reserve(data.listMail.size() - skipped);
        for (auto message = data.listMail.begin() + static_cast<std::ptrdiff_t>(skipped);
             message != data.listMail.end(); ++message)
            lines.push_back(lineOf(*message, *head));
        // The old lines are replaced, not extended, so loading a conversation again does not
        // double them.
        head->mails = std::move(lines);
        dispatch(ManagerStream::MAIL_PRIVATE_HEADER_LIST_ADD, head->userId());
    }
}

// Finds the conversation by the partner's id, not by key and group as a full load does. A push for
// a partner without a head is dropped.
void MailManager::onConversationContinued(const MailDataPlugin& data) {
    const auto head = firstWith(user().mailHeaders, &MailHeader::userId, data.senderId);
    if (!head) return;

    const bool loaded = head->mails.present();
    // An open dialog whose lines have not been loaded does not count as on screen, so new lines
    // then mark the head unread.
    const bool onScreen = loaded && _openenedMailDialogID == data.senderId;
    const bool received = std::ranges::any_of(
        data.listMail, [](const MailDataObject& message) { return message.direction == Mail::DIRECTION_RECIEVED; });
    PrivateMessageInsert inserted{.senderId = data.senderId};
    if (loaded) {
        // Only the lines that the conversation keeps are made, and only they are told of.
        const std::size_t skipped = data.listMail.size() - std::min(data.listMail.size(), MAX_CONVERSATION_LINES);
        // At most 300 lines are added, so the trimming below never removes one that is told of.
        // With 290 held and 15 new, the size is 305 and the 5 oldest go; with 320 new, 20 are
        // skipped, all 290 old ones go and 310 are logged.
        for (auto message = data.listMail.begin() + static_cast<std::ptrdiff_t>(skipped);
             message != data.listMail.end(); ++message)
            inserted.messages.push_back(head->mails.emplace_back(lineOf(*message, *head)));
        const std::size_t beyond = head->mails.size() - std::min(head->mails.size(), MAX_CONVERSATION_LINES);
        head->mails.erase(head->mails.begin(), head->mails.begin() + static_cast<std::ptrdiff_t>(beyond));
        logDroppedLines(skipped + beyond);
    }
    if (!inserted.messages.empty()) dispatch(ManagerStream::MAIL_PRIVATE_HEADER_LIST_INSER, inserted);
    // What arrives while the conversation is on screen is read at once, in one request however many lines came.
    if (head->read && received) {
        // On screen, the request goes through the same handler as the player's own and the head
        // stays read; otherwise the head turns unread and the views are told. Lines that the
        // player sent himself reach neither branch.
        if (onScreen) {
            dispatch(UserActionStream::READ_MAIL_MESSAGE, {.list = {head->key}, .groupid = head->groupId});
        } else {
            markMails({head}, false);
        }
    }
    if (!data.listMail.empty()) head->updateTime(data.listMail.front().dateTime);
    dispatch(ManagerStream::MAIL_PRIVATE_HEADER_UPDATE_TIME, {data.senderId});
}

} // namespace qm
