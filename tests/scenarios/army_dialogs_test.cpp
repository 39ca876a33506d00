#include "game/core/panel_manager.hpp"
#include "game/language/common.hpp"
#include "game/model/holdings.hpp"
#include "game/services/social/mobile_data.hpp"
#include "platform/base/containers.hpp"
#include "sandbox/driver/monkey.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/reports.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/mutator.hpp"
#include "support/scenario/scenario.hpp"
#include "support/scenario/soak.hpp"
#include "view/dialogs/select_marshal/select_marshal_dialog.hpp"
#include "view/windows/panel_data.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Site;

/// A seed whose inputs stay a while in the stash dialog.
constexpr std::uint32_t STASH_MONKEY_SEED = 5;

/// The veteran at war, with two members' squads in Highmoor and one on his field beside his own.
class ArmyScenario : public Scenario {
protected:
    explicit ArmyScenario(PixelSize size = {768, 1024}, int serverType = 1)
        : Scenario({.size = size, .serverType = serverType}) {}

    const sandbox::Player& me() { return server().player(); }
    Site highmoor() { return {me().cities.at(1).x, me().cities.at(1).y}; }
    /// The other players' squads that stand in Highmoor.
    std::vector<const sandbox::Squad*> guests() {
        std::vector<const sandbox::Squad*> found;
        for (const auto& squad : server().realm().squads) {
            if (squad.owner != me().id && squad.place == highmoor() && squad.arrived > 0) found.push_back(&squad);
        }
        return found;
    }
    std::string ownerName(int owner) { return server().realm().players.at(owner).firstName; }
    /// The joint attack's count of the troops that march.
    std::string troopsLine() const {
        for (const auto& text : texts())
            if (text.starts_with("Troops: ")) return text;
        return {};
    }
    /// A far place, by the coordinates of the search dialog, and its pop-up.
    void openFar(Site site, std::string_view panel) {
        tap("#worldButton");
        wait("worldPanel");
        settle();
        openFarCell(site, panel);
    }
    void openStashDialog() {
        tap("@5");
        wait("buildingDialog");
        tap("Troops");
        tap("Hide");
        wait("sendRefugeDialog");
    }
    /// His field, where his squad and an ally's stand.
    Site field() {
        const auto* held = findIf(server().realm().world.changes, [&](const auto& each) {
            return each.second.owner == me().id && each.second.type >= sandbox::FOOD_FIELD &&
                   each.second.type <= sandbox::STONE_FIELD;
        });
        return held ? held->second.site : Site{};
    }
    /// The nearest wonder that an alliance holds which is neither his nor a friend of his; its garrison defends it.
    std::optional<Site> heldWonder() {
        const auto* own = sandbox::allianceOf(server().realm(), me().id);
        if (!own) return std::nullopt;
        std::optional<Site> nearest;
        for (const auto& landmark : sandbox::realmPlan().landmarks) {
            const int holder = sandbox::landAt(server().realm(), landmark.site).alliance;
            if (landmark.type != sandbox::WONDER || holder == 0 || holder == own->id || own->friends.contains(holder))
                continue;
            const auto away = [&](Site site) { return std::hypot(site.x - highmoor().x, site.y - highmoor().y); };
            if (!nearest || away(landmark.site) < away(*nearest)) nearest = landmark.site;
        }
        return nearest;
    }
    /// From a wonder that another alliance holds, the attack dialog's army and its Continue, to the joint attack's
    /// dialog.
    void openJointAttack() {
        const auto wonder = heldWonder();
        ASSERT_TRUE(wonder);
        ASSERT_TRUE(std::ranges::any_of(server().realm().squads, [&](const sandbox::Squad& squad) {
            return squad.place == *wonder && squad.owner != me().id;
        })) << "a garrison stands there";
        // Its holders' truce is over: it may be attacked.
        change([&](sandbox::Turn& turn) {
            sandbox::Place& held = turn.realm.world.changes.at(sandbox::cellKey(*wonder));
            for (int hour = 0; hour < 48 && sandbox::termOf(turn.rules, held, turn.now()).state != sandbox::CAPTURED;
                 ++hour)
                held.since -= sandbox::HOUR;
        });
        openFar(*wonder, "wonderLocationDialog");
        tap("Joint attack");
        wait("attackDialog");
        tap("Next");
        tap("Max");
        tap("Continue");
        wait("cooperativeDialog");
    }
};

