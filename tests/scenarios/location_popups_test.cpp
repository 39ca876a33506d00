/*
 * Drives the world map of a simulated game through its pop-ups and checks what they show, which
 * requests they send and what the simulated server's realm holds afterwards. The usual path is
 * start(), openWorld(), a cell picked from the realm, openAt() or openFar(), then taps on captions
 * or "#" names followed by checks. Conditions that the seeded realm lacks are written in through
 * change() or pushed as server messages. Pointers and references into the realm do not outlast a
 * change, so ids, names and sites are copied first. The fixtures share one base with the helpers
 * and differ in screen size and language; steps that a test cannot go on without use ASSERT, the
 * others EXPECT.
 */
#include "game/core/events/march.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panel_manager.hpp"
#include "game/language/attack_info.hpp"
#include "game/language/common.hpp"
#include "game/language/cooperative_dialog.hpp"
#include "game/language/errors.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/rules/building_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/display/text/text_block.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/bookmarks.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/events.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/places.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/progress.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/fit.hpp"
#include "support/scenario/language_screens.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

#include <set>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Site;

// Base of the fixtures below: it passes a screen size and a language to Scenario and holds the
// searches over the realm, the steps on the map and the march events caught by a listener.
class LocationScenario : public Scenario {
protected:
    // Many tests name buttons by literal English captions such as "View" or "Attack", so they
    // depend on this default. Tests that run in other languages take their captions from Language
    // or build the expected text themselves.
    explicit LocationScenario(PixelSize size, std::string language = "en")
        : Scenario({.size = size, .language = std::move(language)}) {}

    // Starts from the city's screen, where the world button is. A test that has gone back to the
    // city has to call it again before it opens another cell.
    void openWorld() {
        tap("#worldButton");
        wait("worldPanel");
        settle();
    }
    /// Taps the cell, panning the map to it, and waits for its pop-up.
    void openAt(Site site, std::string_view panel) {
        // A cell is addressed by its coordinates, for example "@12,34" for the site {12, 34}.
        tap(fmt::format("@{},{}", site.x, site.y));
        wait(panel);
        settle();
    }
    /// A far place, by the coordinates of the search dialog.
    void openFar(Site site, std::string_view panel) { openFarCell(site, panel); }
    /// A tap beside the window closes it.
    void closeBeside(std::string_view panel) {
        // The point lies near the screen's corner, beside the windows. One call is meant for one
        // window: where a form lies over a pop-up, the form is closed first and the pop-up by a
        // second call.
        tap(Point(5, 5));
        settle();
        EXPECT_FALSE(isOpen(panel));
    }
    /// Where the map is asked to look when the pop-up's position link is tapped.
    std::vector<Point> lookedAtFromLink() {
        // The listener captures the local vector by reference, so it belongs to a scope of this
        // function and not to the fixture's _ears, which lives on after the return.
        Scope ears;
        std::vector<Point> looked;
        // A target without a position is recorded as Point{} instead of being dropped, so an
        // unexpected event still lengthens the list and fails a check with ElementsAre, which
        // wants exactly one entry.
        listen(ears, ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON,
               [&](const WorldTarget& target) { looked.push_back(target.position.value_or(Point{})); });
        tap("#positionLink");
        settle();
        return looked;
    }
    // Compares whole names, so a command that merely begins with the given text is not counted.
    int timesSent(std::string_view command) {
        const auto names = sentNames();
        return int(std::ranges::count(names, std::string(command)));
    }
    // The subject that marks a boost job as a pact. The tests look for it among the jobs of kind
    // BOOST, because a ruler may have boosts of other subjects running too.
    static constexpr int PACT_BOOST = 7;
    // Asks the client's city proxy anew at each call. The relocation test therefore stores the
    // site before the move, to be able to look at the cell that was left.
    static Site home() { return {int(CityProxy::position().x), int(CityProxy::position().y)}; }
    // Gives a reference into the server's realm, not a copy, so call it again after a change
    // instead of keeping the result. at() throws if the user has no record there.
    const sandbox::Player& me() { return server().realm().players.at(UserProxy::userId()); }

    /// The nearest site to Highmoor that passes the test, ring by ring.
    std::optional<Site> nearest(const std::function<bool(Site)>& wanted, int reach = 12) {
        // The centre is the city's own cell, and since the rings start at 1 that cell is never
        // offered to the predicate.
        const Site from = home();
        // Distance is counted in square rings, so a diagonal neighbour is as near as a straight
        // one. Within a ring the smallest y wins, then the smallest x, which makes the choice
        // repeatable for the same realm.
        for (int ring = 1; ring <= reach; ++ring) {
            for (int dy = -ring; dy <= ring; ++dy) {
                for (int dx = -ring; dx <= ring; ++dx) {
                    // Keeps the border of the square and skips the inside, which smaller rings
                    // have covered. For ring 2 the loops run over 25 cells, of which the 16 with
                    // |dx| or |dy| equal to 2 reach the predicate.
                    if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                    const Site site{from.x + dx, from.y + dy};
                    if (wanted(site)) return site;
                }
            }
        }
        // No cell within reach passed. Callers assert on the optional before they dereference it.
        return std::nullopt;
    }
    /// The nearest city of a ruler outside the veteran's alliance, of that level at least.
    std::optional<Site> nearestOutsider(int minLevel = 0) {
        // allianceOf() gives null for a ruler without an alliance, so the id falls back to 0. The
        // id is copied because the comparison runs once per candidate.
        const auto* own = sandbox::allianceOf(server().realm(), UserProxy::userId());
        const int ownId = own ? own->id : 0;
        return nearest(
            [&](Site site) {
                const auto settler = sandbox::cityAt(server().realm(), site);
                // A cell without a ruler's city is no match, and neither is another city of the
                // player himself, which the search may meet since it leaves out only the central
                // cell.
                if (!settler.player || settler.player->id == UserProxy::userId()) return false;
                if (settler.player->level < minLevel) return false;
                const auto* theirs = sandbox::allianceOf(server().realm(), settler.player->id);
                // A ruler without an alliance counts as an outsider, and so does one whose
                // alliance is a friend of the veteran's. Tests that need a target free of
                // friendship or of a pact have a search of their own.
                return !theirs || theirs->id != ownId;
            },
            40);
    }
    // Type alone is not enough: a cell on which a city stands is passed over even if its land has
    // the wanted type. The search keeps the default reach of 12 rings.
    std::optional<Site> nearestOfType(int type) {
        return nearest([&](Site site) {
            return sandbox::landAt(server().realm(), site).type == type &&
                   !sandbox::cityAt(server().realm(), site).city;
        });
    }
    /// The veteran's field beside Highmoor, raised to the first level that yields a thousand an hour, so that its
    /// yield shows a group of digits.
    struct HeldField {
        // The order of these four fields matters, since a test unpacks the struct by position into
        // field, held, ownLevel and hourly.
        Site site;
        sandbox::Place land;
        // The level from before the raise, kept so that a test can put the field back to it.
        int ownLevel;
        int hourly;
    };
    // Changes the realm and does not undo it: the field stays raised for the rest of the test.
    // Gives nullopt, with nothing changed, if the player holds no field within 12 rings.
    std::optional<HeldField> raiseHeldField() {
        // The test on the type is a range, from FOOD_FIELD to STONE_FIELD, so it relies on the
        // kinds of field having neighbouring values.
        const auto field = nearest([&](Site site) {
            const auto place = sandbox::landAt(server().realm(), site);
            return place.type >= sandbox::FOOD_FIELD && place.type <= sandbox::STONE_FIELD &&
                   place.owner == UserProxy::userId();
        });
        if (!field) return std::nullopt;
        HeldField held{.site = *field, .land = sandbox::landAt(server().realm(), *field)};
        // Has to be saved before the loop below, which overwrites land.level.
        held.ownLevel = held.land.level;
        held.hourly = 0;
        change([&](sandbox::Turn& turn) {
            // Stops at the first level that yields 1000 or more, or after level 30. The second
            // case can leave the yield below 1000, so a test that needs the thousand asserts it.
            for (int level = held.land.level; level <= 30 && held.hourly < 1000; ++level) {
                // "r" is used as a yield per second. A rate of 0.25 gives 900 an hour and the loop
                // goes on; 0.28 gives 1008 and it ends.
                const double rate = sandbox::locationLevel(turn.rules, held.land.type, level)["r"].toNumber();
                held.hourly = int(std::round(rate * 3600));
                held.land.level = level;
            }
            // held.land is a copy of the place. Without this write the server's field would keep
            // its old level while the returned struct spoke of the new one.
            turn.realm.world.changes[sandbox::cellKey(*field)] = held.land;
        });
        return held;
    }
    // Filled by the MARCH_PRE_ATTACK listeners that tests set up. It grows over a whole test, so a
    // test that taps more than once looks at the last entry.
    std::vector<MarchPreAttack> marches;
    // Holds the listeners that capture the fixture itself. It is declared after marches, and
    // members are destroyed in reverse order, so it goes before the vector that those listeners
    // write to.
    Scope _ears;
};

