/*
 * Fills a realm with computer rulers, their alliances, cities, titles and garrisons, and then sets
 * up what a player finds near his own city. makeWorld is the way in: it deals the rulers once per
 * realm, while the seed is still 0, and on each call mends older saves and gives camps to players
 * who have none. Much of the realm comes from one run of dice, so the order of rolls is part of
 * the result; an added roll shifts what is dealt after it. The remaining functions work on a realm
 * already made: they judge who may march on whom, find the nearest ruler or foe, and place the
 * veteran's alliance seat, squad and bookmarks.
 */
#include "sandbox/server/features/rulers.hpp"

#include "platform/base/containers.hpp"
#include "platform/base/fault.hpp"
#include "platform/base/text.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/bookmarks.hpp"
#include "sandbox/server/features/cities.hpp"
#include "sandbox/server/features/founding.hpp"
#include "sandbox/server/features/map_layout.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

namespace qm::sandbox {
namespace {

// A title's subject is dealt from 1 up to this number.
constexpr int TITLES = 5;
constexpr Time TITLE_TIME = 2 * DAY;
// Members' cities are aimed within this many cells of the alliance's home on each axis; the
// nearest free site to the aim is then taken.
constexpr int HOME_REACH = 7;
// Twice HOME_REACH: with homes aimed at h-7 to h+7 and recruits at h-21 to h-7, the two squares
// share no more than a corner.
constexpr int RECRUITS_SHIFT = 14;
/// Loners settle this far around the middle of the newcomers' square.
constexpr int LONER_REACH = 250;
// How many garrisons a held place gets, unless the alliance has fewer members than that.
constexpr int GARRISONS = 2;
constexpr int VETERANS_FIELD_LEVEL = 5;
// The state of a marshal whose squad stands at a place; it is set together with the squad.
constexpr int REINFORCING_MARSHAL = 3;
/// Where the camp of a player's tutorial lies, if that land is free: a mile east of his city, or another side's mile,
/// so that the first march takes under two minutes each way.
constexpr Site CAMP_STEPS[] = {{1, 0}, {0, 1}, {0, -1}, {-1, 0}};
// The search for the event camp's site begins this many cells further along y than the tutorial
// camp.
constexpr int EVENT_CAMP_DISTANCE = 2;
/// Every camp this many cells or fewer from a newcomer's city, on the longer axis, is of the first level.
constexpr int TAME_CAMPS_REACH = 4;
/// A ruler's army, in percent of what his castle's level gives.
constexpr std::uint64_t ARMY_SHARE_FROM = 80;
// Both ends can be drawn: the remainder by 41 runs from 0 to 40, which gives shares of 80 to 120
// percent.
constexpr std::uint64_t ARMY_SHARE_TO = 120;

// Deals the whole population of a new realm. It holds references to the rules and the realm, so it
// must not outlive the call that makes it.
struct Maker {
    const Rules& rules;
    Realm& realm;
    Time now;
    const RealmPlan& plan = realmPlan();
    // Ids are handed out without gaps, so nextId less FIRST_RULER is the number of rulers made so
    // far, which is what the loop in make() counts by.
    int nextId = FIRST_RULER;

