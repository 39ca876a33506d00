/*
 * Feeds short JSON messages to each protocol decoder and compares every decoded field, along with
 * what is reported about unknown keys. The fixture's decode() passes its context to a decoder and
 * returns the data object, while takeReports() hands over the reports collected so far. FieldsAre
 * matches members in the order they are declared in the struct, not in the order of the JSON keys,
 * and needs one matcher for each member. Distinct small numbers are used so that two swapped
 * fields show up as a mismatch.
 */
#include "decoding_fixture.hpp"

#include "game/protocol/decoders/alliance_decoder.hpp"
#include "game/protocol/decoders/city_decoders.hpp"
#include "game/protocol/decoders/event_decoders.hpp"
#include "game/protocol/decoders/game_decoders.hpp"
#include "game/protocol/decoders/mail_decoder.hpp"
#include "game/protocol/decoders/market_decoders.hpp"
#include "game/protocol/decoders/marshal_decoders.hpp"
#include "game/protocol/decoders/quest_decoders.hpp"
#include "game/protocol/decoders/user_decoders.hpp"
#include "game/protocol/decoders/world_decoders.hpp"

namespace qm {
namespace {

using std::nullopt;
using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Pair;
using Decoders = Decoding;

// Gives every decoder the same function type, so that one table can hold them although their
// parse() results differ; the result is dropped here because only the reports matter.
template <class Decoder>
void run(const Json& message, const DecodeContext& context) {
    Decoder::parse(message, context);
}

TEST_F(Decoders, UnknownKeyIsReportedInTheWordsOfItsRecord) {
    // These texts are compared character for character, spelling included, so a change in a
    // decoder's wording has to be made here as well.
    const char* const usual = "propety not found - zz";
    const char* const noDash = "propety not found zz";
    const char* const noKey = "propety not found";
    const char* const silent = nullptr;
    // A '?' stands for an object that holds only the unknown key "zz".
    const struct {
        // Points at one instance of run(), which fixes the decoder for the row.
        void (*decode)(const Json&, const DecodeContext&);
        std::string message;
        // Null means that the message must pass without any report.
        const char* report;
    } cases[] = {
        {run<UserDataPlugin>, "?", usual},
        {run<UserDataPlugin>, R"({"acv":[?],"lac":[?],"uid":1})", silent},
        {run<UserDataPlugin>, R"({"bst":[?]})", "Property not found"},
        {run<UserDataPlugin>, R"({"bkm":[?]})", noKey},
        {run<UserDataPlugin>, R"({"rlt":?})", usual},
        {run<UserDataPlugin>, R"({"lcn":[?]})", noDash},
        {run<UserDataPlugin>, R"({"frd":{"aln":?}})", usual},
        {run<UserDataPlugin>, R"({"frd":{"sts":[?]}})", "statistic propety not found - zz"},
        {run<UserDataPlugin>, R"({"pws":[{"pid":5}]})", "PowerDataObject index not found - 5"},
        {run<UserDataPlugin>, R"({"dgp":[?]})", "LocationTitleDataObject property not found -- zz"},
        {run<UserDataPlugin>, R"({"fbn":?})", "BonusQuestDataObject property not found -- zz"},
        {run<UserDataPlugin>, R"({"hlp":[?,?]})", "Property not found HELP_SHARE zz"},
        {run<UserDataPlugin>, R"({"pa":?})", "Property not found PAYMANT_ACTIONS zz"},
        {run<GameDataPlugin>, R"({"rt":[?]})", "propety RATING_PLACE not found - zz"},
        {run<QuestDataPlugin>, "?", silent},
        {run<QuestDataPlugin>, R"({"sqs":{"e":1,"if":1}})", noKey},
        {run<DailyQuestDataPlugin>, "?", "propety not found DailyQuest, zz"},
        {run<DailyQuestDataPlugin>, R"({"dqt":?})", "propety not found DailyQuest DAILY_DATA, zz"},
        {run<UserTaskDataPlugin>, R"({"zz":1,"tsc":[?]})", silent},
        {run<MailDataPlugin>, "?", "mail plugin propety not found - zz"},
        {run<MailDataPlugin>, R"({"mal":[{"atc":?}]})", "Property not found - zz"},
        {run<MailDataPlugin>, R"({"prv":[?]})", "PrivateMail property not found - zz"},
        {run<GlobalEventDataPlugin>, "?", "propety not found, zz"},
        {run<TempleEventDataPlugin>, "?", "TempleEventDataPlugin propety not found, zz"},
        {run<CityDataPlugin>, R"({"rss":[?],"mna":?})", usual},
        {run<ResearchDataPlugin>, "?", noKey},
        {run<UnitDataPlugin>, R"({"unt":[{"l":1}],"aut":[?]})", "propety not found - l"},
        {run<MarshalDataPlugin>, R"({"zz":1,"gnr":[{"run":[]}]})", noDash},
        {run<ArmorDataPlugin>, "?", "ArmorDataPlugin propety not found = zz"},
        {run<ArmorDataPlugin>, R"({"arm":[?]})", "ArmorDataObject property not found -- zz"},
        {run<RuneDataPlugin>, R"({"zz":1,"run":[?],"cmb":[?]})", noKey},
        {run<MarketDataPlugin>, R"({"yy":1,"xch":[?]})", usual},
        {run<BlackMarketDataPlugin>, R"({"yy":1,"prp":[?]})", "BlackMarketDataPlugin propety not found - zz"},
        {run<MarchDataPlugin>, R"({"ntc":[?]})", noDash},
        {run<MarchDataPlugin>, R"({"mrq":[{"unt":[?],"cop":[?]}]})", noKey},
        {run<AllianceDataPlugin>, "?", "propety not found = zz"},
        {run<AllianceDataPlugin>, R"({"inf":?})", "LocationInfoDataObject property not found -- zz"},
        {run<AllianceDataPlugin>, R"({"inf":{"lcn":?}})", "AllianceLocationDataObject property not found -- zz"},
        {run<FBConnectDataPlugin>, "?", silent},
    };
    // Each row is copied, not referenced, because the message is edited below while the table is
    // const.
    for (auto [decode, message, report] : cases) {
        // The inserted text holds no '?', so the search ends once all are replaced; a row may have
        // several, as the "hlp" one does.
        for (std::size_t at; (at = message.find('?')) != std::string::npos;) message.replace(at, 1, R"({"zz":1})");
        // Inserted just behind the opening brace, so "?" ends up as {"e":"any.cmd","zz":1}. The
        // command name is a key that each decoder must accept in silence.
        decode(json(message.insert(1, R"("e":"any.cmd",)")), context);
        // The list must match as a whole, so one report too many fails as well. In the market rows
        // "yy" goes unreported while "zz" inside an entry is reported; in "hlp" two bad entries
        // give one report, since only the first entry is decoded.
        EXPECT_EQ(takeReports(), report ? std::vector<std::string>{report} : std::vector<std::string>{}) << message;
    }
}

TEST_F(Decoders, DecodingGoesOnAfterAReportUnlessItThrows) {
    // The unknown key comes first, ahead of a known key in the same object, a second building and
    // the city id, so all that follows it proves that decoding went on.
    const char* const message = R"({"bld":[{"zz":1,"bid":4},{"bid":5}],"cid":2})";
    const auto city = decode<BuildingDataPlugin>(message);
    EXPECT_FIELDS((city.listBuilding.at(0).id, city.listBuilding.at(1).id, city.cityId), (4, 5, 2));
    EXPECT_EQ(takeReports().size(), 1u);

    // An exception from the report callback must leave the decoder unhindered. This replaces the
    // callback of the shared context, so it has to stay the last step of the test.
    context.report = [](const std::string& text) { throw std::runtime_error(text); };
    EXPECT_THROW(decode<BuildingDataPlugin>(message), std::runtime_error);
}

TEST_F(Decoders, User) {
    const auto user = decode<UserDataPlugin>(R"({
        "cid":1,"xp":2,"lvl":3,"mny":1250.5,"s":"{}","vpp":4,"prs":[{"pid":2,"m":5}],
        "rlt":{"sid":6,"ft":7},"awd":{"aid":8},"frd":{"uid":9},"nex":{"lid":10},
        "acv":[{"tid":3,"l":2,"xp":40}],"bst":[{"bid":14,"t":600,"v":10}],
        "bkm":[{"bkk":"b","bt":1,"m":"note","n":"Mill","t":2,"sb":3,"l":4,"x":5,"y":6}],
        "cnt":[{"ckk":"c","n":"Ada","ph":"a.png","uid":7}],"dgp":[{"did":1}],"dgn":[{"did":2}],
        "pa":{"at":1,"ft":2,"pi":"new","opi":"old"},"vps":{"id":1,"tid":2,"d":3},"prm":{"pid":1,"did":2,"ft":3},
        "fbn":{"bid":1,"bt":2},"hlp":[{"ft":1,"id":2,"chid":3,"prs":[{"type":2,"money":4}]},{"id":9}]})");

