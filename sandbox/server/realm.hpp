#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

/// All that the server remembers, as plain values. The fields that a BOOST_DESCRIBE_STRUCT line names are saved.
namespace qm::sandbox {

/// Seconds since the epoch.
using Time = std::int64_t;
inline constexpr Time HOUR = 3600;
inline constexpr Time DAY = 24 * HOUR;

/// Amounts by the id of a rule record.
using Counts = std::map<int, int>;

enum class PlayerKind { NEW, VETERAN };
enum Resource { FOOD = 1, WOOD, METAL, STONE, MANA };
inline constexpr int MAIN_CITY = 1;

/// A cell of the world map. Coordinates run from -999 to 999.
struct Site {
    int x = 0;
    int y = 0;
    friend bool operator==(const Site&, const Site&) = default;
};
BOOST_DESCRIBE_STRUCT(Site, (), (x, y))

/// A text that the realm writes itself, kept as what words it rather than in one language: each view words it anew in
/// its player's language (`worded`, features/wording.hpp), so that what was written before turns with the language.
/// An empty key is a text as it stands, such as a name.
struct Phrase {
    /// A row of sandbox/content/realm/realm.tbl: "words.greeting", "chat.3" (the fourth of its lines), "places.300,0",
    /// "alliances.2" (a description).
    std::string key;
    /// What a key's "{0}", "{1}"... stand for, or else the text.
    std::string text;
    std::vector<Phrase> args;
    /// The players whose gender "{speaker:.../...}" and "{subject:.../...}" follow; 0 for none.
    int speaker = 0;
    int subject = 0;

    friend bool operator==(const Phrase&, const Phrase&) = default;
};
BOOST_DESCRIBE_STRUCT(Phrase, (), (key, text, args, speaker, subject))

/// Whatever ends at a known time. The feature that owns `kind` says what the other fields mean and what then happens.
struct Job {
    std::string kind;
    int cityId = MAIN_CITY;
    int subject = 0;
    int amount = 0;
    /// The key of the record that is worked on.
    std::string target;
    Time duration = 0;
    // Set by `Turn::start`.
    std::string key;
    Time ends = 0;

    friend bool operator==(const Job&, const Job&) = default;
};
BOOST_DESCRIBE_STRUCT(Job, (), (kind, cityId, subject, amount, target, duration, key, ends))

struct Building {
    std::string key;
    int id = 0;
    /// 0 while it is first built.
    int level = 0;
    int x = 0;
    int y = 0;
    int flip = 1;

    friend bool operator==(const Building&, const Building&) = default;
};
BOOST_DESCRIBE_STRUCT(Building, (), (key, id, level, x, y, flip))

struct City {
    int id = 0;
    std::string name;
    int x = 0;
    int y = 0;
    int skin = 0;
    int builders = 1;
    std::map<int, double> resources;
    std::vector<Building> buildings;
    Counts units;
    Counts stashed;
    Counts wounded;
    /// When the daily bonus can next be taken.
    Time bonusTime = 0;

    friend bool operator==(const City&, const City&) = default;
};
BOOST_DESCRIBE_STRUCT(City, (),
                      (id, name, x, y, skin, builders, resources, buildings, units, stashed, wounded, bonusTime))

struct Quest {
    static constexpr int OFFERED = 1;
    static constexpr int ACTIVE = 2;
    static constexpr int COMPLETE = 3;

    std::string key;
    int id = 0;
    int progress = 0;
    int status = OFFERED;

    friend bool operator==(const Quest&, const Quest&) = default;
};
BOOST_DESCRIBE_STRUCT(Quest, (), (key, id, progress, status))

struct Achievement {
    double progress = 0;
    int level = 0;

    friend bool operator==(const Achievement&, const Achievement&) = default;
};
BOOST_DESCRIBE_STRUCT(Achievement, (), (progress, level))

struct Armor {
    std::string key;
    int id = 0;

    friend bool operator==(const Armor&, const Armor&) = default;
};
BOOST_DESCRIBE_STRUCT(Armor, (), (key, id))

struct Marshal {
    int id = 0;
    /// Given by the player when he hires him.
    std::string name;
    int level = 1;
    int xp = 0;
    /// 1 free, 2 attacking, 3 reinforcing, 4 undressing.
    int state = 1;
    std::vector<Armor> worn;
    /// What the realm named one of its rulers' marshals ("Captain {0}"), which each reader sees in his language; empty
    /// for a player's own, who bears `name`.
    Phrase saidName;

