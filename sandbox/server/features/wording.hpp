#pragma once

#include "sandbox/server/view.hpp"

/// The realm's own texts (realm.hpp's `Phrase`), worded when a view is described, in the language that the realm last
/// learnt for its player. Nothing that a player typed passes through here.
namespace qm::sandbox {

/// One of the realm's texts by its key (`Phrase::key`), filled with `args`: a name as it stands, or another phrase.
Phrase said(std::string key, std::vector<Phrase> args = {});
/// A text that stands as it is in every language: a name, a number.
Phrase asIs(std::string text);
/// The name of one of the realm's landmarks, by where it stands.
Phrase landmarkNamed(Site site);
/// That phrase, with the players whose gender it follows.
Phrase spokenBy(Phrase phrase, int speaker, int subject = 0);

/// The key of a line of one of the realm's tables of lines ("chat", "alliance_chat", "wall", "answers", "replies"),
/// and how many it has.
std::string lineKey(std::string_view table, std::size_t row);
std::size_t lineCount(std::string_view table);
/// One of a table's lines, by the dice.
Phrase randomLine(Turn& turn, std::string_view table);

/// In the language by code, English where the realm's table has none. An unknown key, which only a damaged saved
/// realm can hold, is logged and shows as nothing.
std::string wordedIn(const Realm& realm, std::string_view language, const Phrase& phrase);
/// In the language of the view's player.
std::string worded(const View& view, const Phrase& phrase);
/// In his language, or else the text as it stands: for a field that holds the realm's phrase or a player's text. A
/// phrase of no row that holds a text, a name that the realm said as it stands, is that text.
std::string worded(const View& view, const Phrase& phrase, std::string_view typed);
/// The same in the language that the realm last learnt for a player, where no view is at hand.
std::string wordedFor(const Realm& realm, const Player& reader, const Phrase& phrase, std::string_view typed);
/// A marshal's name as a reader sees it: what the realm named one of its rulers' in his language, a player's own as
/// it stands.
std::string marshalName(const Realm& realm, const Player& reader, const Marshal& marshal);

/// A phrase as it stands inside a record that is kept as a JSON text (a chat line, a letter's payload), where a
/// player's text is always a string.
Json phraseRecord(const Phrase& phrase);
/// Every phrase inside the record replaced by its words in the view's language.
Json wordedRecord(const View& view, const Json& record);
/// The same in the language that the realm last learnt for a player: for what a request is answered with.
Json wordedRecordFor(const Realm& realm, const Player& reader, const Json& record);
/// One of the realm's titles (`said("words." + key, args)`) as it stands inside a record.
Json titleRecord(std::string_view key, std::vector<Phrase> args = {});

} // namespace qm::sandbox
