/*
 * Checks the captions and failure texts that MailCaptions builds from battle mails, in two layers.
 * Captions loads a language file whose texts spell out their own getter and list position, so an
 * expected string shows which text was chosen and what was put into it. SpokenCaptions swaps in
 * the sample pack's language files and compares finished sentences, spacing included. The language
 * table is global: the fixture loads it before any caption is asked for and resets it at the end.
 */
#include "game/model/report/mail_captions.hpp"

#include "../model_fixture.hpp"
#include "game/language/language.hpp"
#include "game/language/text_table.hpp"
#include "game/protocol/records/decode_context.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using model::BattleMail;
using std::make_tuple;

constexpr int ME = 7;

/// A list's text reads as its getter, its position and its five places; a plain text as its getter and three.
class Captions : public ModelTest {
protected:
    Captions() {
        user.profile.id = ME;
        Json file = Json::object();
        // Gives each key of a getter a text that names it. The result of findGetter is
        // dereferenced at once, so topic and getter must exist. In a list the position is added:
        // the third text of "crazyOplot" reads "crazyOplot2 {0} {1} {2}".
        const auto put = [&](const char* topic, const char* getter) {
            const auto& row = *Language::findGetter(topic, getter);
            for (std::size_t position = 0; position < row.keys.size(); ++position) {
                file.set("id" + std::to_string(row.keys[position]),
                         row.isList ? std::string(getter) + std::to_string(position) + " {0} {1} {2}"
                                    : std::string(getter) + " {0} {1} {2}");
            }
        };
        // The file holds only the texts put here, so a test that reaches another getter needs it
        // added to these lists.
        for (const char* getter : {"playerSuccessAndFailedAction", "playerReinforcesActions", "enemyCaptionCase",
                                   "crazyOplot", "chudaSveta", "obeliska", "oplotCrazies", "chudeSveta", "obeliske",
                                   "spyFailUserUseRotation", "spyFailedPlayerInAlliance", "locationCase",
                                   "maxReinforceInLocation", "locationLostReinforceFail", "unitsBackMissionEnd"})
            put("battleReportDialog", getter);
        for (const char* getter : {"eventLoseSpy", "spyFailPlayerOutAlliance", "cantDetritAttack"})
            put("mailDialog", getter);
        put("location", "name");
        put("common", "level");
        put("trainingTab", "city");
        EXPECT_TRUE(Language::initialize(file.dump()));
    }
    // The table outlives the fixture; without this the next test would start with these texts.
    ~Captions() override { Language::reset(); }

    static Json side(int userId, int type, int level = 4) {
        return Json::object(
            {{"usr",
              Json::object(
                  {{"uid", userId},
                   {"fn", "F" + std::to_string(userId)},
                   {"ln", "L"},
                   {"lcn", Json::object({{"lid", type}, {"ln", "Town"}, {"lx", 3}, {"ly", -4}, {"lv", level}})}})}});
    }

    // The attacker is the reader, F7, at a place of level 9; the defender is F8 at level 4, and F5
    // is the helper. A caption with F8 or 4 has therefore used the target, one with F7 the
    // attacker. The type goes out as "tid" and the reason as "fr".
    static BattleMail mail(int subtype, int result, int attackerType, int defenderType, int type = 3, int reason = 0) {
        MailDataObject data;
        data.parse(Json::object({{"mkk", "1"},
                                 {"gid", 1},
                                 {"tid", type},
                                 {"p", subtype},
                                 {"rid", result},
                                 {"fr", reason},
                                 {"eid", 2},
                                 {"atc", side(ME, attackerType, 9)},
                                 {"def", side(8, defenderType)},
                                 {"rnf", Json::array().push(side(5, 3))}}),
                   {});
        return BattleMail(data);
    }
};