    // The present's money is read from the short key "m" here and from "money" in the help entry
    // below; both spellings are understood.
    EXPECT_FIELDS((user.cityId, user.xp, user.level, user.money, user.settings, user.vipPoints, user.present->money()),
                  (1, 2, 3, 1250.5, "{}", 4, 5));
    // The roulette data come from two objects, "rlt" and "awd". A single friend object still
    // becomes a list, and the numeric id under "nex" is kept as text.
    EXPECT_FIELDS(
        (user.roleteIdSlot, user.roleteFreeCount, user.roleteIdAward, user.friends.at(0)->id, user.friendsNotExist),
        (6, 7, 8, 9, "10"));
    // The last member is not filled by the message and stays null.
    EXPECT_THAT(user.listAchievement, ElementsAre(FieldsAre(3, 2, 40, nullptr)));
    EXPECT_THAT(user.listBoost, ElementsAre(FieldsAre(14, 600, 10)));
    EXPECT_THAT(user.listBookmark, ElementsAre(FieldsAre(1, "b", "note", "Mill", 2, 3, 4, 5, 6, _)));
    // The 5 and 6 of the bookmark are its own coordinates; the location of its user keeps the
    // default 0.
    EXPECT_EQ(user.listBookmark.at(0).user->location->x, 0);
    EXPECT_THAT(user.listContact, ElementsAre(FieldsAre("c", "Ada", "a.png", 7)));
    // Both "dgp" and "dgn" are sent, but the list holds one entry, the one from "dgn" with id 2.
    EXPECT_FIELDS((user.listDignity.size(), user.listDignity.at(0)->id), (1u, 2));
    EXPECT_THAT(user.paymantActions.value(), FieldsAre(1, 2, "new", "old"));
    EXPECT_THAT(user.vip.value(), FieldsAre(1, 2, 3));
    EXPECT_THAT(user.promotion.value(), FieldsAre(1, 2, 3));
    EXPECT_THAT(user.firstBonus.value(), FieldsAre(1, 2));
    // Two help entries are sent and the first is kept; the one with id 9 leaves no trace.
    EXPECT_THAT(user.helpShare.value(), FieldsAre(1, 2, 3, _));
    EXPECT_EQ(user.helpShare->presents->money(), 4);
}

TEST_F(Decoders, AccountLinkTakesOnlyALoginIdThatCounts) {
    // A numeric login id becomes text, and the fraction of 4.5 is cut off.
    EXPECT_THAT(decode<FBConnectDataPlugin>(R"({"lid":123,"ul":4.5})"), FieldsAre("123", 4));
    // A login id of 0 counts as none and leaves the text empty.
    EXPECT_THAT(decode<FBConnectDataPlugin>(R"({"lid":0})"), FieldsAre("", 0));
}

TEST_F(Decoders, GamePopupsAndItems) {
    const auto game = decode<GameDataPlugin>(R"({
        "dlb":[{"dkk":"d","aid":1,"cid":2,"sid":3,"t":4}],"nws":[{"nid":5,"x":0}],
        "rtn":{"p":9,"lst":[{},{}]},"alt":{"t":2,"rid":6,"lst":[{"uid":7}]},"rt":[{"rid":1,"rc":2,"rt":3,"rw":4}]})");
    EXPECT_THAT(game.listDailyBonus, ElementsAre(FieldsAre("d", 1, 2, 3, 4)));
    EXPECT_THAT(game.newsId, ElementsAre(5));
    // "rtn" and "alt" fill the same member, and the later one replaces it entirely: the 9 under
    // "p" and the list of two are gone, leaving 2, 6 and the list of one.
    EXPECT_THAT(game.ratingData.value(), FieldsAre(0, 2, 6, 0, 0, 0, testing::SizeIs(1)));
    // The two leading zeros are members that this entry does not carry.
    EXPECT_THAT(game.listRatingPlaces, ElementsAre(FieldsAre(0, 0, 1, 2, 3, 4, IsEmpty())));