/// The same on both screens.
class ArmyDialogs : public ArmyScenario, public WithParamInterface<PixelSize> {
protected:
    ArmyDialogs() : ArmyScenario(GetParam()) {}

    void shoot(const std::string& name) {
        advance(1200ms);
        saveShot(fmt::format("army_{}_{}", GetParam().width, name));
    }
};

TEST_P(ArmyDialogs, AJointAttackOnAnotherAlliancesWonderTakesBothMembersSquadsAlong) {
    start();
    const auto squads = guests();
    ASSERT_EQ(squads.size(), 2u);
    // The realm's squads move as it changes: what is needed is copied.
    const std::string first = squads[0]->key, second = squads[1]->key;
    const std::string firstOwner = ownerName(squads[0]->owner), secondOwner = ownerName(squads[1]->owner);
    openJointAttack();
    EXPECT_TRUE(isOpen("attackDialog")) << "it waits under the joint attack";
    // Members of his alliance, with its tag before their names.
    const std::string tag = "[" + sandbox::allianceOf(server().realm(), me().id)->tag + "] ";
    EXPECT_TRUE(sees(tag + firstOwner));
    EXPECT_TRUE(sees(tag + secondOwner));
    EXPECT_TRUE(sees("Squads: 1"));
    shoot("joint_list");

    tap("#tick " + first);
    tap("#tick " + second);
    EXPECT_TRUE(sees("Squads: 3"));
    shoot("joint_chosen");

    // A defender's view: next, previous, Cancel and Select, and back to the list with the ticks kept.
    tap("#cooperative " + first);
    EXPECT_TRUE(sees("Cancel"));
    shoot("joint_defender");
    tap("#" + std::string("next"));
    tap("#" + std::string("previous"));
    tap("Cancel");
    EXPECT_TRUE(sees("Squads: 2"));
    tap("Select");
    EXPECT_TRUE(sees("Squads: 3"));
    key("back");
    EXPECT_TRUE(isOpen("cooperativeDialog"));
    EXPECT_TRUE(sees("Squads: 3"));

    // A unit row of a defender's view opens its card over the dialog, which is there as it was when the card closes.
    const std::string before = troopsLine();
    tap("#cooperative " + second);
    tap("Swordsman:");
    wait("unitParamsDialog");
    shoot("joint_unit_card");
    EXPECT_TRUE(isOpen("cooperativeDialog"));
    key("back");
    EXPECT_FALSE(isOpen("unitParamsDialog"));
    EXPECT_TRUE(isOpen("cooperativeDialog"));
    EXPECT_TRUE(sees("Cancel")) << "the same defender's view, still chosen";
    key("back");
    EXPECT_TRUE(sees("Squads: 3"));
    EXPECT_EQ(troopsLine(), before);

    // The bottom Back shows the attack dialog, where fewer units are chosen; Continue brings the list back with the
    // same ticks and new totals.
    tap("Back");
    EXPECT_FALSE(sees("Squads: 3"));
    tap("#count");
    for (int i = 0; i < 6; ++i) key("backspace");
    // Fewer than any row holds, whichever row is the frontmost on the screen.
    type("5");
    key("enter");
    tap("Continue");
    EXPECT_TRUE(isOpen("cooperativeDialog"));
    EXPECT_TRUE(sees("Squads: 3"));
    EXPECT_NE(troopsLine(), before);
    shoot("joint_new_totals");

    tap("Attack");
    waitUntil("the joint march", [&] {
        return std::ranges::any_of(server().realm().squads, [&](const sandbox::Squad& squad) {
            return squad.owner == me().id && squad.march == sandbox::JOINT_ATTACK && squad.partners.size() == 2;
        });
    });
    waitUntil("both dialogs closed", [&] { return !isOpen("cooperativeDialog") && !isOpen("attackDialog"); });
    EXPECT_TRUE(guests().empty()) << "both squads left Highmoor with the march";
}

