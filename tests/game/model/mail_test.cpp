/*
 * Checks how chat lines and mails turn into records, and how system mails get their wording. A
 * chat line goes out as JSON and is parsed back; a mail's type picks one of three record classes,
 * and for a system mail the subtype picks the text, caption and sender, filled from its payload.
 * The system mail tests start with a made-up language whose texts name their own getters, and some
 * then load the language files of the sample pack. A mail is worded when it is built, so its
 * language has to be loaded before. Failures show in the fixture's collected assertions or in the
 * log.
 */
#include "player_fixture.hpp"

#include "game/core/logger.hpp"
#include "game/language/common.hpp"
#include "game/language/items_mr.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/phrases.hpp"
#include "game/language/text_table.hpp"
#include "game/language/units.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/system_mail.hpp"
#include "support/rules/load_rules.hpp"
#include "support/sample_pack/sample_pack.hpp"

namespace qm::model {
namespace {

using std::make_tuple;
using testing::HasSubstr;

using ChatLine = PlayerTest;

TEST_F(ChatLine, OwnLineCarriesThePlayerAndSurvivesTheRoundTrip) {
    // The tag is empty as long as the player has no alliance, so this check has to come before
    // joinOwls().
    EXPECT_EQ(ChatMessageInfo::createMsg("", 0)->teg, "");
    joinOwls();
    // These settings end in short keys of the line: the admin flag in "a", the place in the temple
    // event in "va", the photo in "p" and the running VIP task in "v".
    game->user.admin = true;
    game->user.myPlaceTempleEvent = 3;
    game->user.profile.setPhotosUrl("ada.png");
    game->taskManager->startTask(Task::VIP, std::make_shared<Queue>(Queue::single(0)));
    // The line's "x" and "y" come from the city that CityProxy works on, so this city is handed to
    // it before the line is made.
    const auto city = std::make_shared<CityInfo>(2);
    city->position = Point(4, -9);
    CityProxy::initialize(city, game->taskManager);

    const auto line = ChatMessageInfo::createMsg("Say \"привет\"", ChatMessageInfo::TYPE_ALLIANCE, 0xff8000, "key", 99);
    // Compared as parsed JSON, so the order of the keys does not matter. The colour 0xff8000 is
    // written as the decimal 16744448.
    EXPECT_EQ(Json::parse(line->toString()), Json::parse(R"({"t":2,"u":7,"f":"Ada","l":"Reed","m":"Say \"привет\"",
        "x":4,"y":-9,"p":"ada.png","a":true,"k":"[OWL] ","v":1,"va":3,"nc":16744448})"));
    // The key and the 99 are not part of the text, so parse has to be given them again for the
    // records to be equal.
    EXPECT_EQ(*ChatMessageInfo::parse(line->toString(), "key", 99), *line);
}

// The JSON on the right has no admin flag, tag, VIP mark or colour, and missing keys leave the
// defaults. Equality therefore shows that farmMsg sets none of them.
TEST_F(ChatLine, PartnersLineHasNoRanks) {
    EXPECT_EQ(
        *ChatMessageInfo::farmMsg("Hi", "Bo", "Fen", 8, "bo.png", 1, 2, "key", 99),
        *ChatMessageInfo::parse(R"({"t":1,"u":8,"f":"Bo","l":"Fen","m":"Hi","p":"bo.png","x":1,"y":2})", "key", 99));
}

TEST_F(ChatLine, WhatAnotherClientWroteIsNotTrusted) {
    // Whatever is not a JSON object gives no record, even if it is valid JSON such as 5, null or
    // [{}].
    for (const char* text : {"", "hello", "[{}]", "5", "null", R"({"m":"cut)"}) {
        EXPECT_EQ(ChatMessageInfo::parse(text), nullptr) << text;
    }
    // Inside an object, a field of the wrong kind is passed over and keeps its default: "2" is not
    // read as type 2, nor "false" as a flag. Only the text is left.
    const auto line = ChatMessageInfo::parse(R"({"t":"2","u":[1],"f":5,"l":{},"m":"Hi","a":"false","nc":true})");
    EXPECT_EQ(*line, ChatMessageInfo{.text = "Hi"});
}

class Mails : public PlayerTest {
protected:
    // One payload with data for both normal and failed reports, so a test can show what a record
    // leaves out as well as what it takes. The type is set after decoding, which lets the same
    // data stand for each kind of report.
    static MailDataObject report(int type) {
        auto data = decoded<MailDataObject>(R"({"t":"Raid","fn":"Bo","uid":8,"rid":1,"atc":{},"def":{},"rnf":[{}],
            "rss":[{"rid":1,"v":5}],"prs":[],"fr":2,"em":3,"eid":4,"gp":37,"am":6,"ats":[{}]})");
        data.type = type;
        return data;
    }
};

// Type 1 gives a system mail, 2 a private one and 3 to 8 battle reports. Type 9 gives a null
// pointer and an assertion, so a caller has to be ready for null.
TEST_F(Mails, TypeChoosesTheRecord) {
    EXPECT_TRUE(std::dynamic_pointer_cast<SystemMail>(Mail::create({.type = 1, .subtype = 1})));
    const auto letter = std::dynamic_pointer_cast<PrivateMail>(
        Mail::create({.firstName = "Bo", .userId = 8, .type = 2, .text = "Hi", .cityY = 2, .cityX = 1}));
    EXPECT_EQ(make_tuple(letter->firstName, letter->userId, letter->msg, letter->cityX, letter->cityY),
              make_tuple("Bo", 8, "Hi", 1, 2));
    for (int type = 3; type <= 8; ++type)
        EXPECT_TRUE(std::dynamic_pointer_cast<BattleMail>(Mail::create(report(type))));
    // Has to stand before type 9, whose message goes into the same collected text.
    EXPECT_EQ(assertions, "");
    EXPECT_EQ(Mail::create(report(9)), nullptr);
    EXPECT_THAT(assertions, HasSubstr("Message type undefined"));
}

// The same data is read in two ways. The report on resources takes the sender, the attacker,
// presents, reinforcements and resources, and leaves reasonFail at 0 although "fr" is 2. The
// failed spying takes the reason, the event money and the defender, and leaves sender, attacker,
// presents and resources out.
TEST_F(Mails, BattleKeepsItsSidesAndFailureOnlyTheDefender) {
    const BattleMail battle(report(Mail::TYPE_RESOURCES));
    EXPECT_EQ(make_tuple(battle.firstName, battle.userId, battle.reasonFail, battle.grabPercent),
              make_tuple("Bo", 8, 0, 37));
    EXPECT_TRUE(battle.attaker && battle.presents && battle.reinforce.present() && battle.resources.present());

    BattleMail failure(report(Mail::TYPE_FAIL_SPY));
    EXPECT_EQ(make_tuple(failure.firstName, failure.userId, failure.result, failure.reasonFail, failure.eventMoney,
                         failure.grabPercent, failure.attackers.size()),
              make_tuple("", 0, 0, 2, 3, 37, 1u));
    EXPECT_TRUE(failure.defender && !failure.attaker && !failure.presents && failure.resources.absent());

    // The update takes over the caption and the reason but not the two amounts: allianceMoney
    // keeps the 6 of the first data instead of 60, and grabPercent ends at 0, neither the old 37
    // nor the new 50.
    failure.updateData({.caption = "Full", .reasonFail = 5, .grabPercent = 50, .allianceMoney = 60});
    EXPECT_EQ(make_tuple(failure.caption, failure.reasonFail, failure.grabPercent, failure.allianceMoney),
              make_tuple("Full", 5, 0, 6));
}

// An alliance report is filled in two steps. At first it has its sender but neither reason nor
// money; updateAllianceData then brings the event money 3 and the percentage 37. The presents stay
// null although the data has a list for them.
TEST_F(Mails, AllianceReportGetsItsEventMoneyWithItsContent) {
    const auto mail = BattleMail::createAllianceReport(report(Mail::TYPE_FAIL_ATTACK));
    EXPECT_EQ(make_tuple(mail->firstName, mail->userId, mail->reasonFail, mail->eventMoney, mail->grabPercent),
              make_tuple("Bo", 8, 0, 0, 0));
    mail->updateAllianceData(report(Mail::TYPE_BATTLE));
    EXPECT_EQ(make_tuple(mail->eventMoney, mail->grabPercent, mail->presents), make_tuple(3, 37, nullptr));
}

// In group 1 the subtype decides, and direction 2 still has a good icon. In group 2 the direction
// decides both the help and the icon. The network is set for each row, because on vkontakte a
// battle has a help text of its own.
TEST_F(Mails, AReportsHelpAndIconFollowItsKind) {
    ASSERT_TRUE(Language::initialize(R"({"id811":"joint","id813":"battle","id814":"back","id815":"spy",
        "id816":"battle vk","id817":"income"})"));
    const struct {
        int group, subtype, direction;
        const char *network, *help, *icon;
    } cases[] = {
        {1, 1, 1, "android", "battle", "attack_good"},    {1, 6, 2, "vkontakte", "battle vk", "attack_good"},
        {1, 5, 1, "android", "joint", "attack_good"},     {1, 4, 2, "android", "spy", "spy_good"},
        {2, 0, 1, "android", "income", "reinforce_good"}, {2, 0, 2, "android", "back", "reinforce_bad"},
    };
    for (const auto& each : cases) {
        BattleMail mail(report(Mail::TYPE_BATTLE));
        mail.groupId = each.group;
        mail.subtype = each.subtype;
        mail.direction = each.direction;
        game->user.profile.network = each.network;
        EXPECT_EQ(GameUtils::getHelpText(mail), each.help);
        EXPECT_THAT(GameUtils::getLogoIPhone(mail), HasSubstr(each.icon));
    }
    Language::reset();
}

TEST_F(Mails, ConversationIsNamedAfterThePartnerWhoMayBeMissing) {
    const MailHeader head(decoded<PrivateMailHeaderDataObject>(
        R"({"tid":2,"c":9,"usr":{"uid":8,"fn":"Bo","ph":"bo.png","lcn":{"lx":1,"ly":2,"ln":"Fen"}}})"));
    EXPECT_EQ(make_tuple(head.userId(), head.firstName, head.imageUrl, head.cityPosition, head.cityName, head.date),
              make_tuple(8, "Bo", "bo.png", Point(1, 2), "Fen", 9));
    // A header alone brings no messages: its list is absent, which is not the same as empty.
    EXPECT_TRUE(head.mails.absent());

    // This header has no partner record, so userId() answers 0 and notes an assertion.
    EXPECT_EQ(MailHeader({.type = Mail::TYPE_SYSTEM}).userId(), 0);
    EXPECT_THAT(assertions, HasSubstr("MailHeader system mail"));
}

/// In its language every text is its getter's name with its position, and the templates show their placeholders.
class SystemMails : public PlayerTest {
protected:
    // Builds the language from the getters that the expected texts name. findGetter gives the keys
    // of a getter's texts, and each key gets a text that names its source, so a wrong getter or a
    // wrong index shows in the comparison. The result is dereferenced at once: a getter listed
    // here has to exist.
    SystemMails() {
        Json file = Json::object();
        for (const auto& [topic, getter] :
             std::initializer_list<std::pair<const char*, std::string>>{{"systemMail", "description"},
                                                                        {"systemMail", "missionTypes"},
                                                                        {"systemMail", "updateText"},
                                                                        {"systemMailMobile", "caption"},
                                                                        {"moderatorDialog", "messageList"},
                                                                        {"mailDialog", "allianceWallMessage"},
                                                                        {"mailDialog", "systemAuthorCaption"},
                                                                        {"mailDialog", "allianceWallMessageCaption"},
                                                                        {"ratingWindow", "listIds"},
                                                                        {"dailyQuestDialog", "missionName"},
                                                                        {"allianceCommon", "rangList"},
                                                                        {"common", "realMoney"},
                                                                        {"common", "hintItems"},
                                                                        {"common", "hintXP"},
                                                                        {"common", "thingcut"},
                                                                        {"common", "shortcut"},
                                                                        {"common", "captionOnly"},
                                                                        {"titles", "goodName"},
                                                                        {"titles", "badName"},
                                                                        {"legendaryItems", "name"},
                                                                        {"location", "name"},
                                                                        {"itemsMR", "name"},
                                                                        {"units", "name"}}) {
            const auto& row = *Language::findGetter(topic, getter);
            // These getters get placeholders, so that the values and their order can be read from
            // the filled text.
            const bool isTemplate =
                getter == "description" || getter == "messageList" || getter == "allianceWallMessage";
            for (std::size_t position = 0; position < row.keys.size(); ++position) {
                // Position 3 of description becomes "description3|{0}|{1}|{2}|{3}". Several topics
                // have a getter called "name", so there the topic is written instead: position 4
                // of itemsMR is "itemsMR4". A getter that is no list gets no number.
                file.set("id" + std::to_string(row.keys[position]), (getter == "name" ? topic : getter) +
                                                                        (row.isList ? std::to_string(position) : "") +
                                                                        (isTemplate ? "|{0}|{1}|{2}|{3}" : ""));
            }
        }
        EXPECT_TRUE(Language::initialize(file.dump()));
        // Holds the ids that the payloads refer to. An id outside these, such as item 99, stands
        // for an unknown one and leaves its name empty in the text.
        test::loadRules(R"({"items":[{"id":4}],"units":[{"id":3}],"locations":[{"type":1},{"type":12}],
            "positiveDignities":[{"did":2}],"negativeDignities":[{"did":2}],
            "legendaryPlaceItems":[{"type":2,"subtypes":[{"sid":1,"places":[{"place":3,"item":6}]}]}]})");
    }
    ~SystemMails() override { Language::reset(); }

