/*
 * Follows squads through the game's pages and holds what these show against what the sandbox
 * server records. The server keeps all squads in one list, and a squad's place is its destination
 * from the moment it is sent and stays so while it goes home, so a standing squad is told from a
 * moving one by whether its owner still has a march for it. The single-story cases reinforce and
 * recall, capture and abandon, and send an ally home; the last one adds up the whole army and
 * compares it with every page before, during and after a march. Expected values are read from the
 * server before the action that changes them, and waits bridge the time between an order and its
 * effect.
 */
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/language/attack_panel_mobile.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/mail_short.hpp"
#include "game/language/prefecture_dialog.hpp"
#include "game/model/march_captions.hpp"
#include "game/model/user_proxy.hpp"
#include "platform/base/containers.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/reports.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/scenario.hpp"
#include "view/components/military/squad_list.hpp"
#include "view/dialogs/building/command_centre/march_tab.hpp"
#include "view/dialogs/building/command_centre/march_tab_tile.hpp"
#include "view/dialogs/building/command_centre/my_military_tab.hpp"
#include "view/windows/base_dialog_tab.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Turn;

// Places in the city, which a tap addresses as "@4" and "@8".
constexpr int PREFECTURE = 4;
constexpr int COMMAND_CENTRE = 8;

/// The veteran at war, with his squads on his field and with a neighbour, and a neighbour's squad in Highmoor; on both
/// screens.
class SquadsScenario : public Scenario, public WithParamInterface<PixelSize> {
protected:
    SquadsScenario() : Scenario({.size = GetParam()}) {}

    // Works from the city view with no dialog over it, since the building itself is tapped.
    void openCentre(const std::string& page) {
        tap("@" + std::to_string(COMMAND_CENTRE));
        wait("buildingDialog");
        tap(page);
    }

    void shoot(const std::string& name) {
        advance(1200ms);
        saveShot(fmt::format("squads_{}_{}", GetParam().width, name));
    }
    void openLands() {
        tap("@" + std::to_string(PREFECTURE));
        wait("buildingDialog");
        tap("Lands");
    }
    // Each back key leaves one level, and the loop ends as soon as the dialog is gone. The bound
    // of four keeps a dialog that will not close from hanging the test.
    void closeDialog() {
        for (int step = 0; step < 4 && isOpen("buildingDialog"); ++step) key("back");
    }
    /// The fields that the veteran's cities hold.
    std::vector<sandbox::Site> heldFields() {
        std::vector<sandbox::Site> fields;
        for (const auto& [key, place] : server().realm().world.changes) {
            // The comparison relies on the field types being consecutive numbers from food to
            // stone. The result comes in the order of the world's own records, which says nothing
            // about which field was taken first.
            if (place.owner == server().player().id && place.type >= sandbox::FOOD_FIELD &&
                place.type <= sandbox::STONE_FIELD)
                fields.push_back(place.site);
        }
        return fields;
    }
    /// The player's squads that stand at the site, and those on their way there.
    int squadsAt(sandbox::Site site) {
        // There is no check for a march, so the count rises when a squad is sent and does not
        // change when it arrives.
        return static_cast<int>(std::ranges::count_if(server().realm().squads, [&](const sandbox::Squad& squad) {
            return squad.owner == server().player().id && squad.place == site;
        }));
    }
    /// Every squad that stands at the site or is on its way there, the allies' too, as the lands page counts them.
    int allSquadsAt(sandbox::Site site) {
        return static_cast<int>(std::ranges::count_if(server().realm().squads, [&](const sandbox::Squad& squad) {
            return squad.place == site && squad.march == sandbox::REINFORCEMENT;
        }));
    }
    // Gives "12,7" for x 12 and y 7, the form used in the names of the buttons on the lands page
    // and for the cells of the map.
    static std::string at(sandbox::Site site) { return fmt::format("{},{}", site.x, site.y); }
};

