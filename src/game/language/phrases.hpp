#pragma once

#include <string>
#include <string_view>

/// The pieces that the screens join to a name or a number: a level, a count, a caption's colon, a percent sign. Each
/// takes its pattern from a text of `common`, so that a language orders the pieces and writes its own signs (French a
/// no-break space before ":" and "%", German "Stufe 5" before the number). A language file that lacks the pattern
/// gets the plain join of the older texts (`common.levelShort`, `common.level`, `common.doubleDot`).
///
/// A value is text, so that a caller may set a number in bold ("<b>5</b>"); every function also takes whole numbers.
/// A piece that is empty leaves no blank behind: the result never begins or ends with a blank, nor holds two in a row.
namespace qm::Language {

/// A building, research or item with its level, as a requirement names it: "Barracks 5 lvl", "Kaserne Stufe 5".
/// Without a thing (one that the rules lack), the level alone as `shortLevel` words it: "5 lvl", "Stufe 5".
std::string thingLevel(std::string_view thing, std::string_view level);
std::string thingLevel(std::string_view thing, long long level);

/// A name with its level in brackets, as a title shows it: "Barracks (lvl 5)", "Kaserne (Stufe 5)".
std::string nameWithLevel(std::string_view name, std::string_view level);
std::string nameWithLevel(std::string_view name, long long level);

/// A level alone in brackets, as a card sets it beside a name that it shows apart: "(lvl 5)", "(Stufe 5)". Empty
/// without a level.
std::string levelInBrackets(std::string_view level);
std::string levelInBrackets(long long level);

/// A unit's or a marshal's name with its level, as its card heads it: "Swordsman (Lvl 5)".
std::string unitWithLevel(std::string_view name, std::string_view level);
std::string unitWithLevel(std::string_view name, long long level);

/// The level word and the number, as a player's level is shown: "Level 5", "Niveau 5".
std::string levelNumber(std::string_view level);
std::string levelNumber(long long level);

/// A level alone, in its short form, as a requirement asks for it: "10 lvl", "Stufe 10".
std::string shortLevel(std::string_view level);
std::string shortLevel(long long level);

/// A place of the world map with its level: "Outlaw Camp Level 3", "Лагерь разбойников (ур. 3)". Without a level
/// (an empty one, as an obelisk has), the place alone.
std::string placeLevel(std::string_view place, std::string_view level);
std::string placeLevel(std::string_view place, long long level);

/// A range of levels, as the watchtower's filter offers it: "Levels 1-3", "Stufen 1-3".
std::string levelRange(long long from, long long to);

/// A count of a thing: "30 units", "30 ед."; with an empty word, the number alone.
std::string countOf(std::string_view amount, std::string_view word);
std::string countOf(long long amount, std::string_view word);

/// A caption with its value: "Owned: 5", "Possédé : 5". With an empty value, the caption with its colon.
std::string captionValue(std::string_view caption, std::string_view value);
std::string captionValue(std::string_view caption, long long value);

/// A caption with its colon, where the value is shown apart: "Owned:", "Possédé :".
std::string captionOnly(std::string_view caption);

/// A value with the percent sign: "25%", "25 %".
std::string percentOf(std::string_view value);
std::string percentOf(long long value);

/// A number with its decimals parted by the language's sign, "2.5" in English, "2,5" in Russian, German and French; a
/// whole number has none, "3". The text form takes a number as `numberText` or `MathEX::numberToString` wrote it,
/// "1 234.5", and keeps its digits and groups. A language file without the sign keeps the point.
std::string decimalNumber(std::string_view number);
std::string decimalNumber(double value);

/// A price in dollars, "$4.99" in English, "4,99 $" in Russian, German and French. The amount is text as `numberText`
/// or `MathEX::numberToString` wrote it, and its point becomes the language's decimal sign. A language file without
/// the pattern sets the sign before the number.
std::string dollarPrice(std::string_view amount);

/// The bonus of a pack, its amount grouped, "Bonus: +1 500", in French "Bonus : +1 500". A language file without the
/// pattern sets the sign before the word, "+Bonus: 1 500".
std::string bonusAmount(long long amount);

/// A sentence with its exclamation mark: "Quest complete!", in French "Quête accomplie !" with a no-break space.
std::string exclaimed(std::string_view sentence);

/// How much of the year a date shows: in full, or its last two digits where a wall sets the date beside the time.
enum class DateForm { FULL, SHORT };

/// The day of a moment (Unix time in seconds) on the calendar of the device's time zone, as its language writes a
/// date: "01/06/2025", "01.06.2025"; in the short form "01/06/25". A language file without the pattern writes it
/// "01.06.2025", "01.06.25".
std::string dateOf(double unixSeconds, DateForm form = DateForm::FULL);

/// The time of day of a moment in the device's time zone, hours and minutes in two digits: "09:07".
std::string timeOfDay(double unixSeconds);

/// A moment's time of day and its date as a letter heads them, "12:00, 01/06/2025", "01/06/2025 à 12:00",
/// "12:00 / 01.06.2025". A language file without the pattern parts them by " / ".
std::string dateAndTime(double unixSeconds);

/// Two coordinates of the world map, as the reports name a cell: "12; 40", in French "12 ; 40". Each may be a caption
/// with its value, "X: 3; Y: 4".
std::string coordinatePair(std::string_view x, std::string_view y);
std::string coordinatePair(long long x, long long y);

/// The axes' captions with the coordinates, as a toast names a cell: "(X: 3, Y: 4)", "(X : 3, Y : 4)".
std::string axesOf(std::string_view x, std::string_view y);
std::string axesOf(long long x, long long y);

/// How near a position's signs stand to its numbers: "x: 12; y: 40" as most links read it, "x:12; y:40" where a
/// squad's tile fits it beside a name, "x:12;y:40" on the second line of an attack's title.
enum class PositionSpacing { SPACED, TIGHT, COMPACT };

/// A cell of the world map by its coordinates, as a link names it: "x: 12; y: 40", in French "x : 12 ; y : 40" with
/// a no-break space before each sign. A coordinate is text, so that an unknown one reads "?": "x: ?; y: ?".
std::string mapPosition(std::string_view x, std::string_view y, PositionSpacing spacing = PositionSpacing::SPACED);
std::string mapPosition(long long x, long long y, PositionSpacing spacing = PositionSpacing::SPACED);

/// A label and the number that it announces, on one line: "city no. 2", in French "ville n° 2" with a no-break space.
std::string numbered(std::string_view label, std::string_view number);
std::string numbered(std::string_view label, long long number);

/// A kind of place of the map after the word that leads it in a sentence, as a report names where a march went: "site
/// of the Farmland", «локацию «Пашня»», "Ort „Ackerland“", "lieu « Terres cultivées »". Without a kind, the word alone.
std::string namedPlace(std::string_view word, std::string_view kind);

/// A name between the language's quotation marks: "Gilded Vane", «Флюгер», „Wetterfahne“, « Girouette ».
std::string quoted(std::string_view name);

/// A thing with a count of it and the count's word, as a requirement asks for an item: "Gilded Vane 5 pieces",
/// "Girouette dorée (5 unités)". With an empty word, the thing and the number.
std::string thingCount(std::string_view thing, std::string_view amount, std::string_view word);
std::string thingCount(std::string_view thing, long long amount, std::string_view word);

/// An amount of crystals with the form of their word that it takes, "1 crystal", «21 кристалл», «25 кристаллов».
std::string crystalCount(double count);

/// What a reward gives, as its lines count it: crystals, experience and a resource by their amount, an item, a unit
/// and a material one by one.
enum class RewardKind { CRYSTALS, EXPERIENCE, RESOURCE, ITEM, UNIT, MATERIAL };

/// Where a reward's line stands, which decides how a language file without the patterns joins it: under a toast's
/// caption ("Crystals x 25 pcs"), in a mail's list of prizes ("Crystals: 25 pcs", "Items: Vane, 3 pcs"), or on a
/// tile of a battle report's trophies ("Vane x3").
enum class RewardList { TOAST, MAIL, REPORT };

/// One thing of a reward with its count, as a toast or a mail lists it: an amount as "Crystals: 25", "25 Kristalle",
/// "Еда: 1 000", a thing counted one by one as "2 × Speed-up: 15 minutes", "3 × Nourriture (1 000)". The count keeps
/// to its word, and to the sign, by no-break spaces.
std::string awardLine(RewardList list, RewardKind kind, std::string_view name, double count);

/// A sentence that names a place ({0}) and its owner ({1}) filled. Without an owner the brackets that hold "{1}" go
/// with it, and the blank before them: "Attacking {0} ({1})" with "Greymere" and nobody is "Attacking Greymere". So
/// does a comma, semicolon or colon that parts the owner from the rest: "{0}, {1}" is "Greymere".
std::string withOwner(std::string_view pattern, std::string_view place, std::string_view owner);

/// One line of a list in a letter, after the language's marker: "• 25 crystals", «— 25 кристаллов», "– 25 Kristalle".
/// A language file without the marker keeps the hyphen, "- 25 crystals".
std::string listLine(std::string_view line);

/// A place in a ranking as the ordinal that a sentence sets before its word: "2nd", «2-е», "2.", "2e", and "1st",
/// "1re", "11th", "21st", "21e" by the rule of each language. A language file without the forms gives the number.
std::string ordinalPlace(long long place);

/// A discount taken off a price, after the minus sign, as a sum that ends in `sumOf` writes it: "− 70%", "− 70 %".
std::string discountOf(long long percent);

/// What a sum of prices comes to, after the equals sign: "= 21", in French with a no-break space.
std::string sumOf(std::string_view sum);
std::string sumOf(long long sum);

} // namespace qm::Language
