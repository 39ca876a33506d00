/*
 * Checks how records are filled from JSON: conversion of values, lists, nested records, and
 * rewards. The record helper parses into a default record with the fixture's context, which
 * gathers reports and announced winners. Since an unknown key is reported and an untaken report
 * fails the test, the JSON here also proves that its keys are known to the records. PresentData
 * takes JSON without a context, so its complaints are looked for in the log.
 */
#include "decoding_fixture.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/logger.hpp"
#include "game/protocol/records/alliance.hpp"
#include "game/protocol/records/mail.hpp"

#include <cmath>

namespace qm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using Records = Decoding;

TEST_F(Records, ValuesConvertToTheTypeOfTheirField) {
    // Fractions are cut toward zero, and integers wrap to 32 bits: 4294967301 is 2^32 + 5 and
    // gives 5. A flag from text is true for any text but the empty one, so "0" and "false" are
    // true while the bare 0 and false are not. null gives empty text, whereas false gives "false".
    const struct {
        std::string value;
        int integer;
        const char* text;
        bool flag;
    } cases[] = {
        {"2.9", 2, "2.9", true}, {"-2.9", -2, "-2.9", true},   {"4294967301", 5, "4294967301", true},
        {"0", 0, "0", false},    {R"("7")", 7, "7", true},     {R"("0")", 0, "0", true},
        {R"("")", 0, "", false}, {"true", 1, "true", true},    {R"("false")", 0, "false", true},
        {"null", 0, "", false},  {"false", 0, "false", false},
    };
    for (const auto& [value, integer, text, flag] : cases) {
        // The same value goes into a numeric, a text and a boolean field, so one row covers all
        // three conversions.
        const auto user =
            record<UserDataObject>(R"({"uid":)" + value + R"(,"fn":)" + value + R"(,"on":)" + value + "}");
        EXPECT_FIELDS((user.id, user.firstName, user.online), (integer, text, flag)) << value;
    }
    EXPECT_EQ(record<BoostDataObject>(R"({"v":"1.5"})").value, 1.5);
    // For a fractional field null means 0, but a missing key or unreadable text gives NaN, so
    // missing and null must not be treated alike.
    EXPECT_EQ(record<BoostDataObject>(R"({"v":null})").value, 0);
    EXPECT_TRUE(std::isnan(record<BoostDataObject>(R"({"v":"much"})").value));
    EXPECT_TRUE(std::isnan(record<BoostDataObject>("{}").value));
}

TEST_F(Records, ListsTellAbsentFromEmptyAndSurviveWrongShapes) {
    // Only a real list makes the field present. null, a number or an object in its place leaves it
    // absent, and so does a record that is itself a list or a number.
    for (const char* data : {"{}", R"({"arm":null})", R"({"arm":5})", R"({"arm":{"aid":1}})", "[]", "7"}) {
        EXPECT_TRUE(record<MarshalDataObject>(data).armors.absent()) << data;
    }
    EXPECT_TRUE(record<MarshalDataObject>(R"({"arm":[]})").armors.present());

    // Unusable entries keep their place as default records with id 0, so the positions of the
    // others do not shift. A null object gives a null pointer and not an empty record.
    const auto location = record<LocationDataObject>(R"({"win":[null,3,{"aid":4}],"usr":null})");
    ASSERT_EQ(location.winners.size(), 3u);
    EXPECT_FIELDS((location.winners[0]->id, location.winners[1]->id, location.winners[2]->id), (0, 0, 4));
    EXPECT_EQ(location.user, nullptr);
}

TEST_F(Records, OnlyTheExactKeyFindsAField) {
    const auto user = record<UserDataObject>(R"({"":1,"\u0000r":2,"r\u0000":3,"longer than a word":4,"p":5})");
    EXPECT_FIELDS((user.rating, user.place), (0, 5));
    // The four unknown keys are reported one by one. Taking the reports here is what lets the test
    // pass its teardown.
    EXPECT_EQ(takeReports().size(), 4u);
}