    // Makes one ruler with name, portrait, city, army and first marshal. He is entered in the
    // realm before anything else, since the turn and the name checks work on realm.players. A
    // castleFrom above the plan's castleTo gives exactly castleFrom, as the spread is held at 0.
    Player& newRuler(Site near, int reach, int castleFrom) {
        const int id = nextId++;
        Player& ruler = realm.players[id] = {.id = id, .bot = true, .updated = now};
        Turn turn(rules, realm, ruler);
        const auto deal = [&] { return static_cast<std::size_t>(turn.roll(std::ssize(plan.names))); };
        // Rolled in a statement of its own: the order in which a call's arguments are evaluated is
        // not fixed, so two rolls in one call could swap.
        const std::size_t first = deal();
        nameUniquely(ruler, first, deal());
        // The first and last name may come from different rows, so the gender is looked up by the
        // first name. Without a matching row it is 1.
        const auto* named = findIf(plan.names, [&](const auto& each) { return each.first == ruler.firstName; });
        ruler.voice.gender = named && named->female ? 0 : 1;
        ruler.photo = fmt::format("photos/{}.png", 1 + turn.roll(plan.portraits));
        // Braces evaluate from left to right, so x is rolled before y. With a reach of 7, roll(15)
        // - 7 gives -7 to 7.
        const Site aim{near.x + turn.roll(2 * reach + 1) - reach, near.y + turn.roll(2 * reach + 1) - reach};
        std::string cityName = plan.names.at(deal()).city;
        // An epithet that names a town names his own: he holds it, or else he bears another last name.
        if (const std::string_view town = townIn(ruler.lastName); !town.empty()) {
            if (isCityNameTaken(realm, town)) {
                renameWithoutTown(ruler);
            } else {
                cityName = town;
            }
        }
        // The aim is just where the search begins, so on crowded land the city may end up outside
        // the reach.
        City& city = foundCity(turn, MAIN_CITY, std::move(cityName), freeSiteNear(realm, aim));
        const int castle = castleFrom + turn.roll(std::max(plan.castleTo - castleFrom, 0) + 1);
        growCity(turn, city, castle);
        // Scales the counts already in the city, so it has to follow growCity.
        mixArmy(ruler, city);
        for (auto& [resource, amount] : city.resources) amount = 4000.0 * castle;
        // A castle of 12 gives level 24 to 28; from 29 on, the cap of 60 can take effect.
        ruler.level = std::min(castle * 2 + turn.roll(5), 60);
        // His first marshal, id 1. Later garrisons copy this one's level and number their own
        // captains after him.
        ruler.marshals = {namedMarshal(realm, 1, said("words.captain", {asIs(houseOf(ruler))}))};
        ruler.marshals.front().level = 1 + castle / 2;
        // About one ruler in pactEvery starts under a pact, and while it lasts mayMarchOn refuses
        // marches both by him and on him.
        if (turn.roll(plan.pactEvery) == 0) startBoost(turn, PACT_BOOST, 0, plan.pactDays * DAY);
        return ruler;
    }

    // The ruler himself is left out by id, because he is already among realm.players when his
    // names are tested.
    bool isBorne(const Player& ruler, std::string_view firstName, std::string_view lastName) const {
        return std::ranges::any_of(realm.players, [&](const auto& each) {
            const Player& other = each.second;
            return other.id != ruler.id && other.firstName == firstName && other.lastName == lastName;
        });
    }

    /// The town that an epithet names ("of Greymere"), when the tables name it as a city; else empty.
    std::string_view townIn(std::string_view lastName) const {
        // The space belongs to the prefix, so a name that merely begins with these two letters is
        // no epithet.
        constexpr std::string_view OF = "of ";
        if (!lastName.starts_with(OF)) return {};
        const std::string_view town = lastName.substr(OF.size());
        const bool named = std::ranges::any_of(plan.names, [&](const auto& each) { return each.city == town; }) ||
                           std::ranges::find(plan.towns, town) != plan.towns.end();
        // The view points into the caller's string, so it must be copied or dropped before that
        // name is changed.
        return named ? town : std::string_view();
    }

    /// The next last name in the table's order that names no town and, with his first name, no other ruler.
    void renameWithoutTown(Player& ruler) {
        const std::size_t count = plan.names.size();
        const auto dealt = std::ranges::find(plan.names, ruler.lastName, &RealmPlan::Name::last) - plan.names.begin();
        // With 10 rows and his name in row 8, the order is 9, 0, 1 and so on back to 8. That last
        // step is his own name, which names a town and is passed over, so he keeps it if no other
        // fits.
        for (std::size_t step = 1; step <= count; ++step) {
            const std::string& lastName = plan.names[(static_cast<std::size_t>(dealt) + step) % count].last;
            if (!townIn(lastName).empty() || isBorne(ruler, ruler.firstName, lastName)) continue;
            ruler.lastName = lastName;
            return;
        }
    }