// Runs its tests once per screen size, in the default English.
class LocationPopUps : public LocationScenario, public WithParamInterface<PixelSize> {
protected:
    LocationPopUps() : LocationScenario(GetParam()) {}

    // The width in the name keeps the runs apart: "camp" is saved as popup_camp_768 on one screen
    // and popup_camp_1080 on the other.
    void look(std::string_view name) { saveShot(fmt::format("popup_{}_{}", name, GetParam().width)); }
};

// For tests that run at a single size. They are written with TEST_F, so the sizes of the suite
// above do not multiply them.
class LocationPopUpsOnce : public LocationScenario {
protected:
    LocationPopUpsOnce() : LocationScenario({768, 1024}) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, LocationPopUps, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(LocationPopUps, TheOwnCityEntersHighmoorAndItsEmblemStepsAsideForTheAlliance) {
    start();
    openWorld();
    openAt(home(), "myLocationViewDialog");
    look("own_city");
    EXPECT_TRUE(sees(me().cities.at(1).name));
    int level = 0;
    // Used for reading: the turn gives access to the rules that keepLevel() needs, and nothing in
    // the realm is altered. The level leaves the lambda through the captured variable.
    change([&](sandbox::Turn& turn) { level = sandbox::keepLevel(turn.rules, turn.city())["id"].toInt(); });
    // Contains compares whole texts, so the number has to stand as a text of its own and not
    // merely occur inside a longer one.
    EXPECT_THAT(texts(), Contains(std::to_string(level))) << "the badge: the keep's level";
    const auto* alliance = sandbox::allianceOf(server().realm(), UserProxy::userId());
    ASSERT_TRUE(alliance);
    EXPECT_TRUE(sees("[" + alliance->tag + "] " + me().firstName)) << "the owner's line with his alliance's tag";
    sent();
    tap("#allianceEmblem");
    settle();
    EXPECT_THAT(sentNames(), Contains("act.ain"));
    EXPECT_TRUE(isOpen("myLocationViewDialog")) << "hidden, not closed";
    // The button's caption shows whether the pop-up is visible, since isOpen() also holds for a
    // pop-up that is hidden.
    EXPECT_FALSE(sees("View"));

    // The menu opens over it and closes again; then it is back.
    tap("#menuButton");
    wait("menuDialog");
    key("back");
    settle();
    EXPECT_TRUE(sees("View"));

    // Hidden again under the alliance's card, it closes once the map is asked to look elsewhere.
    tap("#allianceEmblem");
    wait("infoAllianceDialog");
    look("own_city_alliance_card");
    EXPECT_FALSE(sees("View"));
    // The event is sent by the test itself while the alliance's card is still on top. The card is
    // then closed with "back", and the pop-up must not return from under it as it did after the
    // menu.
    dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, {.position = Point(3, 4)});
    settle();
    key("back");
    settle();
    EXPECT_FALSE(isOpen("infoAllianceDialog"));
    EXPECT_FALSE(isOpen("myLocationViewDialog"));

    // The pop-up was closed by the step before, so it is opened afresh to try its button into the
    // city.
    openAt(home(), "myLocationViewDialog");
    tap("View");
    waitForCity();
    EXPECT_EQ(CityProxy::cityId(), 1);
}

TEST_P(LocationPopUps, ASecondCitysCellEntersThatCity) {
    start();
    const auto site = nearestOfType(sandbox::WASTELAND);
    ASSERT_TRUE(site);
    // The city is founded under id 2 before the world is opened. The veteran's first city is 1, so
    // the id checked at the end tells which of the two was entered.
    change([&](sandbox::Turn& turn) { sandbox::foundCity(turn, 2, "Lowmoor", *site); });
    settle();
    openWorld();
    openAt(*site, "myLocationViewDialog");
    look("second_city");
    EXPECT_TRUE(sees("Lowmoor"));
    tap("View");
    waitForCity();
    EXPECT_EQ(CityProxy::cityId(), 2);
}

TEST_P(LocationPopUps, AWastelandsLinkMovesTheMapAndItsRelocationMovesHighmoor) {
    start();
    // A city moves only with all its troops at home: the veteran's squads away are called back.
    change(sandbox::makePeace);
    openWorld();
    const auto waste = nearestOfType(sandbox::WASTELAND);
    ASSERT_TRUE(waste);
    openAt(*waste, "emptyLocationViewDialog");
    look("wasteland");
    // One event and no more, with the very cell of the pop-up: ElementsAre fails on a missing
    // event as well as on a repeated one.
    EXPECT_THAT(lookedAtFromLink(), ElementsAre(Point(waste->x, waste->y)));
    EXPECT_FALSE(isOpen("emptyLocationViewDialog"));

    // Stored before the move, because home() is to give the new place afterwards.
    const Site former = home();
    openAt(*waste, "emptyLocationViewDialog");
    tap("Relocate");
    wait("moveCytyDialog");
    // The purchase is tapped only if the dialog shows it. Either way the relocation itself still
    // has to be confirmed with the dialog's own button.
    if (sees("Buy")) tap("Buy");
    look("relocate");
    tap("Relocate");
    settle();
    const auto& city = me().cities.at(1);
    // Read from the server's realm and not from the screen, so the move is known to have been
    // carried out there. The next check covers the other half: the cell that was left is wasteland
    // again.
    EXPECT_EQ(Site(city.x, city.y), *waste) << "the server's Highmoor";
    EXPECT_EQ(sandbox::landAt(server().realm(), former).type, sandbox::WASTELAND);

    // Another wasteland, on which a city stands by the time the move is asked for.
    const auto next = nearestOfType(sandbox::WASTELAND);
    ASSERT_TRUE(next);
    openAt(*next, "emptyLocationViewDialog");
    // The cell's type becomes CAMP after the pop-up has opened on it as a wasteland. The request
    // thus comes from a pop-up that is older than the realm's state, and the server has to be the
    // one to refuse it.
    change([&](sandbox::Turn& turn) {
        auto place = sandbox::landAt(turn.realm, *next);
        place.type = sandbox::CAMP;
        turn.realm.world.changes[sandbox::cellKey(*next)] = place;
    });
    tap("Relocate");
    wait("moveCytyDialog");
    if (sees("Buy")) tap("Buy");
    tap("Relocate");
    settle();
    look("relocate_refused");
    // Either of the two windows may carry the refusal; the test does not depend on which.
    EXPECT_TRUE(isOpen("alertDialog") || isOpen("errorResponseDialog")) << "the server refuses the site";
    // The expected site is still the first wasteland, where the earlier, successful move put the
    // city.
    EXPECT_EQ(Site(me().cities.at(1).x, me().cities.at(1).y), *waste) << "the city stays";
}