// Gives each field a value that differs from its neighbours in the same record, so that two
// swapped keys show up. The 6e9 in "rs" does not fit 32 bits and needs a wider field.
TEST_F(Records, UserWithEverythingNested) {
    const auto user = record<UserDataObject>(R"({
        "uid":1,"lid":"net7","fn":"Ada","ln":"Reed","ph":"a.png","ul":2,"r":3,"p":4,"m":5,"cl":6,"v":7,"on":1,
        "rid":8,"s":"scout","c":9,"pwt":500,
        "pws":[{"pid":1,"v":10},{"pid":2,"v":20},{"pid":3,"v":30},{"pid":4,"v":40}],
        "lac":[{"lid":1,"c":2}],"acv":[{"tid":3,"xp":4,"l":5}],
        "sts":[{"sid":1,"s":2,"f":3,"uk":4,"ul":5,"rs":6e9,"it":7}],
        "lcn":{"lid":3,"lkk":"k","lv":4,"ln":"Home","lx":5,"ly":-6,"csi":7,"rt":8,"st":9,"sid":10,"sb":11,
               "bst":[{"bid":7,"t":3600,"v":15},{"bid":8,"t":0,"v":15}],"dgn":[{"did":1,"t":2}],"dgp":[{"did":3,"t":4}]},
        "aln":{"aid":1,"n":"Owls","t":"OWL","d":"Wise","g":"owl.png","lv":2,"rid":3,"sid":4,"m":5,"am":6,"r":7,"p":8,
               "c":9,"ldr":{"uid":10},"arl":[{"aid":11,"rid":2}]}})");

    EXPECT_FIELDS((user.loginId, user.firstName, user.lastName, user.photo(), user.specialization),
                  ("net7", "Ada", "Reed", "a.png", "scout"));
    EXPECT_FIELDS((user.id, user.userLevel, user.rating, user.place, user.money, user.cityLevel, user.lastVisit,
                   user.role, user.countUnits),
                  (1, 2, 3, 4, 5, 6, 7, 8, 9));
    const auto& power = *user.power;
    // The summary is the sum of the four parts, 10 + 20 + 30 + 40 = 100. The total is the 500 sent
    // as "pwt" and is not computed from them.
    EXPECT_FIELDS((power.building, power.unit, power.research, power.legendary, power.summary, power.total),
                  (10, 20, 30, 40, 100, 500));
    EXPECT_THAT(user.listLegendAchieves, ElementsAre(testing::FieldsAre(1, 2)));
    EXPECT_THAT(user.listAchieves, ElementsAre(testing::FieldsAre(3, 4, 5)));
    EXPECT_THAT(user.listStatistic, ElementsAre(testing::FieldsAre(1, 2, 3, 4, 5, 6e9, 7)));

    const auto& home = *user.location;
    EXPECT_FIELDS((home.type, home.key, home.level, home.name, home.x, home.y), (3, "k", 4, "Home", 5, -6));
    EXPECT_FIELDS((home.skinId, home.restore, home.statusTime, home.locationState, home.subtype), (7, 8, 9, 10, 11));
    // A boost is stored under its id with its time, or with its value if the time is 0: 7 gets
    // 3600, 8 gets 15.
    EXPECT_THAT(home.listBoost, ElementsAre(Pair(7, 3600), Pair(8, 15)));
    EXPECT_THAT(home.listDignityNegativ, ElementsAre(Pair(1, 2)));
    EXPECT_THAT(home.listDignityPositiv, ElementsAre(Pair(3, 4)));

    const auto& owls = *user.alliance;
    EXPECT_FIELDS((owls.name, owls.tag, owls.description, owls.arms), ("Owls", "OWL", "Wise", "owl.png"));
    EXPECT_FIELDS((owls.id, owls.level, owls.role, owls.status, owls.member, owls.money, owls.rating, owls.place,
                   owls.countUnits, owls.leader->id),
                  (1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    EXPECT_THAT(owls.relation, ElementsAre(testing::FieldsAre(11, 2)));
}

TEST_F(Records, RecordsThatNameEachOtherAreFreedTogether) {
    std::weak_ptr<LocationDataObject> innermost;
    {
        const auto user = record<UserDataObject>(R"({"uid":1,"lcn":{"usr":{"uid":1,"aln":{"ldr":{"uid":1}}}}})");
        // The leader has no "lcn" of its own in the JSON, yet its location is set here. Records
        // linked back to each other by owning pointers would keep themselves alive, and the weak
        // pointer would then not expire after the block.
        innermost = user.location->user->alliance->leader->location.shared();
        EXPECT_FALSE(innermost.expired());
    }
    EXPECT_TRUE(innermost.expired());
}

TEST_F(Records, PlaceholderPhotoReadsAsTheReplacement) {
    // Only an exact match with a listed address is replaced, so "camera.gif?2" stays as it is, and
    // a missing photo stays empty.
    AppSettings::initialize({.correctPhotoUrl = "knight.png", .failPhotoUrls = {"camera.gif"}});
    EXPECT_EQ(record<UserDataObject>(R"({"ph":"camera.gif"})").photo(), "knight.png");
    EXPECT_EQ(record<UserDataObject>(R"({"ph":"camera.gif?2"})").photo(), "camera.gif?2");
    EXPECT_EQ(record<UserDataObject>("{}").photo(), "");
    // The settings are static and would carry over into later tests.
    AppSettings::initialize({});
}

TEST_F(Records, WinnersAreAnnouncedOnceForEachLocationThatNamesThem) {
    // The results are dropped because only the announcements matter. A location nested in a user
    // announces too, an empty list is announced as empty, and null is not announced at all.
    record<UserDataObject>(R"({"lcn":{"win":[{"aid":4},{"aid":5}]}})");
    record<AllianceLocationDataObject>(R"({"win":[]})");
    record<LocationDataObject>(R"({"win":null})");
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_FIELDS((announced[0].at(0)->id, announced[0].at(1)->id), (4, 5));
    EXPECT_THAT(announced[1], IsEmpty());
}

TEST_F(Records, TitlesOfAnAllianceLocationGetItsCellWhateverTheKeyOrder) {
    // The titles stand before the cell's own fields, so they can get its position only once the
    // whole object has been read.
    const auto cell = record<AllianceLocationDataObject>(R"({
        "dgp":[{"did":1,"sid":2,"st":3,"usr":{"uid":4}}],"dgn":[{"lcn":{"lid":7,"lx":8,"ly":9,"aln":{"aid":6}}}],
        "x":1,"y":2,"wx":30,"wy":40,"lid":12,"sid":4,"st":5,"cid":6,"l":3,"sb":7,"prn":{"x":8},"aln":{"aid":9}})");

    EXPECT_FIELDS((cell.locationX, cell.locationY, cell.state, cell.time, cell.colorId, cell.subtype, cell.isChild,
                   cell.parentX, cell.parentY, cell.aliance->id),
                  (1, 2, 4, 5, 6, 7, true, 8, 0, 9));
    const auto& good = *cell.positiv.at(0);
    EXPECT_FIELDS((good.id, good.state, good.time, good.user->id), (1, 2, 3, 4));
    // This title names no location and takes everything from the cell: type 12, level 3, and the
    // world position 30, 40 rather than the cell's own x and y of 1, 2.
    EXPECT_FIELDS((good.locationType, good.worldX, good.worldY, good.level), (12, 30, 40, 3));
    const auto& bad = *cell.negativ.at(0);
    // This title brings its own "lcn", whose type and position win over those of the cell. It
    // gives no level there, so the cell's 3 fills the gap.
    EXPECT_FIELDS((bad.locationType, bad.worldX, bad.worldY, bad.level, bad.allianceOwner->id), (7, 8, 9, 3, 6));
}