    friend bool operator==(const Marshal&, const Marshal&) = default;
};
BOOST_DESCRIBE_STRUCT(Marshal, (), (id, name, level, xp, state, worn, saidName))

/// A letter from the game itself.
struct Letter {
    std::string key;
    Time sent = 0;
    std::string caption;
    /// Of a letter of subtype 1; for the others, the JSON text that the client words the letter from.
    std::string text;
    bool unread = true;
    int subtype = 1;
    /// An invitation that has been accepted.
    bool used = false;
    /// What the realm wrote, in place of `caption` and of a plain letter's `text`; the phrases in the JSON text of
    /// another are worded with them.
    Phrase saidCaption;
    Phrase saidText;

    friend bool operator==(const Letter&, const Letter&) = default;
};
BOOST_DESCRIBE_STRUCT(Letter, (), (key, sent, caption, text, unread, subtype, used, saidCaption, saidText))

/// A battle, spying, help or failed-march report. The header is the "mal" row that lists it, the body what "mal.opn"
/// gives when it is opened; both are JSON texts, written once when the report is made.
struct Report {
    std::string key;
    /// 1 battles and spying, 2 help.
    int group = 1;
    /// 3 battle or spying, 4 help, 6 to 8 failed marches.
    int type = 3;
    Time sent = 0;
    bool unread = true;
    std::string header;
    std::string body;

    friend bool operator==(const Report&, const Report&) = default;
};
BOOST_DESCRIBE_STRUCT(Report, (), (key, group, type, sent, unread, header, body))

/// A place that the player keeps on his list, with what stood there when he marked it.
struct Bookmark {
    std::string key;
    /// The flag, 1 to 5.
    int type = 1;
    std::string comment;
    /// What the place was called.
    std::string name;
    Site site;
    int locationType = 0;
    int subtype = 0;
    int level = 0;
    /// The player whose city or field it was, 0 for none.
    int owner = 0;
    /// The alliance that held the temple, a wonder or an obelisk there, 0 for none.
    int alliance = 0;
    /// What the realm called the place and wrote beside it, when it marked it itself.
    Phrase saidName;
    Phrase saidComment;

    friend bool operator==(const Bookmark&, const Bookmark&) = default;
};
BOOST_DESCRIBE_STRUCT(Bookmark, (),
                      (key, type, comment, name, site, locationType, subtype, level, owner, alliance, saidName,
                       saidComment))

/// Another player, under the name that the player gave him.
struct Contact {
    std::string key;
    int userId = 0;
    std::string name;

    friend bool operator==(const Contact&, const Contact&) = default;
};
BOOST_DESCRIBE_STRUCT(Contact, (), (key, userId, name))

/// A ruler's or an alliance's figure in a contest, where a list of them is kept.
struct Standing {
    int id = 0;
    double value = 0;

    friend bool operator==(const Standing&, const Standing&) = default;
};
BOOST_DESCRIBE_STRUCT(Standing, (), (id, value))

/// How a player ended the daily mission before the running one.
struct MissionStanding {
    std::string key;
    int type = 0;
    int points = 0;
    /// 0 for none.
    int place = 0;

    friend bool operator==(const MissionStanding&, const MissionStanding&) = default;
};
BOOST_DESCRIBE_STRUCT(MissionStanding, (), (key, type, points, place))

/// How the realm speaks to a player and of him.
struct Voice {
    /// The language that the realm last learnt for him, by code ("de"): his device's at his founding, then that of
    /// each save of his settings that names one. The realm's own texts reach him in it.
    std::string language = "en";
    /// As the login's "sx" gives it: 1 male, 0 female, -1 not given. The realm's Russian and French follow it.
    int gender = -1;

    friend bool operator==(const Voice&, const Voice&) = default;
};
BOOST_DESCRIBE_STRUCT(Voice, (), (language, gender))

struct Player {
    /// People have ids from 1, the server's own rulers from 1001.
    int id = 0;
    /// Empty for a ruler of the server's own, who never logs in.
    std::string loginId;
    bool bot = false;
    std::string firstName;
    std::string lastName;
    std::string photo;
    bool staff = false;
    bool banned = false;
    bool allowsReinforcements = true;
    /// The client's own text, kept for it.
    std::string settings;
    /// The social network of the last login ("AN", "IO"...).
    std::string network;
    Voice voice;