TEST_P(LocationPopUps, ARulersCityIsBookmarkedAndRemovedAndItsAttackIsHandedOn) {
    start();
    openWorld();
    // A stranger's: an ally's city offers reinforcement alone.
    const auto ruler = nearestOutsider();
    ASSERT_TRUE(ruler);
    openAt(*ruler, "otherCityDialog");
    look("ruler");
    // The realm's records move as it changes: keep what is needed of them.
    const auto settler = sandbox::cityAt(server().realm(), *ruler);
    // A plain number, copied now, because the bookmark steps below change the realm and the record
    // behind the pointer may move.
    const int owner = settler.player->id;
    EXPECT_TRUE(sees(settler.player->firstName + " " + settler.player->lastName));

    // Bookmarked green through the form over the pop-up, which stays beneath it; its toggle turns.
    sent();
    tap("#bookmarkAdd");
    wait("addBookmarkDialog");
    // The flag with this number should arrive on the server as the bookmark's type, which is
    // compared with 2 below.
    tap("#bookmarkFlag2");
    tap("#comment");
    type("raid at dawn");
    tap("Add");
    // Waits for the server's record rather than for the form to close, so the checks that follow
    // do not run ahead of the request.
    waitUntil("the bookmark on the server", [&] {
        return std::ranges::find(me().bookmarks, *ruler, &sandbox::Bookmark::site) != me().bookmarks.end();
    });
    settle();
    EXPECT_THAT(sentNames(), Contains("act.bka"));
    EXPECT_FALSE(isOpen("addBookmarkDialog"));
    look("ruler_bookmarked");
    // Looked up once the screen has settled, and not used after the removal below, which takes
    // this very element out of the list.
    const auto kept = std::ranges::find(me().bookmarks, *ruler, &sandbox::Bookmark::site);
    ASSERT_NE(kept, me().bookmarks.end());
    EXPECT_EQ(kept->type, 2);
    EXPECT_EQ(kept->comment, "raid at dawn");
    EXPECT_EQ(kept->locationType, 3);
    EXPECT_EQ(kept->owner, owner);
    tap("#bookmarkRemove");
    settle();
    // The search goes by site through the projection, so reaching the end means that no bookmark
    // for this cell is left, whatever its type or comment.
    EXPECT_EQ(std::ranges::find(me().bookmarks, *ruler, &sandbox::Bookmark::site), me().bookmarks.end());
    EXPECT_TRUE(isOpen("otherCityDialog"));

    // A letter to him hides the pop-up until the conversation is closed.
    tap("#mail");
    wait("mailPrivateDialog");
    // "Scout" is one of the pop-up's own buttons. Its absence here and its return after "back"
    // show that the pop-up was hidden in between.
    EXPECT_FALSE(sees("Scout"));
    key("back");
    settle();
    EXPECT_FALSE(isOpen("mailPrivateDialog"));
    EXPECT_TRUE(sees("Scout"));

    // The march is caught at the event that precedes it, which carries its kind and its target, so
    // the test needs no marshal or troops to be sent.
    listen(_ears, UserActionStream::MARCH_PRE_ATTACK,
           [this](const MarchPreAttack& march) { marches.push_back(march); });
    // This is static state shared by the whole client. It is emptied first so that "map" can only
    // have been written by the tap that follows.
    AnaliticsManager::attackOpenSource.clear();
    tap("Attack");
    settle();
    ASSERT_THAT(marches, SizeIs(1));
    // The kind of march that "Attack" stands for. The camp's test pairs the same button with 1 and
    // "Scout" with 2.
    EXPECT_EQ(marches[0].mType, 1);
    EXPECT_EQ(marches[0].location->location->position(), Point(ruler->x, ruler->y));
    EXPECT_EQ(AnaliticsManager::attackOpenSource, "map");
    EXPECT_FALSE(isOpen("otherCityDialog"));
}

TEST_P(LocationPopUps, AStrangersCityTakesNoHelpAndTheFirstTapSaysWhy) {
    start();
    openWorld();
    const auto ruler = nearestOutsider();
    ASSERT_TRUE(ruler);
    openAt(*ruler, "otherCityDialog");
    sent();
    tap("Reinforce");
    wait("alertDialog");
    look("stranger_helped");
    EXPECT_TRUE(sees(Language::errors::warningList(91)));
    EXPECT_FALSE(isOpen("attackDialog")) << "no marshal, no troops, before it can go";
    // The refusal is made before any march is requested, so the command has to be absent and not
    // merely answered with an error.
    EXPECT_EQ(timesSent("act.mra"), 0);
    tap("Close");
    settle();
    EXPECT_FALSE(isOpen("alertDialog"));
}

/// The veteran is his alliance's deputy: an outsider's city offers him the invitation.
TEST_P(LocationPopUps, ADeputysInvitationTurnsPendingAndAFullAllianceInvitesNobody) {
    start();
    openWorld();
    const auto* own = sandbox::allianceOf(server().realm(), UserProxy::userId());
    ASSERT_TRUE(own);
    // A precondition on the seeded realm: the invitation is offered to him by his rank, so any
    // other rank would make the checks below meaningless.
    ASSERT_EQ(own->members.at(UserProxy::userId()), sandbox::Alliance::DEPUTY);
    const int ownId = own->id;
    // Of the level that joining an alliance asks.
    const auto outsider = nearestOutsider(3);
    ASSERT_TRUE(outsider);
    // The realm's records move as it changes: keep what is needed of them.
    const auto owner = *sandbox::cityAt(server().realm(), *outsider).player;
    // The id is what the pushed row and the loop over the players are matched by.
    const int ownerId = owner.id;
    openAt(*outsider, "otherCityDialog");
    EXPECT_TRUE(sees("Invite to the alliance:"));

    // Another officer's invitation reaches this session as a pushed row of the alliance's invitations.
    const auto invitations = [&](std::string_view command) {
        // Plays a message from the server: the command's name and one row about this ruler. Both
        // calls use the same row key, "inv-1", so the second message withdraws just what the first
        // one added.
        push(Json::object(
            {{"e", std::string(command)},
             {"req",
              Json::array({Json::object(
                  {{"mkk", "inv-1"},
                   {"m", "Join us"},
                   {"usr", Json::object({{"uid", ownerId}, {"fn", owner.firstName}, {"ln", owner.lastName}})}})})}}));
        settle();
    };
    invitations("rba.add");
    look("ruler_invited");
    EXPECT_TRUE(sees("Invitation sent"));
    EXPECT_FALSE(sees("Invite to the alliance:"));
    invitations("rba.rmv");
    EXPECT_TRUE(sees("Invite to the alliance:")) << "withdrawn";

    // Other rulers, the outsider apart, fill the veteran's alliance up to its limit; leaders keep theirs.
    change([&](sandbox::Turn& turn) {
        // Taken by reference, so that the members added in the loop count at once towards the
        // limit tested there.
        auto& alliance = turn.realm.alliances.at(ownId);
        for (const auto& [id, player] : turn.realm.players) {
            // Checked before each ruler is looked at, so the alliance ends at exactly 50. With 47
            // members, for example, three more rulers are moved and the loop then stops.
            if (std::ssize(alliance.members) >= 50) break;
            if (id == ownerId) continue;
            const auto* theirs = sandbox::allianceOf(turn.realm, id);
            // Rulers already in the alliance would add nothing, and the leaders of others stay so
            // that no alliance loses its head. The outsider is skipped above, since his pop-up
            // must still offer the invitation.
            if (theirs && (theirs->id == ownId || theirs->members.at(id) == sandbox::Alliance::LEADER)) continue;
            // He is taken out of his former alliance before he is added here, so no ruler stands
            // in two alliances at once.
            if (theirs) turn.realm.alliances.at(theirs->id).members.erase(id);
            alliance.members[id] = sandbox::Alliance::MEMBER;
        }
    });
    settle();
    // The loop may also end because it has run out of rulers. In that case the alliance is not
    // full and the alert would have no reason to appear.
    ASSERT_EQ(std::ssize(server().realm().alliances.at(ownId).members), 50) << "enough rulers outside alliances";
    sent();
    tap("#invite");
    wait("alertDialog");
    look("ruler_alliance_full");
    EXPECT_TRUE(sees("Your alliance is full. You cannot invite anyone else."));
    EXPECT_FALSE(isOpen("inviteAllianceDialog"));
    tap("Close");
    settle();
    EXPECT_FALSE(isOpen("alertDialog"));
    EXPECT_TRUE(isOpen("otherCityDialog")) << "the pop-up stays";
    EXPECT_THAT(sentNames(), Not(Contains("act.aru"))) << "nothing is sent";
}

