/*
 * Keeps the alliances of a realm: ranks, relations, joining and leaving, letters, titles, the hex
 * map, and the comings and goings of the rulers that the server plays. Requests enter by the table
 * at the end. The handlers that change an alliance fetch it with ownAlliance, check the player's
 * rank, read the request and change the realm only when nothing was refused. What the client sees
 * is built from the realm's state by show and by the record functions, which the handlers share.
 * Two jobs of a leading ruler, PRESENCE and RECRUITING, start themselves anew at each run, so one
 * first start keeps them going.
 */
#include "sandbox/server/features/alliances.hpp"

#include "platform/base/containers.hpp"
#include "platform/base/text.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/mail.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/progress.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

namespace qm::sandbox {
namespace {

// The relation numbers of "act.arl", which relate reads and relationsOf sends back; 0 stands for
// neither.
constexpr int FRIENDS = 1;
constexpr int ENEMIES = 2;
/// Of "act.alm": a whole world at the finer grid is about 3,200 hexes.
constexpr int MAX_HEXES = 10'000;
// The width and height are the steps from one hex to the next along a column or row, and the
// halves lead from a hex's corner to its centre. The rows overlap, since 46 is more than half of
// 69.
constexpr double HEX_WIDTH = 126;
constexpr double HEX_HEIGHT = 69;
constexpr double HEX_HALF_WIDTH = 64;
constexpr double HEX_HALF_HEIGHT = 46;
/// Where world 0, 0 lies on the map.
constexpr double ORIGIN_X = 126;
constexpr double ORIGIN_Y = 35;

// Ordered by column and then by row, which lets a hex be the key of the map in listHexes.
struct Hex {
    int column = 0;
    int row = 0;
    auto operator<=>(const Hex&) const = default;
};

/// World cells a hex is wide and high for a network.
struct Grid {
    // These are world cells, not points of the map: at the default size one step of 126 points to
    // the right is 100 cells, and one step of 69 points down is 50.
    int width = 100;
    int height = 50;

    explicit Grid(std::string_view network) {
        // Half the cells each way makes the grid finer, with about four times as many hexes for
        // the same world. A hex number therefore means something only together with its network.
        if (network == "AN" || network == "FB") width = 50, height = 25;
    }

    // The floating constant comes first, so the division keeps its fraction: at width 100, world
    // 50 lies at 126 * 50 / 100 + 126 = 189.
    double pixelX(int worldX) const { return HEX_WIDTH * worldX / width + ORIGIN_X; }
    double pixelY(int worldY) const { return HEX_HEIGHT * worldY / height + ORIGIN_Y; }

    // Even rows lie half a hex to the right of odd ones. The test is against 0 because an odd
    // negative row gives -1 in C++, so a test for 1 would take row -1 for an even one.
    static double shiftOf(int row) { return row % 2 == 0 ? HEX_HALF_WIDTH : 0; }
    // Hex 0, 0 has its centre at 128, 46 and hex 0, 1 at 64, 115.
    static double centreX(Hex hex) { return HEX_WIDTH * hex.column + shiftOf(hex.row) + HEX_HALF_WIDTH; }
    static double centreY(Hex hex) { return HEX_HEIGHT * hex.row + HEX_HALF_HEIGHT; }

    /// The hex whose centre is nearest to the site's point.
    Hex hexOf(Site site) const {
        // The hexes interlock, so a plain division can't tell which one holds a point near a
        // border; the centres of the few candidates are measured instead. Site 0, 0 lies at 126,
        // 35: hex 0, 0 with its centre at 128, 46 is about 11 points away and wins.
        const double x = pixelX(site.x);
        const double y = pixelY(site.y);
        // Rounds down, not towards zero, since points above the map's origin have negative rows.
        // For y = 35 this gives floor(-11 / 69) - 1 = -2, so rows -2 to 1 are tried.
        const int firstRow = static_cast<int>(std::floor((y - HEX_HALF_HEIGHT) / HEX_HEIGHT)) - 1;
        Hex best;
        double nearest = std::numeric_limits<double>::max();
        for (int row = firstRow; row <= firstRow + 3; ++row) {
            // The column is worked out for each row by itself, because the shift differs between
            // even and odd rows.
            const int column = static_cast<int>(std::lround((x - shiftOf(row) - HEX_HALF_WIDTH) / HEX_WIDTH));
            for (int each = column - 1; each <= column + 1; ++each) {
                const Hex hex{each, row};
                const double distance = std::hypot(centreX(hex) - x, centreY(hex) - y);
                // Only a strictly smaller distance replaces the best, so of two equally near hexes
                // the one in the upper row, or else in the left column, is kept. The same site
                // thus gets the same hex at each call.
                if (distance < nearest) nearest = distance, best = hex;
            }
        }
        return best;
    }

    // The world cell nearest to the hex's centre, the way back from hexOf. At the default size hex
    // 0, 0 gives 2 * 100 / 126 and 11 * 50 / 69, rounded to site 2, 8.
    Site siteOf(Hex hex) const {
        const auto clamped = [](double value) {
            // A hex at the rim can have its centre outside the world; clamping still gives it a
            // site on the world's edge.
            return std::clamp(static_cast<int>(std::lround(value)), -WORLD_RADIUS, WORLD_RADIUS);
        };
        return {clamped((centreX(hex) - ORIGIN_X) * width / HEX_WIDTH),
                clamped((centreY(hex) - ORIGIN_Y) * height / HEX_HEIGHT)};
    }