TEST_P(ArmyDialogs, TheSquadsOnHisFieldAreFilteredAndAnAllysIsSentHomeButAtANeighboursCityThereAreNoTabs) {
    start();
    const Site site = field();
    ASSERT_NE(site, Site{});
    // An ally's squad that has been sent home keeps its place until it is home, but it no longer stands there.
    const auto allyAtField = [&] {
        return std::ranges::count_if(server().realm().squads, [&](const sandbox::Squad& squad) {
            return squad.owner != me().id && squad.place == site && squad.arrived > 0 &&
                   !sandbox::hasMarchOf(server().realm().players.at(squad.owner), squad.key);
        });
    };
    ASSERT_EQ(allyAtField(), 1);
    tap("#worldButton");
    wait("worldPanel");
    settle();
    tap(fmt::format("@{},{}", site.x, site.y));
    wait("resourcesLocationViewDialog");
    settle();
    tap("#squads");
    wait("sqvadInReifotceDialog");
    EXPECT_TRUE(sees("Troops sent"));
    EXPECT_TRUE(sees("Troops received"));
    shoot("squads_all");
    tap("Mine");
    EXPECT_TRUE(sees("Troops sent"));
    EXPECT_FALSE(sees("Troops received"));
    tap("Allies");
    EXPECT_FALSE(sees("Troops sent"));
    EXPECT_TRUE(sees("Troops received"));
    shoot("squads_allies");
    tap("#allies");
    shoot("squads_ally_page");
    // The ally's squad came under a marshal of his, who is named and shown.
    EXPECT_FALSE(sees(Language::common::marshal()));
    EXPECT_TRUE(sees("Experience: ") && !sees("Experience: ?"));
    tap("Abandon");
    wait("alertDialog");
    tap("Yes");
    waitUntil("the ally's departure", [&] { return allyAtField() == 0; });
    waitUntil("the page's close", [&] { return sees("Allies"); });
    EXPECT_TRUE(sees("No allied troops"));
    key("back");
    EXPECT_FALSE(isOpen("sqvadInReifotceDialog"));
    if (isOpen("resourcesLocationViewDialog")) tap(Point(5, 5));
    settle();

    // His helpers stand in a neighbour's city, which is none of his places.
    std::optional<Site> helped;
    for (const auto& squad : server().realm().squads) {
        const auto settler = sandbox::cityAt(server().realm(), squad.place);
        if (squad.owner == me().id && squad.arrived > 0 && settler.player && settler.player->id != me().id)
            helped = squad.place;
    }
    ASSERT_TRUE(helped);
    tap(fmt::format("@{},{}", helped->x, helped->y));
    wait("otherCityDialog");
    settle();
    tap("#squads");
    wait("sqvadInReifotceDialog");
    EXPECT_TRUE(sees("Troops sent"));
    EXPECT_FALSE(sees("Allies"));
    EXPECT_FALSE(sees("Mine"));
    shoot("squads_neighbour");
}

// An ally's page in the command centre knows his marshal's armour as a list of pieces; his card wears them.
TEST_P(ArmyDialogs, AnAllysMarshalCardFromTheSquadsPageWearsHisArmour) {
    start();
    // The member who stands in Highmoor alone: the other one's first row is his squad on the field.
    const Site site = field();
    const auto present = guests();
    const auto* guest = findIf(present, [&](const sandbox::Squad* squad) {
        return std::ranges::none_of(server().realm().squads, [&](const sandbox::Squad& other) {
            return other.owner == squad->owner && other.place == site;
        });
    });
    ASSERT_TRUE(guest);
    const int owner = (*guest)->owner;
    const int leader = (*guest)->marshal;
    ASSERT_NE(leader, 0);
    // A standing squad's later rows tell only its units: the client starts again to hear the whole row.
    change([&](sandbox::Turn& turn) {
        for (sandbox::Marshal& marshal : turn.realm.players.at(owner).marshals) {
            if (marshal.id == leader) marshal.worn = {{turn.newKey(), 18}, {turn.newKey(), 2}};
        }
    });
    start();
    tap("@8");
    wait("buildingDialog");
    tap("Reinforcements");
    tap("Allies");
    tap(ownerName(owner));
    scrollTo("#marshalPortrait");
    tap("#marshalPortrait");
    wait("selectMarshalDialog");
    shoot("ally_marshal_card");
    const auto* card = findPanel<SelectMarshalDialog>("selectMarshalDialog");
    ASSERT_TRUE(card);
    EXPECT_TRUE(std::holds_alternative<SelectMarshalDialogData::Records>(card->data().armors));
    std::vector<int> worn;
    const auto marshal = SelectMarshalDialog::marshalOf(card->data());
    for (const auto& [slot, piece] : marshal->armors) {
        if (piece) worn.push_back(piece->id);
    }
    EXPECT_THAT(worn, UnorderedElementsAre(18, 2));
    EXPECT_TRUE(sees("Kettle Hat") || sees("+3%"));
    key("back");
    EXPECT_FALSE(isOpen("selectMarshalDialog"));
    EXPECT_TRUE(isOpen("buildingDialog")) << "back on the ally's page";
}