TEST_P(LocationPopUps, AFellowMembersCityOffersReinforcementAlone) {
    start();
    openWorld();
    const auto* own = sandbox::allianceOf(server().realm(), UserProxy::userId());
    ASSERT_TRUE(own);
    const int ownId = own->id;
    const auto member = nearest(
        [&](Site site) {
            const auto settler = sandbox::cityAt(server().realm(), site);
            // The player is a member of his own alliance too, so without this line another city of
            // his could be taken for a fellow member's.
            if (!settler.player || settler.player->id == UserProxy::userId()) return false;
            const auto* theirs = sandbox::allianceOf(server().realm(), settler.player->id);
            return theirs && theirs->id == ownId;
        },
        40);
    ASSERT_TRUE(member);
    openAt(*member, "otherCityDialog");
    look("member");
    EXPECT_TRUE(sees("Reinforce"));
    EXPECT_FALSE(sees("Attack"));
    EXPECT_FALSE(sees("Scout"));
    EXPECT_FALSE(sees("Invite")) << "already a member";
}

/// A ruler under a pact: his keep's level on the badge, his might in groups of three digits and the pact's time left.
TEST_P(LocationPopUps, ARulersCityUnderAPactShowsItsLevelMightInDigitGroupsAndThePactsTime) {
    start();
    // Gives the end of the first pact found, or 0 when there is none, so "greater than 0" serves
    // as the test for a pact in the search below.
    const auto pactEnds = [](const sandbox::Player& player) -> sandbox::Time {
        for (const auto* boost : sandbox::jobsOf(player, sandbox::BOOST)) {
            if (boost->subject == PACT_BOOST) return boost->ends;
        }
        return 0;
    };
    const auto ruler = nearest(
        [&](Site site) {
            const auto settler = sandbox::cityAt(server().realm(), site);
            // Only a main city of a simulated ruler will do, and his pact has to be running.
            return settler.player && settler.player->bot && settler.city->id == sandbox::MAIN_CITY &&
                   pactEnds(*settler.player) > 0;
        },
        40);
    ASSERT_TRUE(ruler) << "a ruler under a pact near Highmoor";
    int level = 0;
    int might = 0;
    sandbox::Time ends = 0;
    // Nothing is altered here: the turn supplies the rules that the level and the might are
    // computed from. The three values are copied out, and the ruler's record is looked up again
    // instead of being carried over from the search.
    change([&](sandbox::Turn& turn) {
        const auto settler = sandbox::cityAt(turn.realm, *ruler);
        level = sandbox::keepLevel(turn.rules, *settler.city)["id"].toInt();
        might = int(sandbox::mightOf(turn.rules, turn.realm, *settler.player));
        ends = pactEnds(*settler.player);
    });
    // With the upper bound on the next line this keeps the might between 1000 and 999 999, the
    // range in which it is written as exactly two groups.
    ASSERT_GE(might, 1000) << "enough for a group";
    ASSERT_LT(might, 1'000'000);

    openWorld();
    openAt(*ruler, "otherCityDialog");
    look("ruler_pact");
    EXPECT_THAT(texts(), Contains(std::to_string(level))) << "the badge";
    // The second group is padded with zeros: 12 045 comes from 12 and 45, which would read "12 45"
    // without the padding.
    EXPECT_TRUE(sees(fmt::format("{} {:03}", might / 1000, might % 1000))) << "the might in digit groups";
    // The time left is taken after the screenshot, while the label may have been drawn within
    // another second, so the check accepts this value or one second less.
    const int left = int(ends - GameProxy::serverTime());
    ASSERT_GT(left, 0);
    EXPECT_TRUE(sees(GameUtils::getTimeToStringUniversal(left)) || sees(GameUtils::getTimeToStringUniversal(left - 1)))
        << "the pact's time left";
}

/// A pact shields a city of a friendly alliance too: the first tap on "Attack" says so, before any question of
/// friendship, and nothing is sent.
TEST_P(LocationPopUps, AnAttackOnAFriendUnderAPactIsRefusedAtTheFirstTap) {
    start();
    const auto* own = sandbox::allianceOf(server().realm(), UserProxy::userId());
    ASSERT_TRUE(own);
    const int ownId = own->id;
    const auto underPact = [&](const sandbox::Player& player) {
        return std::ranges::any_of(sandbox::jobsOf(player, sandbox::BOOST),
                                   [](const sandbox::Job* boost) { return boost->subject == PACT_BOOST; });
    };
    // Set by the predicate below as a side effect. It is written just before a site is accepted,
    // so after the search it belongs to the ruler that was found.
    int friendly = 0;
    const auto ruler = nearest(
        [&](Site site) {
            const auto settler = sandbox::cityAt(server().realm(), site);
            if (!settler.player || !settler.player->bot || !underPact(*settler.player)) return false;
            const auto* theirs = sandbox::allianceOf(server().realm(), settler.player->id);
            if (!theirs || theirs->id == ownId) return false;
            friendly = theirs->id;
            return true;
        },
        60);
    ASSERT_TRUE(ruler) << "a ruler of another alliance under a pact";
    // Makes the found ruler's alliance a friend, so that both reasons to stop an attack hold at
    // once, his pact and the friendship. The order in which they are checked then decides the
    // text.
    change([&](sandbox::Turn& turn) { turn.realm.alliances.at(ownId).friends.insert(friendly); });

    openWorld();
    openAt(*ruler, "otherCityDialog");
    sent();
    tap(Language::locationViewDialog::attackBtn());
    wait("alertDialog");
    look("friend_under_pact");
    // Both texts would fit the situation. The first has to be shown and the second must not appear
    // with it.
    EXPECT_TRUE(sees(Language::attackInfo::situation9()));
    EXPECT_FALSE(sees(Language::attackInfo::situation19()));
    tap(Language::common::btnClose());
    settle();
    EXPECT_FALSE(isOpen("alertDialog"));
    EXPECT_FALSE(isOpen("attackDialog"));
    EXPECT_EQ(timesSent("act.mra"), 0);
}

TEST_P(LocationPopUps, ACampBurnsWhileItRestoresAndIsBookmarkedLookedAtAttackedAndSpiedFromItsPopUp) {
    start();
    openWorld();
    const Site camp = me().campSite;
    change([&](sandbox::Turn& turn) {
        auto place = sandbox::landAt(turn.realm, camp);
        // The camp restores 30 seconds from now. The pop-up is first photographed within that
        // time, and then again after 31 seconds, when the moment has passed.
        place.restores = turn.now() + 30;
        turn.realm.world.changes[sandbox::cellKey(camp)] = place;
    });
    openAt(camp, "enemyLocationViewDialog");
    look("camp_burning");
    advance(31s);
    settle();
    look("camp");

    // The veteran's camp is among his bookmarks: the toggle removes it from the server, and the form puts it back
    // with the camp's type.
    const auto bookmark = [&] { return std::ranges::find(me().bookmarks, camp, &sandbox::Bookmark::site); };
    // The lambda searches anew at each call, since adding and removing bookmarks would leave a
    // kept iterator pointing at nothing.
    ASSERT_NE(bookmark(), me().bookmarks.end());
    tap("#bookmarkRemove");
    settle();
    EXPECT_EQ(bookmark(), me().bookmarks.end());
    EXPECT_TRUE(isOpen("enemyLocationViewDialog"));
    tap("#bookmarkAdd");
    wait("addBookmarkDialog");
    look("camp_bookmark");
    tap("Add");
    waitUntil("the camp's bookmark on the server", [&] { return bookmark() != me().bookmarks.end(); });
    settle();
    // Compared with the land's type in the realm, so it holds for whatever type the camp has. The
    // owner is 0, as no ruler holds a camp.
    EXPECT_EQ(bookmark()->locationType, sandbox::landAt(server().realm(), camp).type);
    EXPECT_EQ(bookmark()->owner, 0);
    EXPECT_TRUE(isOpen("enemyLocationViewDialog"));
    EXPECT_FALSE(isOpen("addBookmarkDialog"));

    // The look-at centres the map on the camp and closes the pop-up.
    EXPECT_THAT(lookedAtFromLink(), ElementsAre(Point(camp.x, camp.y)));
    EXPECT_FALSE(isOpen("enemyLocationViewDialog"));

    listen(_ears, UserActionStream::MARCH_PRE_ATTACK,
           [this](const MarchPreAttack& march) { marches.push_back(march); });
    // The pop-up closes with each of the two buttons, so it is opened again in every round. The
    // list of marches keeps growing, which is why the last entry is the one compared.
    for (const auto& [button, type] : {std::pair{"Attack", 1}, std::pair{"Scout", 2}}) {
        openAt(camp, "enemyLocationViewDialog");
        AnaliticsManager::attackOpenSource.clear();
        tap(button);
        settle();
        ASSERT_FALSE(marches.empty()) << button;
        EXPECT_EQ(marches.back().mType, type) << button;
        EXPECT_EQ(marches.back().location->location->position(), Point(camp.x, camp.y));
        EXPECT_EQ(AnaliticsManager::attackOpenSource, "map") << button;
        EXPECT_FALSE(isOpen("enemyLocationViewDialog"));
        // The veteran's camp is below the levels worth his army: the march's own check says so.
        if (isOpen("alertDialog")) tap("Close");
    }
}