    /// The hexes of the whole world.
    std::pair<Hex, Hex> bounds() const {
        // Starts from the opposite extremes, so that the first corner replaces both. The lowest
        // and highest column and row are gathered apart, as they may come from different corners,
        // and both ends belong to the world.
        Hex low{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
        Hex high{std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
        for (const int x : {-WORLD_RADIUS, WORLD_RADIUS}) {
            for (const int y : {-WORLD_RADIUS, WORLD_RADIUS}) {
                const Hex corner = hexOf({x, y});
                low = {std::min(low.column, corner.column), std::min(low.row, corner.row)};
                high = {std::max(high.column, corner.column), std::max(high.row, corner.row)};
            }
        }
        return {low, high};
    }
};

/// Clockwise from the upper left, as the client's border codes run.
std::array<Hex, 6> neighboursOf(Hex hex) {
    // The shift of the rows decides the diagonal neighbours: from an even row they are in columns
    // c and c + 1, from an odd row in c - 1 and c. The order of the six must stay the same in both
    // lists.
    const int c = hex.column;
    const int r = hex.row;
    if (r % 2 == 0) return {{{c, r - 1}, {c + 1, r - 1}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}, {c - 1, r}}};
    return {{{c - 1, r - 1}, {c, r - 1}, {c + 1, r}, {c, r + 1}, {c - 1, r + 1}, {c - 1, r}}};
}

/// The temple, a wonder or an obelisk as the alliance map and "lcn.inf" show it.
Json placeRecord(const Rules& rules, const Realm& realm, const RealmPlan::Landmark& landmark, Time now) {
    const Place place = landAt(realm, landmark.site);
    const PlaceTerm term = termOf(rules, place, now);
    // Null when the realm has no alliance of the place's number. The colour is then 0 and "aln" is
    // left out, and listHexes tells a held place from a free one by that field.
    const Alliance* holder = findValue(realm.alliances, place.alliance);
    Json record = Json::object({{"wx", landmark.site.x},
                                {"wy", landmark.site.y},
                                {"lid", place.type},
                                {"cid", holder ? holder->color : 0},
                                {"l", place.level},
                                {"sid", term.state},
                                {"st", term.ends},
                                {"sb", landmark.subtype}});
    if (holder) record.add("aln", allianceBadge(*holder));
    return record;
}

/// The squads that stand there, with their marshals, for the holder's members alone.
Json defenceOf(const Realm& realm, const RealmPlan::Landmark& landmark, const Player& viewer) {
    Json defence = Json::array();
    const Alliance* own = allianceOf(realm, viewer.id);
    // Anybody outside the holding alliance gets an empty list, not a refusal, so the rest of the
    // place's record can still be shown to him.
    if (!own || landAt(realm, landmark.site).alliance != own->id) return defence;
    for (const Squad& squad : realm.squads) {
        const Player* owner = findValue(realm.players, squad.owner);
        const City* home = owner ? findValue(owner->cities, squad.city) : nullptr;
        // Passed over are squads at other sites, those whose owner or home city is not found, and
        // those with a march under their key, which are not counted as standing there.
        if (!(squad.place == landmark.site) || !home || hasMarchOf(*owner, squad.key)) continue;
        const Json user =
            Json::object({{"uid", owner->id}, {"fn", owner->firstName}, {"ln", owner->lastName}, {"ul", owner->level}});
        Json detachment = Json::object(
            {{"dkk", squad.key},
             {"cur", Json::object({{"lid", landmark.type}, {"lx", landmark.site.x}, {"ly", landmark.site.y}})},
             {"dfl", Json::object({{"lid", CITY_CELL}, {"lx", home->x}, {"ly", home->y}, {"ln", home->name}})},
             {"unt", unitList(squad.units)},
             {"usr", user}});
        // The field "gnr" is added only when there is a marshal to show; a null record would
        // otherwise be sent as one.
        if (Json leader = marshalRecord(realm, viewer, *owner, squad.marshal); !leader.isNull()) {
            detachment.add("gnr", std::move(leader));
        }
        defence.push(std::move(detachment));
    }
    return defence;
}

// The relations are one-sided: these are the alliance's own choices, and the other alliance may
// hold different ones. Each number is in one of the two sets at most, which relate sees to.
Json relationsOf(const Alliance& alliance) {
    Json relations = Json::array();
    for (const int id : alliance.friends) relations.push(Json::object({{"aid", id}, {"rid", FRIENDS}}));
    for (const int id : alliance.enemies) relations.push(Json::object({{"aid", id}, {"rid", ENEMIES}}));
    return relations;
}

/// "act.alm": every hex of the box, within the world.
void listHexes(Turn& turn, const Json& request) {
    // A box may reach past the world: its sides are read up to FAR either way and then cut to the
    // grid's bounds, which are those that mapBounds tells the client.
    constexpr int FAR = 100'000;
    const Grid grid(turn.player.network);
    const auto [low, high] = grid.bounds();
    const int x1 = std::max(wholeNumber(request["x1"], -FAR, FAR), low.column);
    const int y1 = std::max(wholeNumber(request["y1"], -FAR, FAR), low.row);
    const int x2 = std::min(wholeNumber(request["x2"], -FAR, FAR), high.column);
    const int y2 = std::min(wholeNumber(request["y2"], -FAR, FAR), high.row);
    // A box wholly outside the world has its sides crossed after the cut and is refused here,
    // before the product is taken. The count includes both ends: 100 by 100 hexes just pass, 101
    // by 100 do not.
    require(x1 <= x2 && y1 <= y2 && static_cast<long>(x2 - x1 + 1) * (y2 - y1 + 1) <= MAX_HEXES);

    // The landmarks are marked first over the whole world, and the box is walked afterwards. This
    // way a landmark just outside the box still colours those of its neighbours that lie inside.
    std::map<Hex, Json> marked;
    for (const RealmPlan::Landmark& landmark : realmPlan().landmarks) {
        const Hex hex = grid.hexOf(landmark.site);
        // The first mark on a hex stands, be it a landmark or the border of one, so the order of
        // the realm's plan decides between two that fall together.
        if (marked.contains(hex)) continue;
        Json record = placeRecord(turn.rules, turn.realm, landmark, turn.now());
        // Read here because the record is moved into the map below, while the neighbours need the
        // colour before that.
        const int color = record["cid"].toInt();
        // Only a held place spreads its colour to the six hexes around it. Each of them names the
        // landmark's hex in "prn", and a hex that is marked already keeps what it has.
        if (record.has("aln")) {
            for (const Hex near : neighboursOf(hex)) {
                if (marked.contains(near)) continue;
                const Site site = grid.siteOf(near);
                marked[near] = Json::object({{"wx", site.x},
                                             {"wy", site.y},
                                             {"lid", PLAIN_HEX},
                                             {"cid", color},
                                             {"prn", Json::object({{"x", hex.column}, {"y", hex.row}})}});
            }
        }
        marked[hex] = std::move(record);
    }
    Json cells = Json::array();
    for (int row = y1; row <= y2; ++row) {
        for (int column = x1; column <= x2; ++column) {
            const Hex hex{column, row};
            Json cell = Json::object({{"x", column}, {"y", row}});
            // A mark brings its own site, type and colour, so only "x" and "y" are set beforehand;
            // an unmarked hex gets the plain values instead.
            if (const Json* mark = findValue(marked, hex)) {
                for (const auto& [key, value] : mark->members()) cell.add(key, value);
            } else {
                const Site site = grid.siteOf(hex);
                cell.add("wx", site.x).add("wy", site.y).add("lid", PLAIN_HEX).add("cid", 0);
            }
            cells.push(std::move(cell));
        }
    }
    turn.answer = Json();
    turn.tell("aln.map", {{"cs", std::move(cells)}});
}

/// "act.ali": the present state of the temple, a wonder or an obelisk.
void describePlace(Turn& turn, const Json& request) {
    const Site site{wholeNumber(request["lx"], -WORLD_RADIUS, WORLD_RADIUS),
                    wholeNumber(request["ly"], -WORLD_RADIUS, WORLD_RADIUS)};
    const auto* landmark = landmarkAt(site);
    // The type that the client names must be that of the landmark at the site, so a request made
    // from an outdated or wrong picture is refused like one for an empty cell.
    require(landmark && landmark->type == wholeNumber(request["lid"], TEMPLE, OBELISK), Refusal::NOTHING_THERE);
    turn.answerFirst = true;
    turn.tell("lcn.inf", {{"inf", placeDetail(turn.rules, turn.realm, *landmark, turn.now(), turn.player)}});
}

/// "act.ain": an alliance as its card shows it to anybody, with its members.
void describeAlliance(Turn& turn, const Json& request) {
    const int id = wholeNumber(request["aid"], 0, std::numeric_limits<int>::max());
    const Alliance& alliance = found(findValue(turn.realm.alliances, id), Refusal::NO_SUCH_ALLIANCE);
    Json members = Json::array();
    for (const auto& [member, rank] : alliance.members) {
        // A number without a player is left out of the list, though "m" of allianceRecord counts
        // it, so the two can differ.
        if (const Player* player = findValue(turn.realm.players, member))
            members.push(memberRecord(turn.rules, turn.realm, *player, alliance));
    }
    turn.answerFirst = true;
    turn.tell("aln.inf",
              {{"aln", allianceRecord(turn.rules, turn.realm, turn.player, alliance)}, {"mbl", std::move(members)}});
}

// Null when nobody has the leader's rank or when his number has no player; allianceRecord then
// leaves out "ldr".
const Player* leaderOf(const Realm& realm, const Alliance& alliance) {
    const auto leader = findIf(alliance.members, [](const auto& member) { return member.second == Alliance::LEADER; });
    return leader ? findValue(realm.players, leader->first) : nullptr;
}

void showAlliance(View& view, const Alliance& alliance) {
    const Player& player = view.player;
    Json record = allianceRecord(view.rules, view.realm, view.player, alliance);
    // The viewer's own rank goes into the alliance's row, so the row differs from member to
    // member. The lookup throws for a player who is not in the alliance, and show therefore calls
    // this only with the alliance that allianceOf finds for him.
    record.add("rid", alliance.members.at(player.id)).add("am", 0).add("arl", relationsOf(alliance));
    view.row({"aln.add", "aln.upd", "aln.rmv", "aln", true}, std::to_string(alliance.id), record.members());
    // The row's key joins number and last visit: when member 7 is next seen at 4600 and no more at
    // 1000, the key "7@1000" gives way to "7@4600".
    for (const auto& [id, rank] : alliance.members) {
        const Player* member = findValue(view.realm.players, id);
        if (!member) continue;
        // The client takes a member's last visit only from a row that joins its list, and zeroes it when he comes:
        // one who has left again since comes as his row taken out and joined anew, which tells when he was last seen.
        view.row({.add = "mmb.add", .update = "mmb.upd", .remove = "mmb.rmv", .field = "mbl", .insert = "mmb.ins"},
                 fmt::format("{}@{}", id, member->lastSeen),
                 memberRecord(view.rules, view.realm, *member, alliance).members());
    }
    // After the members, whom they mark.
    for (const auto& [id, rank] : alliance.members) {
        const Player* member = findValue(view.realm.players, id);
        // The row exists only while the member is online, so its coming and going are themselves
        // the news, and no update command is needed.
        if (member && member->online)
            view.row({.add = "aln.uon", .remove = "aln.uof"}, std::to_string(id), {{"uid", id}});
    }
}

// Letters of the alliance's subtypes.
constexpr int DISBANDED = 3;
constexpr int DISMISSED = 9;
constexpr int NEW_LEADER = 10;
// Counted in characters after cleaning. A description over its limit is refused by describe, while
// a specialization over its own is cut by specialize.
constexpr std::size_t MAX_DESCRIPTION = 150;
constexpr std::size_t MAX_SPECIALIZATION = 30;
constexpr int NO_RELATION = 0;

// Numbers start at 1, which leaves 0 free to mean nobody, as handOver uses it when it calls
// tellMembers.
int playerIdIn(const Json& request) {
    return wholeNumber(request["uid"], 1, std::numeric_limits<int>::max());
}

int commonNumber(const Rules& rules, std::string_view key) {
    return rules["common"][key].toInt();
}

/// A member of the player's own alliance; refuses with 1060 for anybody else.
int memberIn(const Alliance& alliance, const Json& request) {
    const int id = playerIdIn(request);
    // What passes is a key of the members, so the callers may look up the rank with at and need no
    // second check.
    require(alliance.members.contains(id), Refusal::NOT_A_MEMBER);
    return id;
}

/// A letter to each member who logs in, but for `except`.
void tellMembers(Turn& turn, const Alliance& alliance, int except, int subtype, const Phrase& caption,
                 const Json& fields) {
    for (const auto& [id, rank] : alliance.members) {
        const Player* member = findValue(turn.realm.players, id);
        // Rulers without a login get no letter. With `except` at 0 nobody is left out.
        if (id != except && member && !member->loginId.empty()) sendAllianceLetter(turn, id, subtype, caption, fields);
    }
}

Json nameOf(const Player& player) {
    return Json::object({{"fn", player.firstName}, {"ln", player.lastName}});
}

/// "act.ars": the leader ranks anyone but himself from 2 to 9; a deputy ranks 3 to 9, and may lower himself.
void changeRank(Turn& turn, const Json& request) {
    Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::DEPUTY);
    const int member = memberIn(alliance, request);
    // Lower numbers are higher ranks. The range begins at the deputy's, so the leader's rank can't
    // be given here; it passes on only through handOver.
    const int rank = wholeNumber(request["rid"], Alliance::DEPUTY, Alliance::SOLDIER);
    const int mine = alliance.members.at(turn.player.id);
    const int theirs = alliance.members.at(member);
    if (mine == Alliance::LEADER) {
        // A leader who lowered himself would leave the alliance without one.
        require(member != turn.player.id, Refusal::RANK_TOO_LOW);
    } else if (member == turn.player.id) {
        require(rank >= Alliance::DEPUTY, Refusal::RANK_TOO_LOW);
    } else {
        // A deputy may neither touch the leader or another deputy nor raise anybody to his own
        // rank: moving a member from 9 to 3 passes, from 5 to 2 is refused.
        require(theirs > Alliance::DEPUTY && rank > Alliance::DEPUTY, Refusal::RANK_TOO_LOW);
    }
    alliance.members[member] = rank;
}

/// "act.asp": what the officers call a member.
void specialize(Turn& turn, const Json& request) {
    Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::DEPUTY);
    const int member = memberIn(alliance, request);
    // A missing or null "s" counts as no words, which clears the entry below; a number or an
    // object is refused.
    require(request["s"].isNull() || request["s"].isString());
    const std::string words = text::substr(cleanMessage(request["s"].text()), 0, MAX_SPECIALIZATION);
    // An empty entry is erased, not stored, and memberRecord gives an empty string for members
    // without one.
    if (words.empty()) {
        alliance.specializations.erase(member);
    } else {
        alliance.specializations[member] = words;
    }
}

/// "act.ald": the leader hands the alliance over to a member who could have founded it, and becomes a deputy.
void handOver(Turn& turn, const Json& request) {
    Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::LEADER);
    const int heir = memberIn(alliance, request);
    require(heir != turn.player.id);
    // The number comes from the members' list, and the lookup throws if no player has it. The
    // level is checked before either rank changes, so a refusal leaves the old leader in place.
    const Player& successor = turn.realm.players.at(heir);
    require(successor.level >= commonNumber(turn.rules, "allianceCreateUserLevel"), Refusal::LEVEL_TOO_LOW);
    // Both ranks change together, since the alliance must have exactly one leader: the heir goes
    // to 1 and the old leader to 2. The letters follow, to both of them as well.
    alliance.members[heir] = Alliance::LEADER;
    alliance.members[turn.player.id] = Alliance::DEPUTY;
    tellMembers(turn, alliance, 0, NEW_LEADER, said("words.new_leader"),
                Json::object({{"an", alliance.name},
                              {"ag", alliance.emblem + ".png"},
                              {"at", alliance.tag},
                              {"aid", alliance.id},
                              {"old", nameOf(turn.player)},
                              {"usr", nameOf(successor)}}));
}

