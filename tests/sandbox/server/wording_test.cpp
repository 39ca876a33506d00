#include "platform/base/containers.hpp"
#include "platform/base/text.hpp"
#include "sandbox/pack/table.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"
#include "sandbox/server/sandbox_fixture.hpp"
#include "support/harness/faults.hpp"
#include "support/harness/files.hpp"

#include <fmt/format.h>

#include <map>
#include <set>

namespace qm::sandbox {
namespace {

using namespace testing;

constexpr int LADY = 2001;
constexpr int LORD = 2002;
constexpr int UNKNOWN = 2003;

Realm speakers() {
    Realm realm;
    realm.players[LADY] = {.id = LADY, .firstName = "Dagny", .voice = {.gender = 0}};
    realm.players[LORD] = {.id = LORD, .firstName = "Aldric", .voice = {.gender = 1}};
    realm.players[UNKNOWN] = {.id = UNKNOWN, .firstName = "Stranger"};
    return realm;
}

/// A key, its arguments and the players it speaks of, worded in each language; the realm's words follow the gender
/// of the speaker and of the one spoken to, and the masculine stands for a gender that nobody gave.
TEST(Wording, WordsAKeyWithItsArgumentsInEachLanguageAndGender) {
    const Realm realm = speakers();
    const Phrase battle = said("words.battle", {asIs("Ashford")});
    const Phrase camp = said("words.battle", {said("words.camp")});
    const Phrase banners = said(lineKey("replies", 3));
    const Phrase neighbour = said(lineKey("replies", 1));
    const Phrase notNow = said(lineKey("replies", 4));
    const Phrase ready = said("words.apply_friend");
    const Phrase answer = said(lineKey("answers", 0), {asIs("Rowan of Highmoor")});
    struct Case {
        Phrase phrase;
        std::string_view language;
        std::string_view words;
    };
    const Case cases[] = {
        {battle, "en", "Battle at Ashford"},
        {battle, "de", "Schlacht: Ashford"},
        {battle, "xx", "Battle at Ashford"},
        {camp, "fr", "Bataille\u00a0: le camp des hors-la-loi"},
        {camp, "de", "Schlacht: Räuberlager"},
        {camp, "ru", "Битва: лагерь разбойников"},
        {said("words.joint", {said("places.300,0")}), "de", "Gemeinsamer Angriff: Der versunkene Turm"},
        {spokenBy(banners, LADY), "ru", "Да, я видела ваши знамёна. Славные цвета."},
        {spokenBy(banners, LORD), "ru", "Да, я видел ваши знамёна. Славные цвета."},
        {spokenBy(banners, UNKNOWN), "ru", "Да, я видел ваши знамёна. Славные цвета."},
        {spokenBy(banners, LADY), "en", "Aye, I saw your banners. Fine colours."},
        {spokenBy(neighbour, LORD, LADY), "ru", "Я с вами не враждую, соседка."},
        {spokenBy(neighbour, LADY, LORD), "fr", "Je n'ai aucune querelle avec vous, voisin."},
        {spokenBy(neighbour, LORD, LADY), "fr", "Je n'ai aucune querelle avec vous, voisine."},
        {spokenBy(notNow, LORD, LADY), "de", "Nicht jetzt, Freundin, die Wölfe streichen um meine Felder."},
        {spokenBy(notNow, LADY, LORD), "fr", "Pas maintenant, l'ami, les loups rôdent autour de mes champs."},
        {spokenBy(notNow, LORD, LADY), "ru", "Не сейчас, подруга: волки рыщут у моих полей."},
        {spokenBy(ready, LADY), "ru", "Меня прислал друг вашего заместителя. Я готова выступить."},
        {spokenBy(ready, LORD), "fr", "Un ami de votre adjoint m'envoie. Je suis prêt à marcher."},
        {spokenBy(ready, LADY), "fr", "Un ami de votre adjoint m'envoie. Je suis prête à marcher."},
        {spokenBy(said("words.dismissed"), 0, LADY), "fr", "Exclue de l'alliance"},
        {answer, "de", "Rowan of Highmoor, ja, ich bin dabei."},
        {asIs("{0} as typed"), "ru", "{0} as typed"},
        {said("places.0,0"), "ru", "Храм силы"},
        // A nameless player is called so in his language, in the form of his gender.
        {spokenBy(said("words.stranger"), 0, LADY), "ru", "Незнакомка"},
        {spokenBy(said("words.stranger"), 0, LORD), "de", "Fremder"},
        {spokenBy(said("words.stranger"), 0, UNKNOWN), "fr", "Inconnu"},
        {spokenBy(said("words.stranger"), 0, LADY), "en", "Stranger"},
        {said("words.herald"), "de", "Der königliche Herold"},
        {said("alliances.2"), "de",
         "Hirten, Steinmetze und ein paar sture Ritter, die das Moor frei halten. Neue "
         "Mitstreiter sind willkommen."},
    };
    for (const auto& [phrase, language, words] : cases) {
        EXPECT_EQ(wordedIn(realm, language, phrase), words) << phrase.key << " in " << language;
    }
}

/// Every gendered form of the realm's tables is a pair, and every line of them words in every language.
TEST(Wording, EveryLineOfTheRealmWordsForBothGenders) {
    const Realm realm = speakers();
    for (const std::string_view table : {"chat", "alliance_chat", "wall", "answers", "replies"}) {
        ASSERT_GT(lineCount(table), 0u) << table;
        for (std::size_t row = 0; row < lineCount(table); ++row) {
            for (const std::string_view language : {"en", "ru", "de", "fr"}) {
                for (const int who : {LADY, LORD}) {
                    const std::string words = wordedIn(realm, language, spokenBy(said(lineKey(table, row)), who, who));
                    EXPECT_FALSE(words.empty());
                    EXPECT_EQ(words.find_first_of("{}/"), std::string::npos) << table << " " << row << ": " << words;
                }
            }
        }
    }
    for (const auto& [key, words] : realmPlan().words) {
        for (const std::string_view language : {"en", "ru", "de", "fr"}) {
            const std::string worded =
                wordedIn(realm, language, spokenBy(said("words." + key, {asIs("A"), asIs("1")}), LADY, LADY));
            EXPECT_EQ(worded.find_first_of("{}"), std::string::npos) << key << " in " << language;
        }
    }
}

/// Every text of the realm's table in a language, each with where it stands: the cells of every table's column of
/// that language, "ru" or "name.ru", so that a table added later is read too.
std::vector<std::pair<std::string, std::string>> tableTexts(std::string_view language) {
    const std::filesystem::path file = realmTableFile();
    std::vector<std::pair<std::string, std::string>> texts;
    for (const pack::Table& table : pack::parseTables(asText(test::readFile(file)), file.filename().string())) {
        for (const pack::Row& row : table) {
            for (const std::string& column : row.columns()) {
                if (column != language && !column.ends_with(fmt::format(".{}", language))) continue;
                texts.emplace_back(fmt::format("[{}] line {}", table.name, row.where().line), row.text(column));
            }
        }
    }
    return texts;
}

/// The words of a text in lower case, Latin and Cyrillic letters alike, but for what it quotes: another speaker's
/// words may address another. An apostrophe ends a word and stays with it ("t'").
std::vector<std::u32string> wordsOf(std::u32string_view text) {
    const auto isLetter = [](char32_t each) {
        return (each >= U'a' && each <= U'z') || (each >= U'A' && each <= U'Z') || (each >= 0xC0 && each <= 0x24F) ||
               (each >= 0x0400 && each <= 0x04FF);
    };
    const auto lower = [](char32_t each) -> char32_t {
        if ((each >= U'A' && each <= U'Z') || (each >= 0x0410 && each <= 0x042F)) return each + 0x20;
        if (each == 0x0401) return 0x0451;
        return each;
    };
    std::vector<std::u32string> words;
    std::u32string word;
    int quoted = 0;
    const auto end = [&] {
        if (!word.empty() && quoted == 0) words.push_back(word);
        word.clear();
    };
    for (const char32_t each : text) {
        if (each == U'«' || each == U'„') ++quoted;
        if (isLetter(each)) {
            word += lower(each);
            continue;
        }
        if ((each == U'\'' || each == U'’') && !word.empty()) word += U'\'';
        end();
        if ((each == U'»' || each == U'“') && quoted > 0) --quoted;
    }
    end();
    return words;
}

/// A Russian preposition followed by a name in Latin letters or by what fills "{0}": the sentence asks for a case that
/// the name cannot take ("из Highmoor"), where a noun before it takes it ("из города Highmoor").
bool declinesAName(std::u32string_view text, char32_t named) {
    static const std::set<std::u32string> prepositions = {
        U"в",  U"во", U"из",  U"у",   U"от", U"к",  U"ко",  U"до",  U"для", U"с",     U"со",    U"о",
        U"об", U"на", U"под", U"над", U"за", U"по", U"при", U"без", U"про", U"через", U"около", U"после"};
    const auto isCyrillic = [](char32_t each) { return each >= 0x0400 && each <= 0x04FF; };
    const auto isLatin = [](char32_t each) { return (each >= U'a' && each <= U'z') || (each >= U'A' && each <= U'Z'); };
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != U' ' && text[at] != 0x00A0) continue;
        const char32_t next = text[at + 1];
        if (!isLatin(next) && next != named) continue;
        std::size_t start = at;
        while (start > 0 && isCyrillic(text[start - 1])) --start;
        const auto found = wordsOf(text.substr(start, at - start));
        if (found.size() == 1 && prepositions.contains(found.front())) return true;
    }
    return false;
}

