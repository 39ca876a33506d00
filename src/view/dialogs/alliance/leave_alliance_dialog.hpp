#pragma once

#include "view/dialogs/alliance/alliance_message_form.hpp"

namespace qm {

/// "leaveAllianceDialog": the leader or a deputy dismisses a member with a letter that he may change.
class LeaveAllianceDialog : public WithData<AllianceMessageDialog, LeaveAllianceDialogData> {
protected:
    MessageFormSpec spec() override;
    std::string_view ownName() const override { return Panels::LEAVE_ALLIANCE_DIALOG; }
};

using LeaveAllianceDialogUI = AllianceMessageForm;

} // namespace qm