TEST_P(LocationPopUps, AnEventCampsBarFollowsThePushedBonusAndEndsWithTheEvent) {
    start();
    openWorld();
    const auto events = sandbox::jobsOf(me(), sandbox::GLOBAL_EVENT);
    ASSERT_THAT(events, Not(IsEmpty())) << "the veteran's event runs";
    // Copied as a number, because the pushes and the cancelled event that follow may change the
    // job it is read from.
    const int type = events.front()->subject;
    const Site camp = me().eventCampSite;
    openAt(camp, "enemyLocationViewDialog");
    EXPECT_FALSE(isOpen("addBookmarkDialog"));
    // Plays the server's update of the event for this very camp. The calls differ in the bonus id
    // alone, so any change on the bar comes from it: 3 has to read +30% and 7 to read +70%.
    const auto bonus = [&](int id) {
        push(Json::object(
            {{"e", "evn.upd"},
             {"eid", type},
             {"sid", 3},
             {"t", 3600},
             {"m", 0},
             {"bid", id},
             {"bt", 1800},
             {"lcn", Json::object({{"lid", 10}, {"sb", type}, {"lv", 1}, {"lx", camp.x}, {"ly", camp.y}})}}));
        settle();
    };
    // A bar that is missing and one that is hidden both count as a width of 0, so the last check
    // does not depend on how the pop-up leaves the bar out.
    const auto fill = [] {
        const auto* bar = sandbox::Screen::findNamed("bonusFill");
        return bar && bar->visible() ? bar->width() : 0.0;
    };
    bonus(3);
    look("event_camp");
    EXPECT_TRUE(sees("+30%"));
    // 393 is three fifths of 655, the width that the bar reaches with the second bonus.
    EXPECT_DOUBLE_EQ(fill(), 393);
    bonus(7);
    look("event_camp_full");
    EXPECT_TRUE(sees("+70%"));
    EXPECT_DOUBLE_EQ(fill(), 655) << "full";

    // The event ends on the server; the next one begins without a bonus.
    change([](sandbox::Turn& turn) { turn.cancel(sandbox::GLOBAL_EVENT); });
    // Lets the clock pass the event's end while the pop-up stays open. It has to drop the bonus by
    // itself, without being opened again.
    advance(2s);
    settle();
    look("event_camp_over");
    EXPECT_TRUE(isOpen("enemyLocationViewDialog"));
    EXPECT_FALSE(sees("+70%"));
    EXPECT_TRUE(sees("No bonus yet"));
    EXPECT_DOUBLE_EQ(fill(), 0) << "no fill";
}

TEST_P(LocationPopUps, AHeldFieldReadsItsYieldAndIsAbandoned) {
    start();
    openWorld();
    const auto raised = raiseHeldField();
    ASSERT_TRUE(raised) << "the veteran's field beside Highmoor";
    // The names are bound by position to the fields of HeldField, so a change in their order there
    // would silently swap the meanings here. They refer into raised, which lives to the end of the
    // test.
    const auto& [field, held, ownLevel, hourly] = *raised;
    // Together with the next line this makes sure that the yield has two groups of digits, as the
    // format below expects.
    ASSERT_GE(hourly, 1000) << "a level that yields a thousand an hour";
    ASSERT_LT(hourly, 1'000'000);
    ASSERT_EQ(sandbox::landAt(server().realm(), field).owner, UserProxy::userId());
    openAt(field, "resourcesLocationViewDialog");
    look("field_mine");
    // A yield of 1008 is written "1 008": the part below a thousand keeps its leading zeros.
    const std::string yield = fmt::format("{} {:03}", hourly / 1000, hourly % 1000);
    // For food the whole phrase is compared; for the other three resources the figure alone.
    EXPECT_TRUE(sees(held.type == sandbox::FOOD_FIELD ? yield + " food per hour" : yield)) << yield;
    tap("Abandon");
    wait("alertDialog");
    sent();
    tap("Yes");
    settle();
    EXPECT_THAT(sentNames(), Contains("act.lcd"));
    // An owner of 0 marks a field that no ruler holds.
    EXPECT_EQ(sandbox::landAt(server().realm(), field).owner, 0) << "unheld on the server";
    look("field_abandoned");
    EXPECT_TRUE(sees("Attack"));
    EXPECT_TRUE(sees("Scout"));

    // Taken again while the pop-up is open: it turns to the player's own.
    change([&](sandbox::Turn& turn) {
        // Back at a level that Highmoor's prefecture may hold.
        auto place = sandbox::landAt(turn.realm, field);
        place.level = ownLevel;
        // The write has to come before holdField(). The copy was taken while nobody owned the
        // field, so writing it afterwards would wipe out the new holder.
        turn.realm.world.changes[sandbox::cellKey(field)] = place;
        sandbox::holdField(turn, turn.city(), field);
    });
    settle();
    // The pop-up has not been reopened since the field was abandoned, so its buttons must have
    // followed the change by themselves.
    EXPECT_TRUE(sees("Abandon"));
    EXPECT_FALSE(sees("Attack"));
}

// An error over a ruler's pop-up on the world map, a refused request or a lost connection, is refreshed into a new
// run that comes back to the city.
TEST_F(LocationPopUpsOnce, AnErrorOverARulersCityIsRefreshedBackToTheCity) {
    start();
    // Two refusals with different codes and one broken connection. The code goes into the trace,
    // so a failure tells which of the three rounds it came from.
    for (const auto& [mishap, code] : {std::pair(sandbox::Mishap::REFUSE, 404), std::pair(sandbox::Mishap::REFUSE, 1),
                                       std::pair(sandbox::Mishap::HANG_UP, 0)}) {
        SCOPED_TRACE(code);
        // Each round ends in the city, so the world is opened again, and the ruler is searched for
        // afresh in the realm as it then stands.
        openWorld();
        const auto ruler = nearestOutsider();
        ASSERT_TRUE(ruler);
        openAt(*ruler, "otherCityDialog");
        // Set once the pop-up is open, because the disturbance fits any request: placed earlier,
        // it could be spent on one that the opening sends, and the bookmark would go through.
        server().disturb(std::string(sandbox::SandboxServer::ANY_REQUEST), {.kind = mishap, .code = code});
        tap("#bookmarkAdd");
        wait("addBookmarkDialog");
        tap("Add");
        wait("errorResponseDialog");
        EXPECT_TRUE(isOpen("otherCityDialog"));
        saveShot("popup_refreshed_error");
        sent();
        tap(Language::common::btnRefresh());
        waitForCity();
        // The new run has to sign in with the server again, and none of the earlier windows may be
        // left over from the old one.
        EXPECT_THAT(sentNames(), Contains("scl.atn"));
        EXPECT_THAT(panels(), Each(Not(AnyOf("errorResponseDialog", "otherCityDialog", "worldPanel"))));
    }
}

/// The narrow phone and the tablet in English, German and French, for the alert of three buttons.
class EveryMarshalAway : public LocationScenario, public WithParamInterface<ScreenInLanguage> {
protected:
    // ScreenInLanguage holds the size first and the language second, the order that the base's
    // constructor takes.
    EveryMarshalAway() : LocationScenario(std::get<0>(GetParam()), std::get<1>(GetParam())) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, EveryMarshalAway, smallScreensIn({"en", "de", "fr"}), nameOfScreenInLanguage);