// The number in an expected text is the row chosen, which depends on subtype, result and kind of
// place. The same report lost stands 12 rows after the one won: 13 becomes 25, 19 becomes 31.
TEST_F(Captions, OwnReportsTakeTheirIndexAndTheTargetsForms) {
    struct Case {
        int subtype;
        int result;
        int defenderType;
        bool isDefence;
        const char* text;
    };
    // Braces left in an expected text are places that nothing filled. In row 23 the first place
    // takes the whole "enemyCaptionCase {0} {1} {2}", whose own braces are not filled in turn, the
    // second takes level 4, and the third stays {2}. A target of type 3 gives its owner's name
    // where the other types give a level.
    for (const Case& c : {
             Case{1, 1, 3, true, "playerSuccessAndFailedAction10 Ashford F8 L {2}"},
             Case{1, 1, 9, true, "playerSuccessAndFailedAction11 Ashford 4 {2}"},
             Case{1, 1, 13, true, "playerSuccessAndFailedAction12 Ashford 4 {2}"},
             Case{1, 1, 6, true, "playerSuccessAndFailedAction13 Ashford 4 {2}"},
             Case{1, 2, 3, true, "playerSuccessAndFailedAction22 Ashford F8 L {2}"},
             Case{1, 2, 9, true, "playerSuccessAndFailedAction23 enemyCaptionCase {0} {1} {2} 4 {2}"},
             Case{1, 2, 10, true, "playerSuccessAndFailedAction23 crazyOplot2 {0} {1} {2} 4 {2}"},
             Case{1, 2, 12, true, "playerSuccessAndFailedAction23 chudaSveta {0} {1} {2} 4 {2}"},
             Case{1, 2, 13, true, "playerSuccessAndFailedAction24 obeliska {0} {1} {2} 4 {2}"},
             Case{1, 2, 6, true, "playerSuccessAndFailedAction25 Ashford 4 {2}"},
             Case{3, 1, 3, true, "playerSuccessAndFailedAction14 Ashford F8 L {2}"},
             Case{3, 1, 10, true, "playerSuccessAndFailedAction15 oplotCrazies2 {0} {1} {2} 4 {2}"},
             Case{3, 1, 12, true, "playerSuccessAndFailedAction15 chudeSveta {0} {1} {2} 4 {2}"},
             Case{3, 1, 13, true, "playerSuccessAndFailedAction16 obeliske {0} {1} {2} 4 {2}"},
             Case{3, 1, 6, true, "playerSuccessAndFailedAction17 Ashford 4 {2}"},
             Case{3, 2, 9, true, "playerSuccessAndFailedAction27 Ashford 4 {2}"},
             Case{3, 2, 10, true, "playerSuccessAndFailedAction27 oplotCrazies2 {0} {1} {2} 4 {2}"},
             Case{3, 2, 6, true, "playerSuccessAndFailedAction29 Ashford 4 {2}"},
             // A defence names the attacker, wherever it stood.
             Case{2, 1, 3, false, "playerSuccessAndFailedAction18 Ashford F7 L {2}"},
             Case{2, 1, 6, false, "playerSuccessAndFailedAction19 Ashford F7 L {2}"},
             Case{2, 2, 6, false, "playerSuccessAndFailedAction31 Ashford F7 L {2}"},
             Case{4, 1, 3, false, "playerSuccessAndFailedAction20 Ashford F7 L {2}"},
             Case{4, 2, 6, false, "playerSuccessAndFailedAction33 Ashford F7 L {2}"},
             Case{9, 1, 3, false, ""},
         }) {
        // The flag isDefence is true for subtypes 1 and 3, whose captions name the defender or his
        // place's level, and false for 2 and 4, which name the attacker. Subtype 9 has no row and
        // gives an empty caption.
        EXPECT_EQ(MailCaptions::getBattleMailCaption(mail(c.subtype, c.result, 3, c.defenderType), "Ashford",
                                                     c.isDefence, false),
                  c.text)
            << c.subtype << " " << c.result << " " << c.defenderType;
    }
}

// A reinforcer gets rows below 10, and these name the attacker whichever way the battle went. The
// joint battles, subtypes 5 and 6, use rows from 34 on: the kind of place, its level and, for
// subtype 6, the attacker's first name alone.
TEST_F(Captions, HelpersAndJointBattlesHaveTheirOwnRows) {
    struct Case {
        int subtype;
        int result;
        int attackerType;
        int defenderType;
        bool reinforcer;
        const char* text;
    };
    // The kind is picked by place type, so 12 gives "name12". Type 13 has no level, and the blank
    // beside it goes too: one blank, not two, stands before the last {2}.
    for (const Case& c : {
             Case{1, 1, 12, 3, true, "playerSuccessAndFailedAction0 Ashford F7 L {2}"},
             Case{2, 1, 3, 3, true, "playerSuccessAndFailedAction1 Ashford F7 L {2}"},
             Case{2, 1, 3, 6, true, "playerSuccessAndFailedAction2 Ashford F7 L {2}"},
             Case{4, 1, 3, 3, true, "playerSuccessAndFailedAction3 Ashford F7 L {2}"},
             Case{4, 2, 3, 6, true, "playerSuccessAndFailedAction9 Ashford F7 L {2}"},
             Case{1, 2, 13, 6, true, "playerSuccessAndFailedAction5 Ashford F7 L {2}"},
             // Joint battles name the target's kind and level, never the attacker's.
             Case{5, 1, 3, 12, false, "playerSuccessAndFailedAction34 name12 {0} {1} {2} level {0} {1} {2} 4 {2}"},
             Case{5, 2, 3, 13, false, "playerSuccessAndFailedAction35 name13 {0} {1} {2} {2}"},
             Case{6, 1, 3, 12, false, "playerSuccessAndFailedAction36 name12 {0} {1} {2} level {0} {1} {2} 4 F7"},
         }) {
        EXPECT_EQ(MailCaptions::getBattleMailCaption(mail(c.subtype, c.result, c.attackerType, c.defenderType),
                                                     "Ashford", false, c.reinforcer),
                  c.text)
            << c.subtype << " " << c.attackerType << " " << c.defenderType;
    }
    // User 5 is the mail's helper, 8 its defender, and 6 does not appear in it; defending does not
    // count as helping.
    EXPECT_TRUE(MailCaptions::isReinforcer(mail(2, 1, 3, 3), 5));
    EXPECT_FALSE(MailCaptions::isReinforcer(mail(2, 1, 3, 3), 8));
    EXPECT_FALSE(MailCaptions::isReinforcer(mail(2, 1, 3, 3), 6));
}

