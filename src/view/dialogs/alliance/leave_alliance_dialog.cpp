/*
 * Builds the description of a dismissal letter, with a caption, the member as addressee and an
 * editable text, for the dialog class it belongs to, and hands the sent text to the callback from
 * the dialog's data.
 */
#include "view/dialogs/alliance/leave_alliance_dialog.hpp"

#include "game/core/string_utils.hpp"
#include "game/language/system_mail_mobile.hpp"
#include "game/language/tab_alliance_member_delete.hpp"
#include "game/model/user_proxy.hpp"

namespace qm {

namespace {

/// The letter of a member's dismissal.
constexpr int DISMISSED = 9;

} // namespace

MessageFormSpec LeaveAllianceDialog::spec() {
    const auto& opened = data();
    const auto own = UserProxy::alliance();
    return {.caption = Language::tabAllianceMemberDelete::caption(),
            .person = opened.userData,
            .message = StringUtils::format(Language::systemMailMobile::description(DISMISSED),
                                           own ? own->name : std::string()),
            .editable = true,
            .restrict = InviteAllianceDialog::TYPED,
            .send = [callback = opened.callback,
                     memberId = opened.userData ? opened.userData->id : 0](const std::string& text) {
                // The id is captured when the form is described, so sending doesn't read the
                // dialog's data again; it is 0 if no user data was given.
                if (callback) callback(memberId, text);
            }};
}

} // namespace qm
