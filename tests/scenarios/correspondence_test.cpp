/*
 * Checks the mailbox that a veteran player starts with, comparing the client's pages and unread
 * marks with the server's records. The base fixture opens the mail dialog and takes a function
 * that alters the realm beforehand; the derived ones pass their own to take the player out of his
 * alliance, leave just an invitation and a request, or give his correspondents an oversized
 * emblem. The tests then tap through the letters and look at the requests sent, the events raised,
 * the server's state and, for the emblem, the pixels drawn.
 */
#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panel_manager.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/bitmap.hpp"
#include "platform/base/bytes.hpp"
#include "platform/display/display.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/turn.hpp"
#include "support/scenario/scenario.hpp"
#include "view/components/mail/world_link.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;

// Ids of rulers in the realm: the first two have conversations with the player and the third is
// among his contacts.
constexpr int OLD_FRIEND = 1030;
constexpr int NEW_NEIGHBOUR = 1031;
constexpr int ACQUAINTANCE = 1033;

/// The veteran's mailbox as he starts: two conversations, contacts, a blocked ruler and letters of four kinds.
class Correspondence : public Scenario, public WithParamInterface<PixelSize> {
protected:
    // Without a function the mailbox stays as the sandbox sets it up.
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
    // Counts unread letters and unread conversations together. A conversation adds one however
    // many new lines it holds.
    int unreadOnServer() {
        const int me = server().player().id;
        int count = static_cast<int>(std::ranges::count_if(server().player().letters, &sandbox::Letter::unread));
        for (const auto& each : server().realm().conversations) {
            if (each.first != me && each.second != me) continue;
            // The player's mark is the last line he has read: with no mark, taken as 0, and a last
            // number of 3 the conversation is unread; with a mark of 3 it is read.
            if (valueAt(each.readUpTo, me, 0) < each.lastSeq) ++count;
        }
        return count;
    }
    // The client keeps letters and conversation headers in two lists, and only their sum can be
    // compared with the server's count.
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
    EXPECT_TRUE(sees("Would you sell me metal for grain? Name your price."));
    // Opening the conversation is enough to mark it read on the server, so of the two unread ones
    // is left.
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
        // Checked inside the loop, so that a fault is reported with the caption of the letter that
        // caused it.
        EXPECT_TRUE(takeFaults().empty()) << caption;
        key("back");
        EXPECT_FALSE(isOpen("mailIncomingDialog"));
    }
}

class CorrespondenceWithoutAlliance : public Correspondence {
protected:
    CorrespondenceWithoutAlliance()
        : Correspondence([](sandbox::Turn& turn) {
              // He is taken out of whichever alliance has him; for the others the erase does
              // nothing. Only a player without an alliance can show that accepting brings him into
              // one.
              for (auto& [id, alliance] : turn.realm.alliances) alliance.members.erase(turn.player.id);
          }) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, CorrespondenceWithoutAlliance, Values(PixelSize{768, 1024}));

TEST_P(CorrespondenceWithoutAlliance, AcceptingTheInvitationMakesHimAMemberOnTheServer) {
    bool created = false;
    Scope scope;
    // Listening starts before the tap, so the event cannot be missed. The flag is declared before
    // the scope and thus outlives the listener that sets it.
    listen(scope, ManagerStream::ALLIANCE_CREATED, [&] { created = true; });
    tap("System");
    openLetter("Invitation");
    sent();
    tap("Accept");
    EXPECT_THAT(sentNames(), Contains("act.rac"));
    const int me = server().player().id;
    // He was in no alliance at the start, so any membership found now comes from the invitation.
    EXPECT_TRUE(std::ranges::any_of(server().realm().alliances,
                                    [&](const auto& entry) { return entry.second.members.contains(me); }));
    EXPECT_TRUE(created);
    EXPECT_TRUE(UserProxy::alliance());
    look("accepted");
}

/// The veteran's invitation from another alliance, under the letter of a ruler who asks to join his alliance and names
/// his city: nothing else in the mailbox.
class RequestLetter : public Correspondence {
protected:
    RequestLetter() : Correspondence(writeRequest) {}

    // Static, as it is handed to the base constructor, before this class's own part exists. What
    // the test needs to know is therefore left in the static fields below.
    static void writeRequest(sandbox::Turn& turn) {
        auto& letters = turn.player.letters;
        std::erase_if(letters, [](const sandbox::Letter& letter) { return letter.subtype != INVITATION; });
        // The id stands in the invitation's JSON text. Without an invitation it stays as it was,
        // which the test's first check is there to catch.
        if (!letters.empty()) invitingAlliance = Json::parse(letters.front().text)["aid"].toInt();
        for (const auto& [id, ruler] : turn.realm.players) {
            const auto* home = findValue(ruler.cities, sandbox::MAIN_CITY);
            // Takes the first bot ruler who has a main city: without one there would be no
            // position for the letter's link.
            if (!ruler.bot || !home) continue;
            // The server puts in the writer's record as he is now; a request names only who he is.
            const Json writer = Json::object({{"uid", ruler.id}});
            letters.push_back({.key = turn.newKey().substr(1),
                               .sent = turn.now(),
                               .caption = "A request",
                               .text = Json::object({{"usr", writer}, {"m", "Let me ride with you."}}).dump(),
                               .subtype = REQUEST_RECEIVED});
            writersName = ruler.firstName + " " + ruler.lastName;
            writersCity = Point(home->x, home->y);
            return;
        }
    }