    const auto popups = decode<PopupDataPlugin>(R"({"pup":[{"pid":1,"uni":2,"uid":3,"rol":4,"tid":5,"id":6,"v":1}]})");
    const auto& popup = popups.list.at(0);
    EXPECT_FIELDS((popup.type, popup.unitId, popup.userId, popup.role, popup.vipTypeId, popup.vipTimeId, popup.outcome),
                  (1, 2, 3, 4, 5, 6, true));

    // An item without "v" is still listed, with a count of 0, and the id "4" sent as text is
    // turned into a number.
    EXPECT_THAT(decode<ItemDataPlugin>(R"({"iid":9,"itm":[{"iid":1,"v":2},{"iid":3}],"csu":[{"sid":"4"}]})"),
                FieldsAre(9, ElementsAre(Pair(1, 2), Pair(3, 0)), ElementsAre(4)));
}

TEST_F(Decoders, QuestsAndTasks) {
    const auto quests = decode<QuestDataPlugin>(R"({
        "qst":[{"qkk":"q","qid":1,"v":2,"s":3,"d":{"x":4}}],"sqs":{"s":2,"jg":1,"tv":1}})");
    // The quest's "d" object is kept as JSON and not decoded further.
    EXPECT_THAT(quests.list, ElementsAre(FieldsAre("q", 1, 2, 3, json(R"({"x":4})"))));
    // The flags that are not sent read as false, so the whole record is present as soon as "sqs"
    // is.
    EXPECT_THAT(quests.socialQuest.value(), FieldsAre(2, true, false, true, false));
    // Left out of the message, so it has to stay unset instead of becoming an empty record.
    EXPECT_FALSE(quests.allianceQuest);

    EXPECT_THAT(decode<DailyQuestDataPlugin>(R"({"dqt":{"qid":1,"m":2,"t":3,"st":4},"p":5,"pp":6,"ldp":[{}]})"),
                FieldsAre(1, 2, 3, 4, 5, 6, IsEmpty(), testing::SizeIs(1)));

    auto tasks =
        decode<UserTaskDataPlugin>(R"({"tsc":[{"tid":1,"t":2,"to":3,"cid":1,"tt":4,"sid":2,"tx":9}],"cid":3})");
    // The pointer is copied before destroy(), which keeps the task readable for the last check.
    const auto task = tasks.list.at(0);
    // -1 marks a time that was not sent, so it can be told from a real 0.
    EXPECT_EQ(tasks.time, -1);
    EXPECT_THAT(*task, FieldsAre(1, 2, 3, UserTaskDataObject::CLASS_VIP, 4, 2, nullptr, 9));
    tasks.destroy();
    // destroy() resets six numbers to -1 but leaves the last member, 9, as it was.
    EXPECT_THAT(*task, FieldsAre(-1, -1, -1, -1, -1, -1, nullptr, 9));
}