    int level = 1;
    /// Toward the next level.
    int xp = 0;
    int money = 0;
    int eventMoney = 0;
    /// The onyx won in the running event, which ranks its leaders.
    int eventTotal = 0;
    /// The level of the onyx bonus and when it lapses.
    int eventBonus = 0;
    Time eventBonusEnds = 0;
    int templeUnits = 0;
    int dailyPoints = 0;
    /// The check points of the running mission whose presents have been paid, lowest first.
    int checkpointsPaid = 0;
    MissionStanding lastMission;
    /// The tournament's attack, defence and loot, by rating category: of the week `week`, and of all time.
    std::map<int, double> weekDeeds;
    std::map<int, double> allDeeds;
    /// The might with which the player began the week `week`, of which the week's rise is measured.
    double weekStartMight = 0;
    /// The week since the epoch.
    int week = 0;
    /// Counts by legendary achievement.
    Counts trophies;
    int purchases = 0;

    std::map<int, City> cities;
    /// Skins, unit contracts and VIP points are items too.
    Counts items;
    /// Levels.
    Counts researches;
    /// By material, then class.
    std::map<int, Counts> materials;
    /// By rune, then level.
    std::map<int, Counts> runes;
    std::vector<Armor> armors;
    std::vector<Marshal> marshals;
    std::vector<Letter> letters;
    /// Oldest first.
    std::vector<Report> reports;
    std::vector<Bookmark> bookmarks;
    std::vector<Contact> contacts;
    /// The players whose lines and letters this one does not want.
    std::set<int> blocked;
    /// The outlaws' camp that quests send the player against, and the camp of the events.
    Site campSite;
    Site eventCampSite;

    int tutorialStep = 0;
    bool tutorialComplete = false;
    std::vector<Quest> quests;
    std::set<int> questsDone;
    std::map<int, Achievement> achievements;
    std::set<int> newsRead;

    std::vector<Job> jobs;
    /// The time up to which resources have been produced.
    Time updated = 0;
    /// When he was last in the game: when his last session ended, or a ruler of the server's own went away.
    Time lastSeen = 0;
    /// While a session of his is open, or a ruler of the server's own is about. Not saved: nobody is in the game
    /// when the server starts.
    bool online = false;
    /// When a ruler of the server's own next comes or goes; 0 until his alliance's rulers are first looked at. Not
    /// saved, as nobody is in the game when the server starts.
    Time nextPresence = 0;
    /// The lists that he has asked for and is kept up to date with until he next enters the game, such as "wll".
    /// Not saved, as a new session starts without them.
    std::set<std::string> following;

    friend bool operator==(const Player&, const Player&) = default;
};
BOOST_DESCRIBE_STRUCT(Player, (),
                      (id, loginId, bot, firstName, lastName, photo, staff, banned, allowsReinforcements, settings,
                       network, voice, level, xp, money, eventMoney, eventTotal, eventBonus, eventBonusEnds,
                       templeUnits, dailyPoints, checkpointsPaid, lastMission, weekDeeds, allDeeds, weekStartMight,
                       week, trophies, purchases, cities, items, researches, materials, runes, armors, marshals,
                       letters, reports, bookmarks, contacts, blocked, campSite, eventCampSite, tutorialStep,
                       tutorialComplete, quests, questsDone, achievements, newsRead, jobs, updated, lastSeen))

/// The name as the client shows it: the two parts with one blank between them, or the one that is given.
inline std::string fullName(const Player& player) {
    if (player.lastName.empty()) return player.firstName;
    if (player.firstName.empty()) return player.lastName;
    return player.firstName + " " + player.lastName;
}

struct ChatLine {
    std::string key;
    /// The JSON text that "usr.cht" carries; a line of the realm's own has its phrase (`phraseRecord`) for words.
    std::string message;

    friend bool operator==(const ChatLine&, const ChatLine&) = default;
};
BOOST_DESCRIBE_STRUCT(ChatLine, (), (key, message))

/// A line of a private conversation.
struct PrivateLine {
    std::string key;
    /// Grows with each line of the conversation.
    int seq = 0;
    int from = 0;
    std::string text;
    Time sent = 0;
    /// The other side had blocked the writer, so that the writer alone sees it.
    bool withheld = false;
    /// What the realm's ruler wrote, in place of `text`.
    Phrase said;