TEST_P(SquadsScenario, AHeldFieldIsReinforcedAndTheSquadRecalledFromItsPage) {
    start();
    const auto fields = heldFields();
    ASSERT_FALSE(fields.empty());
    const auto field = fields.front();
    // Two counts of the same field: his own squads tell when the new march exists, while the
    // page's line includes the allies' squads as well.
    const int before = squadsAt(field);
    const int shown = allSquadsAt(field);
    std::vector<std::string> standing;
    // The keys of all squads before the order. The new squad is recognised later as the one whose
    // key is not among them.
    for (const auto& squad : server().realm().squads) standing.push_back(squad.key);
    openLands();
    shoot("lands");
    EXPECT_TRUE(sees(fmt::format("Squads: {};", shown)));

    tap("#reinforce " + at(field));
    wait("attackDialog");
    tap("Next");
    // A count that none of his other squads has, by which its line is found below.
    tap("#count");
    // Clears a count of up to six digits, so that the new one is not appended to the old.
    for (int i = 0; i < 6; ++i) key("backspace");
    type("7");
    key("enter");
    shoot("reinforcement");
    tap("Send");
    waitUntil("the march", [&] { return squadsAt(field) == before + 1; });
    // The job of the new march, whose target is the key of the squad. Marches that were already
    // under way are passed over by their keys.
    const auto* leg = findIf(server().player().jobs, [&](const sandbox::Job& job) {
        return job.kind == std::string_view(sandbox::MARCH_OUT) && !contains(standing, job.target);
    });
    ASSERT_TRUE(leg);
    // The duration is read before the wait, because the job belongs to the march and goes when
    // that ends. The extra second covers rounding, and the wait below covers the rest.
    sleep(std::chrono::seconds(leg->duration) + 1s);
    waitUntil("its arrival", [&] {
        return std::ranges::any_of(server().realm().squads, [&](const sandbox::Squad& squad) {
            // Arrived means three things together: a time of arrival is set, no march is left for
            // the squad, and it still has troops.
            return squad.owner == server().player().id && squad.place == field && squad.arrived > 0 &&
                   !sandbox::hasMarchOf(server().player(), squad.key) && squad.units.size() > 0;
        });
    });
    // The dialog is closed and opened anew, so the page is built from the state after the arrival.
    closeDialog();
    openLands();
    EXPECT_TRUE(sees(fmt::format("Squads: {};", shown + 1)));
    closeDialog();

    tap("@" + std::to_string(COMMAND_CENTRE));
    wait("buildingDialog");
    tap("Reinforcements");
    tap("Mine");
    shoot("my_reinforcements");
    // The page of the squad just sent, by its count of troops.
    const auto sentOne = std::ranges::find_if(server().realm().squads, [&](const sandbox::Squad& squad) {
        return squad.owner == server().player().id && squad.place == field && !contains(standing, squad.key);
    });
    ASSERT_NE(sentOne, server().realm().squads.end());
    // The key and the number of troops are copied out, since the list may change during the recall
    // and the iterator must not be used after that.
    const std::string key = sentOne->key;
    int troops = 0;
    for (const auto& group : sentOne->units) troops += group.count;
    // Turns false as soon as the squad has a march again, and stays false once it has left the
    // list.
    const auto standsThere = [&] {
        return std::ranges::any_of(server().realm().squads, [&](const sandbox::Squad& squad) {
            return squad.key == key && !sandbox::hasMarchOf(server().player(), squad.key);
        });
    };
    // Counts the reports by their title. Earlier ones may be in the list already, so the test
    // waits for one more than before and not for the first.
    const auto wentBack = [&] {
        return std::ranges::count_if(server().player().reports, [&](const sandbox::Report& report) {
            return sandbox::reportFields(server().realm(), server().player(), report, report.body)["t"] ==
                   "Help went home";
        });
    };
    const auto toldBefore = wentBack();
    // The number is formatted by the game's own function, so the text matches the page for counts
    // with separators too.
    const std::string strip = "Troops: " + MathEX::numberToString(troops, false);
    scrollTo(strip);
    tap(strip);
    shoot("reinforcement_page");
    tap("Recall");
    wait("alertDialog");
    tap("Yes");
    // A minute is enough because the squad has to set out, not to reach home.
    waitUntil(
        "the recall", [&] { return !standsThere(); }, 60s);
    // "Mine" belongs to the list, so seeing it again shows that the squad's page has closed.
    waitUntil("the page's close", [&] { return sees("Mine"); });

    // A help report says that it went back, and the mail lists it.
    waitUntil("the report", [&] { return wentBack() == toldBefore + 1; });
    closeDialog();
    tap("#mailButton");
    wait("mailDialog");
    tap("Reports");
    shoot("went_back_report");
    // The texts come in the order of the rows. The search for the field's name stops at the first
    // row about returned help, so a match further down, in an older report, does not count.
    const auto rows = texts();
    const auto left = std::ranges::find(rows, Language::mailShort::reinforceGoneBack());
    ASSERT_NE(left, rows.end());
    EXPECT_NE(std::find(rows.begin(), left, "Farmland"), left) << "the newest row, from the field";
}