    /// Rulers of one castle would have one army, and so one might: each has a share of his own, from the seed and
    /// his id rather than the dice, so that all else the realm deals stays as it was.
    void mixArmy(const Player& ruler, City& city) const {
        for (auto& [unit, count] : city.units) {
            // The same seed, ruler and unit give the same draw each time, and two units of one
            // ruler get separate shares.
            const std::uint64_t draw =
                mixed(mixed((std::uint64_t(realm.world.seed) << 32) ^ std::uint64_t(ruler.id)) ^ std::uint64_t(unit));
            // Multiplied before dividing, then rounded down: 50 units at 85 percent are 4250 / 100
            // = 42. A single unit with a share below 100 becomes 0.
            count = count * static_cast<int>(ARMY_SHARE_FROM + draw % (ARMY_SHARE_TO - ARMY_SHARE_FROM + 1)) / 100;
        }
    }

    /// The dealt names, or else the first pair after them in the table's order that no other ruler bears, so that a
    /// name in a list, a letter or the chat is one ruler's. No dice are rolled for it, so that all else the realm
    /// deals stays as it was.
    void nameUniquely(Player& ruler, std::size_t first, std::size_t last) {
        const std::size_t count = plan.names.size();
        // Last names move fastest. With 10 rows, steps 0 to 9 try each last name with the dealt
        // first name, and step 10 goes on to the next first name.
        for (std::size_t step = 0; step < count * count; ++step) {
            const auto& firstName = plan.names[(first + step / count) % count].first;
            const auto& lastName = plan.names[(last + step) % count].last;
            if (isBorne(ruler, firstName, lastName)) continue;
            ruler.firstName = firstName;
            ruler.lastName = lastName;
            return;
        }
        // More rulers than pairs: the last of them share.
        ruler.firstName = plan.names[first].first;
        ruler.lastName = plan.names[last].last;
    }

    // A title is a timed job of the ruler's, so it carries its own end. The honour is 1 for a
    // holder's title and -1 for a disgrace.
    void bestowTitles(Player& ruler, int honour) {
        Turn turn(rules, realm, ruler);
        turn.start({.kind = TITLE, .subject = 1 + turn.roll(TITLES), .amount = honour, .duration = TITLE_TIME});
    }

    // Stations part of the ruler's home army at a site. The troops are taken out of his main city,
    // so each further garrison of the same ruler is smaller.
    void garrison(Player& ruler, Site site) {
        Turn turn(rules, realm, ruler);
        City& city = ruler.cities.at(MAIN_CITY);
        // Each garrison under a captain of its own, hired for it, as a player's reinforcement would be.
        const int captain = ruler.marshals.empty() ? 1 : ruler.marshals.back().id + 1;
        // The rank and the new id are read before the warden is added, as emplace_back may move
        // the marshals and changes which is last.
        const int rank = ruler.marshals.empty() ? 1 : ruler.marshals.front().level;
        Marshal& warden = ruler.marshals.emplace_back(namedMarshal(
            realm, captain, said("words.warden", {asIs(houseOf(ruler)), asIs(std::to_string(captain - 1))})));
        warden.level = rank;
        warden.xp = 10 * rank;
        warden.state = REINFORCING_MARSHAL;
        Squad squad{.key = turn.newKey(), .owner = ruler.id, .marshal = captain, .place = site};
        for (auto& [unit, count] : city.units) {
            // A third, rounded down: of 90 units 30 go and 60 stay, and a second garrison takes 20
            // of those. Fewer than 3 of a unit stay at home.
            const int sent = count / 3;
            if (sent == 0) continue;
            count -= sent;
            // The level is at least 1, even where the rules give the ruler none for this unit.
            squad.units.push_back({unit, std::max(1, unitLevel(rules, ruler, unit)["levelId"].toInt()), sent});
        }
        realm.squads.push_back(std::move(squad));
    }