    // The server's caption is the same for each mail, so a test can tell whether it was kept or
    // replaced by one from the language.
    static SystemMail mail(int subtype, std::string payload) {
        return SystemMail({.type = 1, .caption = "server", .text = std::move(payload), .subtype = subtype});
    }

    // Joins the four fields of the sender into one string to compare; a mail without a sender
    // gives ",,,0".
    static std::string sender(const SystemMail& mail) {
        return fmt::format("{},{},{},{}", mail.name, mail.imageUrl, mail.tag, mail.allianceId);
    }
};

TEST_F(SystemMails, EverySubtypeIsWordedFromItsPayload) {
    const std::string nobody = ",,,0";
    const std::string theGame = "systemAuthorCaption,,,0";
    const std::string foxes = "Foxes,arms/f.png,FOX,9";
    // The same alliance comes in three shapes: flat keys, a nested "aln" object, or keys that
    // begin with an a. All three must end in the same sender, with "arms/" set before the name of
    // the picture.
    const std::string plain = R"("n":"Foxes","g":"f.png","t":"FOX")";
    const std::string nested = R"("aid":9,"aln":{)" + plain + "}";
    const std::string prefixed = R"("aid":9,"an":"Foxes","ag":"f.png","at":"FOX")";
    const struct {
        // Some rows pin an edge. Subtype 15 with "lat" 9, which has no rule, leaves three names
        // blank; 21 with x 0 and no y shows 1; 1; 14 names the alliance but keeps the sender's
        // alliance id at 0; in 6 the {0} belongs to the writer's own text and stays.
        int subtype;
        std::string payload;
        std::string text; ///< without the placeholders that stay unfilled
        std::string sender;
        // Built from subtype, which therefore has to be declared before it. Row 2 overrides it
        // because the server's caption is kept, row 14 because its caption comes from another
        // getter.
        std::string caption = "caption" + std::to_string(subtype);
    } cases[] = {
        {2, R"("bt":1,"uid":0,"d":90,"m":"rude")",
         "messageList1|1|" + GameUtils::getTimeToStringUniversal(90) + "|rude", nobody, "server"},
        {3, nested, "description3|Foxes", foxes},
        {4, nested, "description4|Foxes", foxes},
        {5, plain + R"(,"aid":9)", "description5|Foxes", foxes},
        {6, plain + R"(,"aid":9,"m":"No {0}")", "No {0}", foxes},
        {8, prefixed + R"(,"m":"Come")", "Come", foxes},
        {9, nested + R"(,"m":"Go")", "Go", foxes},
        {10, prefixed + R"(,"old":{"fn":"Bo","ln":""},"usr":{"fn":"Cy","ln":"Oak"})", "description10|Foxes|Bo|Cy Oak",
         foxes},
        {11, R"("m":"Please","usr":{"fn":"Bo","ln":"Fen","ph":"bo.png","lcn":{}})", "Please", "Bo Fen,bo.png,,0"},
        {12, R"("p":2,"prs":[{"pid":2,"m":1500},{"pid":3,"iid":4,"c":2},{"pid":1,"xp":5},{"pid":5,"uid":3,"c":6}])",
         "description12|Ada Reed|2|captionOnly\n- realMoney 1\u00a0500\u00a0thingcut\n- hintItems itemsMR4, "
         "2\u00a0thingcut\n- hintXP 5\n- units3 6\u00a0shortcut",
         theGame},
        {13, R"("usr":{"fn":"Bo"},"pl":3,"m":2000)", "description13|Bo|3|2 000|listIds5", theGame},
        {14, R"("pl":1,"m":"News","usr":{"fn":"Bo","ln":"Fen",)" + nested + "}", "allianceWallMessage|Bo|1|News",
         "Bo Fen,arms/f.png,FOX,0", "allianceWallMessageCaption"},
        {15, R"("lat":2,"las":1,"p":3)", "description15|3|legendaryItems6|missionTypes2|missionName1", nobody},
        {15, R"("lat":9,"las":1,"p":3)", "description15|3|||", nobody},
        {17, R"("upId":2)", "updateText2", nobody},
        {18, prefixed + R"(,"rid":2)", "description18|rangList2", foxes},
        {19, prefixed + R"(,"iid":4,"c":5)", "description19|itemsMR4|5", foxes},
        {20, prefixed + R"(,"iid":99,"c":5)", "description20||5", foxes},
        {21, R"("did":2,"lx":0)", "description21|badName2|location1|1; 1|", nobody},
        {22, R"("did":2,"lid":12,"lx":1200,"ly":7)", "description22|goodName2|location12|1 200; 7", nobody},
        {23, R"("did":2,"p":true)", "description23|goodName2", nobody},
        {24, R"("lid":12,"x":3,"y":4,"lv":2)", "description24|location12|(3; 4)|2", nobody},
        {25, R"("lid":12,"x":3,"y":4)", "description25|location12|(3; 4)", nobody},
        {26, R"("lid":12)", "description26|location12|(0; 0)", nobody},
        {27, R"("usr":{"fn":"Bo","ln":"Fen","ul":5},"prs":[{"m":20}])", "description27|Bo Fen|5|20", nobody},
        {28, "", "description28", nobody},
        {29, "", "description29", nobody},
        {30, "", "description30", nobody},
        {31, R"("unt":[{"uid":3,"c":40}])", "description31|units3|40", nobody},
        {31, R"("unt":[{}],"aln":{"aid":9,)" + plain + "}", "description31||", foxes},
    };
    for (const auto& expected : cases) {
        // The braces are added here, so a row with an empty payload still sends the valid JSON {}.
        const SystemMail actual = mail(expected.subtype, "{" + expected.payload + "}");
        // Cuts the text at the first unfilled placeholder: "description3|Foxes|{1}|{2}|{3}"
        // becomes "description3|Foxes". If none is left, find gives npos and substr keeps the
        // whole text.
        EXPECT_EQ(make_tuple(actual.caption, actual.msg.substr(0, actual.msg.find("|{")), sender(actual)),
                  make_tuple(expected.caption, expected.text, expected.sender));
    }
    EXPECT_EQ(assertions, "");
}