TEST_P(SquadsScenario, AFreeFieldTakenIsListedLastAndAbandoned) {
    start();
    // A copy, so the coordinates hold whatever happens to the server's state during the capture.
    const sandbox::City home = server().player().cities.at(1);
    std::optional<sandbox::Site> free;
    // Looks through the rows on one side of the city, the nearest first: radius 1 covers three
    // cells, radius 2 five, radius 11 twenty-three. Each loop also tests for a find, so the first
    // fitting field ends the search and the march stays short.
    for (int radius = 1; radius < 12 && !free; ++radius) {
        for (int dx = -radius; dx <= radius && !free; ++dx) {
            const sandbox::Site site{home.x + dx, home.y + radius};
            const auto place = sandbox::landAt(server().realm(), site);
            // An owner of 0 means that nobody holds the field.
            if (place.type >= sandbox::FOOD_FIELD && place.type <= sandbox::STONE_FIELD && place.owner == 0 &&
                place.level <= 2)
                free = site;
        }
    }
    ASSERT_TRUE(free);
    // Taken by an attack from its pop-up on the map, with all that the marshal may lead.
    tap("#worldButton");
    wait("worldPanel");
    settle();
    tap(fmt::format("@{},{}", free->x, free->y));
    wait("resourcesLocationViewDialog");
    tap("Attack");
    wait("attackDialog");
    tap("Next");
    tap("Choose");
    tap("#sendMarch");
    EXPECT_FALSE(isOpen("attackDialog"));
    // Home again by Highmoor's cell.
    tap(fmt::format("@{},{}", home.x, home.y));
    wait("myLocationViewDialog");
    tap("View");
    waitForCity();
    // The server changes the owner when the attack has arrived and won, hence the long limit.
    waitUntil(
        "the capture", [&] { return sandbox::landAt(server().realm(), *free).owner == server().player().id; }, 30min);
    openLands();
    shoot("captured");
    // Listed after the field that Highmoor held before.
    const auto shown = texts();
    const auto position = [&](sandbox::Site site) {
        // A field that is not listed gets the number of texts as its position, for example 40 of
        // 40. The first check below therefore proves that the new field is on the page, and the
        // second that it follows the older one.
        return std::ranges::find(shown, fmt::format("x: {}; y: {}", site.x, site.y)) - shown.begin();
    };
    const auto held = heldFields();
    ASSERT_EQ(held.size(), 2u);
    // Two fields are held, in no useful order, so the older one is whichever is not the new one.
    const auto before = held.front() == *free ? held.back() : held.front();
    EXPECT_LT(position(*free), std::ssize(shown));
    EXPECT_LT(position(before), position(*free));

    tap("#abandon " + at(*free));
    wait("alertDialog");
    tap("Yes");
    // The server lets go of the field first and the page follows, so each is waited for by itself.
    waitUntil("the abandonment", [&] { return sandbox::landAt(server().realm(), *free).owner == 0; });
    waitUntil("its line's removal", [&] { return !sees(fmt::format("x: {}; y: {}", free->x, free->y)); });

    // And the one that Highmoor held before: with none left the page shows its plug.
    EXPECT_FALSE(sees(Language::prefectureDialog::noLocations()));
    tap("#abandon " + at(before));
    wait("alertDialog");
    tap("Yes");
    waitUntil("the last abandonment", [&] { return heldFields().empty(); });
    waitUntil("the plug", [&] { return sees(Language::prefectureDialog::noLocations()); });
    EXPECT_FALSE(sees(fmt::format("x: {}; y: {}", before.x, before.y)));
    shoot("lands_empty");
}

