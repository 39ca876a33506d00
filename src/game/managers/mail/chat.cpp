/*
 * Carries the chat and black list part of `MailManager`. A line the player sends must pass three
 * checks, on ban, wording and rate, before it goes to the server; it is not put in a channel at
 * that point. Lines from the server enter through `onLine`, which drops those of black-listed
 * players and adds the rest to a channel of limited length. The black list is kept in
 * `game().blackList`, with `_blackListOrder` beside it to tell which player was added longest ago.
 * Both must change together.
 */
#include "game/core/events/chat.hpp"
#include "game/core/events/server/mail.hpp"
#include "game/core/logger.hpp"
#include "game/core/string_utils.hpp"
#include "game/core/words_analyzer.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/moderator_dialog.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/managers/action/carries.hpp"
#include "game/managers/mail/mail_manager.hpp"
#include "game/model/chat_message_info.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/shared_lists.hpp"
#include "game/protocol/decoders/mail_decoder.hpp"
#include "game/protocol/server.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/runtime/clock.hpp"

#include <fmt/format.h>

#include <unordered_set>

namespace qm {

using namespace model;

namespace {

constexpr std::size_t MAX_CHANNEL_LINES = 300;
constexpr std::size_t MAX_LINES_IN_WINDOW = 10;
constexpr std::int64_t RATE_WINDOW_MS = 60'000;
constexpr int BAN_FOR_BAD_WORDS = 1;

// Points into `game`, so callers change the channel itself. An unknown type gives null, which they
// have to test.
SharedList<ChatMessageInfo>* channelOf(Game& game, int type) {
    switch (type) {
    case ChatMessageInfo::TYPE_WORLD: return &game.listChatMsgAll;
    case ChatMessageInfo::TYPE_HELP: return &game.listChatMsgHelp;
    case ChatMessageInfo::TYPE_ALLIANCE: return &game.listChatMsgAlliance;
    default: return nullptr;
    }
}

/// Shows a line, and forgets the channel's oldest beyond its last MAX_CHANNEL_LINES.
void addLine(SharedList<ChatMessageInfo>& channel, const std::shared_ptr<ChatMessageInfo>& line) {
    channel.push_back(line);
    dispatch(ManagerStream::ADD_CHAT_MESSAGE, line);
    // One line in and at most one out: at 300 lines the new one makes 301 and the first is
    // dropped.
    if (channel.size() > MAX_CHANNEL_LINES) {
        // Holds the line past its removal from the channel, so the notice below can still pass it
        // on.
        const auto oldest = channel.front();
        channel.erase(channel.begin());
        dispatch(ManagerStream::REMOVE_CHAT_MESSAGE, oldest);
    }
}

} // namespace

void MailManager::listenToChat() {
    listen(UserActionStream::SEND_CHAT_MESSAGE, &MailManager::onSendLine);
    listen(ServerStream::MAIL_PLUGIN_RESIEVED_CHAT_MESSAGE, &MailManager::onLine);
    listen(ServerStream::MAIL_PLUGIN_CHAT_ADD_BAN_MESSAGE, &MailManager::onBanNotice);

    listen(ServerStream::MAIL_PLUGIN_BAN_ADD, [this](const MailDataPlugin& data) {
        const auto& ban = data.banData;
        if (!carries(ban, "ban")) return;
        // A ban that is already counting keeps its task, while `banData` is replaced in either
        // case.
        if (!tasks().isTaskForType(MAIN_CITY, Task::BAN)) {
            tasks().startTask(Task::BAN, std::make_shared<Queue>(Queue::single(ban->time, ban->time)));
        }
        game().banData = std::make_shared<BanDataObject>(*ban);
    });
    listen(ServerStream::MAIL_PLUGIN_BAN_DELETE, [this] { tasks().removeTask(MAIN_CITY, Task::BAN, SINGLE_KEY); });
    closeOnReply(ServerStream::MAIL_PLUGIN_BAN_SUCCESS, ManagerStream::GAME_SUCCESS_BAN);
    closeOnReply(ServerStream::MAIL_PLUGIN_BAN_MY_SELF_SUCCESS, ManagerStream::GAME_SUCCESS_BAN_MY_SELF);
}

void MailManager::onSendLine(const ChatSend& intent) {
    // The order counts, since `ensureDecent` can itself bring on a ban. A banned player is stopped
    // before his text is looked at, and the rate comes last because it makes room for exactly the
    // line that is then sent.
    if (!ensureNotBanned() || !ensureDecent(intent.msg) || !ensureWithinRate()) return;
    // Only lines that are sent are timed, so refused ones do not use up the allowance.
    _listTimingChatMsg.push_back(uptimeMs());
    server().mailPlugin().sendChatMsg(ChatMessageInfo::createMsg(intent.msg, intent.type)->toString());
    AnaliticsManager::chatMailSend();
}

// A ban holds as long as its task exists, whatever time is left on it. The server's `BAN_DELETE`
// notice removes the task.
bool MailManager::ensureNotBanned() {
    const auto ban = tasks().findTask(MAIN_CITY, Task::BAN, SINGLE_KEY);
    if (!ban) return true;

    _clearFocus();
    ban->start();
    const std::string left = GameUtils::getTimeToStringUniversal(ban->timeLeftSecond());
    Alerts::open({.caption = Language::moderatorDialog::subjectLetter(),
                  .description = StringUtils::format(Language::moderatorDialog::alertDialog(), "", left),
                  .yes = {Language::common::btnClose()}});
    return false;
}

bool MailManager::ensureDecent(const std::string& text) {
    if (!WordsAnalyzer::checkString(text)) return true;

    // Marks the player and reads the earlier mark in one step. With no mark, the first bad text
    // brings a warning that names the word; from then on another one asks the server for a ban.
    const bool warned = std::exchange(user().banMySelf, true);
    if (warned) {
        openReponseDialog();
        server().mailPlugin().banMySelfUser(BAN_FOR_BAD_WORDS, Language::moderatorDialog::userBanChat(), text);
        AnaliticsManager::banMySelf(text);
        _clearFocus();
    } else {
        const std::string word = WordsAnalyzer::getbadWordString(text);
        Alerts::tell(StringUtils::format(Language::alertDialogDescription::wrongTextChat(), word),
                     Language::common::btnClose());
    }
    return false;
}

// A sliding window of the last 10 sent lines, oldest first. If they went out from 0 to 9000 ms, an
// eleventh at 59999 is refused and one at 60000 passes.
bool MailManager::ensureWithinRate() {
    if (_listTimingChatMsg.size() < MAX_LINES_IN_WINDOW) return true;
    if (uptimeMs() - _listTimingChatMsg.front() >= RATE_WINDOW_MS) {
        // Dropping one time is enough, as one line follows; `onSendLine` adds its time, and the
        // queue stays at 10.
        _listTimingChatMsg.pop_front();
        return true;
    }
    _clearFocus();
    Alerts::tell(Language::alertDialogDescription::chatRestrictionMessagesLimit());
    return false;
}

void MailManager::onLine(const std::string& json) {
    const auto line = ChatMessageInfo::parse(json);
    if (!line) return;
    auto* channel = channelOf(game(), line->type);
    if (!channel) return NewError::add("chat type not found");
    // Such a line is not stored at all, so taking the player off the black list later does not
    // bring it back.
    if (game().blackList.contains(line->userId)) return;

    addLine(*channel, line);
}

void MailManager::onBanNotice(const ChatBanNotice& ban) {
    // Clears the banned player's lines from the world and help channels; the alliance channel is
    // left as it is.
    for (auto* channel : {&game().listChatMsgAll, &game().listChatMsgHelp}) {
        // The matches have to be a list of their own, since erasing from the channel would upset a
        // loop over it.
        for (const auto& line : allWith(*channel, &ChatMessageInfo::userId, ban.userId)) {
            dispatch(ManagerStream::REMOVE_CHAT_MESSAGE, line);
            std::erase(*channel, line);
        }
    }

    const auto notice = std::make_shared<ChatMessageInfo>(ChatMessageInfo{
        .firstName = Language::moderatorDialog::administrator(),
        .text = StringUtils::format(Language::moderatorDialog::banChatMessage(),
                                    GameUtils::fullName(ban.firstName, ban.lastName)),
    });
    addLine(game().listChatMsgAll, notice);
}

void MailManager::listenToBlackList() {
    listen(ServerStream::MAIL_PLUGIN_BLACK_LIST_ADD, [this](const MailDataPlugin& data) {
        auto& players = game().blackList;
        // Players who are new with this notice. If the limit drops them again at once, they are
        // not reported as gone, because the views never heard of them.
        std::unordered_set<int> added;
        for (const auto& player : data.blackList) {
            if (!player) continue;
            // Creates an empty entry for an unknown player, so null marks a new one. A known
            // player gets fresh data but keeps his place in the order.
            auto& held = players[player->id];
            if (!held) {
                _blackListOrder.push_back(player->id);
                added.insert(player->id);
            }
            held = player;
        }
        // However many a server sends, the list keeps its newest; those that the views knew are told gone.
        std::size_t beyond = 0;
        std::vector<int> gone;
        // Drops from the oldest end until the limit holds. With the list full and three new
        // players, the three oldest go.
        while (players.size() > MAX_BLACK_LIST && !_blackListOrder.empty()) {
            const int oldest = _blackListOrder.front();
            _blackListOrder.pop_front();
            // An id in the order without an entry in the list frees no place, so it is not
            // counted.
            if (players.erase(oldest) == 0) continue;
            ++beyond;
            if (!added.contains(oldest)) gone.push_back(oldest);
        }
        if (beyond > 0)
            Logger::addMsg(fmt::format("{} players of the black list beyond the {} kept; the oldest went", beyond,
                                       MAX_BLACK_LIST));
        if (!gone.empty()) dispatch(ManagerStream::GAME_REMOVE_BLACK_LIST, std::move(gone));
        dispatch(ManagerStream::GAME_UPDATE_BLACK_LIST);
    });
    listen(ServerStream::MAIL_PLUGIN_BLACK_LIST_REMOVE, [this](const MailDataPlugin& data) {
        // One notice of all that went: the black list tab builds all its rows anew on it.
        std::vector<int> gone;
        for (const auto& player : data.blackList) {
            if (player && game().blackList.erase(player->id) > 0) gone.push_back(player->id);
        }
        // Nothing was held, so the views are spared a rebuild.
        if (gone.empty()) return;
        // A leftover id would give a player who is added again two places, and the older one would
        // get him dropped too early.
        std::erase_if(_blackListOrder, [this](int player) { return !game().blackList.contains(player); });
        dispatch(ManagerStream::GAME_REMOVE_BLACK_LIST, std::move(gone));
    });

    // Only asks the server. The list itself changes when the server's own notice arrives, and so
    // does it for a removal.
    listen(UserActionStream::ADD_BLACK_LIST, [this](const BlackListAdd& intent) {
        openReponseDialog();
        server().mailPlugin().addBlackList(intent.userId);
        AnaliticsManager::blackListAdd(intent.userId, intent.firstName, intent.lastName);
    });
    listen(UserActionStream::REMOVE_BLACK_LIST, [this](const BlackListRemove& intent) {
        // An empty choice sends no request and opens no dialog that would wait for a reply.
        if (intent.list.empty()) return;
        openReponseDialog();
        server().mailPlugin().removeBlackList(intent.list);
    });
    closeOnReply(ServerStream::MAIL_PLUGIN_SUCCESS_ADD_USER_BLACK_LIST,
                 ManagerStream::GAME_SUCCESS_ADD_USER_BLACK_LIST);
    closeOnReply(ServerStream::MAIL_PLUGIN_SUCCESS_REM_USER_BLACK_LIST,
                 ManagerStream::GAME_SUCCESS_REMOVE_USER_BLACK_LIST);
}

} // namespace qm