// In the first half the expected lines come from the same Language functions as other reward
// lists, for five kinds of prize in the order of the payload. That ties the letter to the shared
// format but cannot show a change of the format itself, so the second half also compares with
// written-out texts.
TEST_F(SystemMails, AContestsPrizesAreListedAsTheLanguageWritesARewardsLine) {
    using Language::RewardKind;
    const std::string nbsp = "\u00a0";
    const std::string payload = R"({"p":2,"prs":[{"pid":2,"m":25},{"pid":1,"xp":5},{"pid":3,"iid":4,"c":3},)"
                                R"({"pid":4,"rid":1,"c":1200},{"pid":5,"uid":3,"c":6}]})";
    for (const char* language : {"en", "ru", "de", "fr"}) {
        SCOPED_TRACE(language);
        // Loaded before the expected lines are made, because names and formats come from the
        // current language.
        ASSERT_TRUE(
            Language::initialize(test::samplePack().read(fmt::format("settings/language/mobile-{}.json", language))));
        const auto line = [](RewardKind kind, const std::string& name, double count) {
            return "\n" + Language::listLine(Language::awardLine(Language::RewardList::MAIL, kind, name, count));
        };
        // The list closes the letter, so nothing may follow the last prize.
        EXPECT_THAT(mail(12, payload).msg,
                    testing::EndsWith(Language::captionOnly("") +
                                      line(RewardKind::CRYSTALS, Language::common::realMoney(), 25) +
                                      line(RewardKind::EXPERIENCE, Language::common::hintXP(), 5) +
                                      line(RewardKind::ITEM, Language::itemsMR::name(4), 3) +
                                      line(RewardKind::RESOURCE, Language::common::food(), 1200) +
                                      line(RewardKind::UNIT, Language::units::name(3), 6)));
    }
    // As a Russian, a German and a French player read them, each after the marker of a list in a letter.
    const std::string dash = "\n–" + nbsp;
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-ru.json")));
    const std::string crystals =
        Language::awardLine(Language::RewardList::MAIL, RewardKind::CRYSTALS, Language::common::realMoney(), 25);
    EXPECT_THAT(mail(12, payload).msg, testing::HasSubstr("\n—" + nbsp + crystals + "\n—" + nbsp));
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-de.json")));
    // Here the count stands before the name, and 1200 is grouped with a non-breaking space. The
    // final newline shows that the line of the units follows.
    EXPECT_THAT(mail(12, payload).msg,
                testing::HasSubstr(dash + "25" + nbsp + "Kristalle" + dash + "5" + nbsp + "Erfahrung" + dash + "3" +
                                   nbsp + "×" + nbsp + Language::itemsMR::name(4) + dash + "1" + nbsp + "200" + nbsp +
                                   "Nahrung\n"));
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-fr.json")));
    // Crystals and experience have a non-breaking space before the colon and the count after it,
    // while an item keeps its count in front.
    EXPECT_THAT(mail(12, payload).msg,
                testing::HasSubstr(dash + "Cristaux" + nbsp + ": 25" + dash + "Expérience" + nbsp + ": 5" + dash + "3" +
                                   nbsp + "×" + nbsp + Language::itemsMR::name(4)));
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-en.json")));
    EXPECT_THAT(mail(12, payload).msg,
                testing::HasSubstr("\n•" + nbsp +
                                   Language::awardLine(Language::RewardList::MAIL, RewardKind::CRYSTALS,
                                                       Language::common::realMoney(), 25) +
                                   "\n•" + nbsp));
}