// Direction 1 uses rows 0 to 2, direction 2 rows 3 and 4. For type 6 the last flag moves row 1 to
// row 2. Direction 3 gives an empty caption.
TEST_F(Captions, HelpCaptionsGoByDirectionAndPlace) {
    for (const auto& [direction, type, mine, text] : {
             make_tuple(1, 3, false, "playerReinforcesActions0 Town Bo Fen {2}"),
             make_tuple(1, 6, false, "playerReinforcesActions1 Town Bo Fen {2}"),
             make_tuple(1, 6, true, "playerReinforcesActions2 Town Bo Fen {2}"),
             make_tuple(2, 3, false, "playerReinforcesActions3 Town Bo Fen {2}"),
             make_tuple(2, 9, true, "playerReinforcesActions4 Town Bo Fen {2}"),
             make_tuple(3, 3, false, ""),
         }) {
        EXPECT_EQ(MailCaptions::getReinforceMailCaption(direction, type, "Town", "Bo", "Fen", mine), text);
    }
    // An empty place leaves no double blank.
    EXPECT_EQ(MailCaptions::getReinforceMailCaption(1, 3, "", "Bo", "Fen"), "playerReinforcesActions0 Bo Fen {2}");
}

// Spy reason 8 and attack reason 0 have no text and give nullopt, which a caller must tell from an
// empty string. A failed reinforcement still gets a text: reasons 0, 2 and 9 share
// "maxReinforceInLocation".
TEST_F(Captions, FailuresSayWhyOrNothing) {
    EXPECT_EQ(MailCaptions::getSpyFailMailDescription(mail(0, 2, 3, 3, 6, 1)),
              "spyFailUserUseRotation (3; -4) {1} {2}");
    EXPECT_EQ(MailCaptions::getSpyFailMailDescription(mail(0, 2, 3, 3, 6, 3)),
              "spyFailedPlayerInAlliance city {0} {1} {2} Town 3; -4 F8 L");
    EXPECT_EQ(MailCaptions::getSpyFailMailDescription(mail(0, 2, 3, 6, 6, 3)),
              "spyFailedPlayerInAlliance locationCase {0} {1} {2} name6 {0} {1} {2} 3; -4 F8 L");
    // This text gets the bare cell, while reason 1 above gets it with brackets, so each language's
    // wording has to supply them here.
    EXPECT_EQ(MailCaptions::getSpyFailMailDescription(mail(0, 2, 3, 3, 6, 4)), "eventLoseSpy 3; -4 {1} {2}");
    EXPECT_EQ(MailCaptions::getSpyFailMailDescription(mail(0, 2, 3, 3, 6, 5)), "spyFailPlayerOutAlliance {0} {1} {2}");
    EXPECT_EQ(MailCaptions::getSpyFailMailDescription(mail(0, 2, 3, 3, 6, 8)), std::nullopt);
    EXPECT_EQ(MailCaptions::getAttackFailMailDescription(mail(0, 2, 3, 3, 8, 6)), "cantDetritAttack (3; -4) {1} {2}");
    EXPECT_EQ(MailCaptions::getAttackFailMailDescription(mail(0, 2, 3, 3, 8, 7)),
              "unitsBackMissionEnd (3; -4) {1} {2}");
    EXPECT_EQ(MailCaptions::getAttackFailMailDescription(mail(0, 2, 3, 3, 8, 0)), std::nullopt);
    EXPECT_EQ(MailCaptions::getReinforceFailMailDescription(mail(0, 2, 3, 3, 7, 1)),
              "locationLostReinforceFail (3; -4) {1} {2}");
    for (int reason : {0, 2, 9})
        EXPECT_EQ(MailCaptions::getReinforceFailMailDescription(mail(0, 2, 3, 3, 7, reason)),
                  "maxReinforceInLocation (3; -4) {1} {2}");
}