/// "act.alv": anybody but the leader, who names a successor first.
void leave(Turn& turn, const Json&) {
    Alliance& alliance = ownAlliance(turn);
    // The check must stand here, because leaveAlliance looks at no rank; disband uses it to take
    // out the leader too.
    require(alliance.members.at(turn.player.id) != Alliance::LEADER, Refusal::LEADER_CANNOT_LEAVE);
    leaveAlliance(turn, alliance, turn.player.id);
}

/// "act.afa": the leader dismisses anyone, a deputy the ranks from 3 to 9; the member gets a letter with the words.
void expel(Turn& turn, const Json& request) {
    Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::DEPUTY);
    const int member = memberIn(alliance, request);
    // Copied before the member leaves, since leaving erases his rank.
    const int theirs = alliance.members.at(member);
    require(member != turn.player.id && theirs != Alliance::LEADER, Refusal::RANK_TOO_LOW);
    // The leader's own rank is the only one that may dismiss a deputy; a deputy is held to the
    // ranks below his.
    if (alliance.members.at(turn.player.id) != Alliance::LEADER)
        require(theirs > Alliance::DEPUTY, Refusal::RANK_TOO_LOW);
    // Checked before leaveAlliance, so that a malformed request is refused while the member is
    // still in.
    require(request["m"].isNull() || request["m"].isString());
    leaveAlliance(turn, alliance, member);
    // He is no longer a member but still a player of the realm, so the letter can be sent after he
    // has left. Rulers without a login get none.
    if (!turn.realm.players.at(member).loginId.empty()) {
        sendAllianceLetter(
            turn, member, DISMISSED, spokenBy(said("words.dismissed"), 0, member),
            Json::object(
                {{"aln", allianceBadge(alliance)}, {"aid", alliance.id}, {"m", cleanMessage(request["m"].text())}}));
    }
}

