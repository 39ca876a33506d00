/*
 * Sends squads across the world map, settles what happens on arrival and brings them home. A march
 * is a squad in the realm's shared list plus timed jobs that carry its key: a way out in the
 * sender's jobs and, for a holder with a login, a copy in the holder's. Whichever of these jobs
 * runs first settles the arrival as a fight, spying, help or a failure; a squad that survives and
 * does not stay gets a way home, whose end returns troops and loot to the city. Whether a squad
 * travels or stands is read from its kind of march, its arrival time and the presence of a leg
 * among its owner's jobs, so these must change together. Reports, deeds and catching a player up
 * can change squads, so the code passes keys and looks a squad up again after such calls.
 */
#include "sandbox/server/features/marches.hpp"

#include "platform/base/containers.hpp"
#include "platform/base/fault.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/battle.hpp"
#include "sandbox/server/features/events.hpp"
#include "sandbox/server/features/places.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/progress.hpp"
#include "sandbox/server/features/quests.hpp"
#include "sandbox/server/features/reports.hpp"
#include "sandbox/server/features/standings.hpp"
#include "sandbox/server/features/trade.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

namespace qm::sandbox {
namespace {

// The direction in a march row: on the way out, standing as a reinforcement without a leg, or on
// the way home. showMarches derives it from the leg; the squad does not store it.
constexpr int GOING = 1;
constexpr int WAITING = 2;
constexpr int COMING_BACK = 3;
// A marshal's states. launch accepts a free one and marks him by the kind of march, spying
// counting as attacking; dropSquad frees him, whether his squad came home or fell.
constexpr int FREE_MARSHAL = 1;
constexpr int ATTACKING_MARSHAL = 2;
constexpr int REINFORCING_MARSHAL = 3;
// What the client's rows carry for a squad without a marshal. Inside the realm, and in requests to
// march, that is 0, so the rows translate 0 into this.
constexpr int NO_MARSHAL = -1;

// The unit group that spying rests on: launch admits no other units to a spying march, and
// defendersAt leaves no others in when it gathers those who may catch spies.
constexpr int SPYING_GROUP = 3;
// Subjects of boosts, as boostBonus looks them up: one for the army's size, three for its speed
// and one for the wall of the city under attack.
constexpr int MAX_UNITS_LOWERED = 25;
constexpr int SPEED_RAISED = 16;
constexpr int SPEED_LOWERED = 24;
constexpr int VIP_SPEED = 32;
constexpr int WALL_LOWERED = 26;
// Kinds of bonus from the armor that the leading marshal wears, for speed and for the army's size.
// They are asked for with the squad's marshal, so another marshal's armor does not help.
constexpr int SPEED_ARMOR = 21;
constexpr int MAX_UNITS_ARMOR = 23;
constexpr int MARCH_RESEARCH = 5;
constexpr int LEADERSHIP_RESEARCH = 6;
// The cap on a reinforcement's way to an ally. It is applied after the time has been halved, so it
// bites from two hours upward.
constexpr Time LONGEST_HELP_FOR_ALLIES = HOUR;
// The item type that speedUpMarch accepts; another kind of item is refused before speedUp is
// called.
constexpr int MARCH_SPEED_UP = 6;
// Cast to a Refusal in sendJointAttack when one of the chosen partners no longer qualifies.
constexpr int CHOSEN_SQUADS_LEFT = 1071;

// Why a march failed, by the kind of its report.
constexpr int SPY_NOTHING_THERE = 1;
constexpr int SPY_PACT = 2;
constexpr int SPY_SAME_ALLIANCE = 3;
constexpr int SPY_CAMP_BURNS = 7;
// The numbers repeat between the three groups: 1 means nothing there to a spy, a changed holder to
// a helper and the same alliance to an attacker. A reason therefore has to go with the report type
// that failMarch picks from the same squad.
constexpr int HELP_HOLDER_CHANGED = 1;
constexpr int HELP_NO_ROOM = 2;
constexpr int ATTACK_SAME_ALLIANCE = 1;
constexpr int ATTACK_NOTHING_THERE = 3;
constexpr int ATTACK_PACT = 5;
constexpr int ATTACK_CAMP_BURNS = 6;

// Tests a range, so it relies on the four field types being numbered without a gap and with
// FOOD_FIELD first and STONE_FIELD last.
bool isField(int type) {
    return type >= FOOD_FIELD && type <= STONE_FIELD;
}

// Both kinds share ruins, garrisons and stores by level. Where events' camps differ, as in the
// report's event kind or eventCampWon, the code tests EVENT_CAMP itself.
bool isCamp(int type) {
    return type == CAMP || type == EVENT_CAMP;
}

// The holder's MARCH_IN is left out on purpose: it copies somebody else's way, and counting it as
// a leg would make a host look like the one who is marching. Wrapping the constant in a
// string_view makes the comparison one of text, not of pointers.
bool isLeg(const Job& job) {
    return job.kind == std::string_view(MARCH_OUT) || job.kind == std::string_view(MARCH_HOME);
}

// Gives a pointer into the realm's list, null when the squad is gone. It must not be kept across a
// call that can add or drop squads; look it up again by key.
Squad* squadByKey(Realm& realm, const std::string& key) {
    return findIf(realm.squads, [&](const Squad& each) { return each.key == key; });
}

// The first match is the current leg, since sendHome erases the old ways of a squad before it
// starts the way home.
const Job* legOf(const Player& player, const std::string& key) {
    return findIf(player.jobs, [&](const Job& job) { return isLeg(job) && job.target == key; });
}

// The same for callers that may change the leg, as speedUpMarch does to bring its end nearer.
Job* legOf(Player& player, const std::string& key) {
    return findIf(player.jobs, [&](const Job& job) { return isLeg(job) && job.target == key; });
}

/// A squad that stands at its place: a garrison, or a reinforcement that has arrived and is not called back.
bool stands(const Realm& realm, const Squad& squad) {
    const Player* owner = findValue(realm.players, squad.owner);
    // A reinforcement under way still has its way out and one called back has its way home, so
    // having no leg is what tells that it stands. Partners lent to a joint attack have no leg
    // either, but their march is JOINT_ATTACK, which keeps them out. A squad whose owner is not
    // found counts as having no leg.
    return (squad.march == 0 || squad.march == REINFORCEMENT) && !(owner && hasMarchOf(*owner, squad.key));
}

// Adds up a unit's levels, since a city counts its troops by unit alone: 10 of level 1 and 5 of
// level 2 come back as 15.
Counts countsOf(const std::vector<UnitGroup>& units) {
    Counts counts;
    for (const UnitGroup& group : units) counts[group.id] += group.count;
    return counts;
}

Site siteOf(const City& city) {
    return {city.x, city.y};
}

// When the sending city is gone, the squad's own place stands in. The distance home is then 0, and
// marchTime turns that into its shortest time of 1.
Site homeOf(const Player& player, const Squad& squad) {
    const City* city = findValue(player.cities, squad.city);
    return city ? siteOf(*city) : squad.place;
}

Marshal* marshalOf(Player& player, int marshal) {
    return findIf(player.marshals, [&](const Marshal& each) { return each.id == marshal; });
}

// Does nothing when the player has no such marshal, so callers may pass a squad's marshal without
// asking whether it is 0.
void setMarshal(Player& player, int marshal, int state) {
    if (Marshal* leader = marshalOf(player, marshal)) leader->state = state;
}

// A player counts as his own ally even without an alliance. This is what lets him reinforce his
// own places and keeps him from attacking them.
bool allied(const Realm& realm, int one, int other) {
    if (one == other) return true;
    const Alliance* alliance = allianceOf(realm, one);
    return alliance && alliance->members.contains(other);
}

/// Who holds a place: a city's owner or a field's holder.
struct Holding {
    // Null for land that nobody holds, for camps and for landmarks, which belong to an alliance
    // and not to a player.
    Player* holder = nullptr;
    // Set for a city alone, and then the holder is set too. Both point into the realm, so changes
    // made through them are lasting.
    City* city = nullptr;
    // A copy of the land's record, with the type replaced by CITY_CELL where a city stands;
    // writing to it does not change the map.
    Place land;
    /// The kind of the event whose camp this is, by which the reports name it.
    int eventKind = 0;
};

/// What the player sees there: an events' camp only while it stands on the map.
Holding holdingAt(Realm& realm, Site site) {
    Holding holding{.land = shownLandAt(realm, site)};
    if (holding.land.type == EVENT_CAMP) holding.eventKind = eventKindAt(realm, site);
    const Settler settler = cityAt(realm, site);
    if (settler.city) {
        // Looked up once more by id, so that the holding has pointers through which plunder and
        // applyLosses can change the player and his city.
        holding.holder = findValue(realm.players, settler.player->id);
        holding.city = findValue(holding.holder->cities, settler.city->id);
        // The land's record speaks of the ground below, so the city has to override its type, or
        // later tests would take the place for open land or a field.
        holding.land.type = CITY_CELL;
    } else if (isField(holding.land.type) && holding.land.owner != 0) {
        // An owner counts for fields only; 0 means that nobody holds the field.
        holding.holder = findValue(realm.players, holding.land.owner);
    }
    return holding;
}

/// Jobs in the name of another player, who may be behind this turn's time.
Job& startFor(Turn& turn, Player& player, Job job) {
    job.key = turn.newKey();
    // Counted from this turn's time and not from when the owner was last brought up to date: at
    // 1000, a duration of 60 ends at 1060 even if the owner stands at 900.
    job.ends = turn.now() + job.duration;
    return player.jobs.emplace_back(std::move(job));
}

/// Brings another player up to this turn's time, so that what happens to him happens to him as he is then. One level
/// deep: a player caught up for another's sake catches up nobody in turn.
void catchUpWith(Turn& turn, Player& other) {
    static thread_local int depth = 0;
    // Leaves alone the player whose turn this is, one who is already up to this time, and anybody
    // at all while another catch-up is running. Without the last test, two players who march
    // against each other could catch each other up without end.
    if (&other == &turn.player || other.updated >= turn.now() || depth > 0) return;
    // Counts down in its destructor, so the depth is right again even when advance throws.
    // Otherwise it would stay above 0, and nobody would be caught up on this thread any more.
    struct Depth {
        Depth() { ++depth; }
        ~Depth() { --depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } inside;
    Turn theirs(turn.rules, turn.realm, other);
    // This may settle marches of the other player, which adds, changes or drops squads. Callers
    // must look their squads up again afterwards.
    advance(theirs, turn.now());
}

// Goes through the jobs of all players, because the legs lie with the squad's owner and the
// MARCH_IN copy with the holder of the target.
void eraseWays(Realm& realm, const std::string& key) {
    for (auto& [id, player] : realm.players) {
        std::erase_if(player.jobs, [&](const Job& job) {
            return job.target == key && (job.kind == std::string_view(MARCH_IN) || isLeg(job));
        });
    }
}

/// Partners that went along on a joint attack stand in the sender's city again. Gives those whose owners are no
/// longer his allies, who only pass through it on their way home.
std::vector<std::string> restorePartners(Realm& realm, const Squad& march, Time now) {
    // The city is null when the sender or his city is gone; the partners then keep the place at
    // which the attack left them, but are still made to stand again.
    const Player* sender = findValue(realm.players, march.owner);
    const City* city = sender ? findValue(sender->cities, march.city) : nullptr;
    std::vector<std::string> parted;
    for (const std::string& key : march.partners) {
        Squad* partner = squadByKey(realm, key);
        if (!partner) continue;
        if (city) partner->place = siteOf(*city);
        // While lent, a partner is marked JOINT_ATTACK. Setting it back to REINFORCEMENT is what
        // makes stands() count it again, so that it defends, is shown and can be called home.
        partner->march = REINFORCEMENT;
        partner->arrived = now;
        // They are only named here and sent away by dropSquad later, once the march itself is out
        // of the list.
        if (!allied(realm, march.owner, partner->owner)) parted.push_back(key);
    }
    return parted;
}

void sendStandingHome(Turn& turn, const std::string& key);

// The one way out of the realm for a squad, fallen or returned. It frees the marshal and releases
// partners but gives back neither troops nor loot: returnHome puts those into the city before it
// calls this. A squad that is already gone is passed over.
void dropSquad(Turn& turn, const std::string& key) {
    Realm& realm = turn.realm;
    Squad* squad = squadByKey(realm, key);
    if (!squad) return;
    if (Player* owner = findValue(realm.players, squad->owner)) setMarshal(*owner, squad->marshal, FREE_MARSHAL);
    // Has to come before the squad is erased, for the list of partners and the city they return to
    // are read from it.
    const std::vector<std::string> parted = restorePartners(realm, *squad, turn.now());
    eraseWays(realm, key);
    std::erase_if(realm.squads, [&](const Squad& each) { return each.key == key; });
    // Comes last, since sendStandingHome may catch owners up and so change squads and jobs itself.
    for (const std::string& each : parted) sendStandingHome(turn, each);
}

// Starts the way home in the owner's jobs, whoever's turn it is. The squad must exist. Its kind of
// march stays as it was, so from here on it is the MARCH_HOME leg that tells that it is returning.
void sendHome(Turn& turn, const std::string& key, Time duration) {
    Squad& squad = found(squadByKey(turn.realm, key));
    Player& owner = turn.realm.players.at(squad.owner);
    // The old ways go first: a way out left behind would be found by legOf before the new leg, and
    // a copy left with the holder would still announce an army that has turned.
    eraseWays(turn.realm, key);
    // Lasts at least 1, so that even a march called back at the moment it left, having travelled
    // 0, gets a way home that ends later than now.
    startFor(turn, owner,
             {.kind = MARCH_HOME,
              .cityId = squad.city,
              .subject = squad.march,
              .target = key,
              .duration = std::max<Time>(duration, 1)});
}

/// What a place is to a sender.
struct Target {
    Holding holding;
    // Null where the site is none of the realm's landmarks. Landmarks may be reinforced without a
    // holder, by the alliance that has them.
    const RealmPlan::Landmark* landmark = nullptr;
    // For camps only: beaten, and not yet restored at this turn's time.
    bool burning = false;
    /// The holder, or the alliance that holds a landmark, is the sender's own or his alliance's.
    bool friendly = false;
    // The holder's pact boost is running. Land without a holder has no pact.
    bool pact = false;
};

// Worked out anew at sending and again on arrival, because alliances, pacts, holders and ruins may
// change while the march is on its way.
Target targetFor(Turn& turn, int sender, Site site) {
    Target target{.holding = holdingAt(turn.realm, site), .landmark = landmarkAt(site)};
    const Place& land = target.holding.land;
    target.burning = isCamp(land.type) && restoresAt(turn.realm, land, turn.now()) > 0;
    if (Player* holder = target.holding.holder) {
        target.friendly = allied(turn.realm, sender, holder->id);
        target.pact = hasPact(*holder);
    } else if (target.landmark && land.alliance != 0) {
        // A landmark belongs to an alliance, so alliance ids are compared here. A sender without
        // an alliance is a friend to none.
        const Alliance* own = allianceOf(turn.realm, sender);
        target.friendly = own && own->id == land.alliance;
    }
    return target;
}

// The temple is not among these types, so an attack or a spy sent there is refused as if nothing
// were there, though its alliance can reinforce it.
bool canBeFought(const Target& target) {
    const int type = target.holding.land.type;
    return type == CITY_CELL || isField(type) || isCamp(type) || type == WONDER || type == OBELISK;
}

// A city or field needs a holder who is friendly, and the sender himself is one. A field that
// nobody holds cannot be helped, only taken.
bool canBeHelped(const Target& target) {
    const int type = target.holding.land.type;
    if (type == CITY_CELL || isField(type)) return target.holding.holder && target.friendly;
    return target.landmark && target.friendly;
}

// `besides` leaves one squad out of the count. failureOf needs this: by then the arriving
// reinforcement has lost its leg, so stands() already takes it for one that is there.
int standingAt(const Realm& realm, Site site, const std::string& besides = {}) {
    return static_cast<int>(std::ranges::count_if(realm.squads, [&](const Squad& each) {
        return each.place == site && each.key != besides && stands(realm, each);
    }));
}

/// A city holds `maxCityReinforces` squads of others, a field `maxWildReinforces`; an alliance's temple, wonder or
/// obelisk has no such limit.
int roomFor(const Rules& rules, const Target& target) {
    const int type = target.holding.land.type;
    // The largest int stands for no limit, so callers compare with it as with any other number.
    if (type != CITY_CELL && !isField(type)) return std::numeric_limits<int>::max();
    return rules["common"][type == CITY_CELL ? "maxCityReinforces" : "maxWildReinforces"].toInt();
}

void checkTarget(Turn& turn, const City& city, int type, Site site) {
    const Target target = targetFor(turn, turn.player.id, site);
    if (type == REINFORCEMENT) {
        // The two refusals tell apart a place that exists but is not friendly, an unheld field
        // included, from land where there is nothing to help.
        require(canBeHelped(target),
                canBeFought(target) || target.landmark ? Refusal::NOT_ALLIED : Refusal::NOTHING_THERE);
        // Those on the way count too, lest they find no room when they arrive.
        const auto coming = std::ranges::count_if(turn.realm.squads, [&](const Squad& each) {
            // Counts squads still on their way in: not arrived, and with a leg. One that was
            // called back has its arrival set and takes up no room.
            return each.place == site && each.march == REINFORCEMENT && each.arrived == 0 &&
                   hasMarchOf(turn.realm.players.at(each.owner), each.key);
        });
        // With room for 5, 3 squads standing and 1 coming leave a place for this one; with 2
        // coming, 5 < 5 fails and it is refused.
        require(standingAt(turn.realm, site) + coming < roomFor(turn.rules, target), Refusal::NO_ROOM);
        return;
    }
    // The order of these tests decides which refusal the player reads: for his own city under a
    // pact it is OWN_OR_ALLY, not PACT.
    require(canBeFought(target), Refusal::NOTHING_THERE);
    require(!target.friendly, Refusal::OWN_OR_ALLY);
    require(!target.pact, Refusal::PACT);
    if (!isCamp(target.holding.land.type)) return;
    require(!target.burning, Refusal::CAMP_IN_RUINS);
    // The camp that the player's quests send him against is never beneath him.
    const int keep = keepLevel(turn.rules, city)["id"].toInt();
    // The setting works as the widest gap by which the keep may exceed the camp. Were it 5, a keep
    // of level 12 could attack a camp of level 7 (12 - 7 = 5) but not one of level 6. Spies are
    // not held to it.
    require(type != ATTACK || site == turn.player.campSite ||
                keep - target.holding.land.level <= turn.rules["common"]["minDifferenceLevels"].toInt(),
            Refusal::CAMP_TOO_WEAK);
}

// Tells marchTime whether a reinforcement gets its shorter way. The sender must be in an alliance,
// even when the place is his own, and landmarks do not qualify because they have no holder.
bool toAlly(Turn& turn, int sender, Site site) {
    const Target target = targetFor(turn, sender, site);
    return target.holding.holder && allianceOf(turn.realm, sender) && target.friendly;
}

/// When a march set out; spurs move the end of its way, not its start.
Time leftAt(const Squad& squad, const Job& leg) {
    // A squad whose `sent` is 0 falls back on its leg: an end at 500 with a duration of 200 gives
    // 300.
    return squad.sent != 0 ? squad.sent : leg.ends - leg.duration;
}

// Measures between `from` and the squad's place, which stays the target during the whole march.
// The distance is the same in both directions, so it serves the way out and the way home.
Time wayOf(Turn& turn, const Player& player, const Squad& squad, Site from) {
    return marchTime(turn.rules, player, from, squad.place, squad.units, squad.march, squad.marshal,
                     toAlly(turn, player.id, squad.place));
}

// What happens at the target.

Json sideUser(const Rules& rules, const Realm& realm, const Player* player, Site place) {
    return reportUser(realm, player, reportPlace(rules, realm, place, player));
}

// The units are copied, so a report written after applyLosses still shows the army as it went into
// the fight. The key leads back to the squad that has to bear the losses.
Fighter fighterOf(const Realm& realm, const Squad& squad) {
    return {.owner = findValue(realm.players, squad.owner),
            .marshal = squad.marshal,
            .units = squad.units,
            .squad = squad.key};
}

/// The holder's troops at home fight behind the wall, with whoever stands in the city.
Side defendersAt(Turn& turn, const Squad& attacker, const Holding& holding, bool spiesOnly) {
    // The order matters to the reports: a city's own troops come first, then the squads that stand
    // there, and the first entry is shown as the main defender with the rest as reinforcements.
    Side side;
    const Site site = attacker.place;
    if (holding.city) {
        Fighter home{.owner = holding.holder, .atHome = true};
        for (const auto& [unit, count] : holding.city->units) {
            // Units that are not there are skipped, and for spies everyone outside the spying
            // group as well.
            if (count <= 0 || (spiesOnly && turn.rules.unit(unit)["group"].toInt() != SPYING_GROUP)) continue;
            home.units.push_back(
                {unit, std::max(1, unitLevel(turn.rules, *holding.holder, unit)["levelId"].toInt()), count});
        }
        // Added even when no troops are at home, so that a city is represented by its owner and
        // its wall before any helpers.
        side.fighters.push_back(std::move(home));
        const int wall = topLevel(turn.rules, *holding.city, WALL);
        const double defence =
            wall > 0 ? Rules::level(turn.rules.buildingOfType(holding.city->id, WALL), wall)["defense"].toNumber() : 0;
        // The boost's share becomes points of the wall: a defence of 50 against a bonus of 0.2
        // leaves 50 - 20 = 30, while a defence of 10 stops at 0.
        side.wall = std::max(0.0, defence - boostBonus(*holding.holder, {WALL_LOWERED}) * 100);
    }
    for (const Squad& squad : turn.realm.squads) {
        // The attacker is left out by key. His partners share the place by now, but their march is
        // JOINT_ATTACK, so stands() does not put them among the defenders.
        if (!(squad.place == site) || squad.key == attacker.key || !stands(turn.realm, squad)) continue;
        Fighter standing = fighterOf(turn.realm, squad);
        if (spiesOnly) {
            std::erase_if(standing.units, [&](const UnitGroup& group) {
                return turn.rules.unit(group.id)["group"].toInt() != SPYING_GROUP;
            });
        }
        side.fighters.push_back(std::move(standing));
    }
    // The garrison of a camp is made from its level at each call and not kept in the realm, so a
    // camp remembers no losses from a fight it won.
    if (side.fighters.empty() && isCamp(holding.land.type)) {
        Fighter outlaws{.units = campGarrison(holding.land.level)};
        if (spiesOnly) {
            std::erase_if(outlaws.units, [&](const UnitGroup& group) {
                return turn.rules.unit(group.id)["group"].toInt() != SPYING_GROUP;
            });
        }
        side.fighters.push_back(std::move(outlaws));
    }
    // Gives an empty place one fighter without troops, and without an owner where nobody holds it.
    // fightAt and spyAt read the first defender without asking whether there is one.
    if (side.fighters.empty()) side.fighters.push_back({.owner = holding.holder});
    return side;
}

/// A squad's wounded go to the hospital of the city that sent it.
void sendToHospital(Turn& turn, const Squad& squad, const Fighter& fighter) {
    Player* owner = findValue(turn.realm.players, squad.owner);
    City* city = owner ? findValue(owner->cities, squad.city) : nullptr;
    // When the owner or the sending city is gone there is no hospital to go to, and the wounded
    // are lost with the dead.
    if (!city) return;
    for (std::size_t index = 0; index < fighter.units.size(); ++index) {
        const int wounded = elementAt(fighter.wounded, index);
        if (wounded > 0) city->wounded[fighter.units[index].id] += wounded;
    }
}

/// Takes the losses out of the city and the squads, the wounded into their hospitals; a squad that has nobody left is
/// gone.
void applyLosses(Turn& turn, const Side& side, const Holding& holding) {
    for (const Fighter& fighter : side.fighters) {
        if (fighter.atHome && holding.city) {
            for (std::size_t index = 0; index < fighter.units.size(); ++index) {
                const int id = fighter.units[index].id;
                int& home = holding.city->units[id];
                // Both the dead and the wounded leave the troops at home: of 100, with 30 dead and
                // 10 wounded, 60 remain and 10 go to this city's own hospital.
                home = std::max(0, home - fighter.died[index] - fighter.wounded[index]);
                if (fighter.wounded[index] > 0) holding.city->wounded[id] += fighter.wounded[index];
            }
            continue;
        }
        Squad* squad = fighter.squad.empty() ? nullptr : squadByKey(turn.realm, fighter.squad);
        if (!squad) continue;
        // Has to come before the squad can be dropped below, since the hospital is found through
        // the squad's owner and city.
        sendToHospital(turn, *squad, fighter);
        for (std::size_t index = 0; index < fighter.units.size(); ++index) {
            UnitGroup* group = findIf(squad->units, [&](const UnitGroup& each) {
                // Matched by unit and level together, as the groups of a squad are told apart by
                // both.
                return each.id == fighter.units[index].id && each.level == fighter.units[index].level;
            });
            if (group) group->count = std::max(0, group->count - fighter.died[index] - fighter.wounded[index]);
        }
        std::erase_if(squad->units, [](const UnitGroup& group) { return group.count <= 0; });
        // Also frees the marshal. If this squad led a joint attack, its partners go back to the
        // sender's city here, while their own losses are still found by key in later rounds.
        if (squad->units.empty()) dropSquad(turn, fighter.squad);
    }
}

/// Each marshal of a side gains what the enemy's fallen are worth, raised by his owner's research; each player the
/// same without it. Gives what each side's marshals gained.
void award(Turn& turn, const Side& side, double worth, int fallen, std::vector<double>& marshalXp) {
    // Remembers the players already rewarded. One with several squads on a side gains experience
    // and the feat once, while the marshal of each of those squads gains for himself.
    std::set<int> rewarded;
    for (const Fighter& fighter : side.fighters) {
        Player* owner = fighter.owner ? findValue(turn.realm.players, fighter.owner->id) : nullptr;
        double gained = 0;
        if (owner && fighter.marshal != 0) {
            if (Marshal* leader = marshalOf(*owner, fighter.marshal)) {
                // With a worth of 200 and a research bonus of 0.1 the marshal gains 220, while his
                // owner gets the plain 200 below.
                gained = worth * (1 + researchBonus(turn.rules, *owner, LEADERSHIP_RESEARCH));
                trainMarshal(turn.rules, *leader, gained);
            }
        }
        // Pushed for each fighter, 0 where no marshal led, so that the list keeps step with
        // side.fighters: fightAt reads both by the same index.
        marshalXp.push_back(gained);
        if (owner && rewarded.insert(owner->id).second) {
            addTo(owner->xp, worth);
            Turn theirs(turn.rules, turn.realm, *owner);
            // The feat belongs to the fighter's owner and not to the player whose turn is running,
            // hence a turn in his name.
            achieve(theirs, Feat::ENEMIES_FALLEN, fallen);
        }
    }
}

// What one attack carries off, summed over its squads.
struct Loot {
    // By resource, in whole amounts; a resource of which nothing was taken has no entry.
    std::map<int, double> taken;
    // The percentage of what lay open that was carried off.
    double share = 0;

    double total() const {
        double sum = 0;
        for (const auto& [resource, amount] : taken) sum += amount;
        return sum;
    }
};

/// Equal shares of the four resources, each at most what lies open: above the stash in a city, all in a camp.
Loot plunder(Turn& turn, const Side& attackers, Holding& holding) {
    double load = 0;
    // Partners add their load to the leader's, so a joint army takes more although the leader's
    // squad alone brings it home.
    for (const Fighter& fighter : attackers.fighters) load += loadOf(turn.rules, fighter);
    Loot loot;
    double open = 0;
    double taken = 0;
    for (int resource = FOOD; resource <= STONE; ++resource) {
        double available = 0;
        if (holding.city) {
            const int stash = topLevel(turn.rules, *holding.city, STASH);
            const double kept =
                stash > 0
                    ? Rules::level(turn.rules.buildingOfType(holding.city->id, STASH), stash)["capacity"].toNumber()
                    : 0;
            // The stash protects its capacity of each resource separately: with 500 in store and a
            // stash of 300, 200 lie open; with 250 in store, none.
            available = std::max(0.0, valueAt(holding.city->resources, resource) - kept);
        } else {
            available = campStores(holding.land.level);
        }
        // A load of 1000 gives 250 to each resource. If only 100 of one lie open, 100 are taken
        // and the 150 left over do not pass to the other resources.
        const double carried = std::floor(std::min(load / 4, available));
        // A city loses its stores at once. A camp's are worked out from its level, so there is
        // nothing to subtract.
        if (holding.city) holding.city->resources[resource] -= carried;
        if (carried > 0) loot.taken[resource] = carried;
        open += available;
        taken += carried;
    }
    // 250 taken out of 1000 open makes 25. With nothing open the share is 0, which avoids dividing
    // by zero.
    loot.share = open > 0 ? std::round(100 * taken / open) : 0;
    return loot;
}

// Rounded down here because spyAt passes a city's raw stock, which need not be whole; loot is
// whole already.
Json resourcesOf(const std::map<int, double>& amounts) {
    Json list = Json::array();
    for (const auto& [resource, amount] : amounts)
        list.push(Json::object({{"rid", resource}, {"v", std::floor(amount)}}));
    return list;
}

/// The fields of a report that both sides share, from the point of view of one recipient.
Json reportBody(int group, int type, int subtype, bool won, int direction, const Player* other, Site place,
                const Holding& holding) {
    // The result is the recipient's own: fightAt passes whether his side is the one that won, so a
    // single fight reads WON to one side and LOST to the other. Without a player on the other
    // side, as at a camp, the id is 0 and the names are empty.
    Json body = Json::object({{"gid", group},
                              {"tid", type},
                              {"p", subtype},
                              {"rid", won ? WON : LOST},
                              {"did", direction},
                              {"uid", other ? other->id : 0},
                              {"fn", other ? other->firstName : ""},
                              {"ln", other ? other->lastName : ""},
                              {"cx", place.x},
                              {"cy", place.y},
                              {"cn", holding.city ? holding.city->name : ""}});
    if (holding.land.type == EVENT_CAMP) body.set("eid", holding.eventKind);
    return body;
}

/// What a report's title calls the place, worded for each reader.
Phrase placeName(const Holding& holding, const RealmPlan::Landmark* landmark) {
    // A city goes by its own name. A landmark is asked for before the types, since it has a name
    // of its own too; camps, fields and the rest share a general word.
    if (holding.city) return asIs(holding.city->name);
    if (landmark) return landmarkNamed(landmark->site);
    if (isCamp(holding.land.type)) return said("words.camp");
    if (isField(holding.land.type)) return said("words.field");
    return said("words.wilds");
}

void answerWithRaid(Turn& turn, Player& neighbour, const Player& attacker, int cityId);

// Settles an attack that has arrived. The order is fixed: fight, rewards, plunder, losses, deeds
// and conquest, reports, then the way home. `way` is how long the march took to come, and its
// survivors take as long to go back.
void fightAt(Turn& turn, const std::string& key, Time way) {
    // A copy, because applyLosses may drop the squad while its city, place and partners are still
    // needed afterwards.
    const Squad march = found(squadByKey(turn.realm, key));
    Player& sender = turn.realm.players.at(march.owner);
    const Site site = march.place;
    const int kind = march.march;
    const bool joint = kind == JOINT_ATTACK;
    const Target target = targetFor(turn, sender.id, site);
    // Describes the place as it was before the fight. The reports still name the former holder
    // through it after a field has changed hands.
    Holding holding = target.holding;
    const int type = holding.land.type;

    Side attackers;
    // Keeps step with attackers.fighters, the leader first, so that each attacker's side is
    // reported with the home of its own squad.
    std::vector<Site> homes;
    attackers.fighters.push_back(fighterOf(turn.realm, march));
    homes.push_back(homeOf(sender, march));
    for (const std::string& partnerKey : march.partners) {
        // A partner that is gone by now is left out of the fight, and its home with it.
        if (const Squad* partner = squadByKey(turn.realm, partnerKey)) {
            attackers.fighters.push_back(fighterOf(turn.realm, *partner));
            homes.push_back(homeOf(turn.realm.players.at(partner->owner), *partner));
        }
    }
    Side defenders = defendersAt(turn, march, holding, false);
    const Outcome outcome = fight(turn.rules, attackers, defenders);

    std::vector<double> attackersXp;
    std::vector<double> defendersXp;
    // Each side is paid for the other's fallen, hence the crossed arguments.
    const double attackersWorth = fallenWorth(turn.rules, defenders);
    const double defendersWorth = fallenWorth(turn.rules, attackers);
    award(turn, attackers, attackersWorth, fallenCount(defenders), attackersXp);
    award(turn, defenders, defendersWorth, fallenCount(attackers), defendersXp);

    Loot loot;
    // Only cities and camps have stores to plunder; a beaten field changes hands instead, and a
    // wonder or obelisk yields no loot.
    if (outcome.attackerWins && (holding.city || isCamp(type))) loot = plunder(turn, attackers, holding);
    applyLosses(turn, attackers, holding);
    applyLosses(turn, defenders, holding);

    // This fight may be settled in the turn of the place's holder, so whatever counts for the
    // attacker goes through a turn in his name.
    Turn senders(turn.rules, turn.realm, sender);
    contestDeed(senders, isCamp(type) ? Deed::KILL_OUTLAWS : Deed::KILL_PLAYERS, attackersWorth);
    contestDeed(senders, isCamp(type) ? Deed::LOOT_CAMP : Deed::LOOT_PLAYER, loot.total());
    if (holding.holder) {
        Turn holders(turn.rules, turn.realm, *holding.holder);
        contestDeed(holders, Deed::DEFEND, defendersWorth);
    }
    if (isCamp(type)) {
        // Attacking counts whatever the outcome. Beating the camp, the feats and the ruins below
        // are for a victory alone.
        countDeedAt(senders, Goal::ATTACK_CAMP, CAMP, holding.land.level);
        if (outcome.attackerWins) {
            // Writes the camp into the realm's changes with the time of its return. From then
            // until that time targetFor calls it burning, and further marches are refused or
            // turned back.
            Place& burnt = turn.realm.world.changes[cellKey(site)] = holding.land;
            burnt.site = site;
            burnt.restores = turn.now() + campBurnTime(holding.land.level);
            countDeedAt(senders, Goal::BEAT_CAMP, CAMP, holding.land.level);
            achieve(senders, Feat::CAMPS_BURNED);
            achieve(senders, Feat::CAMPS_LOOTED, loot.total());
            if (type == EVENT_CAMP) eventCampWon(senders, holding.land.level);
        }
    } else if (holding.city) {
        countDeed(senders, Goal::ATTACK_CITY, CITY_CELL);
        if (outcome.attackerWins) {
            countDeed(senders, Goal::BEAT_CITY, CITY_CELL);
            achieve(senders, Feat::CITIES_BEATEN);
            achieve(senders, Feat::CITIES_LOOTED, loot.total());
        } else if (holding.holder) {
            // The defender's feat, given when the attacker does not win.
            Turn holders(turn.rules, turn.realm, *holding.holder);
            achieve(holders, Feat::ATTACKS_BEATEN_OFF);
        }
    } else if (isField(type) && outcome.attackerWins) {
        // The field's former holder keeps no troops there.
        const Player* former = holding.holder;
        // The field falls to the city that sent the march; if that city is gone meanwhile, the
        // field is not taken.
        const City* home = findValue(sender.cities, march.city);
        bool taken = false;
        // Only a city whose prefecture has room keeps it; holding refuses before it changes anything.
        try {
            // A refusal leaves `taken` false. The victory stands, with its experience and reports,
            // but the field keeps its holder and the quest and feat for taking it are not counted.
            if (home) holdField(senders, *home, site);
            taken = home != nullptr;
        } catch (const Refused&) {
        }
        // Only a real change of holder counts, and only then do the former holder's helpers have
        // to leave.
        if (taken) {
            countDeed(senders, Goal::TAKE_FIELD, type);
            achieve(senders, Feat::FIELDS_TAKEN);
            // Whoever still stood there for the former holder goes home.
            if (former && former->id != sender.id) clearPlace(turn, site);
        }
    }

    // Each who took part and has a login is told, from his own side. Each side tells what its owner gained, as a
    // co-attacker or a helper reads his own: on his first squad of that side, as `award` gave it.
    const auto gains = [](const Side& side, double worth) {
        std::set<int> rewarded;
        std::vector<double> each;
        for (std::size_t index = 0; index < side.fighters.size(); ++index) {
            const Player* owner = side.fighters[index].owner;
            // Two squads of one owner with a worth of 200 read 200 and 0, so that his gain is not
            // shown twice. A side without owners, such as a camp's outlaws, shows it on its first
            // entry.
            each.push_back((owner ? rewarded.insert(owner->id).second : index == 0) ? worth : 0);
        }
        return each;
    };
    const std::vector<double> attackersGains = gains(attackers, attackersWorth);
    const std::vector<double> defendersGains = gains(defenders, defendersWorth);
    Json attackerSides = Json::array();
    for (std::size_t index = 0; index < attackers.fighters.size(); ++index) {
        const Fighter& fighter = attackers.fighters[index];
        attackerSides.push(reportSide(fighter, sideUser(turn.rules, turn.realm, fighter.owner, homes[index]), 0,
                                      attackersGains[index], attackersXp[index]));
    }
    Json defenderSides = Json::array();
    for (std::size_t index = 0; index < defenders.fighters.size(); ++index) {
        const Fighter& fighter = defenders.fighters[index];
        // The wall is shown with the city's own troops alone; helpers who fought behind it report
        // 0.
        defenderSides.push(reportSide(fighter, sideUser(turn.rules, turn.realm, fighter.owner, site),
                                      fighter.atHome ? defenders.wall : 0, defendersGains[index], defendersXp[index]));
    }
    Json reinforcements = Json::array();
    // The first entry is the main defender and has its own field in the report, so the
    // reinforcements start at 1. The partners below do the same.
    for (std::size_t index = 1; index < defenderSides.size(); ++index)
        reinforcements.push(defenderSides.items()[index]);
    Json partners = Json::array();
    for (std::size_t index = 1; index < attackerSides.size(); ++index) partners.push(attackerSides.items()[index]);
    const Phrase name = placeName(holding, target.landmark);
    // Builds one side's report. The two sides differ in subtype, direction, title and result, but
    // share the same armies and loot.
    const auto body = [&](bool attacking, const Player* other) {
        const int subtype =
            attacking ? (joint ? ATTACKED_TOGETHER : ATTACKED) : (joint ? DEFENDED_AGAINST_MANY : DEFENDED);
        Json report = reportBody(BATTLE_REPORTS, BATTLE_REPORT, subtype, attacking == outcome.attackerWins,
                                 attacking ? 1 : 2, other, site, holding);
        report.set("t", titleRecord(attacking ? "battle" : "defence", {name}))
            .set("atc", attackerSides.items()[0])
            .set("def", defenderSides.items()[0])
            .set("rnf", reinforcements)
            .set("ats", partners)
            .set("rss", resourcesOf(loot.taken))
            .set("gp", loot.share);
        return report;
    };
    // Used by both loops, so a player gets a single report of this fight, however many squads he
    // had in it.
    std::set<int> told;
    AlliancesTold listed;
    for (const Fighter& fighter : attackers.fighters) {
        if (!fighter.owner || !told.insert(fighter.owner->id).second) continue;
        fileReport(turn, turn.realm.players.at(fighter.owner->id), body(true, defenders.fighters[0].owner),
                   std::nullopt, &listed);
    }
    for (const Fighter& fighter : defenders.fighters) {
        if (!fighter.owner || !told.insert(fighter.owner->id).second) continue;
        fileReport(turn, turn.realm.players.at(fighter.owner->id), body(false, &sender), std::nullopt, &listed);
    }

    // Looked up again, as applyLosses drops an army of which nobody is left; then there is no way
    // home to start.
    if (Squad* survivor = squadByKey(turn.realm, key)) {
        // The leader's squad carries the whole loot, what the partners' load made room for
        // included. The partners return to the sender's city when that squad is dropped at the end
        // of its way.
        for (const auto& [resource, amount] : loot.taken) survivor->loot[resource] += amount;
        sendHome(turn, key, way);
    }
    // Only a neighbour without a login strikes back by himself, and only after a plain attack, not
    // after a joint one.
    if (holding.city && holding.holder && holding.holder->loginId.empty() && kind == ATTACK) {
        answerWithRaid(turn, *holding.holder, sender, march.city);
    }
}

// Settles spying that has arrived: spies who are caught are gone, with only their wounded saved,
// and those who get through go home with what they saw. Nothing is plundered, and the watchers'
// losses are not applied.
void spyAt(Turn& turn, const std::string& key, Time way) {
    const Squad march = found(squadByKey(turn.realm, key));
    Player& sender = turn.realm.players.at(march.owner);
    const Site site = march.place;
    const Target target = targetFor(turn, sender.id, site);
    Holding holding = target.holding;
    Side spies;
    spies.fighters.push_back(fighterOf(turn.realm, march));
    // Watchers are the spying units alone, the city's and those of the squads that stand there.
    // Other troops do not hinder a spy, however many they are.
    const Side watchers = defendersAt(turn, march, holding, true);
    const bool through = spyGetsThrough(turn.rules, spies, watchers);

    Json senderSide =
        reportSide(spies.fighters[0], sideUser(turn.rules, turn.realm, &sender, homeOf(sender, march)), 0, 0, 0);
    // Who gets through sees all that is there; who is caught sees only the spies who caught him.
    const Side seen = through ? defendersAt(turn, march, holding, false) : watchers;
    Json seenSides = Json::array();
    for (const Fighter& fighter : seen.fighters) {
        seenSides.push(reportSide(fighter, sideUser(turn.rules, turn.realm, fighter.owner, site),
                                  fighter.atHome ? seen.wall : 0, 0, 0));
    }
    Json reinforcements = Json::array();
    for (std::size_t index = 1; index < seenSides.size(); ++index) reinforcements.push(seenSides.items()[index]);
    std::map<int, double> stores;
    // Left empty when the spies are caught, so their report does not give the stores away.
    if (through) {
        for (int resource = FOOD; resource <= STONE; ++resource) {
            stores[resource] =
                holding.city ? valueAt(holding.city->resources, resource) : campStores(holding.land.level);
        }
    }
    const Phrase name = placeName(holding, target.landmark);
    const auto body = [&](bool spying, const Player* other) {
        // Whoever gets through wins, so the host's report reads LOST exactly when the spies
        // succeeded.
        Json report = reportBody(BATTLE_REPORTS, BATTLE_REPORT, spying ? SPIED : SPIED_ON, spying == through,
                                 spying ? 1 : 2, other, site, holding);
        report.set("t", titleRecord(spying ? "spying" : "spied", {name}))
            .set("atc", senderSide)
            .set("def", seenSides.items()[0])
            .set("rnf", reinforcements)
            .set("rss", resourcesOf(stores));
        return report;
    };
    fileReport(turn, sender, body(true, holding.holder));
    // The host hears of it in both cases, even when the spies got through unhindered.
    if (holding.holder && holding.holder->id != sender.id) fileReport(turn, *holding.holder, body(false, &sender));

    if (!through) {
        // The squad is dropped right after this, so the hospital is the only place where a part of
        // it can survive.
        sendToHospital(turn, march, spies.fighters[0]);
        return dropSquad(turn, key);
    }
    Turn senders(turn.rules, turn.realm, sender);
    // Counted for spies who got through; those who were caught have returned above.
    countDeed(senders, isCamp(holding.land.type) ? Goal::SPY_ON_CAMP : Goal::SPY_ON_CITY,
              isCamp(holding.land.type) ? CAMP : CITY_CELL);
    achieve(senders, Feat::SPYING_DONE);
    sendHome(turn, key, way);
}

// Written from the sender's side, with the host as the other party; tellHelp puts the sender in
// his stead for the host's copy. At a landmark there is no host, and the id is 0.
Json helpReport(Turn& turn, const Squad& squad, int direction, const Player& sender, const Player* host) {
    const Holding holding = holdingAt(turn.realm, squad.place);
    Json body = reportBody(HELP_REPORTS, HELP_REPORT, 0, true, direction, host, squad.place, holding);
    const Fighter fighter = fighterOf(turn.realm, squad);
    // A help report has no outcome.
    body.set("rid", 0)
        .set("t", titleRecord(direction == HELP_ARRIVED ? "help_arrived" : "help_back"))
        .set("atc", reportSide(fighter, sideUser(turn.rules, turn.realm, &sender, homeOf(sender, squad)), 0, 0, 0))
        .set("def", reportSide({.owner = host}, sideUser(turn.rules, turn.realm, host, squad.place), 0, 0, 0));
    return body;
}

void tellHelp(Turn& turn, const Squad& squad, int direction) {
    Player& sender = turn.realm.players.at(squad.owner);
    const Holding holding = holdingAt(turn.realm, squad.place);
    fileReport(turn, sender, helpReport(turn, squad, direction, sender, holding.holder));
    // A player who reinforces his own place gets one report, not two, and a landmark has no holder
    // to tell.
    if (holding.holder && holding.holder->id != sender.id) {
        Json theirs = helpReport(turn, squad, direction, sender, holding.holder);
        theirs.set("uid", sender.id).set("fn", sender.firstName).set("ln", sender.lastName);
        fileReport(turn, *holding.holder, std::move(theirs));
    }
}

// Turns a march back without a fight or losses and tells the sender alone. `way` is the time back:
// as long as the whole way for one that arrived, as long as it has travelled for one that a pact
// stops halfway.
void failMarch(Turn& turn, const std::string& key, int reason, Time way) {
    const Squad march = found(squadByKey(turn.realm, key));
    Player& sender = turn.realm.players.at(march.owner);
    const Holding holding = holdingAt(turn.realm, march.place);
    // The report's type follows the squad's kind of march, so the reason has to come from that
    // kind's own codes.
    const int type = march.march == SPY ? FAILED_SPYING : march.march == REINFORCEMENT ? FAILED_HELP : FAILED_ATTACK;
    Json body = reportBody(type == FAILED_HELP ? HELP_REPORTS : BATTLE_REPORTS, type, 0, false, 1, holding.holder,
                           march.place, holding);
    body.set("t", titleRecord("turned_back"))
        .set("fr", reason)
        .set("def", reportSide({.owner = holding.holder}, sideUser(turn.rules, turn.realm, holding.holder, march.place),
                               0, 0, 0));
    fileReport(turn, sender, std::move(body));
    sendHome(turn, key, way);
}

/// Why a march cannot do what it came for, by its report's codes; 0 when it can.
int failureOf(Turn& turn, const Squad& march) {
    const Target target = targetFor(turn, march.owner, march.place);
    if (march.march == REINFORCEMENT) {
        if (!canBeHelped(target)) return HELP_HOLDER_CHANGED;
        // The squad itself is left out of the count: with room for 5 and 5 others standing it is
        // turned back, with 4 others it stays.
        return standingAt(turn.realm, march.place, march.key) >= roomFor(turn.rules, target) ? HELP_NO_ROOM : 0;
    }
    const bool spying = march.march == SPY;
    // The same tests in the same order as checkTarget makes at sending. The gap between keep and
    // camp is not measured again, so a keep that grew on the way does not turn the march back.
    if (!canBeFought(target)) return spying ? SPY_NOTHING_THERE : ATTACK_NOTHING_THERE;
    if (target.friendly) return spying ? SPY_SAME_ALLIANCE : ATTACK_SAME_ALLIANCE;
    if (target.pact) return spying ? SPY_PACT : ATTACK_PACT;
    if (target.burning) return spying ? SPY_CAMP_BURNS : ATTACK_CAMP_BURNS;
    return 0;
}

/// The way out ends: for the sender, or for the owner of the place, whoever catches up first.
void reachTarget(Turn& turn, const Job& leg) {
    const std::string key = leg.target;
    const Squad* squad = squadByKey(turn.realm, key);
    // The sender's job and the holder's copy both end here. An arrival that is already set means
    // that the march was settled or turned around, and the second job must do nothing.
    if (!squad || squad->arrived != 0) return;
    // The place must be as it is at this moment.
    if (Player* holder = holdingAt(turn.realm, squad->place).holder) catchUpWith(turn, *holder);
    // Catching the holder up can settle or drop this very squad, so it is looked up and tested
    // once more.
    Squad* arriving = squadByKey(turn.realm, key);
    if (!arriving || arriving->arrived != 0) return;
    // Without its ways the squad counts as standing, which a reinforcement that stays needs;
    // failureOf allows for it by leaving this squad out of the count.
    eraseWays(turn.realm, key);
    // Set before anything is settled, so that a nested call for the same squad finds it already
    // arrived.
    arriving->arrived = turn.now();
    const Time way = leg.duration;

    if (const int reason = failureOf(turn, *arriving)) return failMarch(turn, key, reason, way);
    if (arriving->march == REINFORCEMENT) {
        Player& sender = turn.realm.players.at(arriving->owner);
        setMarshal(sender, arriving->marshal, REINFORCING_MARSHAL);
        const Holding holding = holdingAt(turn.realm, arriving->place);
        // Reinforcing one's own place, or a landmark without a holder, does not count as helping
        // an ally.
        if (holding.holder && holding.holder->id != sender.id) {
            Turn senders(turn.rules, turn.realm, sender);
            achieve(senders, Feat::ALLIES_HELPED);
        }
        return tellHelp(turn, *arriving, HELP_ARRIVED);
    }
    // What is left after spies and reinforcements, an attack or a joint attack, is fought.
    if (arriving->march == SPY) return spyAt(turn, key, way);
    fightAt(turn, key, way);
}

void returnHome(Turn& turn, const Job& leg) {
    Squad* squad = squadByKey(turn.realm, leg.target);
    // The troops go into cities of the turn's player, so a squad of somebody else is not touched.
    if (!squad || squad->owner != turn.player.id) return;
    // If the city is gone, troops and loot have nowhere to go and are lost, yet the squad is still
    // dropped below, which frees its marshal and puts partners back.
    if (City* city = findValue(turn.player.cities, squad->city)) {
        for (const auto& [unit, count] : countsOf(squad->units)) city->units[unit] += count;
        for (const auto& [resource, amount] : squad->loot) city->resources[resource] += amount;
    }
    dropSquad(turn, leg.target);
}

/// A neighbour whom the player attacked sends half of his troops at home against the city that attacked.
void answerWithRaid(Turn& turn, Player& neighbour, const Player& attacker, int cityId) {
    const City* target = findValue(attacker.cities, cityId);
    if (!target || neighbour.cities.empty()) return;
    Turn theirs(turn.rules, turn.realm, neighbour);
    City& home = neighbour.cities.begin()->second;
    // Worked out without a marshal, since the raid goes without one. A neighbour without a command
    // center has room for 0 and so sends nobody.
    int room = marchLimit(turn.rules, neighbour, home, 0);
    MarchOrder order{.cityId = home.id, .type = ATTACK, .target = siteOf(*target)};
    for (const auto& [unit, count] : home.units) {
        // With room for 100, 150 of a first unit give 75 and leave 25, so 80 of a second give 25
        // and not 40. A single soldier halves to 0 and stays at home.
        const int half = std::min(count / 2, room);
        if (half <= 0) continue;
        order.units[unit] = half;
        room -= half;
    }
    if (order.units.empty()) return;
    // A march refuses before it changes anything.
    try {
        // Goes through the same checks as a player's march, so a pact or an alliance may forbid
        // it. The refusal is caught and noted, and the fight that led here stands.
        startMarch(theirs, order);
    } catch (const Refused& refused) {
        reportNotice(fmt::format("sandbox: {} does not answer the attack ({})", neighbour.firstName,
                                 static_cast<int>(refused.reason)));
    }
}

// Requests.

Counts unitsOf(const Json& list) {
    Counts units;
    require(list.isArray());
    for (const Json& entry : list.items()) {
        const int id = wholeNumber(entry["uid"], 1, std::numeric_limits<int>::max());
        const int count = wholeNumber(entry["c"], 0, std::numeric_limits<int>::max());
        // Entries for the same unit add up, so 10 and 5 count as 15 and launch compares the sum
        // with the city's troops. A count of 0 is let through here and skipped there.
        units[id] += count;
    }
    return units;
}

// Both coordinates must lie within the world, counted from its centre, so a request cannot name a
// place beyond the edge.
Site targetOf(const Json& request) {
    return {wholeNumber(request["x"], -WORLD_RADIUS, WORLD_RADIUS),
            wholeNumber(request["y"], -WORLD_RADIUS, WORLD_RADIUS)};
}

/// "act.mra": an attack, spying or reinforcement.
void sendMarch(Turn& turn, const Json& request) {
    // The range ends at reinforcements: a joint attack has its own request, which checks the
    // partners first.
    const int type = wholeNumber(request["mid"], ATTACK, REINFORCEMENT);
    startMarch(turn, {.cityId = wholeNumber(request["cid"], 1, std::numeric_limits<int>::max()),
                      .type = type,
                      .marshal = wholeNumber(request["gid"], 0, std::numeric_limits<int>::max()),
                      .target = targetOf(request),
                      .units = unitsOf(request["unt"])});
}

/// "act.cmr": a joint attack on a wonder or an obelisk, with allied squads that stand at the sender's places: the
/// city it leaves from or a field that he holds. They all come back to the city.
void sendJointAttack(Turn& turn, const Json& request) {
    require(allianceOf(turn.realm, turn.player.id) != nullptr, Refusal::NO_ALLIANCE);
    const Site target = targetOf(request);
    const Place land = landAt(turn.realm, target);
    require(land.type == WONDER || land.type == OBELISK, Refusal::NOTHING_THERE);
    const City& city = turn.city(wholeNumber(request["cid"], 1, std::numeric_limits<int>::max()));
    std::vector<std::string> partners;
    require(request["dks"].isArray());
    for (const Json& key : request["dks"].items()) {
        const Squad* partner = squadByKey(turn.realm, key.text());
        // The partner must already stand in the city the attack leaves from or on land whose owner
        // is the sender; one in another of his cities does not qualify by its place in that city.
        const bool atHisPlace =
            partner && (partner->place == siteOf(city) || landAt(turn.realm, partner->place).owner == turn.player.id);
        // Also turns away the sender's own squads, those still on their way or lent to another
        // attack, and those of players who are no longer allies. A single unfit partner refuses
        // the whole request, before anything has changed.
        if (!partner || !atHisPlace || !stands(turn.realm, *partner) || partner->owner == turn.player.id ||
            !allied(turn.realm, turn.player.id, partner->owner)) {
            throw Refused{static_cast<Refusal>(CHOSEN_SQUADS_LEFT)};
        }
        // A key sent twice is kept once, or the same squad would fight twice on the attackers'
        // side.
        if (!contains(partners, partner->key)) partners.push_back(partner->key);
    }
    startMarch(turn, {.cityId = city.id,
                      .type = JOINT_ATTACK,
                      .marshal = wholeNumber(request["gid"], 0, std::numeric_limits<int>::max()),
                      .target = target,
                      .units = unitsOf(request["unt"]),
                      .partners = partners});
}

// A squad that is gone and one that belongs to somebody else are refused alike, with the reason
// that fits the caller.
Squad& ownSquad(Turn& turn, const Json& key, Refusal otherwise) {
    Squad* squad = squadByKey(turn.realm, key.text());
    require(squad && squad->owner == turn.player.id, otherwise);
    return *squad;
}

/// "act.mrc": a march on its way out turns back, early enough; a reinforcement at any time.
void recallMarch(Turn& turn, const Json& request) {
    const Squad& squad = ownSquad(turn, request["mkk"], Refusal::WORK_FINISHED);
    const Job* leg = legOf(turn.player, squad.key);
    // A squad on its way home or standing somewhere cannot be recalled here; returnReinforcement
    // is for those that stand.
    require(leg && leg->kind == std::string_view(MARCH_OUT), Refusal::WORK_FINISHED);
    const Time window = turn.rules["common"]["maxMarchCancelTime"].toInt();
    // Counted from the departure and including the last moment: with a window of 60, a march that
    // left at 1000 can turn until 1060. Spurs do not change the departure, so they do not shift
    // the window.
    require(squad.march == REINFORCEMENT || turn.now() - leftAt(squad, *leg) <= window, Refusal::TOO_LATE);
    callBack(turn, squad.key);
}

/// "act.mrs": spurs, owned or bought, shorten a leg.
void speedUpMarch(Turn& turn, const Json& request) {
    const Squad& squad = ownSquad(turn, request["mkk"], Refusal::WORK_FINISHED);
    // Works on the way out and on the way home alike.
    Job& leg = found(legOf(turn.player, squad.key), Refusal::WORK_FINISHED);
    require(turn.rules.item(request["iid"].toInt())["type"].toInt() == MARCH_SPEED_UP, Refusal::CANNOT_USE);
    speedUp(turn, leg, request, MARCH_SPEED_UP);
    // The holder's copy must end with the leg itself, or he would still be waiting for an arrival
    // that the sender's job is due to settle earlier.
    const Time ends = leg.ends;
    for (auto& [id, player] : turn.realm.players) {
        for (Job& copy : player.jobs) {
            if (copy.kind == std::string_view(MARCH_IN) && copy.target == squad.key) copy.ends = ends;
        }
    }
}

/// "act.rnr": the player's squad that stands somewhere comes home.
void returnReinforcement(Turn& turn, const Json& request) {
    // One that has fallen, or that its host has sent home meanwhile, has already done what this asks.
    const Squad& squad = ownSquad(turn, request["rkk"], Refusal::WORK_FINISHED);
    require(stands(turn.realm, squad), Refusal::WORK_FINISHED);
    callBack(turn, squad.key);
}

/// A squad that stands somewhere leaves for home, its owner caught up first; both it and its host are told.
void sendStandingHome(Turn& turn, const std::string& key) {
    const Squad* squad = squadByKey(turn.realm, key);
    if (!squad) return;
    Player& owner = turn.realm.players.at(squad->owner);
    catchUpWith(turn, owner);
    // The squad may have fallen or left while its owner was caught up. It is passed over then,
    // without a refusal, because callers work through keys that they gathered beforehand.
    squad = squadByKey(turn.realm, key);
    if (!squad || !stands(turn.realm, *squad)) return;
    // Told before the way home starts, while the squad still stands at the place that the report
    // names. A garrison leaves without a report.
    if (squad->march == REINFORCEMENT) tellHelp(turn, *squad, HELP_LEFT);
    squad = squadByKey(turn.realm, key);
    // Measured anew with the units it has now, from where it stands to the city that sent it; the
    // time of the way out is no longer known.
    sendHome(turn, key, wayOf(turn, owner, *squad, homeOf(owner, *squad)));
}

/// "act.dfr": a squad that stands in one of the player's cities or on his field is sent home.
void dismissDefence(Turn& turn, const Json& request) {
    const Site site{wholeNumber(request["lx"], -WORLD_RADIUS, WORLD_RADIUS),
                    wholeNumber(request["ly"], -WORLD_RADIUS, WORLD_RADIUS)};
    Squad* squad = squadByKey(turn.realm, request["dkk"].text());
    // The request names both the squad and the place, and they have to agree, so a list that is
    // out of date cannot send away a squad that has moved elsewhere.
    require(squad && squad->place == site && stands(turn.realm, *squad), Refusal::NOT_YOUR_LAND);
    const Holding holding = holdingAt(turn.realm, site);
    require(holding.holder && holding.holder->id == turn.player.id, Refusal::NOT_YOUR_LAND);
    // The player's own squad takes the way that its owner would use, and others are caught up with
    // their owners first.
    if (squad->owner == turn.player.id) return callBack(turn, squad->key);
    sendStandingHome(turn, squad->key);
}

/// "act.gwl": what the watchtower sees of one type and range of levels, nearest first; the player's own cities are
/// left out.
void searchLocations(Turn& turn, const Json& request) {
    const City& city = turn.city(wholeNumber(request["cid"], 1, std::numeric_limits<int>::max()));
    const int type = wholeNumber(request["lid"], NOTHING, PLAIN_HEX);
    const int lowest = wholeNumber(request["i"], 0, std::numeric_limits<int>::max());
    const int highest = wholeNumber(request["a"], 0, std::numeric_limits<int>::max());
    const int tower = topLevel(turn.rules, city, WATCHTOWER);
    // Without a watchtower the radius is 0: nothing is searched, and the client still gets an
    // answer, an empty list.
    const int radius =
        tower > 0 ? Rules::level(turn.rules.buildingOfType(city.id, WATCHTOWER), tower)["searchRadius"].toInt() : 0;
    const Site centre = siteOf(city);
    std::vector<std::pair<double, Site>> found;
    const auto consider = [&](Site site, int level) {
        // The distance is a straight line, so the tower sees a circle: a place 3 across and 4 down
        // lies at 5, within a radius of 5, while 4 and 4 lies beyond it.
        const double distance = std::hypot(site.x - centre.x, site.y - centre.y);
        if (distance <= radius && level >= lowest && level <= highest) found.emplace_back(distance, site);
    };
    if (radius > 0 && type == CITY_CELL) {
        // Cities are looked for among the players instead of cell by cell, as the land's record
        // does not tell of them.
        for (const auto& [id, player] : turn.realm.players) {
            if (id == turn.player.id) continue;
            // The rows' ranges are of the castle's level, which the cell record shows too.
            for (const auto& [cityId, each] : player.cities) {
                consider(siteOf(each), keepLevel(turn.rules, each)["id"].toInt());
            }
        }
    } else if (radius > 0) {
        // The square around the circle, cut off at the world's edge; `consider` then leaves out
        // its corners.
        for (int y = std::max(centre.y - radius, -WORLD_RADIUS); y <= std::min(centre.y + radius, WORLD_RADIUS); ++y) {
            for (int x = std::max(centre.x - radius, -WORLD_RADIUS); x <= std::min(centre.x + radius, WORLD_RADIUS);
                 ++x) {
                const Site site{x, y};
                const Place land = landAt(turn.realm, site);
                // A city hides the land below it, so a cell of the right type is skipped when a
                // city stands there.
                if (land.type == type && !cityAt(turn.realm, site).city) consider(site, land.level);
            }
        }
    }
    // Places at the same distance keep the order in which they were found, so their order does not
    // depend on how the sort works.
    std::ranges::stable_sort(found, {}, &std::pair<double, Site>::first);
    Json cells = Json::array();
    const std::string language = languageOf(turn.player);
    for (const auto& [distance, site] : found)
        cells.push(cellRecord(turn.rules, turn.realm, site, turn.now(), language));
    turn.tell("wld.lcn", {{"cs", cells}, {"lid", type}, {"min", lowest}, {"max", highest}});
}

// What the player is shown.

} // namespace

// Gives a null Json when the owner has no such marshal, as for a squad that marches without one;
// the rows test for that before they add the marshal. The name is worded for the reader, who may
// not be the owner.
Json marshalRecord(const Realm& realm, const Player& reader, const Player& owner, int marshal) {
    const Marshal* leader = findIf(owner.marshals, [&](const Marshal& each) { return each.id == marshal; });
    if (!leader) return Json();
    Json worn = Json::array();
    for (const Armor& armor : leader->worn) worn.push(Json::object({{"akk", armor.key}, {"aid", armor.id}}));
    return Json::object({{"gid", leader->id},
                         {"n", marshalName(realm, reader, *leader)},
                         {"gl", leader->level},
                         {"gx", leader->xp},
                         {"arm", worn}});
}

namespace {

Json userRecord(const Player& player) {
    return Json::object({{"uid", player.id}, {"fn", player.firstName}, {"ln", player.lastName}, {"ul", player.level}});
}

/// The same with his alliance's badge, where he has one: where troops stand or come, the tag goes before the name.
Json userWithAlliance(const Realm& realm, const Player& player) {
    Json user = userRecord(player);
    if (const Alliance* alliance = allianceOf(realm, player.id)) user.set("aln", allianceBadge(*alliance));
    return user;
}

/// A target as a march row names it: a city with its name and owner, a field with its holder.
Json placeOf(const Realm& realm, Site site) {
    // The city decides the type, name and owner, but the level is the land's in either case.
    const Settler settler = cityAt(realm, site);
    const Place land = landAt(realm, site);
    Json place = Json::object(
        {{"lid", settler.city ? CITY_CELL : land.type}, {"lv", land.level}, {"lx", site.x}, {"ly", site.y}});
    if (settler.city) {
        place.set("ln", settler.city->name).set("usr", userRecord(*settler.player));
    } else if (const Player* holder = findValue(realm.players, land.owner); holder && isField(land.type)) {
        place.set("usr", userRecord(*holder));
    }
    return place;
}

Json homeRecord(const Player& owner, const Squad& squad) {
    const City* home = findValue(owner.cities, squad.city);
    // With the city gone, the row still says that the home was a city, but neither where nor
    // which.
    if (!home) return Json::object({{"lid", CITY_CELL}});
    return Json::object({{"lid", CITY_CELL}, {"lx", home->x}, {"ly", home->y}, {"ln", home->name}});
}

/// The cities and fields that the player holds, with the city that each belongs to.
std::vector<std::pair<Site, int>> placesOf(const Realm& realm, const Player& player) {
    std::vector<std::pair<Site, int>> places;
    for (const auto& [id, city] : player.cities) places.emplace_back(siteOf(city), id);
    // Fields are found in the realm's changes, where a place that has an owner is recorded,
    // without a walk over the map.
    for (const auto& [key, place] : realm.world.changes) {
        if (place.owner == player.id && isField(place.type)) places.emplace_back(place.site, place.ownerCity);
    }
    return places;
}

void showMarches(View& view) {
    const Player& player = view.player;
    for (const Squad& squad : view.realm.squads) {
        // A garrison, with march 0, did not come by a march that the client could show.
        if (squad.owner != player.id || squad.march == 0) continue;
        const Job* leg = legOf(player, squad.key);
        // Leaves out the player's squads that were lent to an ally's joint attack: they have no
        // leg of their own and travel with the leader's row.
        if (!leg && squad.march != REINFORCEMENT) continue;
        const int direction = !leg ? WAITING : leg->kind == std::string_view(MARCH_OUT) ? GOING : COMING_BACK;
        // A squad that stands has no leg to take a length from, so the way is worked out from its
        // home and the units it still has.
        const Time whole = leg ? leg->duration
                               : marchTime(view.rules, player, homeOf(player, squad), squad.place, squad.units,
                                           squad.march, squad.marshal, false);
        Json::Members row{{"mkk", squad.key},
                          {"mid", squad.march},
                          {"d", direction},
                          {"gid", squad.marshal == 0 ? NO_MARSHAL : squad.marshal},
                          {"lcn", placeOf(view.realm, squad.place)},
                          {"t", leg ? until(leg->ends) : Json(0)},
                          {"s", whole},
                          {"unt", unitList(squad.units)}};
        if (squad.march == JOINT_ATTACK) {
            Json partners = Json::array();
            for (const std::string& key : squad.partners) {
                const Squad* partner = findIf(view.realm.squads, [&](const Squad& each) { return each.key == key; });
                const Player* owner = partner ? findValue(view.realm.players, partner->owner) : nullptr;
                // Partners that have fallen, or whose owner is gone, are left out and do not spoil
                // the row.
                if (!owner) continue;
                Json entry = Json::object({{"usr", userRecord(*owner)},
                                           {"unt", unitList(partner->units)},
                                           {"dfl", homeRecord(*owner, *partner)}});
                if (Json leader = marshalRecord(view.realm, view.player, *owner, partner->marshal); !leader.isNull())
                    entry.set("gnr", leader);
                partners.push(std::move(entry));
            }
            row.push_back({"cop", partners});
        }
        view.row({"mrq.add", "mrq.upd", "mrq.del", "mrq"}, squad.key, std::move(row), squad.city);
    }
}

void showNotices(View& view, const std::vector<std::pair<Site, int>>& places) {
    for (const Squad& squad : view.realm.squads) {
        // Foreign marches that have not arrived, of whatever kind, so help from allies is
        // announced as well as attacks. One that turned back has its arrival set and vanishes from
        // the notices.
        if (squad.owner == view.player.id || squad.arrived != 0) continue;
        const auto* place = findIf(places, [&](const auto& each) { return each.first == squad.place; });
        const Player* sender = findValue(view.realm.players, squad.owner);
        // The time is read from the sender's own leg and not from the holder's copy, so this works
        // for players who have no copy.
        const Job* leg = sender ? legOf(*sender, squad.key) : nullptr;
        if (!place || !leg || leg->kind != std::string_view(MARCH_OUT)) continue;
        Json user = userWithAlliance(view.realm, *sender);
        user.set("lcn", homeRecord(*sender, squad));
        Json boosts = Json::array();
        for (const Job* boost : jobsOf(*sender, BOOST)) {
            boosts.push(Json::object({{"bid", boost->subject}, {"v", boost->amount}}));
        }
        Json::Members row{{"nkk", squad.key},
                          {"mid", squad.march},
                          {"t", until(leg->ends)},
                          {"s", leg->duration},
                          {"lcn", placeOf(view.realm, squad.place)},
                          {"usr", user},
                          {"bst", boosts},
                          {"unt", unitList(squad.units)}};
        if (Json leader = marshalRecord(view.realm, view.player, *sender, squad.marshal); !leader.isNull())
            row.push_back({"gnr", leader});
        view.row({"ntc.add", "ntc.upd", "ntc.del", "ntc"}, squad.key, std::move(row), place->second);
    }
}

void showSquads(View& view, const std::vector<std::pair<Site, int>>& places) {
    const Player& player = view.player;
    for (const Squad& squad : view.realm.squads) {
        // Garrisons stand too, but get no row here.
        if (squad.march != REINFORCEMENT || !stands(view.realm, squad)) continue;
        const Player* owner = findValue(view.realm.players, squad.owner);
        if (!owner) continue;
        const bool here = findIf(places, [&](const auto& each) { return each.first == squad.place; }) != nullptr;
        // One squad can give two rows: one among the defenders of the place where it stands, for
        // its host, and one among the reinforcements its owner has abroad. A player who reinforces
        // his own place gets both.
        if (here) {
            Json::Members row{{"dkk", squad.key},
                              {"cur", placeOf(view.realm, squad.place)},
                              {"dfl", homeRecord(*owner, squad)},
                              {"unt", unitList(squad.units)},
                              {"usr", userWithAlliance(view.realm, *owner)}};
            if (Json leader = marshalRecord(view.realm, view.player, *owner, squad.marshal); !leader.isNull())
                row.push_back({"gnr", leader});
            view.row({"def.add", "def.upd", "def.del", "def"}, squad.key, std::move(row));
        }
        if (owner->id != player.id) continue;
        Json::Members row{{"rkk", squad.key},
                          {"cid", squad.city},
                          {"gid", squad.marshal == 0 ? NO_MARSHAL : squad.marshal},
                          {"rnl", placeOf(view.realm, squad.place)},
                          {"unt", unitList(squad.units)}};
        const Settler settler = cityAt(view.realm, squad.place);
        const Place land = landAt(view.realm, squad.place);
        // A city's owner goes before the owner of the land. At a landmark neither exists, and the
        // row has no host.
        const Player* host = settler.player ? settler.player : findValue(view.realm.players, land.owner);
        if (host) row.push_back({"usr", userRecord(*host)});
        view.row({"rnf.add", "rnf.upd", "rnf.del", "rnf"}, squad.key, std::move(row));
    }
}

void show(View& view) {
    // Gathered once and used for both the notices and the defenders.
    const auto places = placesOf(view.realm, view.player);
    showMarches(view);
    showNotices(view, places);
    showSquads(view, places);
}

} // namespace

Json unitList(const std::vector<UnitGroup>& units) {
    Json list = Json::array();
    for (const UnitGroup& group : units) {
        list.push(Json::object({{"uid", group.id}, {"c", group.count}, {"l", group.level}}));
    }
    return list;
}

// How long a march takes. The slowest unit sets the pace, and spying, boosts, research and armor
// then change the time; the result is at least 1, so a job never ends at the moment it starts.
Time marchTime(const Rules& rules, const Player& player, Site from, Site to, const std::vector<UnitGroup>& units,
               int type, int marshal, bool toAlly) {
    double slowest = std::numeric_limits<double>::max();
    for (const UnitGroup& group : units) {
        if (group.count > 0) slowest = std::min(slowest, unitAt(rules, group.id, group.level)["speed"].toNumber());
    }
    // No units with a count above 0, or a speed of 0, would make the division below meaningless;
    // such a march takes the shortest time.
    if (!(slowest > 0) || slowest == std::numeric_limits<double>::max()) return 1;
    const double distance = std::hypot(to.x - from.x, to.y - from.y);
    // The speed is in cells per hour: at speed 10, a distance of 5 takes half an HOUR.
    auto plain = static_cast<Time>(HOUR / slowest * distance);
    if (type == SPY) plain /= 2;
    const double boosts = boostBonus(player, {SPEED_RAISED, SPEED_LOWERED, VIP_SPEED});
    const double research = researchBonus(rules, player, MARCH_RESEARCH);
    const double armor = 1 - armorBonus(rules, player, marshal, SPEED_ARMOR);
    // Research and boosts are added together and the armor multiplies: a plain 1000 with 0.1
    // research, 0.2 boosts and 0.1 armor gives 1000 x 0.7 x 0.9 = 630.
    const auto time = static_cast<Time>(std::floor(static_cast<double>(plain) * (1 - (research + boosts)) * armor));
    // Help for an ally takes half the time, 630 becoming 315, and no more than the cap: three
    // hours halve to one and a half and are cut to one.
    const Time whole = type == REINFORCEMENT && toAlly ? std::min(LONGEST_HELP_FOR_ALLIES, time / 2) : time;
    // Bonuses that add up to 1 or more bring the time to 0 or below, so it is raised to 1.
    return std::max<Time>(whole, 1);
}

int marchLimit(const Rules& rules, const Player& player, const City& city, int marshal) {
    const int centre = topLevel(rules, city, COMMAND_CENTER);
    // Without a command center the city can send nobody: a checked march of even one soldier is
    // then too large.
    if (centre == 0) return 0;
    // The shares are added before they apply: a base of 1000 with a boost of -0.25 and armor of
    // 0.1 allows 1000 x 0.85 = 850.
    const double base = Rules::level(rules.buildingOfType(city.id, COMMAND_CENTER), centre)["maxUnits"].toNumber();
    // Boost 25 is sent and kept as a negative share.
    return static_cast<int>(std::floor(
        base * (1 + boostBonus(player, {MAX_UNITS_LOWERED}) + armorBonus(rules, player, marshal, MAX_UNITS_ARMOR))));
}

namespace {

/// Everything is checked before anything changes, so that a refused march leaves the realm as it was.
const Squad& launch(Turn& turn, const MarchOrder& order, bool checked) {
    // With `checked` false the army's size and the target are not tested, which is how startRaid
    // sends armies of its own choosing; the troops in the city and the marshal are tested in both
    // cases.
    Player& player = turn.player;
    City& city = turn.city(order.cityId);
    const Site home = siteOf(city);
    require(order.type >= ATTACK && order.type <= JOINT_ATTACK && !(order.target == home));
    // The larger of the two offsets counts, so the world is a square around its centre.
    require(std::max(std::abs(order.target.x), std::abs(order.target.y)) <= WORLD_RADIUS, Refusal::NOTHING_THERE);
    Squad squad{.key = turn.newKey(),
                .owner = player.id,
                .city = city.id,
                .place = order.target,
                .march = order.type,
                .sent = turn.now(),
                .partners = order.partners};
    long total = 0;
    for (const auto& [unit, count] : order.units) {
        if (count == 0) continue;
        require(!turn.rules.unit(unit).isNull());
        // A single unit from outside the spying group refuses the whole spying march.
        require(order.type != SPY || turn.rules.unit(unit)["group"].toInt() == SPYING_GROUP);
        // Also refuses a negative count, which would otherwise add troops to the city when it is
        // subtracted below.
        require(count > 0 && count <= valueAt(city.units, unit), Refusal::TOO_FEW_TROOPS);
        total += count;
        squad.units.push_back({unit, std::max(1, unitLevel(turn.rules, player, unit)["levelId"].toInt()), count});
    }
    require(!squad.units.empty(), Refusal::TOO_FEW_TROOPS);
    // A marshal who is asked for but not found refuses the march; it does not go off without him.
    Marshal* leader = order.marshal != 0 ? &found(marshalOf(player, order.marshal)) : nullptr;
    require(!leader || leader->state == FREE_MARSHAL, Refusal::MARSHAL_BUSY);
    if (checked) {
        require(total <= marchLimit(turn.rules, player, city, order.marshal), Refusal::ARMY_TOO_LARGE);
        // A joint attack is judged as an attack, for its partners were already checked by
        // sendJointAttack.
        checkTarget(turn, city, order.type == JOINT_ATTACK ? ATTACK : order.type, order.target);
    }

    // The realm's troops, marshals, squads and jobs change from here on, so a new condition that
    // can refuse belongs above this line.
    for (const UnitGroup& group : squad.units) city.units[group.id] -= group.count;
    if (leader) {
        leader->state = order.type == REINFORCEMENT ? REINFORCING_MARSHAL : ATTACKING_MARSHAL;
        squad.marshal = order.marshal;
    }
    // Partners are moved to the target at once and marked JOINT_ATTACK. They stop counting as
    // defenders of the sender's city, and without a leg of their own they depend on the leader's
    // march until dropSquad restores them.
    for (const std::string& key : order.partners) {
        if (Squad* partner = squadByKey(turn.realm, key)) {
            partner->place = order.target;
            partner->march = JOINT_ATTACK;
        }
    }

    // Worked out from the leader's units alone; slower partners do not hold the march up.
    const Time time = wayOf(turn, player, squad, home);
    const Job& out = turn.start(
        {.kind = MARCH_OUT, .cityId = city.id, .subject = order.type, .target = squad.key, .duration = time});
    // Players without a login get no copy; their marches in are settled by the sender's job. For
    // the others either job may run first.
    if (Player* holder = holdingAt(turn.realm, order.target).holder; holder && !holder->loginId.empty()) {
        const int cityId = holdingAt(turn.realm, order.target).city ? holdingAt(turn.realm, order.target).city->id
                                                                    : landAt(turn.realm, order.target).ownerCity;
        // The copy carries the squad's key, by which reachTarget and eraseWays find it, the
        // sender's id as its amount, and the same end as the way out.
        holder->jobs.push_back({.kind = MARCH_IN,
                                .cityId = cityId,
                                .subject = order.type,
                                .amount = player.id,
                                .target = squad.key,
                                .duration = time,
                                .key = turn.newKey(),
                                .ends = out.ends});
    }
    // The reference holds only until the list of squads changes again.
    return turn.realm.squads.emplace_back(std::move(squad));
}

} // namespace

// The way in for players' requests and for a neighbour's answer to an attack, with every check
// made; it throws a refusal and leaves troops, squads and jobs as they were.
const Squad& startMarch(Turn& turn, const MarchOrder& order) {
    return launch(turn, order, true);
}

void callBack(Turn& turn, const std::string& squadKey) {
    Squad& squad = found(squadByKey(turn.realm, squadKey), Refusal::WORK_FINISHED);
    require(squad.owner == turn.player.id, Refusal::WORK_FINISHED);
    const Job* leg = legOf(turn.player, squadKey);
    // A squad that is already on its way home is refused, or calling it again and again would
    // start its way home afresh each time.
    require(!leg || leg->kind != std::string_view(MARCH_HOME), Refusal::WORK_FINISHED);
    if (leg) {
        // It turns where it stands, and goes back as far as it came.
        const Time travelled = turn.now() - leftAt(squad, *leg);
        // Set although it did not get there: from now on checkTarget no longer counts it as
        // coming, and neither showNotices nor meetPact takes it for a march on its way in.
        squad.arrived = turn.now();
        sendHome(turn, squadKey, travelled);
        return;
    }
    // From here on the squad stands somewhere, so both it and its host are told that it leaves
    // before its way home starts.
    if (squad.march == REINFORCEMENT) tellHelp(turn, squad, HELP_LEFT);
    const Squad& leaving = found(squadByKey(turn.realm, squadKey));
    sendHome(turn, squadKey, wayOf(turn, turn.player, leaving, homeOf(turn.player, leaving)));
}

void clearPlace(Turn& turn, Site site) {
    // The keys are gathered first, because sending a squad home may change the list that this loop
    // walks.
    std::vector<std::string> standing;
    for (const Squad& squad : turn.realm.squads) {
        // Only helpers are sent away. A garrison, with march 0, stays where it is.
        if (squad.place == site && squad.march == REINFORCEMENT && stands(turn.realm, squad)) {
            standing.push_back(squad.key);
        }
    }
    for (const std::string& key : standing) sendStandingHome(turn, key);
}

// Undoes the mutual help between a player and the alliance he parts from: his squads at its
// members' places and landmarks go home, and so do its members' squads at his. Squads still under
// way are left to failureOf, which judges them on arrival.
void partFrom(Turn& turn, const Alliance& alliance, int playerId) {
    const Player* parting = findValue(turn.realm.players, playerId);
    if (!parting) return;
    const auto own = placesOf(turn.realm, *parting);
    // Leaves the player himself out, so the result is the same whether or not the members' list
    // still has him, and his squads at his own places stay.
    const auto isFellow = [&](int id) { return id != playerId && alliance.members.contains(id); };
    const auto isTheAlliances = [&](Site site) {
        if (const Settler settler = cityAt(turn.realm, site); settler.city) return isFellow(settler.player->id);
        const Place land = landAt(turn.realm, site);
        if (isField(land.type)) return land.owner != 0 && isFellow(land.owner);
        // What is neither a city nor a field counts only as a landmark that this very alliance
        // holds.
        return landmarkAt(site) != nullptr && land.alliance == alliance.id;
    };
    std::vector<std::string> leaving;
    for (const Squad& squad : turn.realm.squads) {
        if (!stands(turn.realm, squad)) continue;
        const bool his = squad.owner == playerId && isTheAlliances(squad.place);
        const bool theirs = isFellow(squad.owner) &&
                            findIf(own, [&](const auto& each) { return each.first == squad.place; }) != nullptr;
        if (his || theirs) leaving.push_back(squad.key);
    }
    // Sent away only after the search, since each departure can change the squads.
    for (const std::string& key : leaving) sendStandingHome(turn, key);
}

// True on the way out and on the way home, false once the squad stands; stands() and checkTarget
// build on this difference.
bool hasMarchOf(const Player& player, const std::string& squadKey) {
    return legOf(player, squadKey) != nullptr;
}

bool hasPact(const Player& player) {
    return std::ranges::any_of(jobsOf(player, BOOST), [](const Job* boost) { return boost->subject == PACT_BOOST; });
}

// Turns back attacks and spies that are already on their way to the player when his pact begins.
// Reinforcements go on, and so does what has arrived.
void meetPact(Turn& turn) {
    const auto places = placesOf(turn.realm, turn.player);
    std::vector<std::string> coming;
    for (const Squad& squad : turn.realm.squads) {
        if (squad.owner == turn.player.id || squad.march == REINFORCEMENT || squad.arrived != 0) continue;
        if (!findIf(places, [&](const auto& each) { return each.first == squad.place; })) continue;
        const Player* sender = findValue(turn.realm.players, squad.owner);
        const Job* leg = sender ? legOf(*sender, squad.key) : nullptr;
        if (leg && leg->kind == std::string_view(MARCH_OUT)) coming.push_back(squad.key);
    }
    // The keys were gathered first, because failMarch files a report and replaces the leg while
    // the squads are being gone through.
    for (const std::string& key : coming) {
        Squad& squad = found(squadByKey(turn.realm, key));
        // It turns where it stands, and goes back as far as it came.
        const Time travelled = turn.now() - leftAt(squad, found(legOf(turn.realm.players.at(squad.owner), key)));
        // Marks the march as over, so that it is no longer announced to the player nor turned a
        // second time.
        squad.arrived = turn.now();
        // Reported to the sender as a failure because of the pact, in the code that fits spies or
        // attackers.
        failMarch(turn, key, squad.march == SPY ? SPY_PACT : ATTACK_PACT, travelled);
    }
}

// Sends a neighbour's army without the checks of an ordinary march on size and target. The
// neighbour must exist and have a city, and his first one sends it.
const Squad& startRaid(Turn& turn, int from, int kind, Site place, const Counts& army) {
    Player& neighbour = found(findValue(turn.realm.players, from));
    require(!neighbour.cities.empty());
    City& home = neighbour.cities.begin()->second;
    // Tops the city up to what the raid needs, so that launch finds the troops: with 20 at home
    // and 50 wanted it has 50, with 80 it keeps 80.
    for (const auto& [unit, count] : army) home.units[unit] = std::max(valueAt(home.units, unit), count);
    Turn theirs(turn.rules, turn.realm, neighbour);
    // A neighbour who lags behind is brought up to this turn's time first, so that the raid leaves
    // now and not in his past.
    if (neighbour.updated < turn.now()) advance(theirs, turn.now());
    return launch(theirs, {.cityId = home.id, .type = kind, .target = place, .units = army}, false);
}

// The way out and the holder's copy share one handler, so an arrival is settled by whichever falls
// due first, in the turn of either player.
Feature marchesFeature() {
    return {.requests = {{"act.mra", sendMarch},
                         {"act.cmr", sendJointAttack},
                         {"act.mrc", recallMarch},
                         {"act.mrs", speedUpMarch},
                         {"act.rnr", returnReinforcement},
                         {"act.dfr", dismissDefence},
                         {"act.gwl", searchLocations}},
            .jobs = {{MARCH_OUT, reachTarget}, {MARCH_IN, reachTarget}, {MARCH_HOME, returnHome}},
            .show = show};
}

} // namespace qm::sandbox