TEST_F(Records, UpdatingALocationDetailKeepsWhereAndWhatItIs) {
    auto kept = record<LocationInfoDataObject>(R"({"lcn":{"wx":1,"lid":12,"l":1,"dgp":[{}]},"def":[{}]})");
    // Type and world position survive, even though the update carries "wx":9. Level, state and
    // time are overwritten, and lists the update lacks become absent instead of keeping their old
    // entries.
    kept.updateAll(record<LocationInfoDataObject>(R"({"lcn":{"wx":9,"l":2,"sid":3,"st":4},"up":5,"am":6})"));
    EXPECT_FIELDS((kept.worldX, kept.type, kept.level, kept.state, kept.time, kept.upgradeCount, kept.allianceMoney),
                  (1, 12, 2, 3, 4, 5, 6));
    EXPECT_TRUE(kept.positiv.absent() && kept.listDefence.absent());
}

TEST_F(Records, ReportSidePutsArmoursInTheirSlotsAndLeavesOutUnknownOnes) {
    const auto side = MailAttackerDataObject::create(json(R"({
        "gnr":{"gid":1,"gl":2,"gx":3,"gxp":4,"bst":[],"arm":[{"aid":11},{"aid":977},{"aid":31},{"aid":12}]},
        "unt":[{"uid":3,"t":1},{"uid":3,"t":10,"d":4,"s":6,"r":2,"l":5}],"xp":5,"rt":6,"wl":0.5})"),
                                                     context);
    EXPECT_FIELDS((side->generalId, side->generalLevel, side->generalXp, side->generalXpPlus, side->xpPlus,
                   side->rating, side->wallDefence),
                  (1, 2, 3, 4, 5, 6, 0.5));
    // Armours 11 and 12 both belong to slot 1 and the later one wins; 31 goes to slot 3. 977 has
    // no slot, so it is left out and logged, without a report to the context.
    EXPECT_THAT(side->armors, ElementsAre(Pair(1, 12), Pair(3, 31)));
    EXPECT_THAT(Logger::text(), HasSubstr("977"));
    // The second entry for unit 3 replaces the first completely; counts are not added up.
    EXPECT_THAT(side->unit, ElementsAre(Pair(3, testing::FieldsAre(3, 10, 4, 6, 2, 5))));

    // Without a general the armours are absent, but an empty general already makes them present
    // and empty.
    EXPECT_TRUE(record<MailAttackerDataObject>("{}").armors.absent());
    EXPECT_TRUE(record<MailAttackerDataObject>(R"({"gnr":{}})").armors.present());
}