    // Founds one alliance of the plan: first the alliance, then its members, then its holds,
    // because the garrisons are drawn from the members.
    void found(const RealmPlan::Founder& founder) {
        const int id = founder.alliance.id;
        Alliance& alliance = realm.alliances[id] = founder.alliance;
        // The English text is kept beside the phrase's key; bringUpToDate compares a saved
        // description with this same text.
        alliance.description = founder.description.in("en");
        alliance.saidDescription = said(fmt::format("alliances.{}", id));
        // An alliance with three holds starts at level 4.
        alliance.level = 1 + static_cast<int>(founder.holds.size());
        std::vector<int> members;
        for (int index = 0; index < founder.members; ++index) {
            // The leaders have the grandest keeps.
            Player& ruler = newRuler(founder.home, HOME_REACH, index < 2 ? plan.castleTo - 3 : plan.castleFrom);
            // The veteran takes the deputy's seat in joinVeteransAlliance, so here the second
            // member falls through to officer.
            const bool keepsDeputyFree = id == VETERANS_ALLIANCE;
            const int rank = index == 0                       ? Alliance::LEADER
                             : index == 1 && !keepsDeputyFree ? Alliance::DEPUTY
                             : index < 4                      ? Alliance::OFFICER
                                                              : Alliance::MEMBER;
            alliance.members[ruler.id] = rank;
            // Ids are kept rather than references, and the rulers are looked up again when the
            // garrisons are dealt.
            members.push_back(ruler.id);
            if (index == 0 && !founder.holds.empty()) bestowTitles(ruler, 1);
        }
        for (const Site site : founder.holds) {
            // A hold in the plan has to be the site of a landmark, which gives the place its type
            // and level.
            const auto* landmark = landmarkAt(site);
            Place& place = realm.world.changes[cellKey(site)] = {
                .site = site, .type = landmark->type, .level = landmark->level, .alliance = id};
            // The dice are rolled in the leader's turn, so an alliance with holds needs at least
            // one member.
            Turn turn(rules, realm, realm.players.at(members.front()));
            place.since = now - turn.roll(static_cast<int>(DAY));
            // Each draw is made from all members, so the same ruler can be drawn twice and then
            // stands there under two captains.
            for (int each = 0; each < GARRISONS && each < std::ssize(members); ++each) {
                garrison(realm.players.at(members[static_cast<std::size_t>((turn.roll(std::ssize(members))))]), site);
            }
        }
    }

    // The order matters: the alliances write their holds into world.changes, the loners fill up
    // the number of rulers, and after that the wonders still without a change are known.
    void make() {
        for (const RealmPlan::Founder& founder : plan.alliances) found(founder);
        const int middle = (plan.newcomersFrom + plan.newcomersTo) / 2;
        std::vector<int> loners;
        // The plan's number of rulers includes the alliances' members: with 100 planned and 40 in
        // alliances, 60 loners follow. The recruits come on top of it.
        for (int loner = 0; nextId < FIRST_RULER + plan.rulers; ++loner) {
            Player& ruler = newRuler({middle, middle}, LONER_REACH, plan.castleFrom);
            loners.push_back(ruler.id);
            // Enemies of the holders bear their disgrace.
            if (loner % 4 == 0) bestowTitles(ruler, -1);
        }
        // Free lances stand at the wonders that nobody holds.
        for (std::size_t each = 0; const RealmPlan::Landmark& landmark : plan.landmarks) {
            if (landmark.type != WONDER || realm.world.changes.contains(cellKey(landmark.site)) || loners.empty()) {
                continue;
            }
            // The loners take the free wonders in turn, starting again with the first when there
            // are more wonders than loners.
            garrison(realm.players.at(loners[each++ % loners.size()]), landmark.site);
        }
        recruit();
        // Started last, when the alliances have all their members, recruits included.
        startAllianceBots(rules, realm);
    }