/// The same mails, as the sample pack's language files word them.
class SpokenCaptions : public Captions {
protected:
    // Replaces the texts loaded by the constructor. A failed ASSERT_TRUE leaves only this
    // function, so the calling test goes on to its comparisons.
    static void speak(std::string_view code) {
        ASSERT_TRUE(Language::initialize(samplePack().read(fmt::format("settings/language/mobile-{}.json", code))));
    }
};

TEST_F(SpokenCaptions, AJointBattleNamesItsPlaceWithItsLevelAndNoBlankTooMany) {
    constexpr int FARMLAND = 5, CAMP = 9, WONDER = 12, OBELISK = 13;
    const std::string nbsp = "\u00a0";
    struct Case {
        std::string_view code;
        int subtype, result, defenderType;
        std::string caption;
    };
    for (const auto& each : std::vector<Case>{
             {"en", 5, 1, WONDER, "Joint attack won: Wonder\u00a0(lvl\u00a04)"},
             {"ru", 5, 1, WONDER, "Совместная атака удалась: Чудо света\u00a0(ур.\u00a04)"},
             {"de", 5, 1, FARMLAND, "Gemeinsamer Angriff gewonnen: Ackerland\u00a0(Stufe\u00a04)"},
             {"fr", 5, 1, WONDER, "Attaque conjointe réussie" + nbsp + ": Merveille\u00a0(niv.\u00a04)"},
             // An obelisk has no level, and leaves no blank where it would stand.
             {"en", 6, 2, OBELISK, "Lost to a joint attack by F7: Obelisk"},
             {"ru", 5, 2, OBELISK, "Совместная атака не удалась: Обелиск"},
             {"de", 5, 2, OBELISK, "Gemeinsamer Angriff verloren: Obelisk"},
             {"de", 6, 1, OBELISK, "Gemeinsamer Angriff von F7 abgewehrt: Obelisk"},
             {"fr", 5, 1, OBELISK, "Attaque conjointe réussie" + nbsp + ": Obélisque"},
             {"ru", 6, 2, CAMP, "Совместная атака (F7) не отбита: Лагерь разбойников\u00a0(ур.\u00a04)"},
             {"fr", 6, 1, CAMP,
              "Attaque conjointe de F7 repoussée" + nbsp + ": Camp de hors-la-loi\u00a0(niv.\u00a04)"},
         }) {
        speak(each.code);
        // The attacker's place stays type 3 while the targets vary, so a caption built from the
        // wrong side would name the wrong kind of place.
        EXPECT_EQ(MailCaptions::getBattleMailCaption(mail(each.subtype, each.result, 3, each.defenderType), "Ashford",
                                                     false, false),
                  each.caption)
            << each.code << " " << each.subtype << " " << each.result << " " << each.defenderType;
    }
}

// Only the cell is compared, not the sentence around it. French has a no-break space before the
// semicolon, the other three have none.
TEST_F(SpokenCaptions, AFailedMarchNamesItsCellWithTheLanguagesSemicolon) {
    const std::string nbsp = "\u00a0";
    for (const auto& [code, cell] : std::vector<std::pair<std::string_view, std::string>>{
             {"en", "(3; -4)"}, {"ru", "(3; -4)"}, {"de", "(3; -4)"}, {"fr", "(3" + nbsp + "; -4)"}}) {
        speak(code);
        // Reason 4 hands over the bare cell, so the brackets matched here come from the language's
        // sentence. With value_or a missing text becomes an empty one, which fails the match
        // instead of reading an empty optional.
        EXPECT_THAT(MailCaptions::getSpyFailMailDescription(mail(0, 2, 3, 3, 6, 4)).value_or(""),
                    testing::HasSubstr(cell))
            << code;
        // Cuts the brackets off before comparing: "(3; -4)" becomes "3; -4". The size counts
        // bytes, and since only the two ends go, the two-byte no-break space in French stays
        // whole.
        EXPECT_THAT(MailCaptions::getAttackFailMailDescription(mail(0, 2, 3, 3, 8, 6)).value_or(""),
                    testing::HasSubstr(cell.substr(1, cell.size() - 2)))
            << code;
    }
}