TEST_F(Decoders, Mail) {
    const auto mails = decode<MailDataPlugin>(R"({"mkk":"talk","gid":3,"sid":4,"msg":[{}],"mal":[
        {"t":"Caption","s":"Body","c":100,"u":0,"itm":[{"iid":1,"c":2}],"rss":[{"rid":3,"v":4}],"rnf":[{},{}],
         "def":{"usr":{"uid":5}},"prs":[{"pid":2,"money":6}]},
        {"u":1},{}],
        "ban":{"fn":"A","ln":"B","uid":1,"bt":2,"d":3},"prv":[{"mkk":"h","gid":3,"tid":2,"c":9,"u":false}]})");

    EXPECT_FIELDS((mails.mailKey, mails.mailGroup, mails.senderId), ("talk", 3, 4));
    ASSERT_EQ(mails.listMail.size(), 3u);
    // "u" means unread, so it is inverted: 0 gives read, 1 gives unread. A mail without the key
    // counts as unread too.
    EXPECT_FIELDS((mails.listMail[0].read, mails.listMail[1].read, mails.listMail[2].read), (true, false, false));
    // Only the first mail has a full set of fields; the other two are there for the read flag.
    const auto& mail = mails.listMail[0];
    EXPECT_FIELDS((mail.caption, mail.text, mail.dateTime, mail.reinforce.size(), mail.defender->user->id,
                   mail.presents->money()),
                  ("Caption", "Body", 100, 2u, 5, 6));
    // Items and resources become maps from id to amount, although their amounts come under
    // different keys, "c" and "v".
    EXPECT_THAT(mail.items, ElementsAre(Pair(1, 2)));
    EXPECT_THAT(mail.resources, ElementsAre(Pair(3, 4)));
    EXPECT_THAT(mails.banData.value(), FieldsAre("A", "B", 1, 2, 3));
    // Here "u" is the boolean false, which is inverted just like the number 0 above.
    EXPECT_THAT(mails.mailHeaders, ElementsAre(FieldsAre(nullptr, "h", 3, 2, 9, true)));
}