TEST_F(Records, RewardsInTheServerFormReplaceEachOther) {
    const PresentData bundle(json(R"([
        {"pid":1,"xp":1},{"pid":1,"xp":100},{"pid":2,"m":5},{"pid":3,"iid":7,"c":2},{"pid":4,"rid":1,"c":5e9},
        {"pid":5,"uid":3,"c":10},{"pid":5,"uid":3,"c":4},{"pid":6,"mid":8,"c":9,"cid":2}])"));
    // A repeated reward overwrites the earlier one: experience ends at 100, not 101, and unit 3
    // below ends at 4, not 14. Material 8 fills two maps, one with its count 9 and one with its
    // class 2.
    EXPECT_FIELDS((bundle.xp(), bundle.money()), (100, 5));
    EXPECT_THAT(bundle.listItem(), ElementsAre(Pair(7, 2)));
    EXPECT_THAT(bundle.listResource(), ElementsAre(Pair(1, 5e9)));
    EXPECT_THAT(bundle.listUnit(), ElementsAre(Pair(3, 4)));
    EXPECT_THAT(bundle.listMaterial(), ElementsAre(Pair(8, 9)));
    EXPECT_THAT(bundle.listMaterialClass(), ElementsAre(Pair(8, 2)));
}

TEST_F(Records, RewardsInTheConfigurationFormSumUnits) {
    // The flag after the list selects this form, which accepts the type as text and reads either
    // of two names for some fields, such as "uid" or "unitId". Units with the same id add up here,
    // 10 + 4 = 14.
    const PresentData bundle(json(R"([
        {"type":0,"pid":2,"money":50},{"type":"3","itemId":7,"count":2},{"type":4,"rid":1,"val":300},
        {"type":5,"uid":3,"c":10},{"type":5,"unitId":3,"count":4}])"),
                             true);
    EXPECT_EQ(bundle.money(), 50);
    EXPECT_THAT(bundle.listItem(), ElementsAre(Pair(7, 2)));
    EXPECT_THAT(bundle.listResource(), ElementsAre(Pair(1, 300)));
    EXPECT_THAT(bundle.listUnit(), ElementsAre(Pair(3, 14)));
}

TEST_F(Records, RewardOfAnUnknownTypeIsLoggedAndTheRestIsKept) {
    // In the server form the type must be a whole number: "1" and 1.5 give no experience, unlike
    // the text type accepted in the configuration form. The empty object and null are passed over,
    // and the money after them still counts.
    const PresentData bundle(json(R"([{"pid":91},{"pid":"1","xp":3},{"pid":1.5,"xp":4},{},null,{"pid":2,"m":5}])"));
    EXPECT_FIELDS((bundle.xp(), bundle.money()), (0, 5));
    EXPECT_THAT(Logger::text(), HasSubstr("Type present not found 91"));
}

} // namespace
} // namespace qm
