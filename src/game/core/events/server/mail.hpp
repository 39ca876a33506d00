/*
 * Names the events for mail, private mail, chat, bans and the black list. Content arrives with a
 * MailDataPlugin or, for chat lines, emptied groups and ban notices, with a plainer type; the
 * confirmations carry nothing. The texts start with gamePlugin, userPlugin or mailPlugin although
 * the constants share one prefix, so take a text from its declaration and do not derive it from
 * the constant.
 */
#pragma once

#include "game/core/buses.hpp"

#include <string>

namespace qm {

struct MailDataPlugin;

/// Another player was banned from the chat.
struct ChatBanNotice {
    int time = 0;
    std::string firstName;
    std::string lastName;
    // Starts at 0, so a notice raised without it reads as user 0.
    int userId = 0;
};

namespace ServerStream {

/// One chat line's JSON text, of any channel.
inline constexpr Event<Bus, std::string> MAIL_PLUGIN_RESIEVED_CHAT_MESSAGE{"gamePluginResievedChatMessage"};
/// The mail group that was emptied.
inline constexpr Event<Bus, int> MAIL_PLUGIN_REMOVE_MAIL_GROUP{"gamePluginRemoveMailGroup"};
inline constexpr Event<Bus, MailDataPlugin> MAIL_PLUGIN_ADD_MAIL{"userPluginAddMail"};
inline constexpr Event<Bus, MailDataPlugin> MAIL_PLUGIN_UPDATE_MAIL{"userPluginUpdateMail"};
inline constexpr Event<Bus, MailDataPlugin> MAIL_PLUGIN_REMOVE_MAIL{"userPluginRemoveMail"};
inline constexpr Event<Bus, MailDataPlugin> MAIL_PLUGIN_BAN_ADD{"gamePluginBanAdd"};
// Carries no data, unlike the add above, so a listener is told that a ban ended but gets no
// details of it.
inline constexpr Event<Bus> MAIL_PLUGIN_BAN_DELETE{"gamePluginBanDelete"};
inline constexpr Event<Bus, ChatBanNotice> MAIL_PLUGIN_CHAT_ADD_BAN_MESSAGE{"gamePluginChatAddBanMessage"};
inline constexpr Event<Bus, MailDataPlugin> MAIL_PLUGIN_BLACK_LIST_ADD{"gamePluginBlackListAdd"};
inline constexpr Event<Bus, MailDataPlugin> MAIL_PLUGIN_BLACK_LIST_REMOVE{"gamePluginBlackListRemove"};
inline constexpr Event<Bus, MailDataPlugin> MAIL_PLUGIN_PRIVATE_MAIL_ADD{"gamePluginPrivateMailAdd"};
// Private mails can come in by add, insert or list add, so a listener that keeps them has to hear
// all three.
inline constexpr Event<Bus, MailDataPlugin> MAIL_PLUGIN_PRIVATE_MAIL_INSERT{"gamePluginPrivateMailInsert"};
inline constexpr Event<Bus, MailDataPlugin> MAIL_PLUGIN_PRIVATE_MAIL_REMOVE{"mailPluginPrivateMailRemove"};
inline constexpr Event<Bus, MailDataPlugin> MAIL_PLUGIN_PRIVATE_MAIL_LIST_ADD{"mailPluginPrivateMailListAdd"};
inline constexpr Event<Bus, MailDataPlugin> MAIL_PLUGIN_PRIVATE_MAIL_UPDATE{"mailPluginPrivateMailUpdate"};
inline constexpr Event<Bus, MailDataPlugin> MAIL_PLUGIN_UPDATE_CONTENT{"mailPluginUpdateContent"};

inline constexpr Event<Bus> MAIL_PLUGIN_SUCCESS_SEND_MAIL{"gamePluginSuccessSendMail"};
inline constexpr Event<Bus> MAIL_PLUGIN_SUCCESS_READ_MAIL{"gamePluginSuccessReadMail"};
inline constexpr Event<Bus> MAIL_PLUGIN_SUCCESS_REMOVE_MAIL{"gamePluginSuccessRemoveMail"};
// Says that the request went through but not for which group; the group's number comes with
// MAIL_PLUGIN_REMOVE_MAIL_GROUP.
inline constexpr Event<Bus> MAIL_PLUGIN_SUCCESS_REMOVE_MAIL_GROUP{"gamePluginSuccessRemoveMailGroup"};
inline constexpr Event<Bus> MAIL_PLUGIN_SUCCESS_ADD_USER_BLACK_LIST{"gamePluginSuccessAddUserBlackList"};
inline constexpr Event<Bus> MAIL_PLUGIN_SUCCESS_REM_USER_BLACK_LIST{"gamePluginSuccessRemoveUserBlackList"};
inline constexpr Event<Bus> MAIL_PLUGIN_GET_MAIL_SUCCESS{"userPluginGetMailSuccess"};
inline constexpr Event<Bus> MAIL_PLUGIN_BAN_SUCCESS{"gamePluginBanSuccess"};
inline constexpr Event<Bus> MAIL_PLUGIN_BAN_MY_SELF_SUCCESS{"gamePluginBanMySelfSuccess"};
inline constexpr Event<Bus> MAIL_PLUGIN_PRIVATE_MAIL_GET_LIST_SUCCESS{"mailPluginPrivateMailGetListSuccess"};
inline constexpr Event<Bus> MAIL_PLUGIN_GET_MAIL_CONTENT_SUCCESS{"mailPluginGetMailContentSuccess"};

} // namespace ServerStream

} // namespace qm
