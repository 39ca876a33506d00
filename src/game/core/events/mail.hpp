#pragma once

#include "game/core/events/payloads.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

/// Asks a list for the neighbour of a mail. The mail dialog's lists go by `group`, the alliance's battle list by `date`
/// and `isAllianceAttacker`.
struct MailLeaf {
    std::string key;
    int direction = 1; ///< -1 previous, 1 next.
    std::optional<int> group;
    std::optional<int> date;
    bool isAllianceAttacker = false;
};

struct MailEditMode {
    bool editState = false;
    bool tween = false;
    int typeIndex = 0; ///< The list whose tiles switch.
};

struct PrivateHeaderAdd {
    int senderId = 0;
    std::shared_ptr<model::MailHeader> header;
};

/// The lines that one push appended to a loaded conversation, oldest first.
struct PrivateMessageInsert {
    int senderId = 0;
    std::vector<std::shared_ptr<model::ChatMessageInfo>> messages;
};

struct MailSend {
    std::string msg;
    int userId = 0;
};

struct MailSelection {
    std::vector<std::string> list; ///< Mail keys.
    int groupid = 0;
};

/// A key is unique only within its group, so a mail is named by both.
struct MailDelete {
    std::string key;
    int group = 0;
};

struct MailGroupRemove {
    int groupId = 0;
};

/// A report to show; also the report dialog's open data.
struct ShowReport {
    std::shared_ptr<model::BattleObject> battleObject;
    bool prevDisable = false;
    bool nextDisable = false;
    bool hideButtons = false;
};

namespace ManagerStream {

/// The records that one push added to the model, in their order there: one notice however many they are.
inline constexpr Event<Bus, std::vector<std::shared_ptr<model::Mail>>> USER_MAIL_ADD{"userMailAdd"};
/// The records whose read flag one push set.
inline constexpr Event<Bus, std::vector<std::shared_ptr<model::Mail>>> USER_MAIL_UPDATE{"userMailUpdate"};
/// The records that one removal push took out of the model, in their order there, or those that the box let go
/// beyond its size.
inline constexpr Event<Bus, std::vector<std::shared_ptr<model::Mail>>> USER_MAIL_REMOVE{"userMailRemove"};
inline constexpr Event<Bus, std::shared_ptr<model::BattleMail>> USER_MAIL_UPDATE_CONTENT{"userMailUpdateContent"};
inline constexpr Event<Bus, int> GAME_REMOVE_MAIL_GROUP{"gameRemoveMailGroup"};
inline constexpr Event<Bus> GAME_SUCCESS_SEND_MAIL{"gameSuccessSendMail"};
inline constexpr Event<Bus> GAME_SUCCESS_READ_MAIL{"gameSuccessReadMail"};
inline constexpr Event<Bus> GAME_SUCCESS_REMOVE_MAIL{"gameSuccessRemoveMail"};
inline constexpr Event<Bus> GAME_SUCCESS_REMOVE_MAIL_GROUP{"gameSuccessRemoveMailGroup"};
inline constexpr Event<Bus> MAIL_LIMITS_CHANGE{"mailLimitsChange"};

inline constexpr Event<Bus, PrivateHeaderAdd> MAIL_PRIVATE_HEADER_ADD{"mailPrivateHeaderAdd"};
/// The conversation with this user was loaded.
inline constexpr Event<Bus, int> MAIL_PRIVATE_HEADER_LIST_ADD{"mailPrivateHeaderListUpdate"};
inline constexpr Event<Bus, PrivateMessageInsert> MAIL_PRIVATE_HEADER_LIST_INSER{"mailPrivateHeaderListInser"};
inline constexpr Event<Bus> MAIL_PRIVATE_HEADER_UPDATE{"mailPrivateHeaderUpdate"};
inline constexpr Event<Bus, ByUserId> MAIL_PRIVATE_HEADER_UPDATE_TIME{"mailPrivateHeaderUpdateTime"};

/// The player looked at the mail.
inline constexpr Event<Bus> MAIL_CHECK{"mailCheck"};
inline constexpr Event<Bus, MailLeaf> MAIL_LEAF{"mailLeaf"};
inline constexpr Event<Bus, MailEditMode> MAIL_EDIT_MODE_TOGGLE{"mailEditModeToggle"};
inline constexpr Event<Bus, MailDelete> DELETE_BATTLE_MAIL{"deleteBattleMail"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, MailSend> SEND_MAIL_MESSAGE{"sendMailMessage"};
inline constexpr Event<Bus, MailSelection> READ_MAIL_MESSAGE{"readMailMessage"};
inline constexpr Event<Bus, MailSelection> REMOVE_MAIL_MESSAGE{"removeMailMessage"};
inline constexpr Event<Bus, MailGroupRemove> REMOVE_MAIL_GROUP_MESSAGE{"removeMailGroupMessage"};
inline constexpr Event<Bus, ByKey> MAIL_GET_CONTENT{"mailGetContent"};
inline constexpr Event<Bus, ByKey> PRIVATE_MAIL_GET_LIST{"privateMailGetList"};
inline constexpr Event<Bus, ShowReport> SUPER_REPORT_DIALOG_SHOW_REPORT{"superReportDialogShowReport"};

} // namespace UserActionStream

} // namespace qm
