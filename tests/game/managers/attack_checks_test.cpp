/*
 * Sends march commands to the march manager and checks which question, refusal, window or server
 * request comes back. The fixture holds a single `target` that the helpers alter together with the
 * player's state, and `cell()` or `army()` then copies it into the command. A test must therefore
 * arrange everything first and build its command last. The table test pins one outcome for each
 * situation and, where several apply, which one is told; the tests after it follow the answer
 * buttons and the sending of the army.
 */
#include "game/core/events/city.hpp"
#include "game/core/panels/army.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/attack_info.hpp"
#include "game/language/errors.hpp"
#include "game/managers/march/march_manager.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/world_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/location_data.hpp"
#include "support/managers/manager_test.hpp"

namespace qm::test {
namespace {

using namespace model;
using namespace Language::attackInfo;
using namespace UserActionStream;
using testing::ElementsAre;
namespace Texts = Language::alertDialogDescription;

// Left unscoped so that the values pass as plain ints into commands and into the `mid` field that
// `marchThere()` writes: ATTACK is 1, SPY 2, REINFORCE 3, JOINT 4 and TEMPLE 5.
enum MarchType { ATTACK = 1, SPY, REINFORCE, JOINT, TEMPLE };

/// A free marshal and 300 swordsmen, of whom 200 may march, look at a stranger's city.
class AttackChecksTest : public ManagerTest {
protected:
    AttackChecksTest() {
        start<MarchManager>();
        reset();
    }

    // Gives the table's next case a fresh world without starting the manager again. The order
    // matters: the march countdowns go while `queueMarch` still lists their keys, and the city and
    // profile are held in locals before `user()` is overwritten.
    void reset() {
        PanelManager::closeAll();
        for (const auto& march : user().queueMarch) game->taskManager->removeTask(1, Task::MARCH, march->key);
        const auto home = user().city(1);
        const auto profile = user().profile;
        // Fields not named here fall back to their defaults, so the alliance, boosts, marches,
        // standing squads and map cells of an earlier case vanish in this one assignment.
        user() = {.profile = profile, .cities = {{1, home}}};
        // The city is the same object as before, so what the cases change in it has to be undone
        // field by field.
        city().listBuildings.clear();
        city().listLocations.clear();
        city().castleLevel = 1;
        city().position.reset();
        city().listUnits = {{1, 300}};
        build("centre", BuildingData::TYPE_COMMAND_CENTER, 1);
        user().listMarshals = {std::make_shared<MarshalInfo>(MarshalDataObject{.id = 1, .state = 1})};
        target = {.type = LocationData::TYPE_CITY, .level = 1, .x = 5, .y = 6};
        // The quest guide and the event's location are kept outside `user()`, so the assignment
        // above doesn't reach them.
        game->questHelp.reset();
        WorldProxy::eventLocation(nullptr);
    }