/// The squad of a neighbour of his alliance that stands in Highmoor is sent home from its page.
TEST_P(SquadsScenario, AnAllysSquadInHighmoorIsSentHome) {
    start();
    const auto& home = server().player().cities.at(1);
    const sandbox::Site highmoor{home.x, home.y};
    // Allies stand on his field as well as in Highmoor.
    auto places = heldFields();
    places.push_back(highmoor);
    // A squad sent home keeps its place until it is home, but is on the way and no longer stands there.
    const auto alliedAt = [&](const std::vector<sandbox::Site>& at) {
        // The pointers lead into the server's list and may go stale when it changes. Each use
        // gathers them anew, and the chosen squad is remembered by its key.
        std::vector<const sandbox::Squad*> squads;
        for (const auto& squad : server().realm().squads)
            if (squad.owner != server().player().id && contains(at, squad.place) && squad.arrived > 0 &&
                !sandbox::hasMarchOf(server().realm().players.at(squad.owner), squad.key))
                squads.push_back(&squad);
        return squads;
    };
    const auto troopsOf = [](const sandbox::Squad& squad) {
        int troops = 0;
        for (const auto& group : squad.units) troops += group.count;
        return troops;
    };
    // One in Highmoor whose count of troops no other allied line has, by which its line is found.
    std::string key;
    int troops = 0;
    for (const auto* squad : alliedAt({highmoor})) {
        const int count = troopsOf(*squad);
        // The comparison covers the fields as well as Highmoor, because the page lists both. A
        // count of 1 is the squad itself: among 300, 300 and 120 troops the one with 120 is taken.
        if (std::ranges::count_if(alliedAt(places), [&](const auto* other) { return troopsOf(*other) == count; }) ==
            1) {
            key = squad->key;
            troops = count;
            break;
        }
    }
    ASSERT_FALSE(key.empty()) << "no ally's squad in Highmoor";
    const auto before = alliedAt(places).size();
    // Turns false when the squad starts for home, well before it gets there.
    const auto stands = [&] {
        return std::ranges::any_of(alliedAt(places), [&](const auto* squad) { return squad->key == key; });
    };

    openCentre("Reinforcements");
    tap("Allies");
    shoot("allies");
    const std::string strip = "Troops: " + MathEX::numberToString(troops, false);
    scrollTo(strip);
    tap(strip);
    shoot("ally_page");
    EXPECT_TRUE(sees("Highmoor"));
    tap("Abandon");
    wait("alertDialog");
    tap("Yes");
    waitUntil("the squad's departure", [&] { return !stands(); });
    // The other allied squads must stay where they are.
    EXPECT_EQ(alliedAt(places).size(), before - 1);
    waitUntil("the page's close", [&] { return sees("Allies"); });
    // The missing text proves the removal because no other line had the same number of troops.
    EXPECT_FALSE(sees(strip)) << "gone from the list";
    if (before == 1) EXPECT_TRUE(sees("No allied troops"));
}

/// A part of a tile by its name.
const DisplayObject* namedIn(const DisplayObject& under, std::string_view name) {
    if (under.name() == name) return &under;
    const auto* parent = dynamic_cast<const Sprite*>(&under);
    if (!parent) return nullptr;
    for (const auto& child : parent->children()) {
        if (const auto* found = namedIn(*child, name)) return found;
    }
    return nullptr;
}

/// What the server holds of the veteran's troops, column by column as the army page divides them.
struct Account {
    ArmyCounts troops;
    int standingAway = 0; ///< his squads that stand elsewhere
    int guests = 0;       ///< others' squads that stand in his places
    int marching = 0;     ///< his squads on a march
};

// Inherits the helpers but not the cases of the other fixture, so it needs an instantiation of its
// own at the end.
class StandingSquads : public SquadsScenario {
protected:
    Account account() {
        const auto& realm = server().realm();
        const auto& me = server().player();
        Account result;
        // Troops at home and in the stash are taken from the first city, whereas guests are looked
        // for in all his cities and fields.
        const auto& home = me.cities.at(1);
        for (const auto& [id, count] : home.units) result.troops.city += count;
        for (const auto& [id, count] : home.stashed) result.troops.stash += count;
        auto places = heldFields();
        for (const auto& [id, city] : me.cities) places.push_back({city.x, city.y});
        for (const auto& squad : realm.squads) {
            const auto* owner = findValue(realm.players, squad.owner);
            // A squad whose owner is not among the players counts as standing.
            const bool marching = owner && sandbox::hasMarchOf(*owner, squad.key);
            int troops = 0;
            for (const auto& group : squad.units) troops += group.count;
            // His own squads are sorted by march alone, whatever their errand, so those on the way
            // home count as moving as well.
            if (squad.owner == me.id && marching) {
                ++result.marching;
                result.troops.onTheWay += troops;
            } else if (squad.owner == me.id) {
                ++result.standingAway;
                result.troops.reinforcements += troops;
            } else if (!marching && squad.march == sandbox::REINFORCEMENT && contains(places, squad.place)) {
                ++result.guests;
                result.troops.allies += troops;
            }
        }
        return result;
    }