TEST_F(Decoders, Events) {
    // An empty "lcn" object still creates a location, and of each unit only its id is kept.
    EXPECT_THAT(decode<GlobalEventDataPlugin>(
                    R"({"eid":1,"m":2,"sid":3,"t":4,"lcn":{},"p":5,"um":6,"bid":7,"bt":8,"unt":[{"uid":9}]})"),
                FieldsAre(1, 2, 3, 4, testing::NotNull(), IsEmpty(), 5, 6, 7, 8, ElementsAre(9)));
    EXPECT_THAT(decode<TempleEventDataPlugin>(R"({"eid":1,"sid":2,"t":3,"c":4,"s":5,"aln":[{}],"win":[{},{}]})"),
                FieldsAre(1, 2, 3, 4, 5, IsEmpty(), testing::SizeIs(1), testing::SizeIs(2)));
    // Neither of the two event messages may announce anything through the context.
    EXPECT_THAT(announced, IsEmpty());
}

TEST_F(Decoders, CityCarriesOnlyTheNumbersThatChanged) {
    // Resource 1 is sent twice on purpose, and mana comes outside the "rss" list in an object of
    // its own.
    const auto city = decode<CityDataPlugin>(R"({"mna":{"v":1,"g":2,"c":3,"t":9},"ppl":{"w":7},
        "rss":[{"rid":1,"g":9},{"rid":1,"v":0.5},{"rid":2,"v":1,"g":2,"c":3,"t":4,"b":5,"w":6,"r":7,"u":8}]})");
    // An unset optional means "unchanged", which differs from a 0. The second entry for resource 1
    // replaces the first, so its 9 is lost and only 0.5 remains. Mana joins the same map under id
    // 5, and its "t" of 9 is not taken over.
    EXPECT_THAT(city.resource,
                ElementsAre(Pair(1, FieldsAre(1, 0.5, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt)),
                            Pair(2, FieldsAre(2, 1, 2, 3, 4, 5, 6, 7, 8)),
                            Pair(5, FieldsAre(5, 1, 2, 3, nullopt, nullopt, nullopt, nullopt, nullopt))));
    // Only the third number was sent; the other two must stay unset so that they do not overwrite
    // known values.
    EXPECT_THAT(city.population.value(), FieldsAre(nullopt, nullopt, 7));
}