    // Alliance 1 has a relation with alliance 2 and one listed member, ruler 8. The other helpers
    // rely on these two ids: 2 makes a target friendly, 8 makes it a member's or makes a joint
    // attack's partner acceptable.
    void join() {
        user().alliance = AllianceInfo::createOwn({.id = 1, .relation = {{.id = 2, .relation = 1}}});
        user().alliance->listMember.push_back(std::make_shared<UserDataObject>());
        user().alliance->listMember.back()->id = 8;
    }
    /// A member of the player's alliance holds the target, so help may go there.
    void memberHoldsTarget() {
        join();
        target.user = std::make_shared<UserDataObject>();
        target.user->id = 8;
    }
    // Only the owning alliance is set, not a ruler. The target thus counts as friendly for an
    // attack, yet help to it is still refused, because no member holds it.
    void befriendTarget() {
        join();
        target.allianceOwner = std::make_shared<AllianceDataObject>(AllianceDataObject{.id = 2});
    }
    // Supplies both things that a joint attack asks for: a partner, listed under key "d" for
    // member 8, and a wonder as the target.
    void prepareJointAttack() {
        join();
        push(R"({"e":"def.add","def":[{"dkk":"d","usr":{"uid":8}}]})");
        target.type = LocationData::TYPE_WONDER;
    }
    void ownedBy(int userId) {
        target.user = std::make_shared<UserDataObject>();
        target.user->id = userId;
    }
    /// The map's cell of the target's place: a city of that ruler with that boost.
    void mapHolds(int userId, int boost) {
        auto place = std::make_shared<LocationDataObject>(target);
        place->user = std::make_shared<UserDataObject>();
        place->user->id = userId;
        place->listBoost[boost] = 1;
        const auto key = GameUtils::getKeyXY(5, 6);
        user().listLocation[key] = std::make_shared<WorldLocation>(WorldLocation{.keyXY = key, .location = place});
    }
    // Boost 7 is the same id that the cases put in `target.listBoost` for the other side's pact.
    void signPact() { user().listBoosts.push_back(std::make_shared<QueueBoost>(7, 60, 0)); }
    // Fills the staff as well as occupying it: with 15 busy marshals the answer is that all are
    // busy, while with 14 there is room to hire and the question changes. All 15 entries point to
    // one shared object, so changing one would change them all.
    void busyEveryMarshal() {
        build("staff", BuildingData::TYPE_MARSHAL_STAFF, 1);
        user().listMarshals.assign(15, std::make_shared<MarshalInfo>(MarshalDataObject{.state = 2}));
    }
    // In the cases below, directions 1 and 2 count as a march bound for the target and 3 as one
    // that is leaving it. The doubled braces are fmt's escapes for the JSON's own.
    void marchThere(int type, int direction) {
        push(fmt::format(R"({{"e":"mrq.add","mrq":[{{"cid":1,"mkk":"m","mid":{},"d":{},"lcn":{{"lx":5,"ly":6}}}}]}})",
                         type, direction));
    }
    void standThere() { push(R"({"e":"rnf.add","rnf":[{"rkk":"r","rnl":{"lx":5,"ly":6}}]})"); }
    // The camp keeps level 1 from `reset()`, so `castleLevel` alone decides whether it is too
    // weak: castle 6 may still attack it, castle 7 may not. A `restore` later than the server's
    // time means the camp is still burning.
    void camp(int castleLevel, int restore = 0) {
        target.type = LocationData::TYPE_ENEMY;
        target.restore = restore;
        city().castleLevel = castleLevel;
    }
    // No `prefectureLevel` means no such building at all. `held` says how many places the city
    // already owns; at prefecture level 1 a single one leaves no room for another.
    void field(int level, std::optional<int> prefectureLevel, int held = 0) {
        target.type = LocationData::TYPE_WOOD;
        target.level = level;
        if (prefectureLevel) build("prefecture", BuildingData::TYPE_PREFECTURE, *prefectureLevel);
        city().listLocations.assign(held, std::make_shared<LocationInfo>());
    }

    // Copies `target` as it stands at the call, so later changes to `target` don't reach a cell
    // already made.
    std::shared_ptr<WorldLocation> cell() const {
        return std::make_shared<WorldLocation>(WorldLocation{.location = std::make_shared<LocationDataObject>(target)});
    }
    // City 1 sends marshal 1 to 5, 6, which are the `cid`, `gid`, `x` and `y` of the requests
    // expected below.
    MarchComposition army(int type, std::map<int, int> units) const { return {1, 1, type, 5, 6, units, cell()}; }

