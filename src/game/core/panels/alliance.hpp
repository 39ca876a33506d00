#pragma once

#include "game/core/events/payloads.hpp"
#include "game/core/panels/panel_key.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qm {

/// What the founding form holds, kept while the dialog is off the screen, such as during a visit to the bank.
struct AllianceFoundingDraft {
    std::string name, tag, description;
    /// The emblem's entries by layer type, form, colour, frame and logo; 0 before the editor has chosen.
    std::array<int, 4> arms{};
};

struct AllianceTabsData {
    std::optional<int> tabId;                   ///< The dialog writes here the page that it shows.
    std::optional<AllianceFoundingDraft> draft; ///< The founding dialog writes here its form as it leaves.
};

struct AllianceCardData {
    std::shared_ptr<model::AllianceInfo> info;
};

struct RequestAllianceDialogData {
    std::shared_ptr<model::AllianceInfo> info;
    std::function<void(int allianceId, const std::string& text)> callback;
};

struct DeclineAllianceDialogData {
    std::string key; ///< The application's.
    std::shared_ptr<UserDataObject> user;
};

struct InviteAllianceDialogData {
    std::shared_ptr<UserDataObject> user;
};

struct LeaveAllianceDialogData {
    std::shared_ptr<UserDataObject> userData;
    std::function<void(int memberId, const std::string& message)> callback;
};

namespace Panels {

inline constexpr PanelKey<AllianceTabsData> ALLIANCE_DIALOG{"allianceDialog"};
inline constexpr PanelKey<AllianceTabsData> CREATE_ALLIANCE_DIALOG{"createAllianceDialog"};
inline constexpr PanelKey<> CREATE_ALLIANCE_RECOMMENDATION_DIALOG{"createAllianceRecommendationDialog"};
inline constexpr PanelKey<> CONGRATULATE_ALLIANCE_DIALOG{"congratulateAllianceDialog"};
inline constexpr PanelKey<AllianceCardData> INFO_ALLIANCE_DIALOG{"infoAllianceDialog"};
inline constexpr PanelKey<AllianceCardData> STATUS_CONTEXT_DIALOG{"statusContextDialog"};
inline constexpr PanelKey<RequestAllianceDialogData> REQUIREST_ALLIANCE_DIALOG{"requirestAllianceDialog"};
inline constexpr PanelKey<DeclineAllianceDialogData> DECLINE_ALLIANCE_DIALOG{"declineAllianceDialog"};
inline constexpr PanelKey<InviteAllianceDialogData> INVITE_ALLIANCE_DIALOG{"inviteAllianceDialog"};
inline constexpr PanelKey<LeaveAllianceDialogData> LEAVE_ALLIANCE_DIALOG{"leaveAllianceDialog"};
inline constexpr PanelKey<std::shared_ptr<UserDataObject>> EDIT_MEMBER_DIALOG{"editMemberDialog"};

} // namespace Panels

} // namespace qm