/// The familiar and the polite or plural "you" in one text: "du" beside "euch", "ты" beside "вы", "tu" beside
/// "vous". A reader is addressed in one way throughout.
bool mixesAddress(std::string_view language, std::u32string_view text) {
    struct Forms {
        std::set<std::u32string> familiar;
        std::set<std::u32string> other;
    };
    static const std::map<std::string_view, Forms> forms = {
        {"de",
         {{U"du", U"dich", U"dir", U"dein", U"deine", U"deinen", U"deinem", U"deiner", U"deines"},
          {U"ihr", U"euch", U"euer", U"eure", U"euren", U"eurem", U"eurer", U"eures"}}},
        {"ru",
         {{U"ты", U"тебя", U"тебе", U"тобой", U"твой", U"твоя", U"твоё", U"твои", U"твоего", U"твоей", U"твоим",
           U"твоих", U"твою"},
          {U"вы", U"вас", U"вам", U"вами", U"ваш", U"ваша", U"ваше", U"ваши", U"вашего", U"вашей", U"вашим", U"ваших",
           U"вашу"}}},
        {"fr", {{U"tu", U"toi", U"te", U"t'", U"ton", U"ta", U"tes"}, {U"vous", U"votre", U"vos"}}},
    };
    const auto found = forms.find(language);
    if (found == forms.end()) return false;
    bool familiar = false;
    bool other = false;
    for (const std::u32string& word : wordsOf(text)) {
        familiar |= found->second.familiar.contains(word);
        other |= found->second.other.contains(word);
    }
    return familiar && other;
}

