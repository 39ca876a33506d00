#include "sandbox/server/features/alliances.hpp"

#include "platform/base/containers.hpp"
#include "platform/base/text.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/mail.hpp"
#include "sandbox/server/features/marches.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/progress.hpp"
#include "sandbox/server/features/world.hpp"

namespace qm::sandbox {
namespace {

constexpr int FRIENDS = 1;
constexpr int ENEMIES = 2;
/// Of "act.alm": a whole world at the finer grid is about 3,200 hexes.
constexpr int MAX_HEXES = 10'000;
constexpr double HEX_WIDTH = 126;
constexpr double HEX_HEIGHT = 69;
constexpr double HEX_HALF_WIDTH = 64;
constexpr double HEX_HALF_HEIGHT = 46;
/// Where world 0, 0 lies on the map.
constexpr double ORIGIN_X = 126;
constexpr double ORIGIN_Y = 35;

struct Hex {
    int column = 0;
    int row = 0;
    auto operator<=>(const Hex&) const = default;
};

/// World cells a hex is wide and high for a network.
struct Grid {
    int width = 100;
    int height = 50;

    explicit Grid(std::string_view network) {
        if (network == "AN" || network == "FB") width = 50, height = 25;
    }

    double pixelX(int worldX) const { return HEX_WIDTH * worldX / width + ORIGIN_X; }
    double pixelY(int worldY) const { return HEX_HEIGHT * worldY / height + ORIGIN_Y; }

    static double shiftOf(int row) { return row % 2 == 0 ? HEX_HALF_WIDTH : 0; }
    static double centreX(Hex hex) { return HEX_WIDTH * hex.column + shiftOf(hex.row) + HEX_HALF_WIDTH; }
    static double centreY(Hex hex) { return HEX_HEIGHT * hex.row + HEX_HALF_HEIGHT; }

    /// The hex whose centre is nearest to the site's point.
    Hex hexOf(Site site) const {
        const double x = pixelX(site.x);
        const double y = pixelY(site.y);
        const int firstRow = static_cast<int>(std::floor((y - HEX_HALF_HEIGHT) / HEX_HEIGHT)) - 1;
        Hex best;
        double nearest = std::numeric_limits<double>::max();
        for (int row = firstRow; row <= firstRow + 3; ++row) {
            const int column = static_cast<int>(std::lround((x - shiftOf(row) - HEX_HALF_WIDTH) / HEX_WIDTH));
            for (int each = column - 1; each <= column + 1; ++each) {
                const Hex hex{each, row};
                const double distance = std::hypot(centreX(hex) - x, centreY(hex) - y);
                if (distance < nearest) nearest = distance, best = hex;
            }
        }
        return best;
    }

    Site siteOf(Hex hex) const {
        const auto clamped = [](double value) {
            return std::clamp(static_cast<int>(std::lround(value)), -WORLD_RADIUS, WORLD_RADIUS);
        };
        return {clamped((centreX(hex) - ORIGIN_X) * width / HEX_WIDTH),
                clamped((centreY(hex) - ORIGIN_Y) * height / HEX_HEIGHT)};
    }