/// "act.arm": the leader disbands the alliance; its applications, invitations and places go with it.
void disband(Turn& turn, const Json&) {
    Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::LEADER);
    // A copy, for three reasons: leaving erases from the very list that the loop walks, the
    // letters need the members after they have left, and the reference `alliance` is dead once the
    // entry is erased.
    const Alliance gone = alliance;
    for (const auto& [id, rank] : gone.members) leaveAlliance(turn, turn.realm.alliances.at(gone.id), id);
    tellMembers(turn, gone, turn.player.id, DISBANDED, said("words.disbanded"),
                Json::object({{"aln", allianceBadge(gone)}, {"aid", gone.id}}));
    // Only after the members have left: dismiss takes a title away only while its place still
    // names this alliance, so freeing the places first would leave the titles with their bearers.
    for (auto& [key, place] : turn.realm.world.changes) {
        if (place.alliance == gone.id) place.alliance = 0;
    }
    // Other alliances hold relations by number, and these would otherwise go on naming an alliance
    // that is gone.
    for (auto& [id, other] : turn.realm.alliances) {
        other.friends.erase(gone.id);
        other.enemies.erase(gone.id);
    }
    // Last of the changes, because each call of leaveAlliance above looks the alliance up in the
    // realm.
    turn.realm.alliances.erase(gone.id);
    // The answer comes before the alliance's removal, which the client waits for.
    turn.answerFirst = true;
}

/// "act.ads": ranks 1 and 2; at most 150 characters, and none of the pack's bad words.
void describe(Turn& turn, const Json& request) {
    Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::DEPUTY);
    // The field must be there, but it may be empty, which clears the description.
    require(request["d"].isString());
    const std::string words = cleanMessage(request["d"].text());
    // The words are measured and searched after cleaning, in the form in which they are stored.
    require(text::length(words) <= MAX_DESCRIPTION && !turn.rules.hasBadWord(words), Refusal::BAD_NAME);
    alliance.description = words;
    // The phrase set earlier must go, since allianceRecord hands wordedFor both the phrase and the
    // typed words.
    alliance.saidDescription = {};
    alliance.typedDescription = true;
}

/// "act.acs": ranks 1 and 2 open the alliance (2) or admit by application (1).
void changeStatus(Turn& turn, const Json& request) {
    Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::DEPUTY);
    alliance.status = wholeNumber(request["sid"], Alliance::BY_APPLICATION, Alliance::OPEN);
}

/// "act.arl": the leader calls another alliance a friend (1), an enemy (2) or neither (0), as his alliance sees it.
void relate(Turn& turn, const Json& request) {
    Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::LEADER);
    const int other = wholeNumber(request["aid"], 1, std::numeric_limits<int>::max());
    require(other != alliance.id);
    // Asked even when the relation is only to be taken away, so a number without an alliance is
    // refused in each case.
    require(turn.realm.alliances.contains(other), Refusal::NO_SUCH_ALLIANCE);
    const int relation = wholeNumber(request["rid"], NO_RELATION, ENEMIES);
    // Taken out of both sets first, so that the other alliance ends in one at most: a friend
    // called an enemy moves over, and relation 0 needs nothing further.
    alliance.friends.erase(other);
    alliance.enemies.erase(other);
    if (relation == FRIENDS) alliance.friends.insert(other);
    if (relation == ENEMIES) alliance.enemies.insert(other);
}

constexpr Time MINUTE = 60;
constexpr Time PRESENCE_FROM = 10 * MINUTE;
constexpr Time PRESENCE_TO = 60 * MINUTE;
constexpr Time UNSEEN_PRESENCE = 6 * HOUR;
// The rulers' moments are looked at only at this step, so one comes or goes up to about five
// minutes after his own time.
constexpr Time PRESENCE_STEP = 5 * MINUTE;
constexpr Time RECRUITING_FROM = 2 * HOUR;
constexpr Time RECRUITING_TO = 4 * HOUR;
constexpr int INVITED = 8;
constexpr const char* INVITATION_LINE = "words.ride_with_us";