/// What a reader of the language takes for a translator's slip: an ampersand for "and"; another language's quotation
/// marks (Russian and French quote with « », German with „ “); a capitalised Russian word within a sentence, which
/// can only be a name written in Cyrillic where the realm's rulers, cities and alliances keep theirs as they stand;
/// a French sign (: ; ! ?) or guillemet without its no-break space, and a blank before a sign elsewhere; a name in
/// Latin letters, or the name of "{0}", right after a Russian preposition, which would decline it; the
/// familiar and the polite "you" in one text, outside what it quotes. What fills a placeholder
/// ("{subject:l'ami/l'amie}") is no part of the sentence.
std::vector<std::string> slipsOf(std::string_view language, std::string_view words) {
    constexpr char32_t NO_BREAK = 0x00A0;
    constexpr char32_t NARROW_NO_BREAK = 0x202F;
    constexpr char32_t FILLED = 0x1; // stands for a placeholder of gender forms
    constexpr char32_t NAMED = 0x2;  // stands for "{0}", a name
    std::u32string text;
    int depth = 0;
    const std::u32string all = text::toUtf32(words);
    for (std::size_t at = 0; at < all.size(); ++at) {
        const char32_t each = all[at];
        if (each == U'{' && depth++ == 0) {
            const bool named = at + 2 < all.size() && all[at + 1] == U'0' && all[at + 2] == U'}';
            text += named ? NAMED : FILLED;
        }
        if (depth == 0) text += each;
        if (each == U'}' && depth > 0) --depth;
    }
    const auto isBlank = [](char32_t each) { return each == U' ' || each == NO_BREAK || each == NARROW_NO_BREAK; };
    const auto isCyrillic = [](char32_t each) {
        return (each >= 0x0410 && each <= 0x044F) || each == 0x0401 || each == 0x0451;
    };
    const auto isCapitalCyrillic = [](char32_t each) { return (each >= 0x0410 && each <= 0x042F) || each == 0x0401; };
    const std::u32string_view foreignQuotes = language == "de" ? U"\"«»”" : U"\"„“”";
    std::set<std::string> slips;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char32_t each = text[at];
        const char32_t before = at > 0 ? text[at - 1] : 0;
        const char32_t after = at + 1 < text.size() ? text[at + 1] : 0;
        if (each == U'&') slips.insert("an ampersand");
        if (foreignQuotes.find(each) != std::u32string_view::npos) slips.insert("another language's quotation marks");
        if (std::u32string_view(U":;!?").find(each) != std::u32string_view::npos) {
            if (language != "fr" && isBlank(before)) slips.insert("a blank before a sign");
            const bool spaced = before == NO_BREAK || before == NARROW_NO_BREAK || before == U'!' || before == U'?';
            if (language == "fr" && !spaced) slips.insert("a sign without its no-break space");
        }
        if (language == "fr" && each == U'«' && after != NO_BREAK && after != NARROW_NO_BREAK)
            slips.insert("a guillemet without its no-break space");
        if (language == "fr" && each == U'»' && before != NO_BREAK && before != NARROW_NO_BREAK)
            slips.insert("a guillemet without its no-break space");
        if (language == "ru" && isCapitalCyrillic(each) && !isCyrillic(before)) {
            std::size_t start = at;
            while (start > 0 && isBlank(text[start - 1])) --start;
            const bool opens =
                start == 0 || std::u32string_view(U".!?…«").find(text[start - 1]) != std::u32string_view::npos;
            if (!opens) slips.insert("a capitalised word within a sentence");
        }
    }
    if (language == "ru" && declinesAName(text, NAMED)) slips.insert("a name after a preposition");
    if (mixesAddress(language, text)) slips.insert("both forms of address");
    return {slips.begin(), slips.end()};
}