    LocationDataObject target;
};

TEST_F(AttackChecksTest, EveryCheckBeforeTheDialog) {
    const std::optional<std::string> passes;
    // Each `arrange` runs only after `reset()`, so values such as `serverTime + 1` are read at
    // that moment, whereas the `refusal` texts are made once, when the table is built. An empty
    // `refusal` stands for the attack dialog opening.
    const struct {
        const char* name;
        int type;
        std::function<void()> arrange;
        std::optional<std::string> refusal;
    } cases[] = {
        {"plain", ATTACK, [] {}, passes},
        {"friend", ATTACK, [&] { befriendTarget(); }, situation19()},
        {"helping a member", REINFORCE, [&] { memberHoldsTarget(); }, passes},
        {"helping a stranger", REINFORCE, [] {}, Language::errors::warningList(91)},
        {"helping a friendly alliance", REINFORCE, [&] { befriendTarget(); }, Language::errors::warningList(91)},
        {"attacking a member", ATTACK, [&] { memberHoldsTarget(); }, Language::errors::warningList(28)},
        {"spying on the own city", SPY, [&] { city().listUnits[3] = 1, city().position = Point(5, 6); },
         Language::errors::warningList(28)},
        {"open moor", ATTACK, [&] { target.type = LocationData::TYPE_EMPTY; }, Language::errors::warningList(26)},
        {"joint, no alliance", JOINT, [] {}, Language::errors::warningList(58)},
        {"own pact", ATTACK, [&] { signPact(); }, situation1()},
        {"own pact, camp", ATTACK, [&] { signPact(), camp(1); }, passes},
        {"own pact, event", ATTACK, [&] { signPact(), WorldProxy::eventLocation(cell()->location); }, passes},
        {"no staff", ATTACK, [&] { user().listMarshals.clear(); }, situation5()},
        {"room to hire", ATTACK, [&] { busyEveryMarshal(), user().listMarshals.pop_back(); }, situation5()},
        {"busy", ATTACK, [&] { busyEveryMarshal(); }, situation18()},
        {"busy marching", ATTACK, [&] { busyEveryMarshal(), marchThere(ATTACK, 3); }, situation4()},
        {"busy helping", ATTACK, [&] { busyEveryMarshal(), standThere(); }, situation2()},
        {"busy both", ATTACK, [&] { busyEveryMarshal(), marchThere(ATTACK, 3), standThere(); }, situation3()},
        {"no spies", SPY, [&] { city().listUnits.clear(); }, situation7()},
        {"spies", SPY, [&] { city().listUnits[3] = 1; }, passes},
        {"only temple units", ATTACK,
         [&] {
             // Unit 35 marches only to a temple, and a count of 0 is no stock, so an ordinary
             // attack finds nobody to send. The next case is the reverse: swordsmen alone can't go
             // to a temple.
             city().listUnits = {{1, 0}, {35, 9}};
         },
         situation6()},
        {"no temple units", TEMPLE, [] {}, situation6()},
        {"temple", TEMPLE, [&] { city().listUnits[35] = 9; }, passes},
        {"no partners", JOINT, [&] { join(); }, situation21()},
        {"joint", JOINT, [&] { prepareJointAttack(); }, passes},
        {"weakest camp", ATTACK, [&] { camp(6); }, passes},
        {"weak camp", ATTACK, [&] { camp(7); }, situation20()},
        {"burning camp", ATTACK, [&] { camp(1, game->serverTime + 1); }, Texts::playerCantAttackDetrit()},
        {"burning camp, tutorial", ATTACK, [&] { camp(1, game->serverTime + 1), guide(14); }, passes},
        {"target's pact", ATTACK, [&] { target.listBoost[7] = 1; }, situation9()},
        // No answer to a question would take the march through the target's pact, which is therefore told first.
        {"friend's pact", ATTACK, [&] { befriendTarget(), target.listBoost[7] = 1; }, situation9()},
        {"both pacts", SPY, [&] { signPact(), city().listUnits[3] = 1, target.listBoost[7] = 1; }, situation9()},
        {"helping under a pact", REINFORCE, [&] { memberHoldsTarget(), target.listBoost[7] = 1; }, passes},
        // A bookmark's target has no boosts of its own; the map's cell of that place, while it holds the same ruler's
        // city, has them.
        {"pact known to the map", ATTACK, [&] { ownedBy(4), mapHolds(4, 7); }, situation9()},
        {"another ruler there now", ATTACK, [&] { ownedBy(4), mapHolds(5, 7); }, passes},
        {"the map knows no pact", ATTACK, [&] { ownedBy(4), mapHolds(4, 3); }, passes},
        {"no prefecture", ATTACK, [&] { field(1, {}); }, situation13()},
        {"low prefecture", ATTACK, [&] { field(6, 5); }, StringUtils::format(situation22(), 6, 5)},
        {"full prefecture", ATTACK, [&] { field(1, 1, 1); }, situation13()},
        {"capture", ATTACK, [&] { field(1, 1); }, passes},
        {"under own attack", REINFORCE, [&] { memberHoldsTarget(), marchThere(ATTACK, 2); }, situation14()},
        {"own attack leaving", REINFORCE, [&] { memberHoldsTarget(), marchThere(ATTACK, 3); }, passes},
        {"own squad", ATTACK, [&] { standThere(); }, situation15()},
        {"own squad coming", ATTACK, [&] { marchThere(REINFORCE, 1); }, situation16()},
        {"own squad leaving", ATTACK, [&] { marchThere(REINFORCE, 3); }, passes},
        {"truce", ATTACK, [&] { target.type = 13, target.locationState = 3; }, Texts::attackAndSpyNotDone()},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        reset();
        each.arrange();
        dispatch(MARCH_PRE_ATTACK, {cell(), each.type});
        if (each.refusal) {
            EXPECT_TRUE(refused(*each.refusal));
        }
        // Checked for both outcomes: a refusal must not leave the dialog open, and a pass must
        // open it and nothing else.
        EXPECT_EQ(windows.openNames(),
                  each.refusal ? std::vector<std::string>{} : std::vector<std::string>{"attackDialog"});
    }
}

// A yes resumes the checks instead of skipping the rest. The friend's question returns after the
// one about the prefecture, and the player's own pact raises none, because the target is a field
// and not a city.
TEST_F(AttackChecksTest, AnsweredWarningsLeadOnToTheDialog) {
    befriendTarget();
    signPact();
    field(1, {});
    dispatch(MARCH_PRE_ATTACK, {cell(), ATTACK});
    for (const auto& question : {situation19(), situation13(), situation19()}) {
        // An assertion, so that the test stops before it says yes to a question it didn't expect.
        ASSERT_EQ(windows.alert().description, question);
        windows.press(&AlertDialogData::yes);
    }
    EXPECT_THAT(windows.openNames(), ElementsAre("attackDialog"));
}

TEST_F(AttackChecksTest, ButtonsLeadToTheBuildingOrElseToTheShop) {
    game->openWorld = true;
    // Has to listen before the button is pressed, or the change to the city would go unrecorded.
    BusRecorder scenes(ManagerStream::CITY_OPEN);
    standThere();
    dispatch(MARCH_PRE_ATTACK, {cell(), ATTACK});
    windows.press(&AlertDialogData::yes);
    EXPECT_THAT(scenes.take(), ElementsAre("cityopen"));
    EXPECT_EQ(windows.dataOf(Panels::BUILDING_DIALOG)->key, "centre");
    EXPECT_EQ(game->settings->getParams("1*8"), "3");

    // Now the marshals are gone and no staff is built, so there is no building to lead to and the
    // same button opens the shop.
    reset();
    user().listMarshals.clear();
    dispatch(MARCH_PRE_ATTACK, {cell(), ATTACK});
    windows.press(&AlertDialogData::yes);
    EXPECT_THAT(windows.openNames(), ElementsAre("shopBuildingDialog"));
}

TEST_F(AttackChecksTest, HiringFromAnotherCityLeadsToTheMainOne) {
    // Answers the request to open a city by really showing it; the dialog can then be looked for
    // in the city that the button chose.
    listen(scope(), ManagerStream::CITY_OPEN, [this](int cityId) { showCity(cityId); });
    busyEveryMarshal();
    // Comes after `busyEveryMarshal()`, so the staff is already standing when the player looks at
    // city 2, and the button has to lead back to it.
    showCity(2);
    dispatch(MARCH_PRE_ATTACK, {cell(), ATTACK});
    windows.press(&AlertDialogData::yes);
    EXPECT_EQ(game->activeCity, 1);
    EXPECT_EQ(windows.dataOf(Panels::BUILDING_DIALOG)->key, "staff");
}

// With 40 swordsmen in stock, ten of unit 2 shrink to nothing and are refused. 201 swordsmen break
// the limit of 200 even though only 40 could go. 100 swordsmen and ten of unit 2 pass as 110, then
// leave as 40 swordsmen alone.
TEST_F(AttackChecksTest, TheArmyIsLoweredToTheStockButJudgedAsComposed) {
    city().listUnits = {{1, 40}};
    dispatch(MARCH_SEND_MARCH, army(ATTACK, {{2, 10}}));
    EXPECT_TRUE(refused(situation8()));
    dispatch(MARCH_SEND_MARCH, army(ATTACK, {{1, 201}}));
    EXPECT_TRUE(refused(situation17()));
    dispatch(MARCH_SEND_MARCH, army(ATTACK, {{1, 100}, {2, 10}}));
    EXPECT_TRUE(asked(R"({"e":"act.mra","cid":1,"gid":1,"mid":1,"x":5,"y":6,"unt":[{"uid":1,"c":40}]})"));
}

TEST_F(AttackChecksTest, AJointAttackNeedsAWonderAndPartnersFromTheAlliance) {
    join();
    // The target is still a city here, so the step ends without opening a window.
    dispatch(MARCH_COOPERATIVE_NEXT_STEP, army(JOINT, {{1, 10}}));
    EXPECT_THAT(windows.openNames(), ElementsAre());

    prepareJointAttack();
    dispatch(MARCH_COOPERATIVE_NEXT_STEP, army(JOINT, {{1, 10}, {2, 10}}));
    auto march = windows.dataOf(Panels::COOPERATIVE_DIALOG);
    // The city has no unit 2, so that entry is dropped before the dialog gets the march.
    EXPECT_EQ(march.units.size(), 1u);
    dispatch(MARCH_COOPERATIVE_SEND, march);
    EXPECT_TRUE(refused(Texts::defensNoSelect()));
    // Key "d" is the partner listed by `prepareJointAttack()`, but ruler 9 is no member of the
    // alliance. With ruler 8 the same key is accepted, and the request carries just the key.
    march.defenders = {{"d", 9}};
    dispatch(MARCH_COOPERATIVE_SEND, march);
    EXPECT_TRUE(refused(Texts::reinforceNotInAlliance()));
    march.defenders = {{"d", 8}};
    dispatch(MARCH_COOPERATIVE_SEND, march);
    EXPECT_TRUE(asked(R"({"e":"act.cmr","cid":1,"gid":1,"x":5,"y":6,"unt":[{"uid":1,"c":10}],"dks":["d"]})"));
    EXPECT_THAT(windows.openNames(), ElementsAre("waitResponseDialog"));
}

} // namespace
} // namespace qm::test
