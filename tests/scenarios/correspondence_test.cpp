#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/model/user_proxy.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;

constexpr int OLD_FRIEND = 1030;
constexpr int NEW_NEIGHBOUR = 1031;
constexpr int ACQUAINTANCE = 1033;

/// The veteran's mailbox as he starts: two conversations, contacts, a blocked ruler and letters of four kinds.
class Correspondence : public Scenario, public WithParamInterface<PixelSize> {
protected:
    explicit Correspondence(std::function<void(sandbox::Turn&)> prepare = {})
        : Scenario({.prepare = std::move(prepare), .size = GetParam()}) {}

    void SetUp() override {
        start();
        tap("#mailButton");
        wait("mailDialog");
    }
    void look(std::string_view name) { saveShot(fmt::format("correspondence_{}_{}", name, GetParam().width)); }
    std::string nameOf(int id) {
        const auto& ruler = server().realm().players.at(id);
        return ruler.firstName + " " + ruler.lastName;
    }
    int unreadOnServer() {
        const int me = server().player().id;
        int count = static_cast<int>(std::ranges::count_if(server().player().letters, &sandbox::Letter::unread));
        for (const auto& each : server().realm().conversations) {
            if (each.first != me && each.second != me) continue;
            if (valueAt(each.readUpTo, me, 0) < each.lastSeq) ++count;
        }
        return count;
    }
    int unreadOnClient() {
        int count = 0;
        for (const auto& mail : UserProxy::listMails()) count += mail->read ? 0 : 1;
        for (const auto& mail : UserProxy::mailHeaders()) count += mail->read ? 0 : 1;
        return count;
    }
    void openLetter(const std::string& caption) {
        tap(caption);
        wait("mailIncomingDialog");
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, Correspondence, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Correspondence, TheBadgesMatchTheServerAndEveryPageAndLetterShows) {
    EXPECT_EQ(unreadOnServer(), 2);
    EXPECT_EQ(unreadOnClient(), unreadOnServer());
    look("entries");

    tap("Personal");
    EXPECT_TRUE(sees(nameOf(OLD_FRIEND)));
    EXPECT_TRUE(sees(nameOf(NEW_NEIGHBOUR)));
    look("personal");
    tap(nameOf(NEW_NEIGHBOUR));
    wait("mailPrivateDialog");
    EXPECT_TRUE(sees("Would you sell me iron for grain? Name your price."));
    EXPECT_EQ(unreadOnServer(), 1);
    key("back");
    tap("#backButton");

    tap("Contacts");
    EXPECT_TRUE(sees(nameOf(ACQUAINTANCE)));
    look("contacts");
    tap("#backButton");
    tap("Blocked");
    look("blocked");
    tap("#backButton");

    tap("System");
    look("system");
    for (const auto& [caption, shot] : {std::pair{"Invitation", "invitation"}, std::pair{"Contest prize", "prize"},
                                        std::pair{"New on the alliance wall", "wall"}}) {
        openLetter(caption);
        look(fmt::format("letter_{}", shot));
        EXPECT_TRUE(takeFaults().empty()) << caption;
        key("back");
        EXPECT_FALSE(isOpen("mailIncomingDialog"));
    }
}

class CorrespondenceWithoutAlliance : public Correspondence {
protected:
    CorrespondenceWithoutAlliance()
        : Correspondence([](sandbox::Turn& turn) {
              for (auto& [id, alliance] : turn.realm.alliances) alliance.members.erase(turn.player.id);
          }) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, CorrespondenceWithoutAlliance, Values(PixelSize{768, 1024}));

TEST_P(CorrespondenceWithoutAlliance, AcceptingTheInvitationMakesHimAMemberOnTheServer) {
    bool created = false;
    Scope scope;
    listen(scope, ManagerStream::ALLIANCE_CREATED, [&] { created = true; });
    tap("System");
    openLetter("Invitation");
    sent();
    tap("Accept");
    EXPECT_THAT(sentNames(), Contains("act.rac"));
    const int me = server().player().id;
    EXPECT_TRUE(std::ranges::any_of(server().realm().alliances,
                                    [&](const auto& entry) { return entry.second.members.contains(me); }));
    EXPECT_TRUE(created);
    EXPECT_TRUE(UserProxy::alliance());
    look("accepted");
}

} // namespace
} // namespace qm::test