/// The realm's Russian, German and French read as their speakers write them, a row added later included.
TEST(Wording, EveryTextOfTheRealmsTableIsWrittenAsItsLanguageWritesIt) {
    struct Case {
        std::string_view language;
        std::string_view words;
        std::vector<std::string> slips;
    };
    const Case cases[] = {
        {"ru", "Держитесь дорог & с вами ничего не случится.", {"an ampersand"}},
        {"de", "Lang lebe das Moor & alle, die es bestellen!", {"an ampersand"}},
        {"ru", "Он сказал \"приходи на рассвете\".", {"another language's quotation marks"}},
        {"de", "Er sagte «Komm im Morgengrauen».", {"another language's quotation marks"}},
        {"de", "Er sagte: „Komm im Morgengrauen“.", {}},
        {"ru", "Он сказал: «Приходи на рассвете». Слава кузнецам города Ashford!", {}},
        {"ru", "Слава кузнецам Ашфорда!", {"a capitalised word within a sentence"}},
        {"ru", "Слава кузнецам из Ashford! Обозы выходят из Highmoor.", {"a name after a preposition"}},
        {"ru", "Ответ от {0}", {"a name after a preposition"}},
        {"ru", "Ответ от альянса {0}. Битва: {0}. Я {speaker:видел/видела} вас в {1}-й раз.", {}},
        {"de", "Willkommen, ihr Neuankömmlinge! Schreib mir, wenn du Hilfe brauchst.", {"both forms of address"}},
        {"de", "Lasst mich mit euch reiten. Er sagte: „Gib mir dein Pferd“.", {}},
        {"ru", "Приветствую. Что привело тебя к вашим воротам?", {"both forms of address"}},
        {"fr", "Tu es le bienvenu, prévenez-moi quand vos murs seront debout.", {"both forms of address"}},
        {"fr", "Il m'a dit «\u00a0t'es en retard\u00a0», et vous riez.", {}},
        {"fr", "Bataille : {0}", {"a sign without its no-break space"}},
        {"fr",
         "Douze! Il a dit «viens»",
         {"a guillemet without its no-break space", "a sign without its no-break space"}},
        {"fr", "Pas maintenant, {subject:l'ami/l'amie}, devant ma porte\u00a0?! Il a dit «\u00a0viens\u00a0».", {}},
        {"de", "Achtung ! Gute Nachricht: Der Brunnen ist klar.", {"a blank before a sign"}},
    };
    for (const auto& [language, words, slips] : cases) EXPECT_EQ(slipsOf(language, words), slips) << words;

    std::vector<std::string> found;
    for (const std::string_view language : {"ru", "de", "fr"}) {
        for (const auto& [where, words] : tableTexts(language)) {
            for (const std::string& slip : slipsOf(language, words))
                found.push_back(fmt::format("{} in {}: {}: {}", where, language, slip, words));
        }
    }
    EXPECT_THAT(found, IsEmpty());
}

