/*
 * Checks how a battle mail becomes the two-sided report a reader sees, and which sections that
 * report shows. The tests build JSON with side and mail, parse it into a BattleMail and give that
 * to a BattleObject, which decides who stands left, sums the units of a side and hides what the
 * reader may not learn. ReportPlan::of then turns the object and a current time into an ordered
 * list of sections. The reader is user 7, set in the fixture, so a report depends on where 7
 * appears in the mail.
 */
#include "../model_fixture.hpp"
#include "game/model/report/battle_object.hpp"
#include "game/model/report/report_plan.hpp"
#include "game/protocol/records/decode_context.hpp"
#include "game/rules/unit_data.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace qm::test {
namespace {

using model::BattleMail;
using model::BattleObject;
using model::ReportPlan;
using model::ReportSection;
using std::make_tuple;

constexpr int ME = 7;

/// Units 1 and 2 fight, unit 3 spies; 2 is listed before 1.
class Reports : public ModelTest {
protected:
    Reports() {
        user.profile.id = ME;
        // Expected rows follow sortId, so they read 2, 1, 3 and not 1, 2, 3. Unit 7, used further
        // down, is not defined here.
        for (const auto& [id, group, sortId] : {make_tuple(1, 1, 20), make_tuple(2, 2, 10), make_tuple(3, 3, 30)}) {
            UnitData unit;
            unit.id = id;
            unit.group = group;
            unit.sortId = sortId;
            define(&rules::Registry::units, id, unit);
        }
    }

    /// A side: "uid" of its player, its units as {id, total, died, level}, and its place.
    static Json side(int userId, std::vector<std::array<int, 4>> units, int placeType = 3, double wall = -1) {
        Json list = Json::array();
        for (const auto& [id, total, died, level] : units)
            list.push(Json::object({{"uid", id}, {"t", total}, {"d", died}, {"l", level}}));
        // Names and coordinates derive from the id, so a test can tell whose data it got: user 9
        // is "P9 L" at "Place9", 9, -9.
        Json result =
            Json::object({{"unt", list},
                          {"usr", Json::object({{"uid", userId},
                                                {"fn", "P" + std::to_string(userId)},
                                                {"ln", "L"},
                                                {"lcn", Json::object({{"lid", placeType},
                                                                      {"ln", "Place" + std::to_string(userId)},
                                                                      {"lx", userId},
                                                                      {"ly", -userId},
                                                                      {"lv", 0}})}})}});
        // A negative wall, the default, leaves the key out, so a mail can come without any wall
        // value.
        if (wall >= 0) result.set("wl", wall);
        return result;
    }

    // Group 1 is sent with "tid" 3, any other with 4. The attackers are sent only when given: a
    // default Json is null and adds no key, while an empty array would.
    static std::shared_ptr<BattleMail> mail(int subtype, int result, Json attacker, Json defender,
                                            Json reinforce = Json::array(), Json attackers = Json(), int group = 1) {
        Json body = Json::object({{"mkk", "1"},
                                  {"gid", group},
                                  {"tid", group == 1 ? 3 : 4},
                                  {"p", subtype},
                                  {"rid", result},
                                  {"atc", attacker},
                                  {"def", defender},
                                  {"rnf", reinforce}});
        if (!attackers.isNull()) body.set("ats", attackers);
        MailDataObject data;
        data.parse(body, {});
        return std::make_shared<BattleMail>(data);
    }