/// A delay between `low` and `high` for a ruler's next step, from the realm's seed, the ruler and the moment. The
/// realm's own dice are left alone, so that the rulers' comings and goings change nothing else that it rolls.
Time botDelay(const Realm& realm, int rulerId, Time now, Time low, Time high) {
    // The same realm, ruler and moment give the same number, so nothing needs to be stored. The
    // shifts and multiplications below scatter the bits, so that neighbouring numbers and moments
    // don't give neighbouring delays.
    std::uint64_t mixed =
        (std::uint64_t(realm.world.seed) << 32) ^ (std::uint64_t(rulerId) * 0x9E3779B97F4A7C15ULL) ^ std::uint64_t(now);
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
    mixed ^= mixed >> 31;
    // Both ends can come out: from 600 to 3600 there are 3001 values, and 0 to 1 works as the toss
    // of a coin. `high` must not be less than `low`; one less would make the divisor zero.
    return low + static_cast<Time>(mixed % std::uint64_t(high - low + 1));
}

/// Whether a player who logs in is among its members, who would see its rulers come and go.
bool hasPeople(const Realm& realm, const Alliance* alliance) {
    // Null is allowed and gives false, which comeOrGo needs when its ruler belongs to no alliance.
    return alliance && std::ranges::any_of(alliance->members, [&](const auto& member) {
               const Player* player = findValue(realm.players, member.first);
               return player && !player->loginId.empty();
           });
}

/// The rulers of the alliance of the job's ruler come into the game or leave it, each when his time has come. In an
/// alliance of rulers alone nobody would see it, and they are looked at again only now and then. One job for the
/// whole alliance keeps the server's wakings few.
void comeOrGo(Turn& turn, const Job&) {
    const Alliance* alliance = allianceOf(turn.realm, turn.player.id);
    if (!hasPeople(turn.realm, alliance)) {
        // The job must be started anew on this path too, or nobody would look at the alliance
        // again after a player joins it.
        turn.start({.kind = PRESENCE, .duration = UNSEEN_PRESENCE});
        return;
    }
    const Time now = turn.now();
    for (const auto& [id, rank] : alliance->members) {
        Player* ruler = findValue(turn.realm.players, id);
        if (!ruler || !ruler->bot) continue;
        // A moment of 0 means none has been set: such a ruler gets his first one below and stays
        // as he is. One long overdue changes once, however many turns he might have had.
        if (ruler->nextPresence != 0 && ruler->nextPresence <= now) {
            ruler->online = !ruler->online;
            // At his own moment, which this look at the alliance only follows: those who left since the last look
            // were seen at their several times.
            if (!ruler->online) ruler->lastSeen = ruler->nextPresence;
        }
        // This reads the old moment, so it must come after the change above. A ruler due at 1000
        // and looked at at 1240 leaves with last seen 1000, and his next moment falls between 1840
        // and 4840.
        if (ruler->nextPresence == 0 || ruler->nextPresence <= now) {
            ruler->nextPresence = now + botDelay(turn.realm, id, now, PRESENCE_FROM, PRESENCE_TO);
        }
    }
    turn.start({.kind = PRESENCE, .duration = PRESENCE_STEP});
}

/// Whether the alliance has asked the player to join it, now or before.
bool hasInvited(const Player& player, const Alliance& alliance) {
    // Looks at two traces, because admit clears the standing invitations of whoever joins, while
    // the letter can outlast them. A letter whose text can't be read as JSON counts for no
    // alliance.
    return std::ranges::any_of(alliance.invitations, [&](const auto& each) { return each.player == player.id; }) ||
           std::ranges::any_of(player.letters, [&](const Letter& letter) {
               return letter.subtype == INVITED && Json::tryParse(letter.text).value_or(Json())["aid"] == alliance.id;
           });
}

/// A leader of the server's own invites a player who is in no alliance, once each, while there is room.
void invitePlayer(Turn& turn, const Job&) {
    const Player& leader = turn.player;
    // Started anew before anything else, so that the early returns below don't end the recruiting
    // for good.
    turn.start(
        {.kind = RECRUITING, .duration = botDelay(turn.realm, leader.id, turn.now(), RECRUITING_FROM, RECRUITING_TO)});
    Alliance* alliance = nullptr;
    for (auto& [id, each] : turn.realm.alliances) {
        // The default of 0 is no rank, so alliances without him never match. If he leads none, the
        // pointer stays null and this run ends without an invitation.
        if (valueAt(each.members, leader.id, 0) == Alliance::LEADER) alliance = &each;
    }
    // A full alliance invites nobody. The signed size avoids comparing signed with unsigned.
    if (!alliance || std::ssize(alliance->members) >= commonNumber(turn.rules, "maxAllianceMembers")) return;
    for (const auto& [id, player] : turn.realm.players) {
        // Skips the server's rulers, members of any alliance, those below the level for joining
        // and those asked before. The first who is left is invited and the loop ends, so one run
        // sends one invitation.
        if (player.loginId.empty() || allianceOf(turn.realm, id) ||
            player.level < commonNumber(turn.rules, "allianceJoinUserLevel") || hasInvited(player, *alliance)) {
            continue;
        }
        // The letter's key is the invitation's, which "act.rac" names.
        const std::string key = sendAllianceLetter(turn, id, INVITED, said("words.invitation"), Json());
        // sendAllianceLetter puts the letter at the end, so the last one is the one just sent. Its
        // text is written only now because it contains the key, which is not known before sending.
        Letter& letter = turn.realm.players.at(id).letters.back();
        letter.text = Json::object({{"an", alliance->name},
                                    {"ag", alliance->emblem + ".png"},
                                    {"at", alliance->tag},
                                    {"aid", alliance->id},
                                    {"mkk", key},
                                    {"m", phraseRecord(said(INVITATION_LINE))}})
                          .dump();
        // Stored under the letter's key, so that an answer naming that key finds the invitation.
        alliance->invitations.push_back({.key = key, .player = id, .sent = turn.now(), .said = said(INVITATION_LINE)});
        return;
    }
}

constexpr Time TITLE_DURATION = 2 * DAY;
// The sign is kept as the amount of the title's job and tells the two lists apart, as a title's
// number alone does not.
constexpr int HONOUR = 1;
constexpr int DISGRACE = -1;

/// The titles that go with the alliance's places, with their bearers, as "ldg.add" carries them.
Json titlesOf(const Rules& rules, const Realm& realm, const Alliance& alliance, Time now) {
    Json places = Json::array();
    for (const RealmPlan::Landmark& landmark : realmPlan().landmarks) {
        if (landAt(realm, landmark.site).alliance != alliance.id) continue;
        Json record = placeRecord(rules, realm, landmark, now);
        Json good = Json::array();
        Json bad = Json::array();
        // The cell as text, the same form that bestow writes into the job's target.
        const std::string target = std::to_string(cellKey(landmark.site));
        for (const auto& [id, bearer] : realm.players) {
            // A title is stored nowhere but as a job of its bearer: subject is its number, target
            // the place, amount its sign. "st" is the time left, 600 for a job that ends at 5000
            // when it is 4400, and 0 for one that is overdue.
            for (const Job& job : bearer.jobs) {
                if (job.kind != TITLE || job.target != target) continue;
                const Json user = Json::object({{"uid", bearer.id},
                                                {"fn", bearer.firstName},
                                                {"ln", bearer.lastName},
                                                {"ul", bearer.level},
                                                {"ph", photoAddress(realm, bearer)}});
                (job.amount > 0 ? good : bad)
                    .push(
                        Json::object({{"did", job.subject}, {"st", std::max<Time>(job.ends - now, 0)}, {"usr", user}}));
            }
        }
        // Both lists are added even when empty, so a place without bearers is still shown.
        record.add("dgp", std::move(good)).add("dgn", std::move(bad));
        places.push(std::move(record));
    }
    return places;
}