INSTANTIATE_TEST_SUITE_P(Screens, ArmyDialogs, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}),
                         [](const auto& info) { return fmt::format("w{}", info.param.width); });

/// The army dialogs at the default size, once each.
class ArmyDialogsOnce : public ArmyScenario {};

// Twenty visits to the stash dialog, a row's card and back leave what one leaves.
TEST_F(ArmyDialogsOnce, TwentyOpeningsLeaveWhatOneLeaves) {
    start();
    const auto visit = [&] {
        openStashDialog();
        tap("#unitPicture");
        wait("unitParamsDialog");
        key("back");
        wait("sendRefugeDialog");
        key("back");
        wait("buildingDialog");
        key("back");
        advance(2s);
    };
    // The first visit meets the city still filling its caches.
    visit();
    expectTwentyVisitsLeaveWhatOneLeaves(visit);
}

// The monkey let loose in the stash dialog.
TEST_F(ArmyDialogsOnce, TheMonkeyMeetsNoFaultInTheStash) {
    const int inputs = fromEnvironment("QM_MONKEY_INPUTS", 60);
    start();
    openStashDialog();
    const auto report = monkeyOn("sendRefugeDialog", inputs, STASH_MONKEY_SEED);
    EXPECT_THAT(report.faults, IsEmpty());
}

// The monkey let loose in the joint attack's dialog, over the attack dialog.
TEST_F(ArmyDialogsOnce, TheMonkeyMeetsNoFaultInTheJointAttack) {
    const int inputs = fromEnvironment("QM_MONKEY_INPUTS", 60);
    start();
    openJointAttack();
    const auto report = monkeyOn("cooperativeDialog", inputs, 10);
    EXPECT_THAT(report.faults, IsEmpty());
}

// The monkey let loose in a report over the mail, in the armour list and in the squads at his field.
TEST_F(ArmyDialogsOnce, TheMonkeyMeetsNoFaultInAReportTheArmourListAndTheSquads) {
    const int inputs = fromEnvironment("QM_MONKEY_INPUTS", 60);
    start();
    tap("#mailButton");
    wait("mailDialog");
    tap("Reports");
    tap(Point{400, 180});
    wait("superReportDialog");
    const auto report = monkeyOn("superReportDialog", inputs, 11);
    EXPECT_THAT(report.faults, IsEmpty()) << "the report";
    PanelManager::closeAllDialog();
    settle();
    // The report's links may have led it to the map.
    if (isOpen("worldPanel")) {
        tap("#allianceMapButton");
        wait("allianceWorldPanel");
    }
    if (isOpen("allianceWorldPanel")) {
        tap("#cityButton");
        waitForCity();
    }

    tap("@3");
    wait("buildingDialog");
    tap("Marshals");
    tap("Maren Ashbow");
    scrollTo("#putOn3");
    tap("#putOn3");
    wait("selectArmorDialog");
    const auto armour = monkeyOn("selectArmorDialog", inputs, 12);
    EXPECT_THAT(armour.faults, IsEmpty()) << "the armour list";
    PanelManager::closeAllDialog();
    settle();

    const Site site = field();
    ASSERT_NE(site, Site{});
    if (!isOpen("worldPanel")) {
        tap("#worldButton");
        wait("worldPanel");
        settle();
    }
    tap(fmt::format("@{},{}", site.x, site.y));
    wait("resourcesLocationViewDialog");
    settle();
    tap("#squads");
    wait("sqvadInReifotceDialog");
    const auto squads = monkeyOn("sqvadInReifotceDialog", inputs, 15);
    EXPECT_THAT(squads.faults, IsEmpty()) << "the squads";
}

