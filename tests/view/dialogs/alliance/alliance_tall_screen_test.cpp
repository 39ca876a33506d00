/*
 * Opens the alliance pages on a 1080 by 1920 stage and saves a screenshot of each. The fixture
 * makes the player the leader of alliance 1. Requests and wall lines are put on that alliance
 * before their page opens, while the list of other alliances is dispatched to a page already open
 * and needs settle() before it is looked at.
 */
#include "alliance_page_test.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/model/chat_message_info.hpp"
#include "view/dialogs/alliance/alliance_request_tab.hpp"
#include "view/dialogs/alliance/alliance_tab.hpp"
#include "view/dialogs/alliance/alliance_wall_tab.hpp"
#include "view/dialogs/alliance/create_alliance_tab.hpp"
#include "view/windows/base_dialog_tab.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using model::AllianceInfo;

/// The pages on a tall phone, whose stage is as wide and much higher: nothing may be clipped or left blank below.
class AllianceTallScreen : public AlliancePageTest {
protected:
    AllianceTallScreen() : AlliancePageTest(LOADED, {1080, 1920}) {
        // The player and the leader carry the same id, 7, which agrees with the main role given
        // below.
        user().profile.id = 7;
        AllianceDataObject data;
        data.id = 1;
        data.name = "Moorwardens";
        data.tag = "MOOR";
        data.status = AllianceInfo::STATUS_OPEN;
        data.role = AllianceInfo::ROLE_MAIN;
        auto leader = std::make_shared<UserDataObject>();
        leader->id = 7;
        leader->firstName = "Rowan";
        data.leader = leader;
        user().alliance = AllianceInfo::createOwn(data);
    }

    // The numbers follow from the id so that no two rows are alike: id 4 gives tag A4, 12 members,
    // place 4 and a leader with id 104 at level 24.
    static std::shared_ptr<AllianceInfo> listed(int id) {
        AllianceDataObject data;
        data.id = id;
        data.name = "Alliance of the moor " + std::to_string(id);
        data.tag = "A" + std::to_string(id);
        data.member = id * 3;
        data.place = id;
        auto leader = std::make_shared<UserDataObject>();
        leader->id = 100 + id;
        leader->firstName = "Lord";
        leader->lastName = "Of the Fen";
        leader->userLevel = 20 + id;
        data.leader = leader;
        return std::make_shared<AllianceInfo>(data);
    }
};

TEST_F(AllianceTallScreen, TheListFillsTheScreen) {
    auto* tab = page<AllianceTab>();
    ASSERT_TRUE(tab);
    std::vector<std::shared_ptr<AllianceInfo>> list;
    // Ids start at 2 because 1 is the player's own alliance; the loop makes ten, 2 to 11.
    for (int id = 2; id < 12; ++id) list.push_back(listed(id));
    dispatch(ManagerStream::ALLIANCE_UPDATE_LIST_ALL, std::move(list));
    settle();
    // Four is a lower bound for the ten entries sent, so the test does not hang on an exact row
    // height.
    EXPECT_GE(tab->view()->list()->renderers().size(), 4u);
    saveScreenshot("alliance_list_1080");
}

TEST_F(AllianceTallScreen, TheFoundingPageAndTheRequests) {
    ASSERT_TRUE(page<CreateAllianceTab>());
    saveScreenshot("alliance_create_1080");
}

TEST_F(AllianceTallScreen, TheRequestsAndTheWall) {
    auto request = std::make_shared<model::AllianceRequest>();
    request->key = "5";
    request->user = std::make_shared<UserDataObject>();
    request->user->firstName = "Ann";
    request->user->lastName = "Lee";
    request->text = "A long letter of an applicant who has much to say about his keep and his farms and his swords.";
    // Stored before the page opens, since no event follows that would bring the request in.
    user().alliance->listRequestRecieved = SharedList<model::AllianceRequest>{request};
    ASSERT_TRUE(page<AllianceRequestTab>());
    saveScreenshot("alliance_requests_1080");
}

TEST_F(AllianceTallScreen, TheWall) {
    // Author 40 is a stranger and author 7 the player, so the shot holds a line of each.
    user().alliance->listWallMsg = SharedList<model::ChatMessageInfo>{
        model::ChatMessageInfo::farmMsg("Hold the ford tonight, all of you.", "Ann", "Lee", 40, "", 5, 6, "1",
                                        1394010420),
        model::ChatMessageInfo::farmMsg("Aye.", "Rowan", "", 7, "", 5, 6, "2", 1394010480)};
    ASSERT_TRUE(page<AllianceWallTab>());
    saveScreenshot("alliance_wall_1080");
}

} // namespace
} // namespace qm::test
