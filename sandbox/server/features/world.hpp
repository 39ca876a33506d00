#pragma once

#include "sandbox/server/turn.hpp"

#include <filesystem>
#include <functional>

/// The land around the cities: a pure function of the world's seed and the site, but for the changes that the realm
/// stores (realm.hpp). Cities stand where their players' records say.
namespace qm::sandbox {

/// Coordinates run from minus this to plus this.
inline constexpr int WORLD_RADIUS = 999;

/// The location types of the rules.
enum LocationType {
    NOTHING = 1,
    NEWCOMERS_LAND = 2,
    CITY_CELL = 3,
    WASTELAND = 4,
    FOOD_FIELD = 5,
    METAL_FIELD = 6,
    WOOD_FIELD = 7,
    STONE_FIELD = 8,
    CAMP = 9,
    EVENT_CAMP = 10,
    TEMPLE = 11,
    WONDER = 12,
    OBELISK = 13,
    /// A hex of the alliance map without an icon.
    PLAIN_HEX = 14,
};

/// The states of the temple, a wonder or an obelisk.
enum PlaceState { FREE = 1, COMPETITION = 2, TRUCE = 3, CAPTURED = 4 };

/// One text in each language that the settings offer, by code; English is always there.
struct Words {
    std::map<std::string, std::string, std::less<>> byLanguage;

    /// In that language, or English where it has none.
    std::string_view in(std::string_view language) const;
};

/// sandbox/content/realm/realm.tbl, read.
struct RealmPlan {
    struct Land {
        int type = 0;
        double share = 0;
        double cluster = 0;
    };
    struct Ring {
        int reach = 0;
        int lowest = 1;
        int highest = 1;
    };
    struct Landmark {
        Site site;
        int type = 0;
        int subtype = 0;
        int level = 0;
        Words name;
    };
    /// An alliance as it begins, without members, where they settle and what they hold.
    struct Founder {
        Alliance alliance;
        Site home;
        int members = 0;
        std::vector<Site> holds;
        /// The emblem's parts: form, colour, frame and logo; none to keep the pack's picture.
        std::vector<int> arms;
        /// The alliance's description, chosen in the realm's language when it is founded.
        Words description;
    };