    friend bool operator==(const PrivateLine&, const PrivateLine&) = default;
};
BOOST_DESCRIBE_STRUCT(PrivateLine, (), (key, seq, from, text, sent, withheld, said))

/// The exchange between two players, kept once for the pair.
struct Conversation {
    std::string key;
    /// The lower id first.
    int first = 0;
    int second = 0;
    /// The latest, oldest first.
    std::vector<PrivateLine> lines;
    int lastSeq = 0;
    /// By player: what he has read, and what he has deleted, up to this line's number.
    std::map<int, int> readUpTo;
    std::map<int, int> clearedUpTo;

    friend bool operator==(const Conversation&, const Conversation&) = default;
};
BOOST_DESCRIBE_STRUCT(Conversation, (), (key, first, second, lines, lastSeq, readUpTo, clearedUpTo))

/// A cell of the world that is no longer what the world's seed makes of it. Cities are not among them: they stand
/// where their players' records say.
struct Place {
    Site site;
    /// A location type: 4 wasteland, 5 to 8 the fields, 9 a camp, 11 the temple, 12 a wonder, 13 an obelisk...
    int type = 0;
    int level = 0;
    /// The player whose city holds a field, and that city; 0 for none.
    int owner = 0;
    int ownerCity = 0;
    /// The alliance that holds the temple, a wonder or an obelisk; 0 for none.
    int alliance = 0;
    /// When its holder's truce began, from which its state cycles; ahead of now while the competition in which it was
    /// taken still runs.
    Time since = 0;
    /// A beaten camp stands again at this time; 0 while it stands.
    Time restores = 0;

    friend bool operator==(const Place&, const Place&) = default;
};
BOOST_DESCRIBE_STRUCT(Place, (), (site, type, level, owner, ownerCity, alliance, since, restores))

/// The land around the cities. A cell is a pure function of the seed and its site, unless it is among the changes.
struct World {
    /// 0 until the realm has a world.
    std::uint32_t seed = 0;
    /// By `cellKey`.
    std::map<int, Place> changes;

    friend bool operator==(const World&, const World&) = default;
};
BOOST_DESCRIBE_STRUCT(World, (), (seed, changes))

/// The key of a site among a world's changes.
constexpr int cellKey(Site site) {
    return (site.y + 1000) * 2000 + site.x + 1000;
}

/// An application to an alliance, or an invitation from it.
struct AllianceRequest {
    std::string key;
    /// Who applied, or who is invited.
    int player = 0;
    /// What the applicant or the inviting officer wrote.
    std::string text;
    Time sent = 0;
    /// What the realm's ruler wrote, in place of `text`.
    Phrase said;