// With the staff full and every marshal away, some on the march and some standing as help, an attack is refused by an
// alert of three buttons: hurry the marches, call the help back, or leave it.
TEST_P(EveryMarshalAway, AnAttackOffersToSpeedUpOrRecallOrCancel) {
    start();
    const Site camp = me().campSite;
    change([&](sandbox::Turn& turn) {
        auto& player = turn.player;
        for (auto& building : turn.city().buildings) {
            // The staff building is raised so that its level matches the 15 marshals that he is
            // given below.
            if (sandbox::typeOf(turn.rules, building) == BuildingData::TYPE_MARSHAL_STAFF) building.level = 15;
        }
        std::set<int> held;
        for (const auto& marshal : player.marshals) held.insert(marshal.id);
        // Ids that are already in use are skipped, since each marshal needs one of his own. With
        // marshals 1, 2 and 4 the new ones get 3, 5, 6 and so on, until there are 15.
        for (int id = 1; player.marshals.size() < 15; ++id) {
            if (!held.contains(id)) player.marshals.push_back({.id = id, .name = fmt::format("Captain {}", id)});
        }
        // The free marshals, those in state 1, are listed first and sent afterwards. The marches
        // change the player's records, so they are not started while the loop still walks over his
        // marshals.
        std::vector<int> free;
        for (const auto& marshal : player.marshals) {
            if (marshal.state == 1) free.push_back(marshal.id);
        }
        for (const int marshal : free)
            sandbox::startMarch(turn, {.marshal = marshal, .target = camp, .units = {{1, 1}}});
    });
    settle();
    openWorld();
    openAt(camp, "enemyLocationViewDialog");
    tap(Language::locationViewDialog::attackBtn());
    wait("alertDialog");
    saveShot(fmt::format("alert_three_buttons_{}_{}", std::get<1>(GetParam()), std::get<0>(GetParam()).width));
    EXPECT_TRUE(sees(Language::attackInfo::situation3()));
    for (const auto& label :
         {Language::common::btnSpeedup(), Language::common::btnRecall(), Language::common::btnCancel()}) {
        EXPECT_TRUE(sees(label)) << label;
    }
    // Each text that does not fit its place is reported as a failure of its own, and the test goes
    // on, so one run lists them all.
    for (const auto& fault : misfitTexts()) ADD_FAILURE() << fault;

    // Recall leads to the command centre's reinforcements.
    tap(Language::common::btnRecall());
    wait("buildingDialog");
    EXPECT_FALSE(isOpen("alertDialog"));
    // Taking the way to the reinforcements must not let the refused attack slip out behind it.
    EXPECT_EQ(timesSent("act.mra"), 0);
}

/// A Russian-speaking player reads the yield with the resource before "per hour", as Russian has it.
class LocationPopUpsInRussian : public LocationScenario, public WithParamInterface<PixelSize> {
protected:
    // The pop-up's window is found by its name, which does not depend on the language, so the
    // shared helpers serve here too.
    LocationPopUpsInRussian() : LocationScenario(GetParam(), "ru") {}
};

INSTANTIATE_TEST_SUITE_P(Screens, LocationPopUpsInRussian, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(LocationPopUpsInRussian, AHeldFieldReadsItsYieldInRussiansOrder) {
    start();
    openWorld();
    const auto raised = raiseHeldField();
    ASSERT_TRUE(raised) << "the veteran's field beside Highmoor";
    openAt(raised->site, "resourcesLocationViewDialog");
    saveShot(fmt::format("popup_field_mine_ru_{}", GetParam().width));
    // The words stand in the genitive, as Russian needs after an amount. at() throws for a type
    // that is not listed, so a further kind of field would need a word here.
    const std::map<int, std::string> resources{{sandbox::FOOD_FIELD, "еды"},
                                               {sandbox::METAL_FIELD, "металла"},
                                               {sandbox::WOOD_FIELD, "дерева"},
                                               {sandbox::STONE_FIELD, "камня"}};
    // A wood field that yields 1008 an hour is expected to read "1 008 дерева в час".
    const std::string yield =
        fmt::format("{} {:03} {} в час", raised->hourly / 1000, raised->hourly % 1000, resources.at(raised->land.type));
    EXPECT_TRUE(sees(yield)) << yield;
}

/// The wonder's and the obelisk's pop-ups in each offered language.
class LandmarkButtons : public LocationScenario, public WithParamInterface<std::tuple<std::string, PixelSize>> {
protected:
    // Here the tuple has the language first and the size second, the reverse of ScreenInLanguage,
    // so the two are swapped on their way to the base.
    LandmarkButtons() : LocationScenario(std::get<1>(GetParam()), std::get<0>(GetParam())) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, LandmarkButtons,
                         Combine(Values("en", "ru", "de", "fr"), Values(PixelSize{768, 1024}, PixelSize{1080, 1920})),
                         [](const auto& info) {
                             // Gives names such as "en_768". GoogleTest wants each name to be
                             // unique within the suite and made of letters, digits and
                             // underscores.
                             return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param).width);
                         });

// The joint attack's words are the longest of the row: they keep the margins of the words beside them.
TEST_P(LandmarkButtons, KeepTheirWordsOffTheirSides) {
    start();
    openWorld();
    const auto* own = sandbox::allianceOf(server().realm(), UserProxy::userId());
    const int ownId = own ? own->id : 0;
    for (const auto& landmark : sandbox::realmPlan().landmarks) {
        const bool wonder = landmark.type == sandbox::WONDER;
        // Other landmarks, such as the temple, have pop-ups without these attack buttons.
        if (!wonder && landmark.type != sandbox::OBELISK) continue;
        // A landmark that his own alliance holds offers him reinforcement and no joint attack, so
        // it has no such button to measure.
        if (sandbox::landAt(server().realm(), landmark.site).alliance == ownId) continue;
        const std::string panel = wonder ? "wonderLocationDialog" : "obelusLocationDialog";
        openFar(landmark.site, panel);
        saveShot(fmt::format("popup_{}_attacks_{}_{}", wonder ? "wonder" : "obelisk", std::get<0>(GetParam()),
                             std::get<1>(GetParam()).width));
        for (const auto& fault : misfitTexts()) ADD_FAILURE() << panel << ": " << fault;
        EXPECT_TRUE(sees(Language::cooperativeDialog::btnCapture())) << panel;
        // Closed before the next round, so that neither the texts measured nor the button looked
        // for can belong to the previous landmark.
        closeBeside(panel);
    }
}

/// The pop-ups of a wonder that the veteran's alliance holds and of a ruler's city, on the narrow phone and the tablet
/// in every language.
class PopUpsInLanguages : public LocationScenario, public WithParamInterface<ScreenInLanguage> {
protected:
    PopUpsInLanguages() : LocationScenario(std::get<0>(GetParam()), std::get<1>(GetParam())) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, PopUpsInLanguages, smallScreensIn({"en", "ru", "de", "fr"}), nameOfScreenInLanguage);

// The owner's row holds his alliance's whole name beside its emblem, which the row has room for.
TEST_P(PopUpsInLanguages, AWonderNamesItsOwnerWhole) {
    start();
    openWorld();
    // The realm's records move as it changes: keep what is needed of them.
    const auto* own = sandbox::allianceOf(server().realm(), UserProxy::userId());
    ASSERT_TRUE(own);
    const int ownId = own->id;
    // The line as the pop-up has to show it, the tag in brackets and then the name. It is composed
    // now, while the pointer to the alliance is known to be good.
    const std::string owner = fmt::format("[{}] {}", own->tag, own->name);
    const auto& landmarks = sandbox::realmPlan().landmarks;
    const auto held = std::ranges::find_if(landmarks, [&](const auto& landmark) {
        return landmark.type == sandbox::WONDER && sandbox::landAt(server().realm(), landmark.site).alliance == ownId;
    });
    ASSERT_NE(held, landmarks.end()) << "his alliance holds a wonder";
    openFar(held->site, "wonderLocationDialog");
    advance(1s);
    saveShot(fmt::format("popup_wonder_owner_{}_{}", std::get<1>(GetParam()), std::get<0>(GetParam()).width));
    const auto shown = sandbox::Screen::findText(owner);
    ASSERT_TRUE(shown) << owner;
    // That the text is found is not enough: what the block shows must equal the whole line, so a
    // name cut short fails. The cast to a reference throws if the object found is no TextBlock.
    EXPECT_EQ(dynamic_cast<const TextBlock&>(*shown->object).shownText(), owner);
    for (const auto& fault : misfitTexts()) ADD_FAILURE() << fault;
}