    std::vector<Land> land;
    std::vector<Ring> rings;
    std::vector<Landmark> landmarks;
    std::vector<Founder> alliances;
    struct Name {
        std::string first;
        std::string last;
        std::string city;
        /// The first name's: the realm's Russian and French follow it.
        bool female = false;
    };
    std::vector<Name> names;
    /// More names for cities, given in this order once every city name of `names` is borne.
    std::vector<std::string> towns;
    /// What the server's rulers say in the world's chat, in their alliances' chats, on their alliances' walls and in
    /// answer to a post there.
    std::vector<Words> chat;
    std::vector<Words> allianceChat;
    /// The rows of `chat` that only a ruler without an alliance says.
    std::set<std::size_t> lonersChat;
    std::vector<Words> wall;
    std::vector<Words> answers;
    /// What a ruler answers in a private conversation.
    std::vector<Words> replies;
    /// The titles that the server writes itself, by key.
    std::map<std::string, Words, std::less<>> words;
    int newcomersFrom = 1;
    int newcomersTo = 100;
    int raidedCamps = 0;
    int raidHours = 1;
    int raidMinutes = 0;
    int rulers = 0;
    int recruits = 0;
    int portraits = 1;
    int castleFrom = 3;
    int castleTo = 15;
    int pactEvery = 1;
    int pactDays = 1;
    /// The entries of a held place's treasury and upgrade histories, and the alliance money of the first.
    int historyEntries = 0;
    int historyAmount = 0;
};

/// Throws a `DataError` that names the file and line.
RealmPlan readRealmPlan(const std::filesystem::path& file);
/// sandbox/content/realm/realm.tbl of this source tree.
std::filesystem::path realmTableFile();
/// That file's, read once.
const RealmPlan& realmPlan();
/// The language that the realm last learnt for the player (`Player::language`); English for one that the realm's table
/// does not word.
std::string languageOf(const Player& player);
/// The language that his saved settings name ("ln"), which may be one that the realm does not word; empty for none.
std::string chosenLanguage(const Player& player);
/// The offered language of a locale ("de_DE", "de"), or empty.
std::string languageOfLocale(std::string_view locale);
/// At a login ("scl.atn"): the language that his settings name, or else his device's ("loc"), and his gender ("sx").
void learnLanguage(Player& player, const Json& login);

/// What the land is at a site: the seed's, a landmark, or the change stored there. Cities are not looked at.
Place landAt(const Realm& realm, Site site);
/// The land as the map shows it: a player's events' camp only while his event runs, and else the land beneath.
Place shownLandAt(const Realm& realm, Site site);
/// The landmark at the site, or null.
const RealmPlan::Landmark* landmarkAt(Site site);

struct Settler {
    const Player* player = nullptr;
    const City* city = nullptr;
};
/// The city at the site, or nulls.
Settler cityAt(const Realm& realm, Site site);

/// Wasteland or open land with nothing on it.
bool isFreeLand(const Realm& realm, Site site);
/// The free site that is nearest to `site`, going round it ring by ring, of those that `fits` (any, without it);
/// refuses with 1033 when there is none near.
Site freeSiteNear(const Realm& realm, Site site, const std::function<bool(Site)>& fits = {});
/// Wasteland is left where a city stood.
void vacate(Realm& realm, Site site);

/// The bits of `value` well stirred: for what the realm draws from its seed without the dice, so that it stays the
/// same however often it is drawn and whatever the dice dealt before.
std::uint64_t mixed(std::uint64_t value);

/// `subject` is the title's id, `amount` 1 for an honour and -1 for a disgrace.
inline constexpr const char* TITLE = "title";

/// The state of the temple, a wonder or an obelisk at `now`, and when it ends, from the rules' times.
struct PlaceTerm {
    int state = FREE;
    Time ends = 0;
};
PlaceTerm termOf(const Rules& rules, const Place& place, Time now);
/// The alliance takes the temple, a wonder or an obelisk at `now`. Taken in its competition, it stays contested until
/// the competition's end, and only then does the holder's truce begin; taken at any other time, the truce begins at
/// once.
void takePlace(const Rules& rules, Realm& realm, Site site, int alliance, Time now);
/// Until when a camp burns after a raid; 0 while it stands.
Time restoresAt(const Realm& realm, const Place& place, Time now);

/// While a temple event of anybody's runs, the temple is contested until it ends; the last event's winners are named.
void addTempleEvent(Json& record, const Realm& realm);
/// The cell as "wld.upd" carries it, the name of a landmark there in the language by code (`languageOf` its reader).
Json cellRecord(const Rules& rules, const Realm& realm, Site site, Time now, std::string_view language);
/// The sites whose cells look different on the map after a turn.
std::vector<Site> changedCells(const Rules& rules, const Realm& before, const Realm& after);

/// A city's or a field's owner as "usr" carries him.
Json ownerRecord(const Rules& rules, const Realm& realm, const Player& owner);
/// The alliance of a player, or null.
const Alliance* allianceOf(const Realm& realm, int playerId);
/// "aln" of a cell or a member: id, tag, name and emblem.
Json allianceBadge(const Alliance& alliance);
/// A player's portrait as "ph" carries it: the rulers' are pictures of the web side, "photos/N.png".
std::string photoAddress(const Realm& realm, const Player& player);

/// The rules' record of a location type's level; level 0 reads as 1.
const Json& locationLevel(const Rules& rules, int type, int level);

/// A request's field that must be a whole number in the range; refuses anything else.
int wholeNumber(const Json& value, int lowest, int highest);

} // namespace qm::sandbox