// The place of a prize letter is the ordinal that each language sets before its word, in the daily contest's, the
// weekly tournament's and the legendary item's letters alike; a place that is no number above 0 stands as it came.
TEST_F(SystemMails, APrizeLettersPlaceIsAnOrdinalOfItsLanguage) {
    // The place comes under "p" in the daily and the legendary letter but under "pl" in the weekly
    // one.
    const std::string daily = R"({"p":2,"prs":[{"pid":2,"m":25}]})";
    const std::string weekly = R"({"usr":{"fn":"Bo"},"pl":21,"m":5})";
    const std::string legendary = R"({"lat":2,"las":1,"p":1})";
    // The places 2, 21 and 1 need different endings: English has 2nd, 21st and 1st, French 2e and
    // 21e but 1re. One ending fixed in the text could not serve them all.
    const struct {
        std::string language, daily, weekly, legendary;
    } cases[] = {
        {"en", "You took 2nd place in the daily contest.", "You took 21st place", "For taking 1st place"},
        {"ru", "Вы заняли 2-е место", "Вы заняли 21-е место", "За 1-е место"},
        {"de", "den 2. Platz belegt", "den 21. Platz belegt", "Für den 1. Platz"},
        {"fr", "à la 2e place du concours", "à la 21e place du tournoi", "pour votre 1re place"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.language);
        ASSERT_TRUE(Language::initialize(
            test::samplePack().read(fmt::format("settings/language/mobile-{}.json", each.language))));
        EXPECT_THAT(mail(12, daily).msg, HasSubstr(each.daily));
        EXPECT_THAT(mail(13, weekly).msg, HasSubstr(each.weekly));
        EXPECT_THAT(mail(15, legendary).msg, HasSubstr(each.legendary));
    }
    ASSERT_TRUE(Language::initialize(test::samplePack().read("settings/language/mobile-en.json")));
    EXPECT_THAT(mail(12, R"({"p":"first","prs":[]})").msg, HasSubstr("You took first place"));
    EXPECT_THAT(mail(12, R"({"p":0,"prs":[]})").msg, HasSubstr("You took 0 place"));
}