    static constexpr int INVITATION = 8, REQUEST_RECEIVED = 11;
    static inline int invitingAlliance = 0;
    static inline std::string writersName;
    static inline Point writersCity;
};

INSTANTIATE_TEST_SUITE_P(Screens, RequestLetter, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

// The emblem of an alliance's letter asks for the alliance and opens no letter; a request's link shows the writer's
// city on the world map, both mail dialogs closed.
TEST_P(RequestLetter, AnEmblemAsksForItsAllianceAndARequestsLinkShowsTheWritersCity) {
    // An id of 0 means that no invitation was found, and the comparison with the request's "aid"
    // below would be meaningless.
    ASSERT_NE(invitingAlliance, 0);
    tap("System");
    look("request");
    sent();
    // The last row's: the invitation's.
    tap("#mailEmblem");
    // The whole requests are read here, not just their names, to see that the emblem asked for the
    // inviting alliance and no other.
    const auto asked = sent();
    EXPECT_TRUE(std::ranges::any_of(asked, [](const Json& request) {
        return request["e"].text() == "act.ain" && request["aid"].toInt() == invitingAlliance;
    }));
    EXPECT_FALSE(isOpen("mailIncomingDialog"));
    // Closes whatever the emblem opened along with the mail, so the second half starts again from
    // the city.
    PanelManager::closeAllDialog();
    settle();

    tap("#mailButton");
    wait("mailDialog");
    tap("System");
    // The row is found by the writer's name, although the letter itself carries the caption "A
    // request".
    openLetter(writersName);
    EXPECT_TRUE(sees("Let me ride with you."));
    look("request_letter");
    // Stays empty if the map is never opened, and an empty optional equals no point, so the
    // comparison below fails in that case too.
    std::optional<Point> shown;
    Scope scope;
    listen(scope, ManagerStream::WORLD_OPEN, [&](const WorldTarget& target) { shown = target.position; });
    tap(positionText(writersCity));
    wait("worldPanel");
    EXPECT_EQ(shown, writersCity);
    EXPECT_FALSE(isOpen("mailIncomingDialog"));
    EXPECT_FALSE(isOpen("mailDialog"));
}

/// The veteran's two correspondents ride in an alliance whose emblem is another player's upload of 4096 x 4096 pixels,
/// all red.
class HugeEmblem : public Correspondence {
protected:
    HugeEmblem() : Correspondence(giveHugeEmblem) {}

    static void giveHugeEmblem(sandbox::Turn& turn) {
        for (auto& [id, each] : turn.realm.alliances) {
            // Both leave every alliance before they join the first one, so that neither is a
            // member of two.
            each.members.erase(OLD_FRIEND);
            each.members.erase(NEW_NEIGHBOUR);
        }
        auto& alliance = turn.realm.alliances.begin()->second;
        alliance.members[OLD_FRIEND] = sandbox::Alliance::SOLDIER;
        alliance.members[NEW_NEIGHBOUR] = sandbox::Alliance::SOLDIER;
        alliance.emblem = "huge";
        // Stored as base64 of a PNG under the alliance's emblem name with ".png" added; the two
        // names have to agree for the picture to be found.
        turn.realm.emblems["huge.png"] = toBase64(Bitmap(SIDE, SIDE, Rgba::fromRgb(0xFF0000)).encodePng());
    }

    static constexpr int SIDE = 4096;
};

INSTANTIATE_TEST_SUITE_P(Screens, HugeEmblem, Values(PixelSize{768, 1024}));

TEST_P(HugeEmblem, FitsThePersonalRowsFrame) {
    tap("Personal");
    // Gives the picture time to arrive and be drawn before the row is measured.
    advance(std::chrono::seconds(3));
    look("huge_emblem");
    const auto* emblem = sandbox::Screen::findNamed("mailEmblem");
    ASSERT_NE(emblem, nullptr);
    // The frame with its outline, and the picture within it.
    const Rect bounds = emblem->boundsIn(nullptr);
    // The bounds must stay within 140 a side, although the picture itself is 4096.
    EXPECT_LE(bounds.width, 140.0);
    EXPECT_LE(bounds.height, 140.0);
    // Shown, and red at the frame's middle.
    const Bitmap picture = display().screenshot();
    const Rgba middle = picture.pixel(int(bounds.center().x), int(bounds.center().y));
    // Both colours are needed: a white spot would pass the test for red with 255 but fail the one
    // for green. The margins allow for some blending when the picture is scaled down.
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 60);
    EXPECT_TRUE(takeFaults().empty());
}

} // namespace
} // namespace qm::test