/// "act.alo": any member sees the titles at his alliance's places.
void listTitles(Turn& turn, const Json&) {
    const Alliance& alliance = ownAlliance(turn);
    turn.tell("ldg.add", {{"lcn", titlesOf(turn.rules, turn.realm, alliance, turn.now())}});
}

/// The place of a title request: one that the player's alliance holds.
Site titledPlace(const Turn& turn, const Alliance& alliance, const Json& request) {
    const Site site{wholeNumber(request["x"], -WORLD_RADIUS, WORLD_RADIUS),
                    wholeNumber(request["y"], -WORLD_RADIUS, WORLD_RADIUS)};
    // A place held by another alliance is refused in the same way as a cell without a landmark.
    require(landmarkAt(site) && landAt(turn.realm, site).alliance == alliance.id, Refusal::NOTHING_THERE);
    return site;
}

/// The leader gives a title of the place to a player: one bearer a title of a place, and one title a player.
void bestow(Turn& turn, const Json& request, int sign) {
    const Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::LEADER);
    const Site site = titledPlace(turn, alliance, request);
    const int title = wholeNumber(request["did"], 1, std::numeric_limits<int>::max());
    const char* list = sign > 0 ? "positiveDignities" : "negativeDignities";
    // The title must be in the list that fits the sign, so the number of an honour can't be used
    // to give a disgrace unless that list has it too.
    require(Rules::record(turn.rules[list], title, "did").isObject(), Refusal::NOT_NOW);
    const Place land = landAt(turn.realm, site);
    const Json& allowed =
        locationLevel(turn.rules, land.type, land.level)[sign > 0 ? "dignitypositives" : "dignitynegatives"];
    // An empty list for the place's type and level narrows nothing: each title of the wanted sign
    // may then be given.
    if (allowed.size() > 0) require(Rules::record(allowed, title, "did").isObject(), Refusal::NOT_NOW);
    Player& bearer = found(findValue(turn.realm.players, playerIdIn(request)), Refusal::NO_SUCH_PLAYER);
    const std::string target = std::to_string(cellKey(site));
    // All players are searched before anything is changed. The first check is for this title of
    // this place with whoever bears it, the second for a title of any place with the chosen
    // player; title jobs without a target count for neither.
    for (const auto& [id, other] : turn.realm.players) {
        for (const Job& job : other.jobs) {
            if (job.kind != TITLE || job.target.empty()) continue;
            require(!(job.target == target && job.subject == title && job.amount == sign), Refusal::TITLE_GIVEN);
            require(id != bearer.id, Refusal::BEARS_A_TITLE);
        }
    }
    // A job belongs to the player whose turn starts it, so the title needs a turn of the bearer,
    // not of the leader. It ends by itself after two days.
    Turn theirs(turn.rules, turn.realm, bearer);
    theirs.start({.kind = TITLE, .subject = title, .amount = sign, .target = target, .duration = TITLE_DURATION});
    // Sent to the leader as the whole list anew, since the new title is already among the jobs
    // that titlesOf reads.
    turn.tell("ldg.add", {{"lcn", titlesOf(turn.rules, turn.realm, alliance, turn.now())}});
}

/// The leader takes a title of the place back.
void revoke(Turn& turn, const Json& request, int sign) {
    const Alliance& alliance = ownAlliance(turn);
    requireRank(alliance, turn.player.id, Alliance::LEADER);
    const Site site = titledPlace(turn, alliance, request);
    const int title = wholeNumber(request["did"], 1, std::numeric_limits<int>::max());
    Player& bearer = found(findValue(turn.realm.players, playerIdIn(request)), Refusal::NO_SUCH_PLAYER);
    const std::string target = std::to_string(cellKey(site));
    // All four must match: without the place or the sign, another title with the same number could
    // be taken instead.
    const auto removed = std::erase_if(bearer.jobs, [&](const Job& job) {
        return job.kind == TITLE && job.target == target && job.subject == title && job.amount == sign;
    });
    // Refused when he bears no such title, for instance because its time has run out.
    require(removed > 0, Refusal::NOT_NOW);
    turn.tell("ldg.add", {{"lcn", titlesOf(turn.rules, turn.realm, alliance, turn.now())}});
}

// These four fix only the sign, which gives bestow and revoke the form that the table of requests
// expects.
void honour(Turn& turn, const Json& request) {
    bestow(turn, request, HONOUR);
}
void disgrace(Turn& turn, const Json& request) {
    bestow(turn, request, DISGRACE);
}
void unhonour(Turn& turn, const Json& request) {
    revoke(turn, request, HONOUR);
}
void undisgrace(Turn& turn, const Json& request) {
    revoke(turn, request, DISGRACE);
}

/// "act.alr": the might of the player's alliance.
void tellMight(Turn& turn, const Json&) {
    const Alliance& alliance = ownAlliance(turn);
    turn.answerFirst = true;
    turn.tell("aln.chr", {{"r", allianceMight(turn.rules, turn.realm, alliance)}});
}

void show(View& view) {
    const Player& player = view.player;
    // Times in the view are reckoned from the player's last update, not from a clock read here.
    const Time now = player.updated;
    for (const auto& [key, place] : view.realm.world.changes) {
        // Places that he owns himself, told whether or not he is in an alliance; those of the
        // alliance follow at the end.
        if (place.owner != player.id) continue;
        view.row({"lcn.add", "", "lcn.del", "lcn"}, std::to_string(key),
                 {{"lkk", std::to_string(key)},
                  {"lid", place.type},
                  {"lv", place.level},
                  {"lx", place.site.x},
                  {"ly", place.site.y}},
                 place.ownerCity);
    }
    // The alliances that he has applied to.
    for (const auto& [id, each] : view.realm.alliances) {
        for (const AllianceRequest& application : each.applications) {
            if (application.player != player.id) continue;
            view.row({.add = "alr.add", .remove = "alr.rmv", .field = "alr", .insert = "alr.upd"}, application.key,
                     {{"aid", id}});
        }
    }
    // From here on only members are served. The applications come before this, as those who apply
    // are usually in no alliance yet.
    const Alliance* alliance = allianceOf(view.realm, player.id);
    if (!alliance) return;
    showAlliance(view, *alliance);
    for (const RealmPlan::Landmark& landmark : realmPlan().landmarks) {
        if (landAt(view.realm, landmark.site).alliance != alliance->id) continue;
        view.row({"alc.add", "alc.upd", "alc.del", "alc"}, std::to_string(cellKey(landmark.site)),
                 placeDetail(view.rules, view.realm, landmark, now, player).members());
    }
}

} // namespace