// The crystals of a tournament's place and of a friend's level take the form of their count, not one fixed plural.
TEST_F(SystemMails, TheCrystalsOfATournamentOrAFriendTakeTheFormOfTheirCount) {
    const struct {
        std::string language;
        std::vector<std::string> counted; ///< for 1, 2, 5 and 21
    } cases[] = {
        {"en", {"1 crystal", "2 crystals", "5 crystals", "21 crystals"}},
        {"ru", {"1 кристалл", "2 кристалла", "5 кристаллов", "21 кристалл"}},
        {"de", {"1 Kristall", "2 Kristalle", "5 Kristalle", "21 Kristalle"}},
        {"fr", {"1 cristal", "2 cristaux", "5 cristaux", "21 cristaux"}},
    };
    // These amounts separate the plural rules: in Russian 1 and 21 share a form, 2 takes a second
    // and 5 a third, while the other three languages use the plural for 21. The order has to match
    // the lists above, which are read by the same index.
    const int amounts[] = {1, 2, 5, 21};
    for (const auto& [language, counted] : cases) {
        ASSERT_TRUE(
            Language::initialize(test::samplePack().read(fmt::format("settings/language/mobile-{}.json", language))));
        for (std::size_t i = 0; i < counted.size(); ++i) {
            SCOPED_TRACE(language + " " + counted[i]);
            // Doubled braces are fmt's way to write a single one; only the {} after "m" takes the
            // amount.
            const std::string tournament =
                mail(13, fmt::format(R"({{"usr":{{"fn":"Bo"}},"pl":3,"m":{}}})", amounts[i])).msg;
            const std::string friendship =
                mail(27, fmt::format(R"({{"usr":{{"fn":"Bo","ln":"Fen","ul":5}},"prs":[{{"m":{}}}]}})", amounts[i]))
                    .msg;
            // The German sentence about the tournament has its verb after the crystals, so it ends
            // differently.
            EXPECT_THAT(tournament, testing::EndsWith(counted[i] + (language == "de" ? " gewonnen." : ".")));
            EXPECT_THAT(friendship, testing::EndsWith(counted[i] + "."));
            EXPECT_THAT(tournament + friendship, testing::Not(HasSubstr("{")));
        }
    }
}

