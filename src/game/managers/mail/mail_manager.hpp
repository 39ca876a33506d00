#pragma once

#include "game/services/base_manager.hpp"

#include <deque>

namespace qm {

struct ChatBanNotice;
struct ChatSend;
struct MailDataPlugin;

/// The only writer of the mailbox, the private conversations, the chat lists, the chat ban and the black list.
class MailManager : public BaseManager {
public:
    static constexpr int NO_CONVERSATION = -1;
    /// The most mails that the box keeps, and the most conversations: a server may send any number, and the box lets
    /// the oldest go beyond these.
    static constexpr std::size_t MAX_MAILS = 1000;
    static constexpr std::size_t MAX_CONVERSATIONS = 500;
    /// The most lines that a conversation keeps, as a chat channel does.
    static constexpr std::size_t MAX_CONVERSATION_LINES = 300;
    /// The most players on the black list, far beyond any that a player fills by hand: the oldest go beyond it.
    static constexpr std::size_t MAX_BLACK_LIST = 1000;

    /// `clearFocus` takes the keyboard focus away, so that the device's keyboard does not cover an alert.
    explicit MailManager(std::function<void()> clearFocus = [] {}) : _clearFocus(std::move(clearFocus)) {}

    /// The partner whose conversation is on screen: what he writes meanwhile is read at once.
    static void setOpenenedMailDialogID(int userId) { _openenedMailDialogID = userId; }

protected:
    void initializeListener() override;

private:
    // mail_manager.cpp
    void listenToMailRequests();
    void listenToMailbox();
    void onMailContent(const MailDataPlugin& data);

    // conversations.cpp
    void listenToConversations();
    void onConversationLoaded(const MailDataPlugin& data);
    void onConversationContinued(const MailDataPlugin& data);

    // chat.cpp
    void listenToChat();
    void listenToBlackList();
    void onSendLine(const ChatSend& intent);
    // Each is true when the line may go on, and has otherwise dealt with the player.
    bool ensureNotBanned();
    bool ensureDecent(const std::string& text);
    bool ensureWithinRate();
    void onLine(const std::string& json);
    void onBanNotice(const ChatBanNotice& ban);

    static inline int _openenedMailDialogID = NO_CONVERSATION;

    std::function<void()> _clearFocus;
    std::deque<std::int64_t> _listTimingChatMsg; ///< when the latest lines were sent, in `uptimeMs`, oldest first
    std::deque<int> _blackListOrder;             ///< the players of the black list, in the order that they came
};

} // namespace qm