    /// More hands for the veteran's alliance, made last and on dice of their own, so that every other ruler and all
    /// that the realm rolls later stay as they were.
    void recruit() {
        const auto* founder =
            findIf(plan.alliances, [](const auto& each) { return each.alliance.id == VETERANS_ALLIANCE; });
        Alliance* alliance = findValue(realm.alliances, VETERANS_ALLIANCE);
        if (!founder || !alliance) return;
        const std::uint32_t dice = realm.dice;
        // Away from the homestead, whose free cells beside it are the veteran's.
        const Site camp{founder->home.x - RECRUITS_SHIFT, founder->home.y - RECRUITS_SHIFT};
        for (int each = 0; each < plan.recruits; ++each) {
            const Player& ruler = newRuler(camp, HOME_REACH, plan.castleFrom);
            // The ranks go round from the one after MEMBER up to SOLDIER, then start over.
            alliance->members[ruler.id] = Alliance::MEMBER + 1 + each % (Alliance::SOLDIER - Alliance::MEMBER);
        }
        // Put back to where it stood before the recruits, whose rolls thus leave no trace in later
        // ones.
        realm.dice = dice;
    }
};

/// A realm saved before it kept whose alliances' descriptions are: one that still reads as founded, in English,
/// is the realm's own, and any other an officer's. The rulers' marshals named after an epithet are named anew.
void bringUpToDate(Realm& realm) {
    for (auto& [id, alliance] : realm.alliances) {
        // Either branch below sets one of these two fields, so an alliance is judged once and
        // passed over on later calls.
        if (alliance.typedDescription || !alliance.saidDescription.key.empty()) continue;
        const auto* founder = findIf(realmPlan().alliances, [&](const auto& each) { return each.alliance.id == id; });
        if (founder && alliance.description == founder->description.in("en")) {
            alliance.saidDescription = said(fmt::format("alliances.{}", id));
        } else {
            alliance.typedDescription = true;
        }
    }
    for (auto& [id, ruler] : realm.players) {
        for (Marshal& marshal : ruler.marshals) {
            Phrase& name = marshal.saidName;
            // Picks names whose first argument is still the whole epithet, such as "of Greymere",
            // where houseOf now gives the first name. Other marshals keep their names.
            if ((name.key != "words.captain" && name.key != "words.warden") || name.args.empty() ||
                name.args.front().text != ruler.lastName || houseOf(ruler) == ruler.lastName) {
                continue;
            }
            name.args.front() = asIs(houseOf(ruler));
            // The stored English text is made from the phrase, so it is worded again after the
            // argument has changed.
            marshal.name = wordedIn(realm, "en", name);
        }
    }
}

/// Around the rulers' homes land is taken; the nearest free cells to one side are the veteran's.
Site siteBeside(const Realm& realm, Site home) {
    return freeSiteNear(realm, {home.x + 3, home.y + 2});
}

} // namespace

// May be called on a new realm or a saved one. A realm whose seed is set is not dealt again; the
// later steps pass over what is already settled.
void makeWorld(const Rules& rules, Realm& realm, std::uint32_t seed, Time now) {
    try {
        if (realm.world.seed == 0) {
            // A seed of 0 marks a realm not yet made, so a given 0 is stored as 1. It is set
            // before make(), because mixArmy reads it.
            realm.world.seed = seed == 0 ? 1 : seed;
            Maker{rules, realm, now}.make();
        }
        bringUpToDate(realm);
        for (auto& [id, player] : realm.players) {
            // A campSite equal to Site{} means that the player has no camp yet.
            if (player.bot || player.campSite != Site{}) continue;
            Turn turn(rules, realm, player);
            settleCamps(turn);
        }
    } catch (const Refused&) {
        throw DataError("the realm's table leaves no free land around a home of its rulers or a player's city");
    }
}

// The order of the two does not matter: one alliance listing the other as a friend is enough. A
// player without an alliance is friends with himself alone.
bool areFriends(const Realm& realm, int one, int other) {
    if (one == other) return true;
    const Alliance* ones = allianceOf(realm, one);
    const Alliance* others = allianceOf(realm, other);
    if (!ones || !others) return false;
    return ones->id == others->id || ones->friends.contains(others->id) || others->friends.contains(ones->id);
}

// A pact on either side forbids the march, so a ruler under a pact neither attacks nor is
// attacked.
bool mayMarchOn(const Realm& realm, const Player& ruler, const Player& target) {
    return !areFriends(realm, ruler.id, target.id) && !hasPact(ruler) && !hasPact(target);
}

// "of Greymere" or "the Bold" is an epithet and no family's name, so such a ruler's house goes by
// his first name, as it does when the last name is empty.
std::string houseOf(const Player& ruler) {
    const std::string_view last = ruler.lastName;
    const bool epithet = last.starts_with("of ") || last.starts_with("the ");
    return epithet || last.empty() ? ruler.firstName : ruler.lastName;
}

Marshal namedMarshal(const Realm& realm, int id, Phrase name) {
    // The text is worded here, before the phrase is moved into the marshal on the next line.
    Marshal marshal{.id = id, .name = wordedIn(realm, "en", name)};
    marshal.saidName = std::move(name);
    return marshal;
}

// Looks among ids from FIRST_RULER up, measuring in a straight line from each ruler's first city.
// Of two equally near, the one met first wins. Null if none is wanted.
Player* nearestRuler(Realm& realm, Site site, const std::function<bool(const Player&)>& wanted) {
    Player* nearest = nullptr;
    double best = 0;
    for (auto& [id, ruler] : realm.players) {
        if (id < FIRST_RULER || ruler.cities.empty() || !wanted(ruler)) continue;
        const City& home = ruler.cities.begin()->second;
        const double distance = std::hypot(home.x - site.x, home.y - site.y);
        if (!nearest || distance < best) {
            nearest = &ruler;
            best = distance;
        }
    }
    return nearest;
}

// The nearest ruler who may march on this player. An enemy is preferred even when others live
// closer. Null when the player has no main city or nobody may come, as while he is under a pact.
Player* nearestFoe(Realm& realm, const Player& of) {
    const City* home = findValue(of.cities, MAIN_CITY);
    if (!home) return nullptr;
    const Alliance* own = allianceOf(realm, of.id);
    const auto isEnemy = [&](const Player& ruler) {
        const Alliance* theirs = allianceOf(realm, ruler.id);
        return own && theirs && (own->enemies.contains(theirs->id) || theirs->enemies.contains(own->id));
    };
    const auto mayCome = [&](const Player& ruler) { return mayMarchOn(realm, ruler, of); };
    const Site site{home->x, home->y};
    // Enemies first; then everybody else who may.
    if (Player* enemy =
            nearestRuler(realm, site, [&](const Player& ruler) { return mayCome(ruler) && isEnemy(ruler); }))
        return enemy;
    return nearestRuler(realm, site, mayCome);
}

// Without the veteran's alliance in the plan, the search starts from {1, 1} moved by 3 and 2, that
// is from {4, 3}.
Site veteransSite(const Realm& realm) {
    const auto& founders = realmPlan().alliances;
    const auto* founder = findIf(founders, [](const auto& each) { return each.alliance.id == VETERANS_ALLIANCE; });
    return siteBeside(realm, founder ? founder->home : Site{1, 1});
}

// Makes the player deputy and gives him one field beside his city. Without the alliance nothing
// happens.
void joinVeteransAlliance(Turn& turn) {
    Alliance* alliance = findValue(turn.realm.alliances, VETERANS_ALLIANCE);
    if (!alliance) return;
    alliance->members[turn.player.id] = Alliance::DEPUTY;
    seedAllianceLife(turn, *alliance);
    const City& city = turn.city();
    // Tried in this order, and the first cell that is clear becomes the field. CAMP_STEPS can put
    // the camp on either of the first two, so the camps must be settled before this for the check
    // to see them. If all three are taken, he gets no field.
    for (const Site near : {Site{city.x - 1, city.y}, Site{city.x, city.y - 1}, Site{city.x - 1, city.y - 1}}) {
        if (cityAt(turn.realm, near).city || near == turn.player.campSite || near == turn.player.eventCampSite) {
            continue;
        }
        turn.realm.world.changes[cellKey(near)] = {.site = near,
                                                   .type = FOOD_FIELD,
                                                   .level = VETERANS_FIELD_LEVEL,
                                                   .owner = turn.player.id,
                                                   .ownerCity = city.id,
                                                   .since = turn.now()};
        return;
    }
}

// Puts a squad of the player's at the first wonder his alliance holds, under a marshal made for
// it. Its troops are not taken from his city.
void standAtTheWonder(Turn& turn) {
    const auto& founders = realmPlan().alliances;
    const auto* founder = findIf(founders, [](const auto& each) { return each.alliance.id == VETERANS_ALLIANCE; });
    const Site* wonder = founder ? findIf(founder->holds,
                                          [](Site site) {
                                              const auto* landmark = landmarkAt(site);
                                              return landmark && landmark->type == WONDER;
                                          })
                                 : nullptr;
    if (!wonder) return;
    Player& player = turn.player;
    const int id = player.marshals.empty() ? 1 : player.marshals.back().id + 1;
    player.marshals.push_back({.id = id,
                               .name = "Cedric",
                               .level = 4,
                               .xp = 150,
                               .state = REINFORCING_MARSHAL,
                               .worn = {{turn.newKey(), 2}, {turn.newKey(), 11}}});
    // The units read as in garrison: unit, level, count, so 65 of unit 1 at level 2 and 20 of unit
    // 4 at level 1. leaveTheWonder finds the squad by its owner, its march and its place.
    turn.realm.squads.push_back({.key = turn.newKey(),
                                 .owner = player.id,
                                 .marshal = id,
                                 // One group a unit, as a march's list of units carries them.
                                 .units = {{1, 2, 65}, {4, 1, 20}},
                                 .place = *wonder,
                                 .march = REINFORCEMENT});
}

// Undoes standAtTheWonder: the squad and its marshal are both removed, and no troops are added to
// the city. Without such a squad nothing changes.
void leaveTheWonder(Turn& turn) {
    Player& player = turn.player;
    const auto* stands = findIf(turn.realm.squads, [&](const Squad& squad) {
        const auto* landmark = landmarkAt(squad.place);
        return squad.owner == player.id && squad.march == REINFORCEMENT && landmark && landmark->type == WONDER;
    });
    if (!stands) return;
    // Both are copied first, because erasing from the squads shifts the elements that the pointer
    // refers to.
    const int marshal = stands->marshal;
    const std::string key = stands->key;
    std::erase_if(turn.realm.squads, [&](const Squad& squad) { return squad.key == key; });
    std::erase_if(player.marshals, [&](const auto& each) { return each.id == marshal; });
}

// Fills the veteran's bookmarks. The camps must be settled and the alliance joined beforehand, as
// both are read here.
void markVeteransPlaces(Turn& turn) {
    const City& home = turn.city();
    const auto nameOf = [&](Site site) -> Phrase {
        // A city's name goes before a landmark's, and a landmark's before the kind of land.
        if (const Settler settler = cityAt(turn.realm, site); settler.city) return asIs(settler.city->name);
        if (landmarkAt(site)) return landmarkNamed(site);
        switch (landAt(turn.realm, site).type) {
        case WASTELAND: return said("words.wasteland");
        case FOOD_FIELD: return said("words.farmland");
        case METAL_FIELD: return said("words.metal_vein");
        case WOOD_FIELD: return said("words.forest");
        case STONE_FIELD: return said("words.quarry");
        case CAMP: return said("words.outlaws_camp");
        default: return said("words.open_moor");
        }
    };
    std::vector<Site> taken;
    const auto mark = [&](Site site, int flag, Phrase comment) {
        // The first mark on a site stays; a later one for the same site, with its flag and
        // comment, is dropped.
        if (std::ranges::find(taken, site) != taken.end()) return;
        taken.push_back(site);
        addBookmark(turn, site, flag, std::move(comment), nameOf(site));
    };
    // Two equally far, so that their order is the keys'.
    mark({home.x + 6, home.y}, 1, said("words.grain_east"));
    mark({home.x, home.y + 6}, 1, said("words.grain_south"));
    mark({home.x - 3, home.y + 2}, 2, said("words.watch_ford"));
    mark({home.x + 11, home.y - 5}, 3, Phrase());
    mark(turn.player.campSite, 4, said("words.outlaws_weak"));
    mark({home.x - 20, home.y - 14}, 5, said("words.far_pasture"));
    if (const Alliance* own = allianceOf(turn.realm, turn.player.id)) {
        // Some other member than the player. In order of ids it is the leader, whom found() makes
        // before the rest.
        const auto other = findIf(own->members, [&](const auto& member) { return member.first != turn.player.id; });
        if (const Player* ruler = other ? findValue(turn.realm.players, other->first) : nullptr) {
            const City& city = ruler->cities.at(MAIN_CITY);
            mark({city.x, city.y}, 3, said("words.leaders_hall"));
        }
    }
    const auto& founders = realmPlan().alliances;
    const auto* founder = findIf(founders, [](const auto& each) { return each.alliance.id == VETERANS_ALLIANCE; });
    for (const Site site : founder ? founder->holds : std::vector<Site>{}) {
        if (const auto* landmark = landmarkAt(site); landmark && landmark->type == WONDER) {
            mark(site, 2, said("words.hold_truce"));
            break;
        }
    }
}

// The first step that suits, or null. For a home at {10, 10} it tries {11, 10}, {10, 11}, {10, 9}
// and {9, 10}. The home's own cell is tested apart from the realm's cities.
const Site* campStepFrom(const Realm& realm, Site home) {
    return findIf(CAMP_STEPS, [&](Site each) {
        const Site site{home.x + each.x, home.y + each.y};
        return isFreeLand(realm, site) && !wouldCoverACity(realm, CAMP, site) &&
               !isDrawnOver(CAMP, site, CITY_CELL, home);
    });
}

// Places the tutorial camp and then the event camp, both of level 1, and remembers their sites
// with the player. It needs the main city to exist.
void settleCamps(Turn& turn) {
    Player& player = turn.player;
    const City& home = turn.city();
    // Neither camp is drawn over a city on the map.
    const auto clearFor = [&](int type) {
        // The type is captured by value, since the returned check is used after clearFor has
        // ended.
        return [&turn, type](Site site) { return !wouldCoverACity(turn.realm, type, site); };
    };
    const Site* step = campStepFrom(turn.realm, {home.x, home.y});
    player.campSite = step ? Site{home.x + step->x, home.y + step->y}
                           : freeSiteNear(turn.realm, {home.x + 1, home.y}, clearFor(CAMP));
    // Written before the event camp is sought, so that the second search already meets the first
    // camp on the map.
    turn.realm.world.changes[cellKey(player.campSite)] = {.site = player.campSite, .type = CAMP, .level = 1};
    player.eventCampSite =
        freeSiteNear(turn.realm, {player.campSite.x, player.campSite.y + EVENT_CAMP_DISTANCE}, clearFor(EVENT_CAMP));
    turn.realm.world.changes[cellKey(player.eventCampSite)] = {
        .site = player.eventCampSite, .type = EVENT_CAMP, .level = 1};
}

// Goes over the 9 by 9 cells centred on the main city. A camp's level comes from the land, so a
// lower one has to be stored as a change of the world; camps already of level 1 need none.
void tameCampsAround(Turn& turn) {
    const City& home = turn.city();
    for (int dy = -TAME_CAMPS_REACH; dy <= TAME_CAMPS_REACH; ++dy) {
        for (int dx = -TAME_CAMPS_REACH; dx <= TAME_CAMPS_REACH; ++dx) {
            Place place = landAt(turn.realm, {home.x + dx, home.y + dy});
            if (place.type != CAMP || place.level == 1) continue;
            place.level = 1;
            turn.realm.world.changes[cellKey(place.site)] = place;
        }
    }
}

} // namespace qm::sandbox