TEST_F(Decoders, ThingsAndTheirQueueEntriesShareOneList) {
    // A building and its queue entry are not merged: each is a record of its own, with the other's
    // members left at 0 or empty. The order follows the message, where "blq" comes first, so a
    // reader must not expect buildings ahead of queue entries.
    EXPECT_THAT(decode<BuildingDataPlugin>(R"({"blq":[{"ckk":"q","t":1,"s":2}],
                    "bld":[{"bkk":"b","bid":1,"l":2,"x":3,"y":4,"z":5,"r":6}]})")
                    .listBuilding,
                ElementsAre(FieldsAre("", 0, 0, 0, 0, 0, 0, "q", 1, 2), FieldsAre("b", 1, 2, 3, 4, 5, 6, "", 0, 0)));
    EXPECT_THAT(decode<ResearchDataPlugin>(R"({"rsc":[{"rid":1,"rkk":"r","l":2}],"rsq":[{"ekk":"q","t":3,"s":4}]})")
                    .listResearch,
                ElementsAre(FieldsAre(1, "r", 2, "", 0, 0), FieldsAre(0, "", 0, "q", 3, 4)));
    // Each side leaves the other's key and times at their defaults, which is how the two kinds of
    // record can be told apart.
    EXPECT_THAT(decode<UnitDataPlugin>(R"({"unt":[{"uid":1,"c":2}],"utq":[{"tkk":"q","t":3,"s":4}]})").listUnits,
                ElementsAre(FieldsAre(1, 2, 0, "", 0, 0, _), FieldsAre(0, 0, 0, "q", 3, 4, _)));
    // Armor is decoded into a nested list inside its marshal, while the queue record gets an empty
    // one.
    EXPECT_THAT(decode<MarshalDataPlugin>(R"({"gnr":[{"gid":1,"gl":2,"n":"M","gx":3,"st":4,"arm":[{"aid":5}]}],
                    "grr":[{"gkk":"q","t":6,"s":7,"pid":2}]})")
                    .listMarshal,
                ElementsAre(FieldsAre(1, 2, "M", 3, 4, "", 0, 0, 0, ElementsAre(FieldsAre("", 5, 0, 0))),
                            FieldsAre(0, 0, "", 0, 0, "q", 6, 7, 2, IsEmpty())));
    // One record is made for each level, not for each rune: rune 1 with two levels gives two
    // records, and rune 9 without levels gives none. In the combining entry "l" lands in the same
    // member as a level's "lid", hence the 3 in second place.
    EXPECT_THAT(decode<RuneDataPlugin>(R"({"run":[{"rid":1,"lvl":[{"lid":2,"c":3},{"lid":4,"c":5}]},{"rid":9}],
                    "cmb":[{"rfs":1,"rsc":2,"rkk":"q","l":3,"t":4,"s":5}]})")
                    .runes,
                ElementsAre(FieldsAre(1, 2, 3, 0, 0, "", 0, 0), FieldsAre(1, 4, 5, 0, 0, "", 0, 0),
                            FieldsAre(0, 3, 0, 1, 2, "q", 4, 5)));
}

TEST_F(Decoders, ForgeAndMarkets) {
    // Colour 2 is listed twice under one material; the map keeps one entry, and the later count of
    // 3 replaces 9.
    EXPECT_THAT(decode<ArmorDataPlugin>(R"({"mat":[{"mid":1,"cls":[{"cid":2,"c":9},{"cid":2,"c":3}]}],
                    "arc":[{"akk":"a","aid":1,"s":2,"t":3}]})"),
                FieldsAre(ElementsAre(FieldsAre(1, ElementsAre(Pair(2, 3)))), ElementsAre(FieldsAre("a", 1, 2, 3))));
    EXPECT_THAT(decode<MarketDataPlugin>(R"({"cid":1,"xch":[{"ekk":"x","c":2,"t":3}]})"),
                FieldsAre(1, ElementsAre(FieldsAre("x", 2, 3))));
    // The numeric id 17 is stored as text. The presents object exists even though the one entry
    // has an id that names no amount.
    EXPECT_THAT(decode<BlackMarketDataPlugin>(R"({"prp":[{"prs":[{"pid":99}],"id":17,"m":1,"om":2,"ft":3}]})").list,
                ElementsAre(FieldsAre("17", 1, 2, 3, testing::NotNull())));
}

