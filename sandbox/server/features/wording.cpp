/*
 * Keeps the realm's texts free of language until somebody reads them. A phrase holds a key,
 * arguments and the players whose gender it follows; wordedIn finds the key's text through wordsAt
 * and passes it to `filled`, which calls wordedIn again for each argument, so phrases can nest.
 * Inside kept JSON a phrase is an object marked by PHRASE_KEY: phraseRecord writes it, and
 * wordedRecordIn finds it at any depth and puts the words in its place. One record can therefore
 * serve readers of different languages.
 */
#include "sandbox/server/features/wording.hpp"

#include "platform/base/containers.hpp"
#include "platform/base/fault.hpp"
#include "platform/base/numbers.hpp"
#include "sandbox/server/features/world.hpp"

#include <fmt/format.h>

#include <charconv>

namespace qm::sandbox {
namespace {

/// Marks a phrase inside a JSON record; no record that the client reads has this key.
constexpr const char* PHRASE_KEY = "realmPhrase";

// Both wordsAt and lineCount go through this list of names, so a new table of lines must be added
// here to be found and counted. The pointers lead into the plan, which realmPlan keeps for the
// whole run.
const std::vector<Words>* linesOf(std::string_view table) {
    const RealmPlan& plan = realmPlan();
    if (table == "chat") return &plan.chat;
    if (table == "alliance_chat") return &plan.allianceChat;
    if (table == "wall") return &plan.wall;
    if (table == "answers") return &plan.answers;
    if (table == "replies") return &plan.replies;
    return nullptr;
}

// Accepts a text only if it is a number from end to end: "12" and "-3" pass, while "12a", "+3", an
// empty text and a number too large for an int do not.
std::optional<int> numberIn(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

/// The words of a key in every language, or null.
const Words* wordsAt(std::string_view key) {
    // The first dot parts the table from the id. "chat.12" is row 12 of the chat lines, counted
    // from 0, and "places.3,-4" is the landmark at x 3, y -4.
    const auto dot = key.find('.');
    if (dot == std::string_view::npos) return nullptr;
    const std::string_view table = key.substr(0, dot);
    const std::string_view id = key.substr(dot + 1);
    const RealmPlan& plan = realmPlan();
    if (table == "words") {
        const auto found = plan.words.find(id);
        return found != plan.words.end() ? &found->second : nullptr;
    }
    if (const auto* lines = linesOf(table)) {
        const auto row = numberIn(id);
        // A saved key may name a row that the table does not have, so the range is checked before
        // the row is read.
        return row && *row >= 0 && *row < std::ssize(*lines) ? &(*lines)[static_cast<std::size_t>(*row)] : nullptr;
    }
    if (table == "places") {
        const auto comma = id.find(',');
        const auto x = numberIn(id.substr(0, comma));
        // Without a comma there is no second number, and the key counts as unknown.
        const auto y = comma == std::string_view::npos ? std::nullopt : numberIn(id.substr(comma + 1));
        if (!x || !y) return nullptr;
        const auto* landmark = landmarkAt({*x, *y});
        return landmark ? &landmark->name : nullptr;
    }
    if (table == "alliances") {
        const auto id_ = numberIn(id);
        const auto* founder = findIf(plan.alliances, [&](const auto& each) { return id_ && each.alliance.id == *id_; });
        return founder ? &founder->description : nullptr;
    }
    return nullptr;
}

bool isFemale(const Realm& realm, int player) {
    const Player* found = findValue(realm.players, player);
    // Gender 0 takes the feminine form. Any other value, or a player who is not found, takes the
    // masculine.
    return found && found->voice.gender == 0;
}

/// The text with "{0}"... filled and "{speaker:masculine/feminine}" and "{subject:...}" chosen.
std::string filled(const Realm& realm, std::string_view language, std::string_view text, const Phrase& phrase) {
    std::string result;
    while (!text.empty()) {
        const auto open = text.find('{');
        const auto close = open == std::string_view::npos ? open : text.find('}', open);
        // A brace that is never closed ends the search, and the rest of the text is appended as it
        // stands.
        if (close == std::string_view::npos) break;
        result.append(text.substr(0, open));
        const std::string_view inner = text.substr(open + 1, close - open - 1);
        text.remove_prefix(close + 1);
        const auto colon = inner.find(':');
        // An argument is worded by itself and goes straight into the result, which is not searched
        // again, so braces inside a name stay plain text. An index beyond the arguments adds
        // nothing.
        if (const auto index = numberIn(inner)) {
            if (*index >= 0 && *index < std::ssize(phrase.args))
                result += wordedIn(realm, language, phrase.args[static_cast<std::size_t>(*index)]);
        } else if (colon != std::string_view::npos && (inner.starts_with("speaker") || inner.starts_with("subject"))) {
            const int who = inner.starts_with("speaker") ? phrase.speaker : phrase.subject;
            const std::string_view forms = inner.substr(colon + 1);
            // "{speaker:he/she}" gives "she" for a female speaker and "he" otherwise. Without a
            // bar the single form serves both.
            const auto bar = forms.find('/');
            result.append(isFemale(realm, who) && bar != std::string_view::npos ? forms.substr(bar + 1)
                                                                                : forms.substr(0, bar));
        } else {
            // Braces with an unknown content are put back unchanged.
            result.append("{").append(inner).append("}");
        }
    }
    return result.append(text);
}

} // namespace

Phrase said(std::string key, std::vector<Phrase> args) {
    return {.key = std::move(key), .args = std::move(args)};
}

Phrase asIs(std::string text) {
    return {.text = std::move(text)};
}

Phrase landmarkNamed(Site site) {
    return said(fmt::format("places.{},{}", site.x, site.y));
}

// Sets the players for this phrase alone; its arguments keep a speaker and subject of their own.
Phrase spokenBy(Phrase phrase, int speaker, int subject) {
    phrase.speaker = speaker;
    phrase.subject = subject;
    return phrase;
}

std::string lineKey(std::string_view table, std::size_t row) {
    return fmt::format("{}.{}", table, row);
}

std::size_t lineCount(std::string_view table) {
    const auto* lines = linesOf(table);
    return lines ? lines->size() : 0;
}

// Returns the key of the row drawn, not its words, so that each reader later gets the line in his
// own language.
Phrase randomLine(Turn& turn, std::string_view table) {
    const auto row = turn.roll(static_cast<int>(lineCount(table)));
    return said(lineKey(table, static_cast<std::size_t>(row)));
}

std::string wordedIn(const Realm& realm, std::string_view language, const Phrase& phrase) {
    // A phrase without a key, as asIs makes, needs no table and is not filled.
    if (phrase.key.empty()) return phrase.text;
    const Words* words = wordsAt(phrase.key);
    if (!words) {
        reportFault(fmt::format("sandbox: the realm's table has no text \"{}\"", phrase.key));
        return {};
    }
    return filled(realm, language, words->in(language), phrase);
}

std::string worded(const View& view, const Phrase& phrase) {
    return wordedIn(view.realm, languageOf(view.player), phrase);
}

std::string worded(const View& view, const Phrase& phrase, std::string_view typed) {
    return wordedFor(view.realm, view.player, phrase, typed);
}

std::string wordedFor(const Realm& realm, const Player& reader, const Phrase& phrase, std::string_view typed) {
    // A phrase of no row is a name said as it stands, a city's: it is the text, when there is one.
    if (phrase.key.empty()) return phrase.text.empty() ? std::string(typed) : phrase.text;
    return wordedIn(realm, languageOf(reader), phrase);
}

std::string marshalName(const Realm& realm, const Player& reader, const Marshal& marshal) {
    // A marshal whose `saidName` has neither key nor text is shown by his plain `name`.
    return wordedFor(realm, reader, marshal.saidName, marshal.name);
}

// Writes all five fields even when they are empty. wordedRecordIn looks for the presence of
// PHRASE_KEY and not its value, so a phrase from asIs is recognised too. phraseOf reads the same
// fields back, so the two must change together.
Json phraseRecord(const Phrase& phrase) {
    Json args = Json::array();
    for (const Phrase& arg : phrase.args) args.push(phraseRecord(arg));
    return Json::object({{PHRASE_KEY, phrase.key},
                         {"text", phrase.text},
                         {"args", std::move(args)},
                         {"speaker", phrase.speaker},
                         {"subject", phrase.subject}});
}

namespace {

Phrase phraseOf(const Json& record) {
    Phrase phrase{.key = record[PHRASE_KEY].toString(),
                  .text = record["text"].toString(),
                  .speaker = record["speaker"].toInt(),
                  .subject = record["subject"].toInt()};
    for (const Json& arg : record["args"].items()) phrase.args.push_back(phraseOf(arg));
    return phrase;
}

} // namespace

namespace {

// Builds a new record and leaves the given one as it was, so that it can be worded again for
// another reader.
Json wordedRecordIn(const Realm& realm, std::string_view language, const Json& record) {
    // This must come before the case of a plain object, which would copy the phrase's fields
    // instead of wording it.
    if (record.isObject() && record.has(PHRASE_KEY)) return wordedIn(realm, language, phraseOf(record));
    if (record.isObject()) {
        Json::Members members;
        members.reserve(record.members().size());
        for (const auto& [key, value] : record.members())
            members.push_back({key, wordedRecordIn(realm, language, value)});
        return members;
    }
    if (record.isArray()) {
        Json::Items items;
        items.reserve(record.items().size());
        for (const Json& item : record.items()) items.push_back(wordedRecordIn(realm, language, item));
        return items;
    }
    return record;
}

} // namespace

Json wordedRecord(const View& view, const Json& record) {
    return wordedRecordIn(view.realm, languageOf(view.player), record);
}

Json wordedRecordFor(const Realm& realm, const Player& reader, const Json& record) {
    return wordedRecordIn(realm, languageOf(reader), record);
}

Json titleRecord(std::string_view key, std::vector<Phrase> args) {
    return phraseRecord(said(fmt::format("words.{}", key), std::move(args)));
}

} // namespace qm::sandbox