    /// The hexes of the whole world.
    std::pair<Hex, Hex> bounds() const {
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
    const int c = hex.column;
    const int r = hex.row;
    if (r % 2 == 0) return {{{c, r - 1}, {c + 1, r - 1}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}, {c - 1, r}}};
    return {{{c - 1, r - 1}, {c, r - 1}, {c + 1, r}, {c, r + 1}, {c - 1, r + 1}, {c - 1, r}}};
}

/// The temple, a wonder or an obelisk as the alliance map and "lcn.inf" show it.
Json placeRecord(const Rules& rules, const Realm& realm, const RealmPlan::Landmark& landmark, Time now) {
    const Place place = landAt(realm, landmark.site);
    const PlaceTerm term = termOf(rules, place, now);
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
Json defenceOf(const Realm& realm, const RealmPlan::Landmark& landmark, int viewer) {
    Json defence = Json::array();
    const Alliance* own = allianceOf(realm, viewer);
    if (!own || landAt(realm, landmark.site).alliance != own->id) return defence;
    for (const Squad& squad : realm.squads) {
        const Player* owner = findValue(realm.players, squad.owner);
        const City* home = owner ? findValue(owner->cities, squad.city) : nullptr;
        if (!(squad.place == landmark.site) || !home || hasMarchOf(*owner, squad.key)) continue;
        const Json user =
            Json::object({{"uid", owner->id}, {"fn", owner->firstName}, {"ln", owner->lastName}, {"ul", owner->level}});
        Json detachment = Json::object(
            {{"dkk", squad.key},
             {"cur", Json::object({{"lid", landmark.type}, {"lx", landmark.site.x}, {"ly", landmark.site.y}})},
             {"dfl", Json::object({{"lid", CITY_CELL}, {"lx", home->x}, {"ly", home->y}, {"ln", home->name}})},
             {"unt", unitList(squad.units)},
             {"usr", user}});
        const auto isLeader = [&](const Marshal& each) { return each.id == squad.marshal; };
        if (const Marshal* leader = squad.marshal != 0 ? findIf(owner->marshals, isLeader) : nullptr) {
            Json worn = Json::array();
            for (const Armor& armor : leader->worn) worn.push(Json::object({{"akk", armor.key}, {"aid", armor.id}}));
            detachment.add("gnr", Json::object({{"gid", leader->id},
                                                {"n", leader->name},
                                                {"gl", leader->level},
                                                {"gx", leader->xp},
                                                {"arm", worn}}));
        }
        defence.push(std::move(detachment));
    }
    return defence;
}

Json relationsOf(const Alliance& alliance) {
    Json relations = Json::array();
    for (const int id : alliance.friends) relations.push(Json::object({{"aid", id}, {"rid", FRIENDS}}));
    for (const int id : alliance.enemies) relations.push(Json::object({{"aid", id}, {"rid", ENEMIES}}));
    return relations;
}

/// "act.alm": every hex of the box, within the world.
void listHexes(Turn& turn, const Json& request) {
    constexpr int FAR = 100'000;
    const Grid grid(turn.player.network);
    const auto [low, high] = grid.bounds();
    const int x1 = std::max(wholeNumber(request["x1"], -FAR, FAR), low.column);
    const int y1 = std::max(wholeNumber(request["y1"], -FAR, FAR), low.row);
    const int x2 = std::min(wholeNumber(request["x2"], -FAR, FAR), high.column);
    const int y2 = std::min(wholeNumber(request["y2"], -FAR, FAR), high.row);
    require(x1 <= x2 && y1 <= y2 && static_cast<long>(x2 - x1 + 1) * (y2 - y1 + 1) <= MAX_HEXES);

    std::map<Hex, Json> marked;
    for (const RealmPlan::Landmark& landmark : realmPlan().landmarks) {
        const Hex hex = grid.hexOf(landmark.site);
        if (marked.contains(hex)) continue;
        Json record = placeRecord(turn.rules, turn.realm, landmark, turn.now());
        const int color = record["cid"].toInt();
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
    require(landmark && landmark->type == wholeNumber(request["lid"], TEMPLE, OBELISK), Refusal::NOTHING_THERE);
    turn.answerFirst = true;
    turn.tell("lcn.inf", {{"inf", placeDetail(turn.rules, turn.realm, *landmark, turn.now(), turn.player.id)}});
}

/// "act.ain": an alliance as its page shows it to anybody.
void describeAlliance(Turn& turn, const Json& request) {
    const int id = wholeNumber(request["aid"], 0, std::numeric_limits<int>::max());
    const Alliance& alliance = found(findValue(turn.realm.alliances, id), Refusal::NO_SUCH_ALLIANCE);
    turn.answerFirst = true;
    turn.tell("aln.inf", {{"aln", allianceRecord(turn.rules, turn.realm, alliance)}});
}

const Player* leaderOf(const Realm& realm, const Alliance& alliance) {
    const auto leader = findIf(alliance.members, [](const auto& member) { return member.second == Alliance::LEADER; });
    return leader ? findValue(realm.players, leader->first) : nullptr;
}

void showAlliance(View& view, const Alliance& alliance) {
    const Player& player = view.player;
    Json record = allianceRecord(view.rules, view.realm, alliance);
    record.add("rid", alliance.members.at(player.id)).add("am", 0).add("arl", relationsOf(alliance));
    view.row({"aln.add", "aln.upd", "aln.rmv", "aln", true}, std::to_string(alliance.id), record.members());
    for (const auto& [id, rank] : alliance.members) {
        const Player* member = findValue(view.realm.players, id);
        if (!member) continue;
        view.row({.add = "mmb.add", .update = "mmb.upd", .remove = "mmb.rmv", .field = "mbl", .insert = "mmb.ins"},
                 std::to_string(id), memberRecord(view.rules, view.realm, *member, alliance).members());
    }
    // After the members, whom they mark.
    for (const auto& [id, rank] : alliance.members) {
        const Player* member = findValue(view.realm.players, id);
        if (member && member->online)
            view.row({.add = "aln.uon", .remove = "aln.uof"}, std::to_string(id), {{"uid", id}});
    }
}

void show(View& view) {
    const Player& player = view.player;
    const Time now = player.updated;
    for (const auto& [key, place] : view.realm.world.changes) {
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
    const Alliance* alliance = allianceOf(view.realm, player.id);
    if (!alliance) return;
    showAlliance(view, *alliance);
    for (const RealmPlan::Landmark& landmark : realmPlan().landmarks) {
        if (landAt(view.realm, landmark.site).alliance != alliance->id) continue;
        view.row({"alc.add", "alc.upd", "alc.del", "alc"}, std::to_string(cellKey(landmark.site)),
                 placeDetail(view.rules, view.realm, landmark, now, player.id).members());
    }
}

} // namespace

Alliance& ownAlliance(Turn& turn) {
    const Alliance* own = allianceOf(turn.realm, turn.player.id);
    require(own != nullptr, Refusal::NO_ALLIANCE);
    return turn.realm.alliances.at(own->id);
}

void requireRank(const Alliance& alliance, int playerId, int lowest) {
    const int rank = valueAt(alliance.members, playerId, 0);
    require(rank != 0, Refusal::NO_ALLIANCE);
    require(rank <= lowest, Refusal::RANK_TOO_LOW);
}

double allianceMight(const Rules& rules, const Realm& realm, const Alliance& alliance) {
    double might = 0;
    for (const auto& [id, rank] : alliance.members) {
        if (const Player* member = findValue(realm.players, id)) might += std::floor(mightOf(rules, *member));
    }
    return might;
}

int placeOf(const Rules& rules, const Realm& realm, int allianceId) {
    const Alliance* alliance = findValue(realm.alliances, allianceId);
    if (!alliance) return 0;
    const double might = allianceMight(rules, realm, *alliance);
    int place = 1;
    for (const auto& [id, other] : realm.alliances) {
        if (id == allianceId) continue;
        const double theirs = allianceMight(rules, realm, other);
        if (theirs > might || (theirs == might && id < allianceId)) ++place;
    }
    return place;
}

Json allianceRecord(const Rules& rules, const Realm& realm, const Alliance& alliance) {
    Json record = allianceBadge(alliance);
    record.add("d", alliance.description)
        .add("lv", alliance.level)
        .add("sid", alliance.status)
        .add("m", alliance.members.size())
        .add("r", allianceMight(rules, realm, alliance))
        .add("p", placeOf(rules, realm, alliance.id));
    if (const Player* head = leaderOf(realm, alliance)) {
        record.add("ldr", Json::object({{"uid", head->id},
                                        {"fn", head->firstName},
                                        {"ln", head->lastName},
                                        {"ph", photoAddress(realm, *head)},
                                        {"ul", head->level},
                                        {"pwt", std::floor(mightOf(rules, *head))}}));
    }
    return record;
}

Json memberRecord(const Rules& rules, const Realm& realm, const Player& member, const Alliance& alliance) {
    const City& home = member.cities.at(MAIN_CITY);
    const Json place = Json::object({{"lid", CITY_CELL}, {"lx", home.x}, {"ly", home.y}, {"ln", home.name}});
    return Json::object({{"uid", member.id},
                         {"fn", member.firstName},
                         {"ln", member.lastName},
                         {"ph", photoAddress(realm, member)},
                         {"ul", member.level},
                         {"cl", keepLevel(rules, home)["id"].toInt()},
                         {"pwt", std::floor(mightOf(rules, member))},
                         {"rid", valueAt(alliance.members, member.id, Alliance::SOLDIER)},
                         {"s", valueAt(alliance.specializations, member.id, std::string())},
                         {"v", member.lastSeen > 0 ? since(member.lastSeen) : Json(0)},
                         {"lcn", place}});
}

std::string cleanMessage(std::string_view text) {
    std::u32string kept = text::toUtf32(text);
    // Line breaks and tabs read as blanks; other control characters go.
    for (char32_t& c : kept) {
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    }
    std::erase_if(kept, [](char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); });
    return text::substr(text::trim(text::toUtf8(kept)), 0, MAX_MESSAGE);
}

void admit(Realm& realm, Alliance& alliance, int playerId, int rank) {
    for (auto& [id, each] : realm.alliances) {
        std::erase_if(each.applications, [&](const AllianceRequest& request) { return request.player == playerId; });
        std::erase_if(each.invitations, [&](const AllianceRequest& request) { return request.player == playerId; });
    }
    alliance.members[playerId] = rank;
    alliance.specializations.erase(playerId);
}

void dismiss(Realm& realm, Alliance& alliance, int playerId) {
    alliance.members.erase(playerId);
    alliance.specializations.erase(playerId);
    Player* player = findValue(realm.players, playerId);
    if (!player) return;
    // The titles that go with the alliance's places name the place's cell.
    std::erase_if(player->jobs, [&](const Job& job) {
        if (job.kind != TITLE || job.target.empty()) return false;
        const Place* place = findValue(realm.world.changes, std::atoi(job.target.c_str()));
        return place && place->alliance == alliance.id;
    });
}

std::string sendAllianceLetter(Turn& turn, int to, int subtype, std::string caption, Json fields) {
    Player& recipient = turn.realm.players.at(to);
    const std::string key = newMailKey(turn);
    recipient.letters.push_back(
        {.key = key, .sent = turn.now(), .caption = std::move(caption), .text = fields.dump(), .subtype = subtype});
    return key;
}

Json placeDetail(const Rules& rules, const Realm& realm, const RealmPlan::Landmark& landmark, Time now, int viewer) {
    return Json::object({{"lcn", placeRecord(rules, realm, landmark, now)},
                         {"up", 0},
                         {"am", 0},
                         {"def", defenceOf(realm, landmark, viewer)}});
}

Json mapBounds(std::string_view network) {
    const auto [low, high] = Grid(network).bounds();
    return command("alm.rct", {{"x1", low.column}, {"y1", low.row}, {"x2", high.column}, {"y2", high.row}});
}

Feature alliancesFeature() {
    return {.requests = {{"act.alm", listHexes}, {"act.ali", describePlace}, {"act.ain", describeAlliance}},
            .show = show};
}

} // namespace qm::sandbox