// The new ruler's free move is made by the button of a wasteland's pop-up, which the mail quotes by its own label.
TEST_F(SystemMails, TheFreeMoveOfANewRulerNamesTheWastelandsButton) {
    for (const char* language : {"en", "ru", "de", "fr"}) {
        ASSERT_TRUE(
            Language::initialize(test::samplePack().read(fmt::format("settings/language/mobile-{}.json", language))));
        EXPECT_THAT(mail(16, "").msg, HasSubstr(Language::locationViewDialog::relocateBtn())) << language;
    }
}

TEST_F(SystemMails, CarryWhatTheViewsActOn) {
    EXPECT_EQ(mail(8, R"({"mkk":"invitation"})").requestKey, "invitation");

    // The sender's id stands in "usr" itself, his alliance and city one level deeper in "aln" and
    // "lcn"; all of them have to reach the mail's own fields.
    const auto request = mail(11, R"({"usr":{"uid":8,"aln":{"aid":9},"lcn":{"lx":1,"ly":2,"ln":"Fen"}}})");
    EXPECT_EQ(make_tuple(request.uid, request.allianceId, request.cityPosition, request.cityName),
              make_tuple(8, 9, Point(1, 2), "Fen"));

    // With no alliance in the payload, subtype 31 is signed by the player's own one, so he has to
    // join before the mail is built. For a player without an alliance the sender stays empty, as
    // the table of subtypes shows.
    joinOwls();
    EXPECT_EQ(sender(mail(31, R"({"unt":[{}]})")), "Owls,arms/owl.png,OWL,5");
}

