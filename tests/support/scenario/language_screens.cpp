/*
 * Loads every offered language's texts from the sample pack, then holds the screen's texts against
 * them. The constructor fills `_texts`, by language and key, and `_words`, the same texts as sets.
 * `said` goes through the keys to turn an English text into the tested language, which lets the
 * navigation helpers find their buttons, while `isForeign` looks through the sets for words that
 * belong to another language. Failures are added without ending the test, so one pass over a
 * screen reports them all.
 */
#include "support/scenario/language_screens.hpp"

#include "game/language/language.hpp"
#include "game/language/text_table.hpp"
#include "platform/base/json.hpp"
#include "platform/base/text.hpp"
#include "sandbox/driver/screen.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/scenario/fit.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace qm::test {
namespace {

/// A text as a screen shows it: without its markup and the blanks at its ends.
std::string shownOf(std::string_view text) {
    // The append stands between the two tests so that both brackets are dropped with what they
    // enclose: "<b>Hi</b> " gives "Hi". A "<" that is never closed drops the rest of the text.
    std::string shown;
    bool inTag = false;
    for (const char c : text) {
        if (c == '<') inTag = true;
        if (!inTag) shown += c;
        if (c == '>') inTag = false;
    }
    return std::string(text::trim(shown));
}

/// The keys of the names offered for a city: a city keeps the name that it was given in its founder's language.
std::set<std::string> cityNameKeys() {
    std::set<std::string> keys;
    if (const auto* names = Language::findGetter("city", "namesList")) {
        // The table's keys are numbers, while the language files write them with a prefix: 12
        // becomes "id12". Without the getter the set stays empty and no text is left out.
        for (const Language::Key key : names->keys) keys.insert(fmt::format("id{}", key));
    }
    return keys;
}

/// Every text of a language's file by its key, as a screen shows it, but the names of cities.
std::map<std::string, std::string> textsOf(std::string_view code) {
    // Looked up once, on the first call, and used for all languages. The constructor makes that
    // call after its `Scenario` base has been built.
    static const std::set<std::string> cityNames = cityNameKeys();
    std::map<std::string, std::string> texts;
    const auto file = Json::tryParse(samplePack().read(fmt::format("settings/language/mobile-{}.json", code)));
    if (!file || !file->isObject()) return texts;
    for (const auto& [key, value] : file->members()) {
        if (!cityNames.contains(key)) texts[key] = shownOf(value.toString());
    }
    return texts;
}

bool hasDoubledBlankBeforeWord(std::string_view text) {
    // Moving on by one character also finds pairs within longer runs. "Level  up" counts, but
    // "Level  5" does not, nor do blanks that end the text.
    for (auto at = text.find("  "); at != std::string_view::npos; at = text.find("  ", at + 1)) {
        const auto next = text.find_first_not_of(' ', at);
        if (next != std::string_view::npos && !std::isdigit(static_cast<unsigned char>(text[next]))) return true;
    }
    return false;
}

} // namespace

MarchHeading marchHeading(std::string_view code, int marchType) {
    struct Words {
        std::string_view code, attack, reinforce, held, level;
    };
    constexpr Words WORDS[] = {
        {"en", "Attack ", "Reinforce ", ", held by ", "lvl"},
        {"ru", "Атака: ", "Подкрепление: ", ", под властью ", "ур."},
        {"de", "Angriff: ", "Verstärkung: ", ", im Besitz von ", "Stufe"},
        {"fr", "Attaque : ", "Renfort : ", ", aux mains de ", "niv."},
    };
    const auto* words = std::ranges::find(WORDS, code, &Words::code);
    if (words == std::end(WORDS)) throw std::invalid_argument("no march heading for " + std::string(code));
    // Every type but 3 is headed as an attack. The views point into string literals, so they
    // outlive the local table.
    return {.before = marchType == 3 ? words->reinforce : words->attack, .held = words->held, .level = words->level};
}

LanguageScreens::LanguageScreens(sandbox::DriverOptions options)
    : Scenario(options), _code(options.language), _size(options.size) {
    for (const auto code : CODES) _texts[std::string(code)] = textsOf(code);
    // A language without texts gets no set here, and `at` in `isForeign` would throw for it.
    for (const auto& [code, texts] : _texts) {
        for (const auto& [key, words] : texts) _words[code].insert(words);
    }
}