/// A phrase inside a record that the realm keeps as a JSON text is worded where it stands, and nothing else there
/// is touched; a key that the table does not have, which only a damaged saved realm can hold, is reported.
using WordingTest = SandboxTest;

TEST_F(WordingTest, WordsThePhrasesOfARecordAndReportsAnUnknownKey) {
    play(PlayerKind::NEW);
    const Json record = Json::object({{"m", phraseRecord(said("words.crossed_fields"))},
                                      {"usr", Json::object({{"fn", "Dagny"}})},
                                      {"list", Json::array().push(phraseRecord(said("words.camp"))).push("as typed")}});
    Json worded;
    std::string unknown;
    test::ExpectedFaults faults;
    server->change([&](Turn& turn) {
        const Player reader{.id = 1, .voice = {.language = "de"}};
        const View view(turn.rules, turn.realm, reader);
        worded = wordedRecord(view, record);
        unknown = sandbox::worded(view, said("words.no_such_words"));
    });
    EXPECT_EQ(worded["m"], "Deine Späher sind schon wieder über meine Felder gezogen.");
    EXPECT_EQ(worded["usr"]["fn"], "Dagny");
    EXPECT_EQ(worded["list"][0], "Räuberlager");
    EXPECT_EQ(worded["list"][1], "as typed");
    EXPECT_EQ(unknown, "");
    EXPECT_THAT(faults.take(), ElementsAre(HasSubstr("no_such_words")));
}

/// Every ruler of the realm's own has the gender of his first name, so that his lines in Russian and French take his
/// forms: a woman who heard of the banners says so as a woman, to a reader of either language.
TEST_F(WordingTest, EveryRulerSpeaksInTheFormsOfHisGender) {
    play(PlayerKind::VETERAN);
    const Realm& realm = server->realm();
    const auto& names = realmPlan().names;
    int women = 0;
    int men = 0;
    for (const auto& [id, ruler] : realm.players) {
        if (!ruler.bot) continue;
        const auto* named = findIf(names, [&](const auto& each) { return each.first == ruler.firstName; });
        ASSERT_NE(named, nullptr) << ruler.firstName;
        EXPECT_EQ(ruler.voice.gender, named->female ? 0 : 1) << ruler.firstName;
        const Phrase heard = spokenBy(said("words.apply_banner"), id);
        const Phrase alone = spokenBy(said("words.apply_seasons"), id);
        const std::string russian = wordedIn(realm, "ru", heard);
        const std::string french = wordedIn(realm, "fr", alone);
        EXPECT_TRUE(russian.starts_with(named->female ? "Я слышала," : "Я слышал,"))
            << ruler.firstName << ": " << russian;
        EXPECT_TRUE(text::contains(french, named->female ? " seule " : " seul ")) << ruler.firstName << ": " << french;
        ++(named->female ? women : men);
    }
    EXPECT_GT(women, 0);
    EXPECT_GT(men, 0);
}

/// Every text in what the server sent, and in the JSON texts inside it.
void collectTexts(const Json& value, std::set<std::string>& texts) {
    if (value.isString()) {
        texts.insert(value.text());
        if (const auto inner = Json::tryParse(value.text()); inner && (inner->isObject() || inner->isArray()))
            collectTexts(*inner, texts);
    }
    for (const Json& item : value.isArray() ? value.items() : Json::Items()) collectTexts(item, texts);
    for (const auto& member : value.isObject() ? value.members() : Json::Members()) collectTexts(member.value, texts);
}