// Subtype 1 is shown as the server wrote it, without any parsing. Subtype 16 ignores its payload
// and takes its text from the language.
TEST_F(SystemMails, SomeSubtypesNeedNoJson) {
    EXPECT_EQ(make_tuple(mail(1, "Hello").caption, mail(1, "Hello").msg), make_tuple("server", "Hello"));
    EXPECT_THAT(mail(16, "Hello").msg, testing::StartsWith("description16"));
}

TEST_F(SystemMails, BrokenOrUnknownOneKeepsTheServersCaptionAndHasNoText) {
    // In the first nine the payload is no JSON, or a part that the wording depends on is missing
    // or of the wrong kind, such as 3 with an alliance id but no alliance. Even 28, whose text
    // takes no values, needs valid JSON. The last two subtypes have no wording at all.
    const std::pair<int, const char*> cases[] = {
        {28, "not JSON"},
        {3, R"({"aid":9})"},
        {10, R"({"an":"Foxes","usr":{}})"},
        {11, R"({"usr":{"fn":"Bo"}})"},
        {12, "{}"},
        {13, "{}"},
        {14, R"({"usr":5})"},
        {27, R"({"usr":{},"prs":[]})"},
        {31, R"({"aln":{"n":"Foxes"}})"},
        {7, "{}"},
        {32, "{}"},
    };
    for (const auto& [subtype, payload] : cases) {
        // Cleared for each case, because the text goes on collecting and the broken payloads are
        // expected to leave it empty.
        assertions.clear();
        const SystemMail broken = mail(subtype, payload);
        EXPECT_EQ(make_tuple(broken.caption, broken.msg, sender(broken)), make_tuple("server", "", ",,,0")) << subtype;
        // A subtype without wording raises an assertion, while a broken payload is only written to
        // the log. Either way the mail is still built, so one bad letter does not stop the loop.
        if (subtype == 7 || subtype == 32) {
            EXPECT_THAT(assertions, HasSubstr("system msg not implemented: " + std::to_string(subtype)));
        } else {
            EXPECT_EQ(assertions, "");
            EXPECT_THAT(Logger::text(), HasSubstr(fmt::format("subtype {} has a broken payload", subtype)));
        }
    }
}

} // namespace
} // namespace qm::model