    friend bool operator==(const AllianceRequest&, const AllianceRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(AllianceRequest, (), (key, player, text, sent, said))

/// A line of an alliance's wall.
struct WallPost {
    std::string key;
    int author = 0;
    std::string text;
    Time sent = 0;
    /// What the realm's ruler wrote, in place of `text`.
    Phrase said;

    friend bool operator==(const WallPost&, const WallPost&) = default;
};
BOOST_DESCRIBE_STRUCT(WallPost, (), (key, author, text, sent, said))

struct Alliance {
    static constexpr int LEADER = 1;
    static constexpr int DEPUTY = 2;
    static constexpr int OFFICER = 3;
    static constexpr int MEMBER = 4;
    /// The lowest rank, which a newcomer gets.
    static constexpr int SOLDIER = 9;
    /// Of `status`.
    static constexpr int BY_APPLICATION = 1;
    static constexpr int OPEN = 2;
    /// The newest that are kept.
    static constexpr std::size_t WALL_LENGTH = 100;
    static constexpr std::size_t REPORTS_KEPT = 50;

    int id = 0;
    std::string tag;
    std::string name;
    /// 1 to 15.
    int color = 1;
    /// The name of its emblem's picture: one of the pack's, such as "emblem_2", or one of `Realm::emblems`.
    std::string emblem;
    /// Grows with each emblem that the alliance is given, which is named after it ("12-3.png").
    int emblems = 0;
    /// The English words of the realm's own description, or what an officer wrote.
    std::string description;
    /// The realm's own description, in place of `description` until an officer writes one.
    Phrase saidDescription;
    /// Set once an officer writes the description, however it reads: his words are never taken for the realm's.
    bool typedDescription = false;
    int level = 1;
    /// `BY_APPLICATION` or `OPEN`.
    int status = OPEN;
    /// Ranks by player id.
    std::map<int, int> members;
    /// What the officers call a member, by player id; none for most.
    std::map<int, std::string> specializations;
    /// Alliance ids. A relation is this alliance's view alone: the other may see it otherwise.
    std::set<int> friends;
    std::set<int> enemies;
    /// The latest lines of its chat, which only its members hear.
    std::vector<ChatLine> chat;
    /// When its rulers last said each line of the realm's table of alliance lines, by its row.
    std::map<int, Time> linesSaid;
    /// Oldest first.
    std::vector<AllianceRequest> applications;
    std::vector<AllianceRequest> invitations;
    /// The newest `WALL_LENGTH`, oldest first.
    std::vector<WallPost> wall;
    /// The members' battle and spying reports, copied when they were made: those of their own attacks, and those of
    /// the attacks on them. The newest `REPORTS_KEPT` of each, oldest first.
    std::vector<Report> attacks;
    std::vector<Report> defences;

    friend bool operator==(const Alliance&, const Alliance&) = default;
};
BOOST_DESCRIBE_STRUCT(Alliance, (),
                      (id, tag, name, color, emblem, emblems, description, saidDescription, typedDescription, level,
                       status, members, specializations, friends, enemies, chat, linesSaid, applications, invitations,
                       wall, attacks, defences))

struct UnitGroup {
    int id = 0;
    int level = 1;
    int count = 0;

    friend bool operator==(const UnitGroup&, const UnitGroup&) = default;
};
BOOST_DESCRIBE_STRUCT(UnitGroup, (), (id, level, count))

/// Troops away from their city: on a march, or standing at a place as a garrison or a reinforcement.
struct Squad {
    std::string key;
    int owner = 0;
    int city = MAIN_CITY;
    /// 0 when no marshal leads it.
    int marshal = 0;
    std::vector<UnitGroup> units;
    /// Where it stands, or where its march goes.
    Site place;
    /// The march that took it there: 1 attack, 2 spy, 3 reinforcement, 4 joint attack, 5 temple; 0 for a garrison
    /// that the realm was made with. While a march job of its owner names its key, it is on the way.
    int march = 0;
    /// When its march left home, and when it reached its target: 0 while it is on the way there.
    Time sent = 0;
    Time arrived = 0;
    /// The allied squads standing in the sender's city that go along on a joint attack, by key.
    std::vector<std::string> partners;
    /// What it carries home.
    std::map<int, double> loot;

    friend bool operator==(const Squad&, const Squad&) = default;
};
BOOST_DESCRIBE_STRUCT(Squad, (), (key, owner, city, marshal, units, place, march, sent, arrived, partners, loot))

struct Realm {
    std::map<int, Player> players;
    World world;
    /// By id.
    std::map<int, Alliance> alliances;
    std::vector<Squad> squads;
    /// The latest lines, oldest first.
    std::vector<ChatLine> chat;
    /// When the rulers last said each line of the realm's table in the world chat, by its row.
    std::map<int, Time> worldLinesSaid;
    std::vector<Conversation> conversations;
    /// Login ids by the id of the social account that is linked to them.
    std::map<std::string, std::string> links;
    /// The store's orders that have been credited.
    std::set<std::string> orders;
    /// The emblems that alliances have been given, as Base64 of their PNG files, by file name ("12-3.png").
    std::map<std::string, std::string> emblems;
    /// The alliances that won the last temple event, until the next begins; empty when nobody won.
    std::vector<int> templeWinners;
    /// The week since the epoch whose tournament runs, and the standings with which the one before it ended, by
    /// rating category.
    int tournamentWeek = 0;
    std::map<int, std::vector<Standing>> tournamentWinners;
    int lastKey = 0;
    std::uint32_t dice = 1;
    /// Where the web side answers, which the addresses of its pictures begin with. Not saved: it changes with the port.
    std::string webAddress;
    /// The language of the player who logged in or saved his settings last, by code ("de"): the help site, whose pages
    /// the client fetches without saying who reads them, is in this language. Not saved: it follows the player who logs
    /// in. All else that the realm words itself follows each reader's own language.
    std::string language = "en";

    friend bool operator==(const Realm&, const Realm&) = default;
};
BOOST_DESCRIBE_STRUCT(Realm, (),
                      (players, world, alliances, emblems, squads, chat, worldLinesSaid, conversations, links, orders,
                       templeWinners, tournamentWeek, tournamentWinners, lastKey, dice))

} // namespace qm::sandbox