std::set<std::string> textsOf(const Heard& heard) {
    std::set<std::string> texts;
    for (const Json& command : heard.commands) collectTexts(command, texts);
    return texts;
}

/// A veteran founded on a German device reads the realm's letters, bookmarks and lines in German; once his settings
/// name Russian, what was written before turns: the bookmarks and the map's names at once, the letters, the reports'
/// titles and the wall, which the client takes with a row's addition alone, at his next login.
TEST_F(WordingTest, WhatTheRealmWroteSpeaksTheDevicesLanguageAndTurnsWithTheChosenOne) {
    start(PlayerKind::VETERAN);
    connect();
    Json login = loginRequest("ann");
    login.set("loc", "de_DE").set("sx", 0);
    const Json reply = ask(login)["scl.atn"];
    connect();
    const auto entered = textsOf(ask("usr.atn", {{"uid", reply["uid"]}, {"tn", reply["tn"]}}));
    EXPECT_EQ(player().voice.language, "de");
    EXPECT_EQ(player().voice.gender, 0);
    for (const char* german :
         {"Eine Einladung", "Willkommen im Moor, ihr Neuankömmlinge! Fragt, bevor ihr einen Nachbarn überfallt.",
          "Getreidekarren im Osten", "Halle unseres Oberhaupts", "Verstärkung eingetroffen", "Schlacht am Bollwerk"})
        EXPECT_TRUE(entered.contains(german)) << german;
    EXPECT_FALSE(entered.contains("An invitation"));
    EXPECT_FALSE(entered.contains("Help arrived"));
    EXPECT_FALSE(entered.contains("grain carts east"));

    const Heard saved = ask("act.uss", {{"s", R"({"v": "1.70", "ln": "ru"})"}});
    const auto turned = textsOf(saved);
    EXPECT_EQ(player().voice.language, "ru");
    for (const char* russian : {"обозы с зерном на востоке", "замок нашего главы"})
        EXPECT_TRUE(turned.contains(russian)) << russian;
    const std::set<std::string> places{
        "Пустырь", "Пашня", "Рудная жила", "Лес", "Скалы", "Лагерь разбойников", "Открытая пустошь",
    };
    EXPECT_TRUE(std::ranges::any_of(places, [&](const std::string& each) { return turned.contains(each); }));
    // The client's update of a bookmark takes its flag and note alone, so a place named anew comes as the bookmark
    // again, under its key; one whose name stays, a city's, is only updated.
    const auto namedAnew = [&](const Json& rows) {
        return std::ranges::count_if(rows.items(), [&](const Json& row) { return places.contains(row["n"].text()); });
    };
    const Json added = saved["bkm.add"]["bkm"];
    const Json updated = saved["bkm.upd"]["bkm"];
    EXPECT_GT(namedAnew(added), 0);
    EXPECT_EQ(namedAnew(updated), 0);
    EXPECT_FALSE(saved["bkm.del"].isObject());
    for (const Json& row : added.items())
        EXPECT_TRUE(findIf(player().bookmarks, [&](const Bookmark& each) { return each.key == row["bkk"].text(); }));
    EXPECT_TRUE(std::ranges::any_of(updated.items(), [](const Json& row) { return row["t"] == CITY_CELL; }));
    for (const char* mails : {"Приглашение", "Помощь прибыла", "Битва у твердыни", "Eine Einladung"})
        EXPECT_FALSE(turned.contains(mails)) << mails;

    connect();
    const Json again = ask(loginRequest("ann"))["scl.atn"];
    connect();
    const auto next = textsOf(ask("usr.atn", {{"uid", again["uid"]}, {"tn", again["tn"]}}));
    for (const char* russian :
         {"Приглашение", "Добро пожаловать на пустоши, новички. Прежде чем грабить соседа, спросите.", "Помощь прибыла",
          "Битва у твердыни", "обозы с зерном на востоке"})
        EXPECT_TRUE(next.contains(russian)) << russian;
    // The reports' titles that name a place name it in the reader's language too.
    EXPECT_TRUE(
        std::ranges::any_of(next, [](const std::string& each) { return each.starts_with("Совместная атака: "); }));
    EXPECT_FALSE(next.contains("Eine Einladung"));
    // Settings that name no language, as a client's first save may, keep the one learnt.
    ask("act.uss", {{"s", R"({"v": "1.70"})"}});
    EXPECT_EQ(player().voice.language, "ru");
}