    template <class Page>
    static Page& page() {
        // Looks through the dialog's panels for the one with tabs and returns its current page if
        // that is of the wanted type. Another page throws, which ends the test with a clear
        // message. The reference is good until the page is left, so it is fetched again after each
        // switch.
        for (auto* panel : PanelManager::getPanel("buildingDialog")) {
            if (auto* tabs = dynamic_cast<BaseDialogTab*>(panel)) {
                if (auto* shown = dynamic_cast<Page*>(tabs->currentPage())) return *shown;
            }
        }
        throw std::logic_error("the building dialog shows no such page");
    }
    // Back leads from a page to the dialog's menu, where the next page is chosen by its name.
    void switchTo(const std::string& name) {
        key("back");
        tap(name);
    }

    /// The marches page, the army page, the reinforcements page and the march panel over the city, each against
    /// the server.
    void expectEveryPageToAgree(const std::string& moment) {
        // The moment is added to every failure below, since the same checks run three times in one
        // test.
        SCOPED_TRACE(moment);
        // Read once for all pages, so no march may end during the walk through them. The call
        // begins in the city with no dialog open and ends there too.
        const Account expected = account();
        openCentre("Marches");
        shoot(moment + "_marches");
        auto& marches = page<MarchTab>();
        int moving = 0;
        int standing = 0;
        for (const auto& tile : marches.tiles()) {
            // Notices are no squads and stay out of both counts; the march of an entry is read
            // after this check.
            if (tile->entry().notice) continue;
            const bool stands = tile->entry().march->stands();
            ++(stands ? standing : moving);
            // The speed-up button must show exactly on the moving squads. For cancelling one
            // direction is checked, since a moving squad may lack that button too.
            EXPECT_EQ(tile->speedUpVisible(), !stands) << "nothing to hurry where it stands";
            EXPECT_FALSE(stands && tile->cancelVisible());
        }
        EXPECT_EQ(moving, expected.marching);
        EXPECT_EQ(standing, expected.standingAway) << "each squad that stands reads so, where it stands";
        const auto reads = [&](std::string_view words) {
            return std::ranges::count_if(texts(), [&](const std::string& text) { return text.starts_with(words); });
        };
        // At all three moments his help is either standing or on its way out.
        EXPECT_EQ(reads("Reinforcements returning"), 0) << "nothing comes home";
        if (standing > 0) {
            EXPECT_GT(reads("Standing "), 0);
            // Its own page tells its place, its marshal and its men, and stays.
            const auto first = std::ranges::find_if(
                marches.tiles(), [](const auto& tile) { return tile->entry().march && tile->entry().march->stands(); });
            // Brings the tile into view by its caption, because the tap below goes to a point on
            // the screen and does not scroll.
            scrollTo(model::getTextCaption(*(*first)->entry().march, true));
            const auto* arrow = namedIn(**first, "open");
            ASSERT_NE(arrow, nullptr);
            // The middle of the visible part, so an arrow that is partly cut off is still hit.
            tap(sandbox::Screen::visibleArea(*arrow).center());
            // Two seconds pass so that a page which closes by itself would be noticed.
            advance(2s);
            ASSERT_NE(marches.infoTab(), nullptr);
            shoot(moment + "_standing_squad");
            EXPECT_TRUE(std::ranges::any_of(texts(), [](const auto& text) { return text.starts_with("Standing "); }));
            EXPECT_FALSE(sees("Speed up"));
            // Closes the squad's page and leaves the marches page, from which the next switch
            // takes its own step back.
            key("back");
            EXPECT_EQ(marches.infoTab(), nullptr);
        }

        switchTo("Army");
        shoot(moment + "_army");
        const auto& rows = page<MyMilitaryTab>().rows();
        ASSERT_FALSE(rows.empty());
        // The last row carries the sums over all kinds of troops. The reference is used up before
        // the dialog turns to another page.
        const ArmyCounts& shown = rows.back()->counts();

        EXPECT_EQ(shown.city, expected.troops.city);
        EXPECT_EQ(shown.stash, expected.troops.stash);
        EXPECT_EQ(shown.allies, expected.troops.allies);
        EXPECT_EQ(shown.reinforcements, expected.troops.reinforcements) << "stationed away";
        EXPECT_EQ(shown.onTheWay, expected.troops.onTheWay) << "on the march";
        // The page's own total must take in each of the five columns once.
        EXPECT_EQ(shown.total(), expected.troops.city + expected.troops.stash + expected.troops.allies +
                                     expected.troops.reinforcements + expected.troops.onTheWay);

        switchTo("Reinforcements");
        shoot(moment + "_reinforcements");
        const auto& squads = page<AlliesTab>();
        EXPECT_EQ(std::ssize(squads.reinforcementTiles()), expected.standingAway);
        EXPECT_EQ(std::ssize(squads.alliesTiles()), expected.guests);
        closeDialog();

        // The panel counts what moves: none of the squads that stand, in either direction.
        tap("#marchTab");
        shoot(moment + "_panel");
        const auto helping = std::ranges::count_if(server().realm().squads, [&](const sandbox::Squad& squad) {
            return squad.owner == server().player().id && squad.march == sandbox::REINFORCEMENT &&
                   sandbox::hasMarchOf(server().player(), squad.key);
        });
        // The panel has three directions, each with the same text when it is empty. One march of
        // help fills one of them, which leaves two.
        const auto idle = std::ranges::count(texts(), Language::attackPanelMobile::noReinforce());
        EXPECT_EQ(idle, helping > 0 ? 2 : 3) << "incoming, going and coming back";
        if (helping > 0) EXPECT_TRUE(sees("1 reinforcement"));
        tap("#marchTab");
    }
};