// A second player of the veteran's alliance plays on this device under another identity. His squad and a ruler's stand
// in Highmoor and go along on the veteran's joint attack: each of the two players has his report of it, the ruler
// none, and the alliance lists the battle once.
TEST_F(ArmyDialogsOnce, EachPlayerWhoseSquadWentAlongOnAJointAttackReadsHisReport) {
    start();
    const int veteran = me().id;
    const Site home = highmoor();
    const auto* ruler = guests().front();
    const std::string rulersSquad = ruler->key;
    const int rulerId = ruler->owner;
    MobileData::setUUID("second-veteran");
    start();
    const int second = me().id;
    ASSERT_NE(second, veteran);
    const auto allianceOf = [&](int id) { return sandbox::allianceOf(server().realm(), id); };
    ASSERT_TRUE(allianceOf(second));
    ASSERT_EQ(allianceOf(second)->id, allianceOf(veteran)->id);
    // He goes by a name of his own, and sent a squad under a marshal of his to Highmoor a while ago.
    const std::string name = "Ysolde Marrow";
    std::string squad;
    server().change(second, [&](sandbox::Turn& turn) {
        sandbox::Player& player = turn.player;
        player.firstName = "Ysolde";
        player.lastName = "Marrow";
        sandbox::City& city = turn.city();
        auto* marshal = findIf(player.marshals, [](const sandbox::Marshal& each) { return each.state == 1; });
        ASSERT_TRUE(marshal);
        marshal->state = 3;
        const int level = std::max(1, sandbox::unitLevel(turn.rules, player, 1)["levelId"].toInt());
        city.units[1] -= 50;
        squad = turn.newKey();
        turn.realm.squads.push_back({.key = squad,
                                     .owner = player.id,
                                     .marshal = marshal->id,
                                     .units = {{1, level, 50}},
                                     .place = home,
                                     .march = sandbox::REINFORCEMENT,
                                     .sent = turn.now() - 2 * sandbox::HOUR,
                                     .arrived = turn.now() - sandbox::HOUR});
        player.reports.clear();
    });
    const std::size_t listed = allianceOf(veteran)->attacks.size();

    MobileData::resetUUID();
    start();
    ASSERT_EQ(me().id, veteran);
    openJointAttack();
    // The allies' squads on his field are offered too, so the list may run below the screen.
    scrollTo("#tick " + squad);
    EXPECT_TRUE(sees(name));
    tap("#tick " + squad);
    scrollTo("#tick " + rulersSquad);
    tap("#tick " + rulersSquad);
    EXPECT_TRUE(sees("Squads: 3"));
    const std::size_t reports = me().reports.size();
    tap("Attack");
    waitUntil("both dialogs closed", [&] { return !isOpen("cooperativeDialog") && !isOpen("attackDialog"); });
    const auto* march = findIf(server().realm().squads, [&](const sandbox::Squad& each) {
        return each.owner == veteran && each.march == sandbox::JOINT_ATTACK;
    });
    ASSERT_TRUE(march);
    EXPECT_THAT(march->partners, UnorderedElementsAre(squad, rulersSquad));
    const std::string key = march->key;
    const auto* out = findIf(me().jobs, [&](const sandbox::Job& job) { return job.target == key; });
    ASSERT_TRUE(out);
    sleep(std::chrono::seconds(out->duration + 1));
    const auto jointReports = [&](int id) {
        return std::ranges::count_if(server().realm().players.at(id).reports, [](const sandbox::Report& report) {
            return Json::parse(report.header)["p"] == sandbox::ATTACKED_TOGETHER && report.unread;
        });
    };
    waitUntil("the veteran's report", [&] { return me().reports.size() > reports; });
    EXPECT_EQ(jointReports(veteran), 1);
    EXPECT_EQ(jointReports(second), 1);
    EXPECT_TRUE(server().realm().players.at(rulerId).reports.empty()) << "a ruler keeps no mailbox";
    EXPECT_EQ(allianceOf(veteran)->attacks.size(), std::min(listed + 1, sandbox::Alliance::REPORTS_KEPT));

    // What he gained, as his side of the report tells it.
    // The spies that a neighbour sent at his city when he was founded, two hours away, have come meanwhile: his
    // report of the joint attack need not be his last.
    const auto& secondsReports = server().realm().players.at(second).reports;
    const auto joint = std::ranges::find_if(secondsReports, [](const sandbox::Report& report) {
        return Json::parse(report.header)["p"] == sandbox::ATTACKED_TOGETHER;
    });
    ASSERT_NE(joint, secondsReports.end());
    const Json secondsReport = Json::parse(joint->body);
    int gained = -1;
    for (const Json& side : secondsReport["ats"].items())
        if (side["usr"]["uid"] == second) gained = side["xp"].toInt();
    ASSERT_GT(gained, 0) << "he gains the experience of the fallen as every owner does";
    ASSERT_LT(gained, 1000) << "written without digit groups below";

    // The second player reads his: the veteran who led it on the left, his own experience.
    MobileData::setUUID("second-veteran");
    start();
    ASSERT_EQ(me().id, second);
    tap("#mailButton");
    wait("mailDialog");
    tap("Reports");
    const auto rows = texts();
    const auto row =
        std::ranges::find_if(rows, [](const std::string& text) { return text.find("joint attack") != text.npos; });
    ASSERT_NE(row, rows.end());
    tap(*row);
    wait("superReportDialog");
    settle();
    saveShot("army_joint_report_second");
    const auto& leader = server().realm().players.at(veteran);
    EXPECT_TRUE(sees(leader.firstName));
    EXPECT_FALSE(sees("Marrow"));
    EXPECT_TRUE(sees("+" + std::to_string(gained))) << "his own experience, not the leader's";
    // His own march among the attackers' in the details.
    scrollTo("#detailsToggle");
    tap("#detailsToggle");
    advance(1s);
    scrollTo("Marrow");
    saveShot("army_joint_report_second_marches");
    EXPECT_TRUE(sees("Marrow"));
    EXPECT_EQ(jointReports(second), 0) << "read";
}