// English names the place as it always has; the others quote a kind of place as they quote a name, and a city's name
// not.
TEST_F(SpokenCaptions, AMarchTurnedBackByAnAllyQuotesTheKindOfItsPlace) {
    // The same refusal has its own number for each kind of march: 3 for spies, 1 for an army.
    // Type, reason and getter must therefore be switched together below.
    constexpr int CITY = 3, FARMLAND = 5, SPYING = 6, ATTACK = 8, SAME_ALLIANCE_SPY = 3, SAME_ALLIANCE_ATTACK = 1;
    const std::string nbsp = "\u00a0";
    struct Case {
        std::string_view code;
        int type, defenderType;
        std::string description;
    };
    for (const auto& each : std::vector<Case>{
             {"en", SPYING, FARMLAND,
              "Your scouts turned back from the site of the Farmland (3; -4): F8 L is now in your "
              "alliance."},
             {"en", ATTACK, CITY, "Your army turned back from the city Town (3; -4): F8 L is now in your alliance."},
             {"ru", ATTACK, FARMLAND,
              "Ваша армия, шедшая на локацию «Пашня» (3; -4), повернула назад: игрок F8 L теперь в вашем альянсе."},
             {"ru", SPYING, FARMLAND,
              "Ваши разведчики, посланные в локацию «Пашня» (3; -4), повернули назад: игрок F8 L теперь в вашем "
              "альянсе."},
             // A city's name stands as it is, unquoted.
             {"ru", ATTACK, CITY,
              "Ваша армия, шедшая на город Town (3; -4), повернула назад: игрок F8 L теперь в вашем альянсе."},
             {"de", ATTACK, FARMLAND,
              "Deine Armee ist umgekehrt (Ort „Ackerland“, 3; -4), denn F8 L gehört jetzt zu deiner Allianz."},
             {"de", SPYING, CITY,
              "Deine Späher sind umgekehrt (Stadt Town, 3; -4), denn F8 L gehört jetzt zu deiner Allianz."},
             {"fr", ATTACK, FARMLAND,
              "Votre armée a fait demi-tour (lieu «" + nbsp + "Terres cultivées" + nbsp + "», 3" + nbsp + "; -4)" +
                  nbsp + ": F8 L fait désormais partie de votre alliance."},
             {"fr", SPYING, FARMLAND,
              "Vos éclaireurs ont fait demi-tour (lieu «" + nbsp + "Terres cultivées" + nbsp + "», 3" + nbsp + "; -4)" +
                  nbsp + ": F8 L fait désormais partie de votre alliance."},
         }) {
        speak(each.code);
        const auto failed =
            mail(0, 2, 3, each.defenderType, each.type, each.type == SPYING ? SAME_ALLIANCE_SPY : SAME_ALLIANCE_ATTACK);
        // The getters return optionals, and an empty one never equals a string, so a missing text
        // fails here as well.
        EXPECT_EQ(each.type == SPYING ? MailCaptions::getSpyFailMailDescription(failed)
                                      : MailCaptions::getAttackFailMailDescription(failed),
                  each.description)
            << each.code << " " << each.type << " " << each.defenderType;
    }
}

// Runs every mix of the listed values, 4 languages, 6 subtypes, 2 results, 2 attackers, 6
// defenders and 2 roles, 1152 captions in all, and checks their form, not their wording. An empty
// caption passes all three checks, so a mix without a text is not reported.
TEST_F(SpokenCaptions, NoBattleCaptionHasABlankTooManyOrAPlaceLeftOpen) {
    for (const auto code : {"en", "ru", "de", "fr"}) {
        speak(code);
        for (int subtype = 1; subtype <= 6; ++subtype) {
            for (const int result : {1, 2}) {
                for (const int attacker : {3, 12}) {
                    for (const int defender : {3, 5, 9, 10, 12, 13}) {
                        for (const bool reinforcer : {false, true}) {
                            // Odd subtypes pass true for isDefence, as the rows for subtypes 1 and
                            // 3 do in the table of own reports.
                            const auto caption = MailCaptions::getBattleMailCaption(
                                mail(subtype, result, attacker, defender), "Ashford", subtype % 2 == 1, reinforcer);
                            const auto at = fmt::format("{} {} {} {} {}: \"{}\"", code, subtype, result, attacker,
                                                        defender, caption);
                            // Finds two ordinary spaces in a row; a no-break space beside an
                            // ordinary one does not match.
                            EXPECT_EQ(caption.find("  "), std::string::npos) << at;
                            EXPECT_FALSE(!caption.empty() && (caption.front() == ' ' || caption.back() == ' ')) << at;
                            EXPECT_EQ(caption.find('{'), std::string::npos) << at;
                        }
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace qm::test
