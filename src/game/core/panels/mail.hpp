#pragma once

#include "game/core/events/mail.hpp"
#include "game/core/events/payloads.hpp"
#include "game/core/panels/panel_key.hpp"

#include <memory>
#include <optional>
#include <string>

namespace qm {

struct IncomingMailDialogData {
    std::shared_ptr<model::Mail> mail;
    bool prevDisable = false;
    bool nextDisable = false;
    std::optional<std::string> caption; ///< With `msg`, the notice of a failed march.
    std::optional<std::string> msg;
};

/// The conversation to show: the one of the header `mail`, or without it the one with `userId`.
struct PrivateMailDialogData {
    struct Partner {
        std::string firstName;
        std::string lastName;
    };

    std::shared_ptr<model::MailHeader> mail;
    int userId = 0;
    Partner userData;
};

struct EditContactDialogData {
    std::shared_ptr<model::ContactInfo> contact;
};

namespace Panels {

inline constexpr PanelKey<> MAIL_DIALOG{"mailDialog"};
inline constexpr PanelKey<IncomingMailDialogData> MAIL_INCOMING_DIALOG{"mailIncomingDialog"};
inline constexpr PanelKey<PrivateMailDialogData> MAIL_PRIVATE_DIALOG{"mailPrivateDialog"};
inline constexpr PanelKey<ShowReport> SUPER_REPORT_DIALOG{"superReportDialog"};
inline constexpr PanelKey<EditContactDialogData> EDIT_CONTACT_DIALOG{"editContactDialog"};
inline constexpr PanelKey<> CHAT_DIALOG{"chatDialog"};

} // namespace Panels

} // namespace qm