// The way for a handler to get an alliance that it may change: allianceOf gives a const pointer,
// so its number is looked up again in the realm. Refuses a player without one, and the result is
// never null.
Alliance& ownAlliance(Turn& turn) {
    const Alliance* own = allianceOf(turn.realm, turn.player.id);
    require(own != nullptr, Refusal::NO_ALLIANCE);
    return turn.realm.alliances.at(own->id);
}

void requireRank(const Alliance& alliance, int playerId, int lowest) {
    const int rank = valueAt(alliance.members, playerId, 0);
    // Must come before the comparison: 0 stands for somebody outside the alliance, and as the
    // lowest number it would pass for the highest rank. With the deputy as `lowest`, ranks 1 and 2
    // pass and 3 is refused.
    require(rank != 0, Refusal::NO_ALLIANCE);
    require(rank <= lowest, Refusal::RANK_TOO_LOW);
}

double allianceMight(const Rules& rules, const Realm& realm, const Alliance& alliance) {
    double might = 0;
    for (const auto& [id, rank] : alliance.members) {
        // Each member's might is rounded down before adding, so the sum agrees with the "pwt" of
        // the members' records: 10.7 and 5.6 make 15, not 16.
        if (const Player* member = findValue(realm.players, id)) might += std::floor(mightOf(rules, realm, *member));
    }
    return might;
}

// Counts the alliances ahead, starting from 1; an unknown alliance has place 0. It adds up the
// might of every alliance anew at each call.
int placeOf(const Rules& rules, const Realm& realm, int allianceId) {
    const Alliance* alliance = findValue(realm.alliances, allianceId);
    if (!alliance) return 0;
    const double might = allianceMight(rules, realm, *alliance);
    int place = 1;
    for (const auto& [id, other] : realm.alliances) {
        if (id == allianceId) continue;
        const double theirs = allianceMight(rules, realm, other);
        // Equal mights go by number, so no two alliances share a place: of 3 and 5, both at 50 and
        // the mightiest, 3 is first and 5 second.
        if (theirs > might || (theirs == might && id < allianceId)) ++place;
    }
    return place;
}

Json allianceRecord(const Rules& rules, const Realm& realm, const Player& reader, const Alliance& alliance) {
    Json record = allianceBadge(alliance);
    record.add("d", wordedFor(realm, reader, alliance.saidDescription, alliance.description))
        .add("lv", alliance.level)
        .add("sid", alliance.status)
        .add("m", alliance.members.size())
        .add("r", allianceMight(rules, realm, alliance))
        .add("p", placeOf(rules, realm, alliance.id));
    if (const Player* head = leaderOf(realm, alliance)) {
        Json leader = Json::object({{"uid", head->id},
                                    {"fn", head->firstName},
                                    {"ln", head->lastName},
                                    {"ph", photoAddress(realm, *head)},
                                    {"ul", head->level},
                                    {"pwt", std::floor(mightOf(rules, realm, *head))}});
        // A leader whose main city is not found is still shown, only without "lcn".
        if (const City* home = findValue(head->cities, MAIN_CITY)) {
            leader.add("lcn", Json::object({{"lid", CITY_CELL}, {"lx", home->x}, {"ly", home->y}, {"ln", home->name}}));
        }
        record.add("ldr", std::move(leader));
    }
    return record;
}

Json memberRecord(const Rules& rules, const Realm& realm, const Player& member, const Alliance& alliance) {
    // Unlike the leader's record above, this one throws for a member without a main city, so each
    // member must have one.
    const City& home = member.cities.at(MAIN_CITY);
    const Json place = Json::object({{"lid", CITY_CELL}, {"lx", home.x}, {"ly", home.y}, {"ln", home.name}});
    // A player who is not in the alliance is shown with the lowest rank and no specialization, and
    // "v" is 0 for one who has no last visit.
    return Json::object({{"uid", member.id},
                         {"fn", member.firstName},
                         {"ln", member.lastName},
                         {"ph", photoAddress(realm, member)},
                         {"ul", member.level},
                         {"cl", keepLevel(rules, home)["id"].toInt()},
                         {"pwt", std::floor(mightOf(rules, realm, member))},
                         {"rid", valueAt(alliance.members, member.id, Alliance::SOLDIER)},
                         {"s", valueAt(alliance.specializations, member.id, std::string())},
                         {"v", member.lastSeen > 0 ? since(member.lastSeen) : Json(0)},
                         {"lcn", place}});
}

std::string cleanMessage(std::string_view text, bool keepsLines) {
    // Works on whole characters: in UTF-8 the values from 0x80 to 0x9F are also parts of ordinary
    // letters, and the filter below would break those. A Windows line break is joined first, or it
    // would count as two.
    std::u32string kept = text::toUtf32(keepsLines ? text::replaceAll(text, "\r\n", "\n") : std::string(text));
    // Tabs, and line breaks but those kept, read as blanks; other control characters go.
    for (char32_t& c : kept) {
        if (keepsLines && (c == '\n' || c == '\r')) {
            c = '\n';
        } else if (c == '\n' || c == '\t' || c == '\r') {
            c = ' ';
        }
    }
    // After the loop above, so tabs and breaks have already become blanks and still part the
    // words; removed earlier, they would run two words together.
    std::erase_if(kept, [](char32_t c) { return c != '\n' && (c < 0x20 || (c >= 0x7F && c < 0xA0)); });
    if (!keepsLines) return text::substr(text::trim(text::toUtf8(kept)), 0, MAX_MESSAGE);
    // Trims blanks alone, as the line breaks are to be kept: two blanks, "hi" and a break come out
    // as "hi" and the break.
    const auto first = kept.find_first_not_of(U' ');
    // Text of nothing but blanks has no first character to start from and gives an empty string,
    // which addPost refuses.
    const std::u32string lines =
        first == std::u32string::npos ? U"" : kept.substr(first, kept.find_last_not_of(U' ') + 1 - first);
    return text::substr(text::toUtf8(lines), 0, MAX_MESSAGE);
}

// Applies no rule about level, room or rank, so the caller must have checked them. Requests are
// cleared in all alliances, not just in this one, so no other can still take in somebody who has
// joined here.
void admit(Realm& realm, Alliance& alliance, int playerId, int rank) {
    for (auto& [id, each] : realm.alliances) {
        std::erase_if(each.applications, [&](const AllianceRequest& request) { return request.player == playerId; });
        std::erase_if(each.invitations, [&](const AllianceRequest& request) { return request.player == playerId; });
    }
    alliance.members[playerId] = rank;
    // Clears what the officers may have called him in an earlier membership.
    alliance.specializations.erase(playerId);
}