std::string settingsIn(std::string_view language) {
    return fmt::format(R"({{"v": "1", "ln": "{}"}})", language);
}

/// The alliance's wall as the client keeps it: a whole wall replaces it, a post told on its own goes after the others
/// (and so on top of the tab, as the newest, with a sound), and a removal takes a post out.
struct ClientWall {
    /// Each post's key and words, oldest first.
    std::vector<std::pair<std::string, std::string>> posts;
    int insertions = 0;

    void take(const Heard& heard) {
        for (const Json& command : heard.commands) {
            const std::string name = command["e"].text();
            if (name == "wll.add") posts.clear();
            if (name == "wll.ins") ++insertions;
            for (const Json& post : command["wll"].items()) {
                const std::string key = post["mkk"].text();
                if (name == "wll.rmv") {
                    std::erase_if(posts, [&](const auto& each) { return each.first == key; });
                } else if (name == "wll.add" || name == "wll.ins") {
                    posts.emplace_back(key, Json::parse(post["m"].text())["m"].text());
                }
            }
        }
    }
};

// The wall has no command that words a post anew where it stands, and the client puts every post that it is told of
// on top as the newest. A post stays where and as it was said for as long as the client runs, the rulers' posts said
// after the realm learns a language come in it, and the next login tells the whole wall in the language last learnt,
// in the order in which it was said.
TEST_F(WordingTest, AWallPostStaysWhereAndAsItWasSaidWhenTheRealmLearnsALanguage) {
    play(PlayerKind::VETERAN);
    ClientWall wall;
    wall.take(ask("act.wll"));
    wall.take(ask("act.wad", {{"m", Json::object({{"t", 2}, {"m", "Hold the ford"}}).dump()}}));
    ASSERT_NE(allianceOf(server->realm(), player().id), nullptr);
    // What the realm keeps of a post: its phrase, or nothing for what a player typed.
    const auto saidBy = [&](const std::string& key) {
        const auto& posts = allianceOf(server->realm(), player().id)->wall;
        const auto post = std::ranges::find(posts, key, &WallPost::key);
        return post != posts.end() ? post->said : Phrase{};
    };
    ASSERT_GE(wall.posts.size(), 3u);
    ASSERT_EQ(wall.posts.back().second, "Hold the ford");
    ASSERT_FALSE(saidBy(wall.posts.front().first).key.empty()) << "the realm's posts before the player's own";
    const auto told = wall.posts;
    const int insertions = wall.insertions;

    for (const char* language : {"de", "fr", "ru"}) {
        wall.take(ask("act.uss", {{"s", settingsIn(language)}}));
        ASSERT_EQ(player().voice.language, language);
        EXPECT_EQ(wall.posts, told) << language;
        EXPECT_EQ(wall.insertions, insertions) << "no post comes again, " << language;
    }
    // The rulers post every half an hour to two hours.
    for (int step = 0; step < 16 && wall.posts.size() == told.size(); ++step) {
        mainLoop().clock().setUnixTime(Milliseconds(unixTimeMs() + 15 * 60 * 1000));
        server->wake();
        rest();
        wall.take(wire->take());
    }
    ASSERT_EQ(wall.posts.size(), told.size() + 1);
    EXPECT_EQ(wall.posts.back().second, wordedIn(server->realm(), "ru", saidBy(wall.posts.back().first)));

    logIn();
    ClientWall next;
    next.take(ask("act.wll"));
    ASSERT_EQ(next.posts.size(), wall.posts.size());
    for (std::size_t index = 0; index < next.posts.size(); ++index) {
        const auto& [key, words] = next.posts[index];
        EXPECT_EQ(key, wall.posts[index].first) << index;
        const Phrase said = saidBy(key);
        EXPECT_EQ(words, said.key.empty() ? wall.posts[index].second : wordedIn(server->realm(), "ru", said)) << key;
    }
}

/// A list that the client keeps: the commands that give it whole, add rows to it and take them out, and a row's key.
struct ShownList {
    std::string_view add;
    std::string_view insert;
    std::string_view remove;
    std::string_view field;
    std::string_view key;
    /// The client files a row by its place, so that a row told again takes the place of the one that it holds.
    bool filed = false;
};

