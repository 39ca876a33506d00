/*
 * Checks the texts and icons that a mail row derives from a battle report. `side` and `mail` build
 * the report as the server's JSON and run it through the real decoding, so short field names are
 * tested along with the row. A row is made from the mail and, for personal mail, the viewer's id.
 * One of the `setAs` methods then has to be called before its texts are read, and which one
 * depends on the kind of mail.
 */
#include "game/content/picture_paths.hpp"
#include "game/language/battle_report_dialog.hpp"
#include "game/language/language.hpp"
#include "game/language/location.hpp"
#include "game/language/mail_short.hpp"
#include "game/model/report/mail_captions.hpp"
#include "game/protocol/records/decode_context.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/view/in_time_zone.hpp"
#include "support/view/view_test.hpp"
#include "view/components/mail/battle_mail_data.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace qm::test {
namespace {

using model::BattleMail;
using std::make_tuple;
namespace Short = Language::mailShort;

// The viewer's id. The rows compare it with both sides to decide whose name to show.
constexpr int ME = 7;

class BattleRows : public ViewTest {
protected:
    // The player's level is fixed at 11 while the place's is 4 unless given, so the level a row
    // shows tells which of the two it took. The type is the kind of place, and a null alliance is
    // left out entirely.
    static Json side(int userId, int type, int level = 4, Json alliance = Json()) {
        Json user = Json::object(
            {{"uid", userId},
             {"fn", "F" + std::to_string(userId)},
             {"ln", "L"},
             {"ul", 11},
             {"lcn", Json::object({{"lid", type}, {"ln", "Town"}, {"lx", 3}, {"ly", -4}, {"lv", level}})}});
        if (!alliance.isNull()) user.set("aln", alliance);
        return Json::object({{"usr", user}});
    }