void dismiss(Realm& realm, Alliance& alliance, int playerId) {
    alliance.members.erase(playerId);
    alliance.specializations.erase(playerId);
    Player* player = findValue(realm.players, playerId);
    // The membership is gone by now even if the player is not; only his titles need him.
    if (!player) return;
    // The titles that go with the alliance's places name the place's cell.
    std::erase_if(player->jobs, [&](const Job& job) {
        // A title without a target belongs to no place and stays with him.
        if (job.kind != TITLE || job.target.empty()) return false;
        // The target is the cell's number as text, the key of the realm's changed places. Titles
        // of places held by other alliances stay, so this must run while the alliance still holds
        // its own.
        const Place* place = findValue(realm.world.changes, std::atoi(job.target.c_str()));
        return place && place->alliance == alliance.id;
    });
}

void leaveAlliance(Turn& turn, Alliance& alliance, int playerId) {
    // Comes first, while the player is still listed among the members, whom dismiss then takes him
    // from.
    partFrom(turn, alliance, playerId);
    dismiss(turn.realm, alliance, playerId);
}

std::string sendAllianceLetter(Turn& turn, int to, int subtype, Phrase caption, Json fields) {
    // Throws for a number without a player, so callers pass one that they know to exist.
    Player& recipient = turn.realm.players.at(to);
    const std::string key = newMailKey(turn);
    // The letter must go to the end of the list, where invitePlayer picks it up again to fill in
    // its text.
    recipient.letters.push_back(
        {.key = key, .sent = turn.now(), .text = fields.dump(), .subtype = subtype, .saidCaption = std::move(caption)});
    return key;
}

void startAllianceBots(const Rules& rules, Realm& realm) {
    for (const auto& [allianceId, alliance] : realm.alliances) {
        for (const auto& [id, rank] : alliance.members) {
            Player* ruler = findValue(realm.players, id);
            if (!ruler || !ruler->bot) continue;
            // A turn of the ruler himself, so that the jobs started below land in his own list.
            Turn turn(rules, realm, *ruler);
            // Half of them are about when the realm is made.
            ruler->online = botDelay(realm, id, turn.now(), 0, 1) == 1;
            // Between an hour and a day ago, so that they don't all seem to have left at once.
            ruler->lastSeen = turn.now() - botDelay(realm, id, turn.now(), HOUR, DAY);
            // Only the leader carries the two jobs, which makes one of each for an alliance;
            // comeOrGo looks after the other rulers. The long wait fits a realm where nobody plays
            // yet.
            if (rank != Alliance::LEADER) continue;
            turn.start({.kind = PRESENCE, .duration = UNSEEN_PRESENCE});
            turn.start(
                {.kind = RECRUITING, .duration = botDelay(realm, id, turn.now(), RECRUITING_FROM, RECRUITING_TO)});
        }
    }
}

void seedAllianceLife(Turn& turn, Alliance& alliance) {
    Realm& realm = turn.realm;
    std::vector<int> members;
    for (const auto& [id, rank] : alliance.members) {
        Player* ruler = findValue(realm.players, id);
        if (!ruler || !ruler->bot) continue;
        members.push_back(id);
        // Somebody is watching now: the rulers come and go on their short clock.
        if (rank != Alliance::LEADER) continue;
        // The waiting job is replaced, not joined by a second: each run starts the next, so two
        // would go on side by side.
        std::erase_if(ruler->jobs, [](const Job& job) { return job.kind == PRESENCE; });
        Turn theirs(turn.rules, realm, *ruler);
        theirs.start({.kind = PRESENCE, .duration = PRESENCE_STEP});
    }
    std::vector<int> outsiders;
    for (const auto& [id, player] : realm.players) {
        if (player.bot && !allianceOf(realm, id)) outsiders.push_back(id);
    }
    const Time now = turn.now();
    // Oldest first, 27 hours to 20 minutes ago, because new posts are added at the wall's end and
    // the surplus is cut from its beginning.
    const std::vector<std::pair<Time, const char*>> lines{
        {DAY + 3 * HOUR, "words.wall_welcome"},
        {5 * HOUR, "words.wall_grain"},
        {2 * HOUR, "words.wall_raiders"},
        {20 * MINUTE, "words.wall_wonder"},
    };
    for (std::size_t each = 0; each < lines.size() && !members.empty(); ++each) {
        const auto& [ago, key] = lines[each];
        // The rulers take turns: with three of them the fourth post is again by the first. The
        // loop's condition keeps an empty list from reaching this division.
        const int author = members[each % members.size()];
        alliance.wall.push_back(
            {.key = turn.newKey(), .author = author, .sent = now - ago, .said = spokenBy(said(key), author)});
    }
    const std::vector<std::string> asks{"words.ask_ride", "words.ask_farms"};
    // The first two rulers without an alliance apply, sent one hour and two hours ago; with fewer
    // of them there are fewer applications.
    for (std::size_t each = 0; each < asks.size() && each < outsiders.size(); ++each) {
        alliance.applications.push_back({.key = turn.newKey(),
                                         .player = outsiders[each],
                                         .sent = now - static_cast<Time>(each + 1) * HOUR,
                                         .said = spokenBy(said(asks[each]), outsiders[each])});
    }
    // The third ruler without an alliance is the one invited, so nobody is both an applicant and
    // invited. With two or fewer there is no invitation.
    if (outsiders.size() > asks.size()) {
        alliance.invitations.push_back({.key = turn.newKey(),
                                        .player = outsiders[asks.size()],
                                        .sent = now - HOUR,
                                        .said = said(INVITATION_LINE)});
    }
}

Json placeDetail(const Rules& rules, const Realm& realm, const RealmPlan::Landmark& landmark, Time now,
                 const Player& viewer) {
    // The one form of a place's details, for the answer to "act.ali" and for the rows of the
    // alliance's places. Only "def" depends on the viewer.
    return Json::object({{"lcn", placeRecord(rules, realm, landmark, now)},
                         {"up", 0},
                         {"am", 0},
                         {"def", defenceOf(realm, landmark, viewer)}});
}

Json mapBounds(std::string_view network) {
    // The network must be the player's own: the bounds are in hexes of its grid, the same that
    // listHexes cuts a box to.
    const auto [low, high] = Grid(network).bounds();
    return command("alm.rct", {{"x1", low.column}, {"y1", low.row}, {"x2", high.column}, {"y2", high.row}});
}

// The jobs listed here only run when they are due: startAllianceBots starts them first, and
// comeOrGo and invitePlayer renew them. A new job kind needs its line here as well as a first
// start.
Feature alliancesFeature() {
    return {.requests = {{"act.alm", listHexes},
                         {"act.ali", describePlace},
                         {"act.ain", describeAlliance},
                         {"act.ars", changeRank},
                         {"act.asp", specialize},
                         {"act.ald", handOver},
                         {"act.alv", leave},
                         {"act.afa", expel},
                         {"act.arm", disband},
                         {"act.ads", describe},
                         {"act.acs", changeStatus},
                         {"act.arl", relate},
                         {"act.alr", tellMight},
                         {"act.alo", listTitles},
                         {"act.dpa", honour},
                         {"act.dna", disgrace},
                         {"act.dpr", unhonour},
                         {"act.dnr", undisgrace}},
            .jobs = {{PRESENCE, comeOrGo}, {RECRUITING, invitePlayer}},
            .show = show};
}

} // namespace qm::sandbox
