/*
 * Names the messages for chat lines, clicks on them and the black list. Sending and black-list
 * edits are requests in UserActionStream; arriving and departing lines, and changes to the black
 * list, are news in ManagerStream. Chat lines travel one to an event, while black-list removals
 * travel as a list of ids.
 */
#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qm {

struct ChatSend {
    std::string msg;
    int type = 0; ///< The channel.
};

struct ChatLineClick {
    std::shared_ptr<model::ChatMessageInfo> info;
    // Held through Weak, while `info` is a shared pointer: the event keeps the record alive but
    // does not own the line on screen. Check that it still exists before use.
    Weak<DisplayObject> message;
};

struct BlackListAdd {
    int userId = 0;
    std::string firstName;
    std::string lastName;
};

struct BlackListRemove {
    // One request can take off several users, while BlackListAdd names just one.
    std::vector<int> list; ///< User ids.
};

namespace ManagerStream {

inline constexpr Event<Bus, std::shared_ptr<model::ChatMessageInfo>> ADD_CHAT_MESSAGE{"addChatMessage"};
inline constexpr Event<Bus, std::shared_ptr<model::ChatMessageInfo>> REMOVE_CHAT_MESSAGE{"removeChatMessage"};
inline constexpr Event<Bus, ChatLineClick> CLICK_NAME{"clickName"};
inline constexpr Event<Bus> GAME_SUCCESS_BAN{"gameSuccessBan"};
inline constexpr Event<Bus> GAME_SUCCESS_BAN_MY_SELF{"gameSuccessBanMySelf"};

// Says only that the list changed, so listeners read it again; removals have their own event with
// the ids.
inline constexpr Event<Bus> GAME_UPDATE_BLACK_LIST{"gameUpdateBlackList"};
/// The ids of the users that one push took off the list, each once, in the order they went.
inline constexpr Event<Bus, std::vector<int>> GAME_REMOVE_BLACK_LIST{"gameRemoveBlackList"};
inline constexpr Event<Bus> GAME_SUCCESS_ADD_USER_BLACK_LIST{"gameSuccessAddUserBlackList"};
inline constexpr Event<Bus> GAME_SUCCESS_REMOVE_USER_BLACK_LIST{"gameSuccessRemoveUserBlackList"};
inline constexpr Event<Bus> PRIVATE_MAIL_BLACK_LIST_STATE_CHANGE{"privateMailBlackListStateChange"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, ChatSend> SEND_CHAT_MESSAGE{"sendChatMessage"};
// Uses the same ChatSend as the general event, so the constant, not the payload's type, marks a
// line as sent through the alliance's chat.
inline constexpr Event<Bus, ChatSend> ALLIANCE_SEND_CHAT_MESSAGE{"allianceSendChatMessage"};
inline constexpr Event<Bus, BlackListAdd> ADD_BLACK_LIST{"addBlackList"};
inline constexpr Event<Bus, BlackListRemove> REMOVE_BLACK_LIST{"removeBlackList"};

} // namespace UserActionStream

} // namespace qm