TEST_P(StandingSquads, EveryPageCountsEachSquadOnceWhereItStandsAndAnArrivalStandsAtOnce) {
    start();
    ASSERT_GT(account().standingAway, 0);
    expectEveryPageToAgree("standing");

    // Help for the farthest city of another member that has none of his squads yet.
    const auto& realm = server().realm();
    const auto* alliance = sandbox::allianceOf(realm, server().player().id);
    ASSERT_NE(alliance, nullptr);
    const auto& home = server().player().cities.at(1);
    std::optional<sandbox::Site> ally;
    for (const auto& [id, player] : realm.players) {
        // Passes over the veteran himself, strangers to the alliance and members without a city;
        // the last check also keeps begin() below from being read on an empty list.
        if (id == server().player().id || !alliance->members.contains(id) || player.cities.empty()) continue;
        const auto& city = player.cities.begin()->second;
        const sandbox::Site site{city.x, city.y};
        const auto near = [&](sandbox::Site at) { return std::hypot(at.x - home.x, at.y - home.y); };
        // Keeps the farthest city by straight distance: after one at 12, one at 30 replaces it.
        // Having none of his squads there makes the later count of 1 mean the new squad alone.
        if (squadsAt(site) == 0 && (!ally || near(site) > near(*ally))) ally = site;
    }
    ASSERT_TRUE(ally) << "a member's city without a squad of his";
    tap("#worldButton");
    wait("worldPanel");
    tap("@" + at(*ally));
    wait("otherCityDialog");
    tap(Language::locationViewDialog::reinforcementBtn());
    wait("attackDialog");
    tap("Next");
    tap("#count");
    for (int i = 0; i < 6; ++i) key("backspace");
    type("7");
    key("enter");
    tap("Send");
    waitUntil("the march", [&] { return squadsAt(*ally) == 1; });
    // Long enough a way that the pages are looked at while it marches.
    const auto& squad = *std::ranges::find_if(server().realm().squads, [&](const sandbox::Squad& each) {
        return each.owner == server().player().id && each.place == *ally;
    });
    settle();
    // The client's view of the march, which exists once the server's news has been taken in, hence
    // the settling before it.
    const auto task = UserProxy::getMarchTask(model::MAIN_CITY, squad.key);
    ASSERT_NE(task, nullptr);
    // The three seconds are a margin. More than a minute must remain, as the squad has to be still
    // marching when the last page is compared.
    const int way = task->timeLeftSecond() + 3;
    ASSERT_GT(way, 60) << "choose a farther city";
    tap("#allianceMapButton");
    wait("allianceWorldPanel");
    tap("#cityButton");
    waitForCity();
    expectEveryPageToAgree("helping");

    // Sleeps the whole way although the pages have already used up part of it, so the march is
    // surely over.
    sleep(std::chrono::seconds(way));
    // Both conditions are needed: no march is left, and the squad is still with the ally and not
    // back home.
    waitUntil("its arrival", [&] { return account().marching == 0 && squadsAt(*ally) == 1; });
    settle();
    expectEveryPageToAgree("arrived");
}

// The cases are named by width, as in w768, and run on the same two screens as those of the base
// fixture.
INSTANTIATE_TEST_SUITE_P(Screens, StandingSquads, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return fmt::format("w{}", info.param.width); });

INSTANTIATE_TEST_SUITE_P(Screens, SquadsScenario, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return fmt::format("w{}", info.param.width); });

} // namespace
} // namespace qm::test