    static std::shared_ptr<BattleMail> mail(Json fields) {
        Json body = Json::object({{"mkk", "1"}, {"gid", 1}, {"tid", 3}, {"c", 1391418300}});
        // The given fields go in after the defaults and replace them, which is how a test turns
        // the mail into another kind with its own "gid" or "tid".
        for (const auto& [key, value] : fields.members()) body.set(key, value);
        MailDataObject data;
        data.parse(body, {});
        return std::make_shared<BattleMail>(data);
    }
};

TEST_F(BattleRows, BattleRowsNameTheOtherSideAndTheOutcome) {
    struct Case {
        int subtype;
        int result;
        int attacker;
        int defender;
        int defenderType;
        std::string icon;
        std::string shortCaption;
        std::string title;
        int level;
        bool levelVisible;
    };
    using namespace GuiConstants;
    // A title names the player who is not the viewer, with level 11. A defender with id 0 is no
    // player, so the place's name and its level 4 stand instead. Type 13 takes the place's level
    // even for a player, but hides it. With sides 8 and 9 the viewer is neither, and the defender
    // is named.
    for (const Case& c : {
             Case{1, 1, ME, 8, 3, IP_ATTACK_GOOD(), Short::youSuccessfullyAttack(), "F8 L", 11, true},
             Case{1, 2, ME, 0, 9, IP_ATTACK_BAD(), Short::loseYourAttack(), Language::location::name(9), 4, true},
             Case{1, 1, ME, 8, 13, IP_ATTACK_GOOD(), Short::youSuccessfullyAttack(), "F8 L", 4, false},
             Case{2, 1, 8, ME, 3, IP_ATTACK_GOOD(), Short::youSuccessfullyDefence(), "F8 L", 11, true},
             Case{2, 2, 8, 9, 3, IP_ATTACK_BAD(), Short::yourReinforceNotHelpDefence(), "F9 L", 11, true},
             Case{3, 1, ME, 8, 3, IP_SPY_GOOD(), Short::youSuccessfullySpy(), "F8 L", 11, true},
             Case{4, 2, 8, ME, 3, IP_SPY_BAD(), Short::youNotDetectSpy(), "F8 L", 11, true},
             Case{5, 1, 8, 0, 12, IP_ATTACK_GOOD(), Short::coopAttackSuccess(), Language::location::name(12), 4, true},
             Case{6, 2, 8, ME, 12, IP_REINFORCE_BAD(), Short::yourReinforceNotHelpDefence(), "F8 L", 11, true},
         }) {
        BattleMailData row(mail(Json::object({{"p", c.subtype},
                                              {"rid", c.result},
                                              {"atc", side(c.attacker, 3)},
                                              {"def", side(c.defender, c.defenderType)}})),
                           ME);
        row.setAsBattle();
        // Compared as one tuple, so a failure shows the whole row at once.
        EXPECT_EQ(make_tuple(row.iconSource(), row.shortCaption(), row.title(), row.level(), row.isLevelVisible()),
                  make_tuple(c.icon, c.shortCaption, c.title, c.level, c.levelVisible))
            << c.subtype << " " << c.result << " " << c.defender;
    }
}

TEST_F(BattleRows, TheReportIsHeadedWithTheCaptionOrElseTheShortOne) {
    BattleMailData own(mail(Json::object({{"p", 1}, {"rid", 1}, {"atc", side(ME, 3)}, {"def", side(8, 3)}})), ME);
    own.setAsBattle();
    // Stops the test here if there is no caption, because the next line reads through the
    // optional.
    ASSERT_TRUE(own.caption());
    EXPECT_EQ(own.reportCaption(), *own.caption());
    EXPECT_EQ(own.cityName(), "Town");

    // The leader of a joint attack has no caption.
    BattleMailData joint(mail(Json::object({{"p", 5}, {"rid", 2}, {"atc", side(ME, 3)}, {"def", side(0, 12)}})), ME);
    joint.setAsBattle();
    EXPECT_FALSE(joint.caption());
    // With no caption of its own, the report is headed by the short text.
    EXPECT_EQ(joint.reportCaption(), Short::coopAttackFailed());
}

TEST_F(BattleRows, TagsStandOnlyForRealAlliances) {
    // Id 0 counts as no alliance even with a tag in the report, so its row reads the same as one
    // with no alliance at all.
    for (const auto& [alliance, title] :
         {make_tuple(Json::object({{"aid", 5}, {"t", "OWL"}}), "[OWL] F8 L"),
          make_tuple(Json::object({{"aid", 0}, {"t", "OWL"}}), "F8 L"), make_tuple(Json(), "F8 L")}) {
        BattleMailData row(
            mail(Json::object({{"p", 1}, {"rid", 1}, {"atc", side(ME, 3)}, {"def", side(8, 3, 4, alliance)}})), ME);
        row.setAsBattle();
        EXPECT_EQ(row.title(), title);
    }
}

TEST_F(BattleRows, FailedMarchesSayWhy) {
    // The defender has neither a player nor a kind of place, so there is nothing to name: the
    // title is a text about the failure and the level is hidden.
    BattleMailData nowhere(mail(Json::object({{"tid", 6}, {"fr", 1}, {"def", side(0, 0)}})), ME);
    nowhere.setAsBattle();
    EXPECT_EQ(make_tuple(nowhere.iconSource(), nowhere.title(), nowhere.isLevelVisible()),
              make_tuple(std::string(GuiConstants::IP_SPY_BAD()), Short::failSpy(), false));
    // A missing caption becomes "?", which makes the comparison fail instead of reading an empty
    // optional.
    EXPECT_EQ(nowhere.shortCaption(), nowhere.caption().value_or("?"));
    EXPECT_FALSE(nowhere.shortCaption().empty());

    // Here the place has a kind, so its name is the title. Its level stays hidden although the
    // report carries 4.
    BattleMailData temple(mail(Json::object({{"tid", 8}, {"fr", 7}, {"def", side(0, 11)}})), ME);
    temple.setAsBattle();
    EXPECT_EQ(make_tuple(temple.title(), temple.isLevelVisible(), temple.shortCaption()),
              make_tuple(Language::location::name(11), false, Short::failAttack()));

    // The defender is a player this time, yet the title is still the name of the place.
    BattleMailData full(mail(Json::object({{"gid", 2}, {"tid", 7}, {"fr", 2}, {"def", side(8, 6)}})), ME);
    full.setAsReinforce();
    EXPECT_EQ(make_tuple(full.iconSource(), full.title(), full.isLevelVisible(), full.shortCaption()),
              make_tuple(std::string(GuiConstants::IP_REINFORCE_BAD()), Language::location::name(6), false,
                         Short::failReinforce()));
}

TEST_F(BattleRows, HelpRowsGoByDirection) {
    // Directions 2 and 3 share their short text and differ in the icon.
    for (const auto& [direction, icon, shortCaption] :
         {make_tuple(1, GuiConstants::IP_REINFORCE_GOOD(), Short::reinforceComeToYourCity()),
          make_tuple(2, GuiConstants::IP_REINFORCE_BAD(), Short::reinforceGoneBack()),
          make_tuple(3, GuiConstants::IP_REINFORCE_GOOD(), Short::reinforceGoneBack())}) {
        BattleMailData row(
            mail(Json::object({{"gid", 2}, {"tid", 4}, {"did", direction}, {"atc", side(8, 3)}, {"def", side(ME, 3)}})),
            ME);
        row.setAsReinforce();
        EXPECT_EQ(make_tuple(row.iconSource(), row.shortCaption(), row.title(), row.level()),
                  make_tuple(std::string(icon), shortCaption, "Town", 11));
        // The caption is present in all three directions, but for direction 3 it is an empty text.
        EXPECT_EQ(row.caption()->empty(), direction == 3);
    }
}

TEST_F(BattleRows, AllianceRowsPutTheDateOnTwoLines) {
    // The row writes local time, so the zone is pinned: 1391418300 is 09:05 UTC on 3 February
    // 2014.
    InTimeZone local("UTC0");
    // No viewer is passed, as an alliance's row takes no one's side. The title stays empty and the
    // caption has to name the players.
    BattleMailData row(
        mail(Json::object({{"c", 1391418300}, {"p", 1}, {"rid", 1}, {"atc", side(8, 3)}, {"def", side(9, 3)}})));
    row.setAsAllianceBattle(AllianceBattleCategory::MAIL_ATTACK);
    EXPECT_EQ(row.date(), "09:05 \n 03/02/2014");
    EXPECT_TRUE(row.title().empty());
    EXPECT_EQ(row.iconSource(), GuiConstants::IP_ATTACK_GOOD());
    ASSERT_TRUE(row.caption());
    EXPECT_THAT(*row.caption(), testing::HasSubstr("F8 L"));
    // Two blanks in a row would mean that a part of the sentence was left empty.
    EXPECT_THAT(*row.caption(), testing::Not(testing::HasSubstr("  ")));
}

TEST_F(BattleRows, AllianceRowsOfAJointBattleNameItsPlaceWithItsLevelAndNoBlankWhereAnObeliskHasNone) {
    // French sets a no-break space before the colon. It looks like a plain one but does not
    // compare equal to it.
    const std::string nbsp = "\u00a0";
    // The tag and the name differ, so the captions show that the name is used.
    const Json raiders = Json::object({{"aid", 4}, {"t", "RDR"}, {"n", "Raiders"}});
    struct Case {
        std::string_view code;
        int subtype, result, defenderType;
        std::string caption;
        bool allied = true;
    };
    // For subtype 5, result 1 is a joint attack won and 2 one lost; for 6, 1 is an attack beaten
    // off and 2 a defeat. All the places carry level 4, but type 13 shows none, and then the
    // bracket and the no-break space before it must go too.
    for (const auto& each : std::vector<Case>{
             {"en", 5, 1, 12, "Joint attack won: Wonder\u00a0(lvl\u00a04)"},
             {"ru", 5, 1, 12, "Совместная атака удалась: Чудо света\u00a0(ур.\u00a04)"},
             {"de", 5, 1, 13, "Gemeinsamer Angriff gewonnen: Obelisk"},
             {"fr", 5, 2, 9, "Attaque conjointe perdue" + nbsp + ": Camp de hors-la-loi\u00a0(niv.\u00a04)"},
             {"de", 6, 2, 12, "Gemeinsamer Angriff von Raiders nicht abgewehrt: Weltwunder\u00a0(Stufe\u00a04)"},
             {"ru", 6, 1, 13, "Совместная атака (Raiders) отбита: Обелиск"},
             {"fr", 6, 1, 13, "Attaque conjointe de Raiders repoussée" + nbsp + ": Obélisque"},
             {"en", 6, 2, 5, "Lost to a joint attack by Raiders: Farmland\u00a0(lvl\u00a04)"},
             // An attacker whose alliance the report no longer holds is named by his own name.
             {"ru", 6, 1, 12, "Совместная атака (F8 L) отбита: Чудо света\u00a0(ур.\u00a04)", false},
             {"de", 6, 1, 12, "Gemeinsamer Angriff von F8 L abgewehrt: Weltwunder\u00a0(Stufe\u00a04)", false},
             {"fr", 6, 2, 13, "Défaite face à l'attaque conjointe de F8 L" + nbsp + ": Obélisque", false},
         }) {
        // Loaded anew for each case and before the row is made, so that the caption is put
        // together in that case's language.
        ASSERT_TRUE(
            Language::initialize(samplePack().read(fmt::format("settings/language/mobile-{}.json", each.code))));
        BattleMailData row(mail(Json::object({{"p", each.subtype},
                                              {"rid", each.result},
                                              {"atc", side(8, 3, 4, each.allied ? raiders : Json())},
                                              {"def", side(9, each.defenderType)}})));
        row.setAsAllianceBattle(AllianceBattleCategory::MAIL_ATTACK);
        ASSERT_TRUE(row.caption());
        EXPECT_EQ(*row.caption(), each.caption) << each.code << " " << each.subtype << " " << each.defenderType;
    }
}

} // namespace
} // namespace qm::test