TEST_F(Decoders, MarchesAndWorld) {
    const auto all = decode<MarchDataPlugin>(R"({
        "mrq":[{"cid":1,"mid":2,"mkk":"m","d":3,"gid":4,"t":5,"s":6,"lcn":{"lx":7},
                "unt":[{"uid":3,"c":10},{"uid":3,"c":4,"l":2}],"cop":[{"usr":{"uid":8},"dfl":{"lx":9}}]}],
        "ntc":[{"mid":1,"nkk":"n","t":2,"s":3,"bst":[{"bid":4,"v":5}],"lcn":{"lx":6},"usr":{"uid":7}}],
        "rnf":[{"rkk":"r","cid":1,"gid":2,"rnl":{"lx":3},"unt":[{"uid":4}]}],
        "def":[{"dkk":"d","cur":{"lx":1},"dfl":{"lx":2},"gnr":{"gid":3}}],"max":5,"lid":9,"min":1})");

    // Unit 3 is sent twice, so the march holds one unit, not two.
    const auto& march = all.listMarchs.at(0);
    EXPECT_THAT(march, FieldsAre(1, 2, "m", 3, 4, 5, 6, testing::SizeIs(1), _, _));
    // The index is the unit id, not a position, and the later entry wins with count 4 and level 2.
    EXPECT_THAT(*march.listUnits.at(3), FieldsAre(3, 4, 2, "", 0, 0, _));
    const auto& partner = *march.listCooperative.at(0);
    // The partner's message has no marshal, yet the object is there with id 0, so it can be read
    // without a null check.
    EXPECT_FIELDS((march.attacked->x, partner.user->id, partner.location->x, partner.marshal->id), (7, 8, 9, 0));

    const auto& notice = all.listNotes.at(0);
    // In the boost the middle 0 is a member the message does not carry; "v" goes to the last one.
    EXPECT_THAT(notice, FieldsAre(1, "n", 2, 3, IsEmpty(), nullptr, ElementsAre(FieldsAre(4, 0, 5)), _, _));
    // The same key "lcn" fills different members by record: the attacked place in a march, the own
    // place in a notice.
    EXPECT_FIELDS((notice.myLocation->x, notice.enemy->id), (6, 7));

    const auto& away = all.listReinforces.at(0);
    // Units are again found by their id, 4, and here they sit in an object of their own.
    EXPECT_FIELDS((away.key, away.cityId, away.marshalId, away.location->x, away.units->listUnits.at(4)->id),
                  ("r", 1, 2, 3, 4));
    const auto& guard = all.listDefence.at(0);
    EXPECT_FIELDS((guard.key, guard.locationCurrent->x, guard.locationDefence->x, guard.marshal->id), ("d", 1, 2, 3));
    EXPECT_FIELDS((all.findedLocationType, all.findedLocationMin, all.findedLocationMax), (9, 1, 5));
    // No list of found places was sent, and that is kept apart from a list that was sent empty.
    EXPECT_TRUE(all.listFindedLocation.absent());

    const auto world = decode<WorldDataPlugin>(R"({"cs":[{"lx":1},{"lx":2}],"usr":{"uid":3}})");
    EXPECT_FIELDS((world.listLocations.at(0)->x, world.listLocations.at(1)->x, world.playerInfo->id), (1, 2, 3));
}

TEST_F(Decoders, Alliance) {
    const auto all = decode<AllianceDataPlugin>(R"({
        "uid":1,"cnt":2,"aln":{"aid":3},"lst":[{"aid":4}],"mbl":[{"uid":5}],"msg":[{"uid":6}],"cs":[{"x":7}],
        "alc":[{"up":8}],"inf":{"def":[{"gnr":{"gid":9}}]},"alr":[{"aid":10}],
        "req":[{"mkk":"r","m":"Let me in"}],"wll":[{"mkk":"w","m":"{}","t":1}],
        "ith":[{"rkk":"i","c":1,"t":2,"iid":3,"p":4,"aid":5,"cn":1,"snd":{}}],"hsu":[{"hlc":{},"am":1,"t":2}]})");

    // Each value is used once, from 1 to 10, so a list that was routed to the wrong member shows
    // up at once. Coordinates come as "x" in this message, unlike "lx" in the world's, and the
    // requests sent to alliances are kept as bare ids.
    EXPECT_FIELDS((all.userId, all.maxCountList, all.alliance->id, all.list.at(0)->id, all.listMembers.at(0)->id,
                   all.listReports.at(0).userId, all.listLocations.at(0)->locationX,
                   all.listPrefecturelocations.at(0)->upgradeCount, all.locationInfo->listDefence.at(0)->marshal->id,
                   all.myListSendRequest.at(0)),
                  (1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    EXPECT_THAT(all.listRequest, ElementsAre(FieldsAre("r", "Let me in", _)));
    // The wall message is itself JSON in a string and stays undecoded text.
    EXPECT_THAT(all.listWall, ElementsAre(FieldsAre("w", "{}", 1)));
    // "cn" of 1 becomes true. The sender is created from an empty object, while the other person,
    // who is not in the message, stays null.
    EXPECT_THAT(*all.listWants.at(0), FieldsAre("i", 1, 2, 3, 4, 5, true, testing::NotNull(), nullptr));
    EXPECT_THAT(*all.listHistory.at(0), FieldsAre(testing::NotNull(), nullptr, 1, 2));
}

} // namespace
} // namespace qm