// Another ruler's city is headed by its name as the language heads a city, with no hyphen between the two.
TEST_P(PopUpsInLanguages, ARulersCityIsHeadedAsTheLanguageNamesACity) {
    start();
    openWorld();
    const auto ruler = nearestOutsider();
    ASSERT_TRUE(ruler);
    openAt(*ruler, "otherCityDialog");
    saveShot(fmt::format("popup_ruler_city_{}_{}", std::get<1>(GetParam()), std::get<0>(GetParam()).width));
    const std::string city = sandbox::cityAt(server().realm(), *ruler).city->name;
    const std::string_view language = std::get<1>(GetParam());
    // French shortens "de" before a vowel: a city named Arden would be "Ville d'Arden", while
    // Lowmoor is "Ville de Lowmoor". The test looks at the first letter alone, in upper case.
    const bool vowel = std::string_view("AEIOU").find(city.front()) != std::string_view::npos;
    const std::map<std::string_view, std::string> titles{{"en", "City of " + city},
                                                         {"ru", "Город " + city},
                                                         {"de", "Stadt " + city},
                                                         {"fr", (vowel ? "Ville d'" : "Ville de ") + city}};
    EXPECT_TRUE(sees(titles.at(language))) << titles.at(language);
    EXPECT_FALSE(sees(city + " - ")) << "no hyphen for a dash";
    for (const auto& fault : misfitTexts()) ADD_FAILURE() << fault;
}

// The attack that goes from another ruler's city window is headed by the city's name as the window names it, and by
// its holder joined after the title's own colon with none of its own.
TEST_P(PopUpsInLanguages, AnAttackFromARulersCityWindowNamesTheCityAndItsHolder) {
    start();
    openWorld();
    const auto* own = sandbox::allianceOf(server().realm(), UserProxy::userId());
    // A ruler whom no pact shields, so that the attack page opens.
    const auto ruler = nearest(
        [&](Site site) {
            const auto settler = sandbox::cityAt(server().realm(), site);
            // Own cities and rulers under a pact are left out, since either would keep the attack
            // page from opening.
            if (!settler.player || settler.player->id == UserProxy::userId() || sandbox::hasPact(*settler.player))
                return false;
            const auto* theirs = sandbox::allianceOf(server().realm(), settler.player->id);
            // Members of his own alliance and of its friends are passed over as well. If he has no
            // alliance, or the ruler has none, there is nothing to compare and the ruler is
            // accepted.
            return !own || !theirs || (theirs->id != own->id && !own->friends.contains(theirs->id));
        },
        40);
    ASSERT_TRUE(ruler);
    // The realm's records move as it changes: keep what is needed of them.
    const auto settler = sandbox::cityAt(server().realm(), *ruler);
    const std::string city = settler.city->name;
    const auto* alliance = sandbox::allianceOf(server().realm(), settler.player->id);
    // Composed as "[TAG] First Last". The tag is left out for a ruler without an alliance, and the
    // space before the last name goes when that name is empty.
    const std::string holder = (alliance ? "[" + alliance->tag + "] " : std::string()) + settler.player->firstName +
                               (settler.player->lastName.empty() ? "" : " " + settler.player->lastName);
    openAt(*ruler, "otherCityDialog");
    // The window's texts, its level badge beside the holder's name among them.
    const auto window = texts();
    tap(Language::locationViewDialog::attackBtn());
    wait("attackDialog");
    settle();
    saveShot(fmt::format("map_attack_title_{}_{}", std::get<1>(GetParam()), std::get<0>(GetParam()).width));

    // The words around the names in this language. They come in pieces, so that city, holder and
    // level can be put between them in that language's order.
    const auto heading = marchHeading(std::get<1>(GetParam()), 1);
    std::vector<std::string> titles;
    for (const auto& text : sandbox::Screen::texts()) {
        // The title is found by the holder's name. Exactly one text of the attack page may contain
        // it, or it would be unclear which one is the title.
        if (text.text.find(holder) != std::string::npos) titles.push_back(text.text);
    }
    ASSERT_EQ(titles.size(), 1u) << ::testing::PrintToString(texts());
    // If the title has no line break, find() gives npos and substr() returns the whole text, so a
    // title of one line works too.
    const std::string firstLine = titles.front().substr(0, titles.front().find('\n'));
    // Everything up to the level's number, which is not yet known: the text ends with an opening
    // bracket, the word for the level and a space.
    const std::string named = fmt::format("{}{}{}{} ({} ", heading.before, city, heading.held, holder, heading.level);
    // This has to hold before the number is cut out. The expected part ends with a space and the
    // line with a bracket, so the line is longer and the length computed next cannot fall below
    // zero.
    ASSERT_TRUE(firstLine.starts_with(named) && firstLine.ends_with(")")) << firstLine;
    // Takes what lies between the known beginning and the closing bracket: if the line goes on
    // with "7)" after that beginning, two characters are left and the level is "7".
    const std::string level = firstLine.substr(named.size(), firstLine.size() - named.size() - 1);
    EXPECT_THAT(window, Contains(level)) << "the level of the window's badge";
    EXPECT_LE(std::ranges::count(firstLine, ':'), 1) << "one colon, the title's own";
    for (const auto& fault : misfitTexts()) ADD_FAILURE() << fault;
}

TEST_P(LocationPopUps, AnAllysFieldOffersReinforcementAloneAndAnEnemysAllThree) {
    start();
    openWorld();
    const auto* own = sandbox::allianceOf(server().realm(), UserProxy::userId());
    ASSERT_TRUE(own);
    const int ownId = own->id;
    const auto& players = server().realm().players;
    // Finds a ruler inside the alliance or outside it, depending on the argument, and gives 0 if
    // there is none.
    const auto holderOf = [&](bool ally) {
        const auto found = std::ranges::find_if(players, [&](const auto& entry) {
            const auto& [id, player] = entry;
            // The fields are taken below in the name of the ruler's main city, so he has to have
            // one.
            if (id == UserProxy::userId() || !player.cities.contains(sandbox::MAIN_CITY)) return false;
            const auto* theirs = sandbox::allianceOf(server().realm(), id);
            // A ruler without any alliance makes the right side false, so he counts as a stranger.
            return ally == (theirs && theirs->id == ownId);
        });
        return found == players.end() ? 0 : found->first;
    };
    const int member = holderOf(true);
    const int stranger = holderOf(false);
    ASSERT_TRUE(member && stranger);
    // Looks for a field that nobody holds and no city covers, apart from the one given. An empty
    // optional equals no site, so the first search excludes nothing and the second cannot pick the
    // same field again.
    const auto freeField = [&](std::optional<Site> besides) {
        return nearest([&](Site site) {
            const auto place = sandbox::landAt(server().realm(), site);
            return place.type >= sandbox::FOOD_FIELD && place.type <= sandbox::STONE_FIELD && place.owner == 0 &&
                   !sandbox::cityAt(server().realm(), site).city && site != besides;
        });
    };
    const auto ally = freeField(std::nullopt);
    ASSERT_TRUE(ally);
    const auto enemy = freeField(ally);
    ASSERT_TRUE(enemy);
    // Each is taken in its ruler's name, as a won attack leaves it.
    change([&](sandbox::Turn& turn) {
        // Both fields are given away in one change, the first to the member and the second to the
        // stranger.
        for (const auto& [site, holder] : {std::pair{*ally, member}, std::pair{*enemy, stranger}}) {
            auto place = sandbox::landAt(turn.realm, site);
            place.owner = holder;
            // The city is recorded beside the ruler, so that the field belongs to one of his
            // cities and not to him alone.
            place.ownerCity = sandbox::MAIN_CITY;
            place.since = turn.now();
            turn.realm.world.changes[sandbox::cellKey(site)] = place;
        }
    });
    settle();

    openAt(*ally, "resourcesLocationViewDialog");
    look("field_ally");
    EXPECT_TRUE(sees("Reinforce"));
    EXPECT_FALSE(sees("Attack"));
    EXPECT_FALSE(sees("Scout"));
    // The next field is opened from the bare map, so the buttons seen there cannot be those of the
    // ally's pop-up.
    closeBeside("resourcesLocationViewDialog");

    openAt(*enemy, "resourcesLocationViewDialog");
    look("field_enemy");
    EXPECT_TRUE(sees("Reinforce"));
    EXPECT_TRUE(sees("Attack"));
    EXPECT_TRUE(sees("Scout"));
}

