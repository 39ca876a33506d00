/*
 * Opens the alliance dialogs one after another through `PanelManager`, with the real panel list
 * and a user who leads an alliance, and checks that each one is open.
 */
#include "app/panel_list.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/model/alliance_info.hpp"
#include "support/dialog/dialog_test.hpp"

namespace qm {
namespace {

using namespace testing;
using AlliancePanels = test::DialogTest;

/// Every name of the alliance's dialogs opens its dialog, also with nothing but its key's default data.
TEST_F(AlliancePanels, EachNameOpensItsDialogWithItsKeysDefaultData) {
    windows().registry() = panelList();
    AllianceDataObject data;
    data.id = 1;
    data.name = "Wardens of Highmoor";
    data.tag = "HMR";
    data.role = model::AllianceInfo::ROLE_MAIN;
    auto own = model::AllianceInfo::createOwn(data);
    // The user is the leader and the only member, so dialogs that look up the player's own entry
    // find one.
    own->leader->id = user().profile.id;
    own->listMember = SharedList<UserDataObject>{own->leader};
    user().alliance = own;

    using namespace Panels;
    const std::vector<std::string_view> names{
        ALLIANCE_DIALOG,
        CREATE_ALLIANCE_DIALOG,
        CREATE_ALLIANCE_RECOMMENDATION_DIALOG,
        CONGRATULATE_ALLIANCE_DIALOG,
        INFO_ALLIANCE_DIALOG,
        STATUS_CONTEXT_DIALOG,
        REQUIREST_ALLIANCE_DIALOG,
        DECLINE_ALLIANCE_DIALOG,
        INVITE_ALLIANCE_DIALOG,
        LEAVE_ALLIANCE_DIALOG,
        EDIT_MEMBER_DIALOG,
    };
    for (const auto name : names) {
        // Checked first, because opening an unknown name only writes a line to the log.
        ASSERT_TRUE(windows().registry().find(name)) << name;
        PanelManager::openByName(name);
        settle();
        EXPECT_TRUE(PanelManager::isOpen(name)) << name;
        PanelManager::closeAllDialog();
        // Closes by name what `closeAllDialog` leaves, such as a panel that is no full-screen
        // dialog.
        PanelManager::close(name);
        settle();
    }
}

} // namespace
} // namespace qm