    // Flattens units into {id, died, totalShow, show}, so a whole list compares in one step. A
    // totalShow of -1 is a hidden total.
    static std::vector<std::tuple<int, int, int, int>> rows(const model::BattleUnits& units) {
        std::vector<std::tuple<int, int, int, int>> result;
        for (const auto& unit : units) result.emplace_back(unit.id(), unit.died(), unit.totalShow(), unit.show());
        return result;
    }
};

// Direction 1 puts the attacker left, 2 the defender. In the alliance rows allianceAttacker
// decides, so the same battle between 8 and 9 gives 1 or 2; in the others the subtype and the
// reader's part in the mail do.
TEST_F(Reports, DirectionFollowsTheKindTheReaderAndTheList) {
    struct Case {
        int subtype;
        bool alliance;
        bool allianceAttacker;
        int attacker;
        int defender;
        int direction;
        bool reinforceOnly;
        int left; ///< the user shown on the left; 0 none
        int right;
    };
    for (const Case& c : {
             Case{5, false, false, 8, 9, 1, true, 8, 9},    // a co-attacker's joint attack
             Case{6, false, false, 8, ME, 2, false, ME, 8}, // joint defence
             Case{1, true, true, 8, 9, 1, false, 8, 9},     // alliance, attacks
             Case{1, true, false, 8, 9, 2, false, 9, 8},    // alliance, defences
             Case{1, false, false, ME, 9, 1, false, ME, 9}, // own attack
             Case{1, false, false, 8, ME, 2, false, ME, 8}, // own defence
             Case{1, false, false, 8, 9, 2, true, ME, 8},   // as help: his own copy on the left
             Case{3, false, false, ME, ME, 1, false, ME, ME},
         }) {
        // Each mail also carries an empty squad of user 4 and one of the reader's. That second
        // squad is what brings 7 to the left in the row marked "as help", where he is neither
        // attacker nor defender.
        const auto report = mail(c.subtype, 1, side(c.attacker, {{1, 5, 1, 1}}), side(c.defender, {{1, 5, 1, 1}}),
                                 Json::array().push(side(4, {})).push(side(ME, {{2, 3, 0, 2}}, 7)));
        const BattleObject object(report, "", c.alliance, c.allianceAttacker);
        const auto userOf = [](const model::Side& info) { return info ? info->user->id : 0; };
        EXPECT_EQ(
            make_tuple(object.direction, object.reinforceOnly, userOf(object.infoLeft()), userOf(object.infoRight())),
            make_tuple(c.direction, c.reinforceOnly, c.left, c.right))
            << c.subtype << " " << c.attacker << " " << c.defender;
    }
}

// Both sides carry the same user, so only the place types tell them apart: 3 came with the
// attacker, 7 with the defender.
TEST_F(Reports, BothSidesTheReaderPutTheDefenderLeft) {
    const auto report = mail(1, 1, side(ME, {{1, 5, 0, 1}}, 3), side(ME, {{2, 4, 0, 1}}, 7));
    const BattleObject object(report, "", false, false);
    EXPECT_EQ(object.infoLeft()->user->location->type, 7);
    EXPECT_EQ(object.infoRight()->user->location->type, 3);
}

// Result 2 means the reader's attack was lost, and the right side then shows deaths but no total
// where someone survived. Unit 2 lost 2 of 6, so its row holds 2 and -1; unit 1 lost all 8, so 8
// can be shown. Unit 3 lost nobody and gets show 0.
TEST_F(Reports, ALostAttackHidesTheDefendersSurvivorsOnly) {
    // Unit 1 fell to the last man, unit 2 kept survivors, unit 3 lost nobody.
    const auto report =
        mail(1, 2, side(ME, {{1, 10, 10, 1}}), side(9, {{1, 8, 8, 1}, {2, 6, 2, 1}, {3, 4, 0, 1}}, 3, 12.7));
    const BattleObject object(report, "", false, false);
    EXPECT_EQ(rows(object.summingRight),
              (std::vector<std::tuple<int, int, int, int>>{{2, 2, -1, 1}, {1, 8, 8, 1}, {3, 0, -1, 0}}));
    EXPECT_EQ(rows(object.summingLeft), (std::vector<std::tuple<int, int, int, int>>{{1, 10, 10, 1}}));
    // Counts the rows with show 1, so unit 3 is left out although it is still in the list.
    EXPECT_EQ(object.summingRightLength(), 2);
    // The wall of 12.7 is cut to a whole number, not rounded to 13.
    EXPECT_EQ(object.mainRight->fortpostDefence(), 12);
    EXPECT_EQ(object.mainRight->showedUnitsLength(), 2);

    // Won, nothing is hidden.
    const BattleObject won(mail(1, 1, side(ME, {{1, 10, 1, 1}}), side(9, {{2, 6, 2, 1}, {3, 4, 0, 1}})), "", false,
                           false);
    EXPECT_EQ(rows(won.summingRight), (std::vector<std::tuple<int, int, int, int>>{{2, 2, 6, 1}, {3, 0, 4, 1}}));
}

// The reader's 5 units of level 5 and the helper's 3 of level 3 become one row: 8 units at the
// lowest level, 3, with a plus because the levels differ. Summing must not touch the marches,
// which still read 5 and 3.
TEST_F(Reports, LevelsMergeInTheSumsAndStayApartInTheMarches) {
    const auto report =
        mail(2, 1, side(8, {{1, 10, 2, 4}}), side(ME, {{1, 5, 1, 5}}), Json::array().push(side(4, {{1, 3, 1, 3}})));
    const BattleObject object(report, "", false, false);
    ASSERT_EQ(object.summingLeft.size(), 1u);
    EXPECT_EQ(
        make_tuple(object.summingLeft[0].level(), object.summingLeft[0].extLevel(), object.summingLeft[0].total()),
        make_tuple(3, "3+", 8));
    EXPECT_EQ(object.mainLeft->units()[0].extLevel(), "5");
    ASSERT_EQ(object.otherLeft.size(), 1u);
    EXPECT_EQ(object.otherLeft[0]->units()[0].extLevel(), "3");
    // The defender's own march shows his wall and boosts, not his marshal; without a wall value it still stands.
    EXPECT_EQ(make_tuple(object.mainLeft->fortpostDefence(), object.mainLeft->marshalId()), make_tuple(0, -1));
    EXPECT_TRUE(object.mainLeft->showMarch());
    EXPECT_EQ(object.mainRight->userName(), "P8 L");
}

// The left sum would be 2147483647 + 30, past the range of int, where signed addition is
// undefined. Deaths and totals both have to stay at the maximum, while the right side keeps its
// 30.
TEST_F(Reports, SumsOfHugeCountsStopAtTheLargestInt) {
    constexpr int MOST = std::numeric_limits<int>::max();
    // His own and a helper's, summed on his side.
    const auto report = mail(2, 1, side(8, {{1, 30, 30, 4}}), side(ME, {{1, MOST, MOST, 5}}),
                             Json::array().push(side(4, {{1, 30, 30, 3}})));
    const BattleObject object(report, "", false, false);
    ASSERT_EQ(object.summingLeft.size(), 1u);
    EXPECT_EQ(make_tuple(object.summingLeft[0].died(), object.summingLeft[0].total()), make_tuple(MOST, MOST));
    ASSERT_EQ(object.summingRight.size(), 1u);
    EXPECT_EQ(make_tuple(object.summingRight[0].died(), object.summingRight[0].total()), make_tuple(30, 30));
}

// The reader's squad is recorded at a place of type 5, the defender at one of type 3. The report
// has no main march on the left, since the defender's is not the reader's, and it leaves out the
// squad of helper 4.
TEST_F(Reports, AHelpersReportShowsOnlyHisOwnMarchAtTheDefendedPlace) {
    const auto report = mail(1, 2, side(8, {{1, 10, 2, 1}}), side(9, {{1, 5, 1, 1}}, 3),
                             Json::array().push(side(4, {{1, 3, 1, 1}})).push(side(ME, {{2, 3, 1, 1}}, 5)));
    const BattleObject object(report, "", false, false);
    EXPECT_EQ(object.direction, BattleObject::DIRECTION_DEFENDER_LEFT);
    EXPECT_EQ(object.mainLeft, nullptr);
    ASSERT_EQ(object.otherLeft.size(), 1u);
    EXPECT_EQ(object.otherLeft[0]->userName(), "P7 L");
    const auto& place = *object.infoLeft()->user->location;
    EXPECT_EQ(make_tuple(place.type, place.name, place.x, place.y), make_tuple(3, "Place9", 9, -9));
    // The mail keeps what came.
    EXPECT_EQ(report->reinforce[1]->user->location->name, "Place7");
    // The sums reach wider than the marches: unit 1 comes from the others on that side, unit 2
    // from the reader.
    EXPECT_EQ(object.summingLeft.size(), 2u);

    // Without a squad of his, there is no left side.
    const BattleObject stranger(mail(1, 2, side(8, {}), side(9, {}), Json::array().push(side(4, {}))), "", false,
                                false);
    EXPECT_EQ(stranger.infoLeft(), nullptr);
    EXPECT_EQ(stranger.typeLocationLeft(), 0);
}

// A successful spy report splits the defender's units: the spies, group 3, stand opposite the
// reader's in summingRight, and the rest go to summingSpied. There the helper's 4 of unit 2 come
// before the defender's 5 of unit 1, by sort order.
TEST_F(Reports, SpyingListsSpiesAndWhatTheyFound) {
    const auto report = mail(3, 1, side(ME, {{3, 10, 0, 1}}), side(9, {{1, 5, 0, 1}, {3, 2, 0, 1}}, 3, 5),
                             Json::array().push(side(4, {})).push(side(5, {{2, 4, 0, 2}})));
    const BattleObject object(report, "", false, false);
    EXPECT_EQ(rows(object.summingLeft), (std::vector<std::tuple<int, int, int, int>>{{3, 0, 10, 1}}));
    EXPECT_EQ(rows(object.summingRight), (std::vector<std::tuple<int, int, int, int>>{{3, 0, 2, 1}}));
    ASSERT_TRUE(object.summingSpied);
    EXPECT_EQ(rows(*object.summingSpied), (std::vector<std::tuple<int, int, int, int>>{{2, 0, 4, 1}, {1, 0, 5, 1}}));
    EXPECT_EQ(object.mainSpied->units().size(), 1u);
    EXPECT_EQ(object.mainSpied->fortpostDefence(), 5);
    ASSERT_EQ(object.otherSpied.size(), 1u); // the empty squad is left out
    EXPECT_EQ(object.otherSpied[0]->units()[0].id(), 2);

    // The spied-on side and a failed spy see nothing of that.
    EXPECT_FALSE(BattleObject(mail(4, 1, side(8, {{3, 1, 0, 1}}), side(ME, {})), "", false, false).summingSpied);
    EXPECT_FALSE(BattleObject(mail(3, 2, side(ME, {{3, 1, 1, 1}}), side(9, {})), "", false, false).summingSpied);
}

// Subtype 5 is a joint attack, here led by 8 with the reader among "ats". The left side sums both:
// 10 + 4 of unit 1 gives 14 dead of 14, at level 1 with a plus for the reader's level 2.
TEST_F(Reports, JointAttacksJoinTheCoAttackers) {
    const auto report = mail(5, 2, side(8, {{1, 10, 10, 1}}), side(9, {{2, 5, 1, 1}}), Json::array(),
                             Json::array().push(side(ME, {{1, 4, 4, 2}, {7, 2, 1, 1}})));
    const BattleObject object(report, "", false, false);
    EXPECT_EQ(object.direction, BattleObject::DIRECTION_ATTACKER_LEFT);
    // The unknown unit 7 shows its numbers and sorts last.
    EXPECT_EQ(rows(object.summingLeft), (std::vector<std::tuple<int, int, int, int>>{{1, 14, 14, 1}, {7, 1, 2, 1}}));
    EXPECT_EQ(object.summingLeft[0].extLevel(), "1+");
    EXPECT_EQ(rows(object.summingRight), (std::vector<std::tuple<int, int, int, int>>{{2, 1, -1, 1}}));
    ASSERT_EQ(object.otherLeft.size(), 1u);
    EXPECT_TRUE(object.otherLeft[0]->hideSurvive());
}

// The footer is listed in just those rows where hospital or revenge is true. The alliance rows
// have neither, even for a report 60 seconds old.
TEST_F(Reports, PlanChoosesTheSectionsAndTheFooter) {
    using S = ReportSection;
    // Large enough to keep the dates positive: 15 days are 1,296,000 seconds, so the oldest report
    // is dated 704,000.
    const int now = 2'000'000;
    struct Case {
        int subtype;
        int result;
        int attacker;
        int group;
        bool alliance;
        int age;
        std::vector<S> sections;
        bool hospital;
        bool revenge;
    };
    const std::vector<S> battle{S::INFO, S::USERS, S::TROPHY, S::TOTAL_BATTLE, S::DETAIL_BATTLE};
    auto withFooter = battle;
    withFooter.push_back(S::FOOTER);
    const std::vector<S> spied{S::INFO,   S::USERS,        S::TOTAL_SPY,     S::DETAIL_SPY,
                               S::TROPHY, S::TOTAL_BATTLE, S::DETAIL_BATTLE, S::FOOTER};
    for (const Case& c : {
             // After 15 days an own attack has lost its hospital, while a lost defence of that age
             // still offers revenge. Spying adds its two sections with result 1 but not with 2.
             // Group 2 shows REINFORCE, and the battle sections beside it only in the alliance
             // row.
             Case{1, 1, ME, 1, false, 60, withFooter, true, false},
             Case{1, 1, ME, 1, false, 15 * 86400, battle, false, false},
             Case{2, 2, 8, 1, false, 15 * 86400, withFooter, false, true},
             Case{3, 1, ME, 1, false, 60, spied, true, false},
             Case{3, 2, ME, 1, false, 60, withFooter, true, false},
             Case{5, 1, 8, 1, false, 15 * 86400, battle, false, false},
             Case{1, 1, 8, 1, true, 60, battle, false, false},
             Case{3,
                  1,
                  8,
                  1,
                  true,
                  60,
                  {S::INFO, S::USERS, S::TOTAL_SPY, S::DETAIL_SPY, S::TROPHY, S::TOTAL_BATTLE, S::DETAIL_BATTLE},
                  false,
                  false},
             Case{0, 1, 8, 2, false, 60, {S::INFO, S::USERS, S::REINFORCE}, false, false},
             Case{0,
                  1,
                  8,
                  2,
                  true,
                  60,
                  {S::INFO, S::USERS, S::TROPHY, S::TOTAL_BATTLE, S::DETAIL_BATTLE, S::REINFORCE},
                  false,
                  false},
         }) {
        const auto report =
            mail(c.subtype, c.result, side(c.attacker, {}), side(9, {}), Json::array(), Json(), c.group);
        // The JSON body has no date, so the age is applied here, before the plan is made.
        report->date = now - c.age;
        const BattleObject object(report, "", c.alliance, true);
        const ReportPlan plan = ReportPlan::of(object, now);
        std::vector<S> sections;
        for (const auto& step : plan.steps) sections.push_back(step.section);
        EXPECT_EQ(make_tuple(sections, plan.hospital, plan.revenge), make_tuple(c.sections, c.hospital, c.revenge))
            << c.subtype << " " << c.group << " " << c.alliance;
    }
    // A wonder's army invites no revenge.
    const BattleObject wonder(mail(2, 2, side(0, {}, 12), side(ME, {})), "", false, false);
    // The same subtype and result with user 8 as attacker do offer revenge in the table above.
    EXPECT_FALSE(ReportPlan::of(wonder, now).revenge);
}

// The time left is the date plus the healing time minus now, held within int. The highest date
// against the lowest now is really about 4.3 billion and stops at the maximum; the lowest date
// against 1,700,000,000 stops at the minimum.
TEST_F(Reports, TheTimeToHealHoldsForADateAtEitherEndOfItsRange) {
    constexpr int LOWEST = std::numeric_limits<int>::min();
    constexpr int HIGHEST = std::numeric_limits<int>::max();
    const int heal = DictionaryInfo::recoveryTime();
    const auto report = mail(1, 1, side(9, {}), side(ME, {}));
    for (const auto& [date, now, left] :
         {std::tuple{100, 100, heal}, std::tuple{LOWEST, 1'700'000'000, LOWEST}, std::tuple{HIGHEST, LOWEST, HIGHEST},
          std::tuple{HIGHEST, 1'700'000'000, HIGHEST - 1'700'000'000 + heal}}) {
        report->date = date;
        EXPECT_EQ(model::recoverySecondsLeft(*report, now), left) << date << " at " << now;
        // The hospital hangs on the same number, so the row held at the minimum must offer none,
        // where a wrapped result could have turned positive.
        EXPECT_EQ(ReportPlan::of(BattleObject(report, "", false, false), now).hospital, left > 0);
    }
}

// The report is 100 seconds old, recent enough for a footer. The flag belongs to its own step and
// does not carry over: TOTAL_BATTLE need not wait although TROPHY before it does.
TEST_F(Reports, PlanWaitsForWhatMustBeMeasured) {
    const auto spy = mail(3, 1, side(ME, {}), side(9, {}));
    spy->date = 100;
    std::vector<std::pair<ReportSection, bool>> steps;
    for (const auto& step : ReportPlan::of(BattleObject(spy, "", false, false), 200).steps)
        steps.emplace_back(step.section, step.afterValidated);
    using S = ReportSection;
    EXPECT_EQ(steps, (std::vector<std::pair<S, bool>>{{S::INFO, false},
                                                      {S::USERS, false},
                                                      {S::TOTAL_SPY, false},
                                                      {S::DETAIL_SPY, true},
                                                      {S::TROPHY, true},
                                                      {S::TOTAL_BATTLE, false},
                                                      {S::DETAIL_BATTLE, true},
                                                      {S::FOOTER, true}}));
}

} // namespace
} // namespace qm::test