/// A release server, whose soft assertions only log; the squads' and the armour's rows come back changed.
class HostileServerAtWar : public ArmyScenario {
protected:
    static constexpr int RELEASE_SERVER = 3;
    static constexpr int BATCH = 25;

    HostileServerAtWar() : ArmyScenario({768, 1024}, RELEASE_SERVER) {}

    /// Pushes that many changed copies of the originals in batches while the panel is open, and closes every dialog.
    void pushWhileOpen(std::string_view panel, int total) {
        EXPECT_TRUE(isOpen(panel));
        for (int pushed = 0; pushed < total;) {
            Json::Items batch;
            for (int i = 0; i < BATCH; ++i, ++pushed)
                batch.push_back(_mutator.mutate(originals[_mutator.below(originals.size())]));
            push(Json(std::move(batch)));
            server().takeAnswers();
            advance(300ms);
            for (const auto& fault : takeFaults()) ++faults[fault.substr(0, 160)];
        }
        PanelManager::closeAllDialog();
        settle();
        for (const auto& fault : takeFaults()) ++faults[fault.substr(0, 160)];
    }

    Json::Items originals;
    std::map<std::string, int> faults;

private:
    Mutator _mutator{37};
};

// The squads and the armour that the login told of come back changed while each of the army's dialogs is open.
TEST_F(HostileServerAtWar, OutlastsTheSquadsAndTheArmourInTheArmyDialogs) {
    constexpr std::array KINDS{"def.add", "arm.add"};
    constexpr int EACH = 50;
    start();
    originals = server().takeAnswers();
    std::erase_if(originals,
                  [&](const Json& command) { return std::ranges::find(KINDS, command["e"].text()) == KINDS.end(); });
    std::set<std::string> kinds;
    for (const Json& command : originals) kinds.insert(command["e"].text());
    ASSERT_THAT(kinds, IsSupersetOf(KINDS));
    // Taken before the changed rows come: the field and the ally's squads are the server's.
    const Site site = field();
    ASSERT_NE(site, Site{});

    openStashDialog();
    pushWhileOpen("sendRefugeDialog", EACH);

    openStashDialog();
    tap("#unitPicture");
    wait("unitParamsDialog");
    pushWhileOpen("unitParamsDialog", EACH);

    tap("@3");
    wait("buildingDialog");
    tap("Marshals");
    tap("Maren Ashbow");
    scrollTo("#putOn3");
    tap("#putOn3");
    wait("selectArmorDialog");
    pushWhileOpen("selectArmorDialog", EACH);

    openJointAttack();
    pushWhileOpen("cooperativeDialog", EACH);

    // Still on the world map.
    tap(fmt::format("@{},{}", site.x, site.y));
    wait("resourcesLocationViewDialog");
    settle();
    tap("#squads");
    wait("sqvadInReifotceDialog");
    pushWhileOpen("sqvadInReifotceDialog", EACH);
    PanelManager::close("resourcesLocationViewDialog");
    settle();

    tap("#mailButton");
    wait("mailDialog");
    tap("Reports");
    tap(Point{400, 180});
    wait("superReportDialog");
    pushWhileOpen("superReportDialog", EACH);

    // What it logs of the bad data is as it should be; an exception that a handler dropped is not.
    for (const auto& [fault, times] : faults) {
        if (fault.starts_with("FAULT: ")) ADD_FAILURE() << times << " times: " << fault;
        std::cout << times << " times: " << fault << '\n';
    }
}

} // namespace
} // namespace qm::test