TEST_P(LocationPopUps, TheAlliancesWonderShowsItsStateAndLeadsIntoItsDialog) {
    start();
    openWorld();
    const auto* alliance = sandbox::allianceOf(server().realm(), UserProxy::userId());
    ASSERT_TRUE(alliance);
    // The loop does not stop at the first match, so if the alliance holds several wonders the last
    // one listed is used.
    std::optional<Site> wonder;
    for (const auto& landmark : sandbox::realmPlan().landmarks) {
        if (landmark.type == sandbox::WONDER &&
            sandbox::landAt(server().realm(), landmark.site).alliance == alliance->id)
            wonder = landmark.site;
    }
    ASSERT_TRUE(wonder);
    sent();
    openFar(*wonder, "wonderLocationDialog");
    settle();
    look("wonder");
    EXPECT_THAT(sentNames(), Contains("act.ali"));
    EXPECT_TRUE(sees("Reinforce"));
    EXPECT_FALSE(sees("Joint attack"));

    // Its truce is made to end in three seconds: the record is asked for again at the end, and the hold shows.
    change([&](sandbox::Turn& turn) {
        auto place = sandbox::landAt(turn.realm, *wonder);
        const auto term = sandbox::termOf(turn.rules, place, turn.now());
        // Moves the start back by the time left less three seconds, and the end of the term moves
        // with it. With now at 1000 and an end at 1600 the shift is 597, which puts the end at
        // 1003.
        place.since -= term.ends - turn.now() - 3;
        turn.realm.world.changes[sandbox::cellKey(*wonder)] = place;
    });
    settle();
    sent();
    // Goes past the new end by two seconds, so the pop-up sees the term run out while it is open.
    advance(5s);
    settle();
    EXPECT_GE(timesSent("act.ali"), 2);
    look("wonder_captured");
    EXPECT_TRUE(sees("Captured"));
    tap("View");
    wait("miracleDialog");
    EXPECT_FALSE(isOpen("wonderLocationDialog"));
}

TEST_P(LocationPopUps, AnotherAlliancesObeliskOffersTheAttacks) {
    start();
    openWorld();
    const auto* own = sandbox::allianceOf(server().realm(), UserProxy::userId());
    // Without an alliance the id is 0, and an obelisk then qualifies if some alliance holds it.
    const int ownId = own ? own->id : 0;
    std::optional<Site> obelisk;
    for (const auto& landmark : sandbox::realmPlan().landmarks) {
        if (landmark.type == sandbox::OBELISK && sandbox::landAt(server().realm(), landmark.site).alliance != ownId)
            obelisk = landmark.site;
    }
    ASSERT_TRUE(obelisk);
    openFar(*obelisk, "obelusLocationDialog");
    look("obelisk");
    EXPECT_TRUE(sees("Attack"));
    EXPECT_TRUE(sees("Joint attack"));
    // Reinforcement is for landmarks of one's own alliance, so this button would mean that the
    // holder was misjudged.
    EXPECT_FALSE(sees("Reinforce"));
    closeBeside("obelusLocationDialog");
}

TEST_P(LocationPopUps, AnObeliskThatAnotherAllianceHasJustTakenHoldsItsAttacksUnderTruce) {
    start();
    openWorld();
    const auto* own = sandbox::allianceOf(server().realm(), UserProxy::userId());
    ASSERT_TRUE(own);
    const int ownId = own->id;
    const auto other =
        std::ranges::find_if(server().realm().alliances, [&](const auto& each) { return each.first != ownId; });
    ASSERT_NE(other, server().realm().alliances.end());
    // The id and the tag are copied out of the realm here, since the iterator must not be used
    // once the change below has run.
    const int holder = other->first;
    const std::string tag = other->second.tag;
    std::optional<Site> obelisk;
    for (const auto& landmark : sandbox::realmPlan().landmarks) {
        // It does not matter who holds the obelisk at this point, as the next change hands it to
        // the other alliance.
        if (landmark.type == sandbox::OBELISK) obelisk = landmark.site;
    }
    ASSERT_TRUE(obelisk);
    change([&](sandbox::Turn& turn) {
        auto place = sandbox::landAt(turn.realm, *obelisk);
        place.alliance = holder;
        // The truce is counted from the moment of capture, so a capture made just now puts the
        // obelisk under it.
        place.since = turn.now();
        turn.realm.world.changes[sandbox::cellKey(*obelisk)] = place;
    });
    openFar(*obelisk, "obelusLocationDialog");
    look("obelisk_truce");
    EXPECT_TRUE(sees("Under truce"));
    EXPECT_TRUE(sees("[" + tag + "]"));
    EXPECT_FALSE(sees("Reinforce"));
    listen(_ears, UserActionStream::MARCH_PRE_ATTACK,
           [this](const MarchPreAttack& march) { marches.push_back(march); });
    // All three captions are still on the screen, so a tap finds its button. What has to fail to
    // happen is the march, and the pop-up stays open since none of the taps leads anywhere.
    for (const auto* attack : {"Attack", "Scout", "Joint attack"}) {
        tap(attack);
        settle();
    }
    EXPECT_THAT(marches, IsEmpty()) << "disabled under truce";
    EXPECT_TRUE(isOpen("obelusLocationDialog"));
}

TEST_P(LocationPopUps, TheTemplesLinkLeavesNoDialogOpen) {
    start();
    openWorld();
    std::optional<Site> temple;
    for (const auto& landmark : sandbox::realmPlan().landmarks) {
        if (landmark.type == sandbox::TEMPLE) temple = landmark.site;
    }
    ASSERT_TRUE(temple);
    openFar(*temple, "templePowerLocationDialog");
    look("temple");
    // The link is tapped directly and not through lookedAtFromLink(): what counts here is which
    // windows remain, not where the map was asked to look.
    tap("#positionLink");
    settle();
    EXPECT_FALSE(isOpen("templePowerLocationDialog"));
    EXPECT_TRUE(isOpen("worldPanel"));

    // The same pop-up while the temple's event runs, as the console starts it.
    change([](sandbox::Turn& turn) {
        // The event is started as a job of the realm that lasts a day, so it is still running when
        // the pop-up is opened again.
        turn.start({.kind = sandbox::TEMPLE_EVENT, .subject = 1, .duration = sandbox::DAY});
    });
    settle();
    // openAt() will do this time, where openFar() was used before, because the position link has
    // already brought the map to the temple.
    openAt(*temple, "templePowerLocationDialog");
    look("temple_event");
    closeBeside("templePowerLocationDialog");
}

// Twenty rounds over the pop-ups around Highmoor, the bookmark form over one of them, leave what one round leaves.
TEST_F(LocationPopUpsOnce, TwentyOpeningsOfEachPopUpLeaveWhatOneLeaves) {
    start();
    openWorld();
    const auto waste = nearestOfType(sandbox::WASTELAND);
    const auto camp = nearestOfType(sandbox::CAMP);
    const auto ruler = nearestOutsider();
    const auto field = nearest([&](Site site) {
        const auto place = sandbox::landAt(server().realm(), site);
        return place.type >= sandbox::FOOD_FIELD && place.type <= sandbox::STONE_FIELD &&
               place.owner == UserProxy::userId();
    });
    // All four sites are needed, since every round visits each of them and uses the optionals
    // without asking again.
    ASSERT_TRUE(waste && camp && ruler && field);
    const auto openAndClose = [&](Site site, std::string_view panel) {
        openAt(site, panel);
        closeBeside(panel);
    };
    const auto visit = [&] {
        openAndClose(home(), "myLocationViewDialog");
        openAndClose(*waste, "emptyLocationViewDialog");
        openAndClose(*field, "resourcesLocationViewDialog");
        openAndClose(*camp, "enemyLocationViewDialog");
        openAt(*ruler, "otherCityDialog");
        tap("#bookmarkAdd");
        wait("addBookmarkDialog");
        // The form lies over the ruler's pop-up, so it has to be closed first; the next tap beside
        // the window then closes the pop-up itself.
        closeBeside("addBookmarkDialog");
        closeBeside("otherCityDialog");
        advance(5s);
    };
    // The round is run again and again, so it has to end as it began, on the bare map with every
    // window closed. Anything it left open would add up and spoil the comparison with a single
    // round.
    expectTwentyVisitsLeaveWhatOneLeaves(visit);
}

} // namespace
} // namespace qm::test