void LanguageScreens::check(const std::string& where, bool writtenEarlier) {
    // The picture is taken before the checks, so it shows the screen that they judge.
    saveShot(fmt::format("languages_{}_{}_{}", _code, where, _size.width));
    for (const auto& text : sandbox::Screen::texts()) {
        const std::string words(text::trim(text.text));
        const std::string at = fmt::format("{} in {}: \"{}\"", where, _code, words.substr(0, 60));
        // `writtenEarlier` lifts this test alone; blanks and fit are still checked.
        if (!writtenEarlier && isForeign(words)) ADD_FAILURE() << at << " is of another language";
        // A blank that the code adds before a word that brings its own shows as a gap. Two blanks before a
        // figure are some captions' own spacing.
        if (hasDoubledBlankBeforeWord(words)) ADD_FAILURE() << at << " has two blanks before a word";
        // French sets a blank before a colon; the other languages set none.
        if (_code != "fr" && words.find(" :") != std::string::npos)
            ADD_FAILURE() << at << " has a blank before a colon";
    }
    for (const auto& fault : misfitTexts()) ADD_FAILURE() << where << " in " << _code << ": " << fault;
}

void LanguageScreens::checkJoined(const std::string& where) {
    check(where);
    for (const auto& text : sandbox::Screen::texts()) {
        // Taken untrimmed, unlike in `check`, since the blanks at the ends are what is looked for.
        // Two blanks before a figure, which `check` lets pass, fail here too.
        const std::string_view words = text.text;
        const std::string at = fmt::format("{} in {}: \"{}\"", where, _code, words.substr(0, 60));
        if (!words.empty() && (words.front() == ' ' || words.back() == ' '))
            ADD_FAILURE() << at << " begins or ends with a blank";
        if (words.find("  ") != std::string_view::npos) ADD_FAILURE() << at << " has two blanks in a row";
    }
}

std::string LanguageScreens::said(std::string_view english) const {
    // One English text may stand under several keys whose translations differ, so all of them are
    // gathered, in the order of the keys.
    std::vector<std::string> candidates;
    for (const auto& [key, words] : _texts.at("en")) {
        if (words != english) continue;
        if (const auto found = _texts.at(_code).find(key); found != _texts.at(_code).end())
            candidates.push_back(found->second);
    }
    // Words that no key holds, such as a name, come back as they were given.
    if (candidates.empty()) return std::string(english);
    const auto shown = texts();
    for (const auto& candidate : candidates) {
        if (std::ranges::any_of(shown, [&](const auto& text) { return text::trim(text) == candidate; }))
            return candidate;
    }
    return candidates.front();
}

void LanguageScreens::closeAll() {
    // `_hud` is the number of panels to leave open. The limit of six presses keeps a panel that
    // does not close from holding the test in an endless loop.
    for (int presses = 0; presses < 6 && sandbox::Screen::panels().size() > _hud; ++presses) key("back");
}

void LanguageScreens::leaveWorld(std::string_view popUp) {
    for (int presses = 0; presses < 4 && isOpen("attackDialog"); ++presses) key("back");
    settle();
    if (isOpen(popUp)) tap(Point(5, 5)); // beside the pop-up, which closes it
    settle();
    tap("#allianceMapButton");
    wait("allianceWorldPanel");
    tap("#cityButton");
    waitForCity();
}

void LanguageScreens::openPage(std::string_view button, std::string_view menu, std::string_view english) {
    tap(button);
    wait(menu);
    // `said` is asked only after the menu has opened, because it prefers a candidate that is on
    // the screen. It is asked again after scrolling, when other texts may be showing.
    scrollTo(said(english));
    tap(said(english));
}

bool LanguageScreens::isProperName(const std::string& words) {
    // The realm is read anew on each call, so names changed during a test are known as well.
    const sandbox::Realm& realm = server().realm();
    for (const auto& [id, player] : realm.players) {
        if (words == player.firstName || words == player.lastName || words == sandbox::fullName(player)) return true;
        for (const auto& [cityId, city] : player.cities) {
            if (words == city.name) return true;
        }
    }
    return std::ranges::any_of(realm.alliances,
                               [&](const auto& each) { return words == each.second.name || words == each.second.tag; });
}

bool LanguageScreens::isForeign(const std::string& words) {
    // The size is in bytes: two Cyrillic letters make four and are tested, while "OK" is not.
    // Bytes above 127 count as letters, being parts of UTF-8 characters, and "12:30" has none of
    // either kind.
    if (words.size() < 4 || std::ranges::none_of(words, [](unsigned char c) { return std::isalpha(c) || c > 127; }))
        return false;
    // A ruler's or an alliance's name is the same in every language, though a language's file may hold it as a word.
    if (_words.at(_code).contains(words) || isProperName(words)) return false;
    // The tested language's own words have returned above, so a match here comes from another
    // language. Only whole texts match: one that is in no file, such as a sentence with a number
    // filled in, is not called foreign.
    return std::ranges::any_of(_words, [&](const auto& language) { return language.second.contains(words); });
}

} // namespace qm::test