constexpr ShownList SHOWN_LISTS[] = {
    {"wll.add", "wll.ins", "wll.rmv", "wll", "mkk"},       // the wall
    {"rta.add", "rta.upd", "rta.rmv", "req", "mkk"},       // the applications to the alliance
    {"rba.add", "rba.upd", "rba.rmv", "req", "mkk"},       // its invitations
    {"bat.add", "bat.ins", "bat.rmv", "msg", "mkk"},       // its attacks
    {"bdf.add", "bdf.ins", "bdf.rmv", "msg", "mkk"},       // its defences
    {"mmb.add", "mmb.ins", "mmb.rmv", "mbl", "uid"},       // its members
    {"bkm.add", "bkm.add", "bkm.del", "bkm", "bkk", true}, // the bookmarks, by their cells
    {"mal.add", "mal.add", "mal.rmv", "mal", "mkk"},       // the mailbox
};

/// The rows of each list in the order told, a mail with its unread mark.
std::map<std::string_view, std::vector<std::string>> rowsOf(const Heard& heard) {
    std::map<std::string_view, std::vector<std::string>> rows;
    for (const Json& command : heard.commands) {
        for (const ShownList& list : SHOWN_LISTS) {
            if (command["e"].text() != list.add && command["e"].text() != list.insert) continue;
            for (const Json& row : command[list.field].items())
                rows[list.add].push_back(row[list.key].dump() + (row.has("u") ? " u" + row["u"].dump() : ""));
        }
    }
    return rows;
}

// The client adds a row that it is told of anew as a new one, on top of a list that has no update, and takes a mail's
// update as its being read. A language that the realm learns adds, removes and reorders nothing in the lists of a
// veteran who follows them all and marks no mail read: each keeps its rows as it was told them, and the next login
// tells them in the same order with the same marks.
TEST_F(WordingTest, ALanguageLearntAddsRemovesAndReordersNothingInTheListsThatTheClientShows) {
    start(PlayerKind::VETERAN);
    const auto everything = [&] {
        Heard heard = logIn();
        for (const char* list : {"act.wll", "act.rta", "act.rba", "act.aba", "act.abd"}) {
            for (Json& command : ask(list).commands) heard.commands.push_back(std::move(command));
        }
        return heard;
    };
    everything();
    // Rulers apply to the alliance meanwhile, and post on its wall.
    for (int step = 0; step < 4; ++step) wait(30 * 60);
    const auto told = rowsOf(everything());
    for (const ShownList& list : SHOWN_LISTS) EXPECT_TRUE(told.contains(list.add)) << list.add;

    for (const char* language : {"de", "fr", "ru", "en", "de"}) {
        const Heard saved = ask("act.uss", {{"s", settingsIn(language)}});
        ASSERT_EQ(player().voice.language, language);
        for (const std::string& name : saved.names()) {
            for (const ShownList& list : SHOWN_LISTS) {
                EXPECT_NE(name, list.remove) << language;
                if (!list.filed) EXPECT_THAT(name, AllOf(Ne(list.add), Ne(list.insert))) << language;
            }
            EXPECT_NE(name, "mal.upd") << "marks a mail read, " << language;
        }
    }
    EXPECT_EQ(rowsOf(everything()), told);
}

/// A player whose login gives no name is called by the realm's name for the nameless in his device's language, which
/// the founding's name dialog shows as his name until he chooses one.
TEST_F(WordingTest, ANamelessPlayerIsCalledSoInHisDevicesLanguage) {
    struct Case {
        const char* locale;
        int gender;
        const char* name;
    };
    for (const auto& [locale, gender, name] :
         {Case{"de_DE", 1, "Fremder"}, Case{"ru_RU", 1, "Незнакомец"}, Case{"ru_RU", 0, "Незнакомка"},
          Case{"fr_FR", -1, "Inconnu"}, Case{"en_GB", 0, "Stranger"}}) {
        start(PlayerKind::NEW);
        connect();
        Json login = loginRequest("ann");
        login.set("loc", locale).set("sx", gender).set("fn", "  ");
        EXPECT_EQ(ask(login)["scl.atn"]["fn"], name) << locale;
        EXPECT_EQ(player().firstName, name) << locale;
    }
}

} // namespace
} // namespace qm::sandbox
