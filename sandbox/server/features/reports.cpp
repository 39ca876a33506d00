/*
 * Builds, files and sends the reports on battles, spying and help. The functions for places, users
 * and sides put a body together as JSON; fileReport stores it with a short header on the recipient
 * and, for battles, in his alliance's lists; show and openReport turn the stored text into what
 * the client gets. Wording, portraits, keys and the unread mark are put in on sending, so the
 * stored text does not decide them. fileVeteransReports sends an invented past down the same path,
 * gathering its entries first and filing them oldest first.
 */
#include "sandbox/server/features/reports.hpp"

#include "platform/base/containers.hpp"
#include "platform/base/fault.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/mail.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/wording.hpp"
#include "sandbox/server/features/world.hpp"

namespace qm::sandbox {
namespace {

/// What the mailbox's list shows of a report: its kind, outcome and date, and who stood on each side where, without
/// their troops.
constexpr std::string_view HEADER_FIELDS[] = {"mkk", "gid", "tid", "p",  "c",  "t",  "s",  "rid", "did",
                                              "fn",  "ln",  "uid", "cx", "cy", "cn", "gp", "fr",  "eid"};
// Of a side only "usr" goes into the header. The place lies inside it as "lcn", so the header
// still tells where each side stood.
constexpr std::string_view HEADER_SIDES[] = {"atc", "def"};

bool listed(const std::vector<std::string>& keys, const std::string& key) {
    return std::ranges::find(keys, key) != keys.end();
}

/// Each side's portrait, at the web side's address of today.
Json withPortraits(const Realm& realm, Json record) {
    // Gives the side back with "ph" added to its user. A side whose uid names no ruler comes back
    // unchanged.
    const auto portrait = [&](Json side) {
        const Player* owner = findValue(realm.players, side["usr"]["uid"].toInt());
        if (!owner) return side;
        Json user = side["usr"];
        user.set("ph", photoAddress(realm, *owner));
        return side.set("usr", std::move(user));
    };
    // A side without a user is left alone, so nothing is added to a record that never had it.
    for (const char* key : {"atc", "def"}) {
        if (record[key].has("usr")) record.set(key, portrait(record[key]));
    }
    for (const char* key : {"rnf", "ats"}) {
        // Headers carry neither of these lists, so only an opened report gets past this check.
        if (!record[key].isArray()) continue;
        Json sides = Json::array();
        for (const Json& side : record[key].items()) sides.push(portrait(side));
        record.set(key, std::move(sides));
    }
    return record;
}

// Expects "mkk" and "c" in the body already, as fileReport sets them. A field that the body lacks
// is left out of the header and not sent empty.
Json headerOf(const Json& body) {
    Json header = Json::object();
    for (const std::string_view field : HEADER_FIELDS) {
        if (body.has(field)) header.add(std::string(field), body[field]);
    }
    for (const std::string_view side : HEADER_SIDES) {
        if (body[side].has("usr")) header.add(std::string(side), Json::object({{"usr", body[side]["usr"]}}));
    }
    return header;
}

void show(View& view) {
    for (const Report& report : view.player.reports) {
        Json header = reportFields(view.realm, view.player, report, report.header);
        // A stored text that cannot be read costs only its own row; the rest of the mailbox is
        // still shown.
        if (!header.isObject()) {
            reportNotice("sandbox: a stored report has no header: " + report.key);
            continue;
        }
        header = withPortraits(view.realm, std::move(header));
        // The unread mark lives on the Report, so marking it as read needs no change to the stored
        // text.
        header.set("u", report.unread ? 1 : 0);
        view.row(MAIL_FEED, report.key, header.members());
    }
}

/// "act.obm": the whole of a report.
void openReport(Turn& turn, const Json& request) {
    // Only the player's own reports are searched, so a key from another mailbox is refused.
    // Opening does not mark the report as read; that is left to readReports.
    const Report& report =
        found(findIf(turn.player.reports, [&](const Report& each) { return each.key == request["mkk"].text(); }),
              Refusal::NOT_NOW);
    Json body = reportFields(turn.realm, turn.player, report, report.body);
    // This one report was asked for by its key, so an unreadable body is answered with a refusal,
    // where the list would just skip the row.
    require(body.isObject(), Refusal::SERVER_FAULT);
    body = withPortraits(turn.realm, std::move(body));
    body.set("u", report.unread ? 1 : 0);
    turn.tell("mal.opn", {{"mal", Json::array().push(std::move(body))}});
}

} // namespace

// Parses a stored header or body and words it for this reader. Text that is not a JSON object
// gives an empty Json, so callers must check isObject before they use the result. Key and date are
// taken from the Report and overrule those in the text.
Json reportFields(const Realm& realm, const Player& reader, const Report& report, const std::string& text) {
    Json fields = Json::tryParse(text).value_or(Json());
    if (!fields.isObject()) return {};
    return wordedRecordFor(realm, reader, fields).set("mkk", report.key).set("c", report.sent);
}

// Describes a site as it is at the moment of the call. A city goes before the land under it: the
// type is then CITY_CELL and the level that of its keep. `holder` serves only for the boosts, and
// with null "bst" is an empty list and not a missing field.
Json reportPlace(const Rules& rules, const Realm& realm, Site site, const Player* holder) {
    const Settler settler = cityAt(realm, site);
    const Place land = shownLandAt(realm, site);
    Json place = Json::object({{"lid", settler.city ? CITY_CELL : land.type},
                               {"lx", site.x},
                               {"ly", site.y},
                               {"sb", 0},
                               {"lv", settler.city ? keepLevel(rules, *settler.city)["id"].toInt() : land.level}});
    if (settler.city) {
        // Only a site without a city can take a landmark's name and subtype. The name is stored as
        // a phrase record, to be worded when the report is read.
        place.set("ln", settler.city->name);
    } else if (const auto* landmark = landmarkAt(site)) {
        place.set("ln", phraseRecord(landmarkNamed(site))).set("sb", landmark->subtype);
    }
    Json boosts = Json::array();
    if (holder) {
        for (const Job* boost : jobsOf(*holder, BOOST)) {
            boosts.push(Json::object({{"bid", boost->subject}, {"v", boost->amount}}));
        }
    }
    place.set("bst", boosts);
    return place;
}

// Null stands for a side that no ruler owns: it gets uid 0 and its place, but no name, level or
// alliance. A ruler's details are written down as they are now, so a later change of name or level
// does not reach reports already filed.
Json reportUser(const Realm& realm, const Player* player, Json place) {
    Json user = Json::object({{"uid", player ? player->id : 0}, {"lcn", std::move(place)}});
    if (!player) return user;
    // The portrait is added as the report is sent, since its address holds the web side's port.
    user.set("fn", player->firstName).set("ln", player->lastName).set("ul", player->level);
    if (const Alliance* alliance = allianceOf(realm, player->id)) user.set("aln", allianceBadge(*alliance));
    return user;
}

// The lists of dead and wounded run parallel to the units and do not overlap. "d" counts both
// together and "r" the wounded alone: of 400 units with 25 dead and 35 wounded, "d" is 60, "s" is
// 340 and "r" is 35.
Json reportSide(const Fighter& fighter, Json user, double wall, double xp, double marshalXp) {
    Json units = Json::array();
    for (std::size_t index = 0; index < fighter.units.size(); ++index) {
        const UnitGroup& group = fighter.units[index];
        const int died = elementAt(fighter.died, index);
        const int wounded = elementAt(fighter.wounded, index);
        units.push(Json::object({{"uid", group.id},
                                 {"t", group.count},
                                 {"d", died + wounded},
                                 {"s", group.count - died - wounded},
                                 {"r", wounded},
                                 {"l", group.level}}));
    }
    Json side = Json::object({{"wl", wall}, {"unt", units}, {"xp", std::floor(xp)}, {"rt", 0}, {"usr", user}});
    // The marshal is sought among those the owner has now. If he is not found, or the side has no
    // owner, "gnr" is left out.
    const Marshal* leader =
        fighter.owner && fighter.marshal != 0
            ? findIf(fighter.owner->marshals, [&](const Marshal& each) { return each.id == fighter.marshal; })
            : nullptr;
    if (leader) {
        Json worn = Json::array();
        for (const Armor& armor : leader->worn) worn.push(Json::object({{"aid", armor.id}}));
        side.set("gnr", Json::object({{"gid", leader->id},
                                      {"gl", leader->level},
                                      {"gx", leader->xp},
                                      {"gxp", std::floor(marshalXp)},
                                      {"arm", worn}}));
    }
    return side;
}

namespace {

/// The report, and its alliance's copies, under a new key, which its body and header name too.
void rekey(Realm& realm, Report& report, std::string key) {
    // A text that cannot be read or has no "mkk" stays as it is; the key on the Report changes in
    // any case.
    const auto renamed = [&](Report& each) {
        for (std::string* text : {&each.header, &each.body}) {
            if (Json record = Json::tryParse(*text).value_or(Json()); record.isObject() && record.has("mkk")) {
                *text = record.set("mkk", key).dump();
            }
        }
        each.key = key;
    };
    // Copies are found by the old key, so the report itself must be renamed last. The other way
    // round, no copy would match and the two would drift apart.
    for (auto& [id, alliance] : realm.alliances) {
        for (auto* list : {&alliance.attacks, &alliance.defences}) {
            for (Report& copy : *list) {
                if (copy.key == report.key) renamed(copy);
            }
        }
    }
    renamed(report);
}

} // namespace

// Stores the body as a report of the recipient and returns it, or returns null for someone without
// a login, who gets none. Without `sent` the report is dated now and unread; with it, it counts as
// read. `told` gathers the alliances that already have their copy: if one battle is filed for
// three members with the same set, their alliance gets one copy. The pointer holds only until the
// recipient's list changes.
Report* fileReport(Turn& turn, Player& recipient, Json body, std::optional<Time> sent, AlliancesTold* told) {
    if (recipient.loginId.empty()) return nullptr;
    Report report{.key = newMailKey(turn),
                  .group = body["gid"].toInt(),
                  .type = body["tid"].toInt(),
                  .sent = sent.value_or(turn.now()),
                  .unread = !sent};
    // Must come before the header is cut from the body, since key and date are among its fields.
    body.set("mkk", report.key).set("c", report.sent);
    // A missing "t" or "s" becomes an empty text, so each header and body has both.
    if (!body.has("t")) body.set("t", "");
    if (!body.has("s")) body.set("s", "");
    report.header = headerOf(body).dump();
    report.body = body.dump();
    // A member's battles and spying also join his alliance's lists: his own attacks, and the attacks on him.
    if (const Alliance* member = allianceOf(turn.realm, recipient.id); member && report.group == BATTLE_REPORTS) {
        // The subtype tells on which side the recipient stood. A battle report with a subtype not
        // named here joins neither list.
        const int subtype = body["p"].toInt();
        const bool attack = subtype == ATTACKED || subtype == SPIED || subtype == ATTACKED_TOGETHER;
        const bool defence = subtype == DEFENDED || subtype == SPIED_ON || subtype == DEFENDED_AGAINST_MANY;
        Alliance& alliance = turn.realm.alliances.at(member->id);
        // The insertion is tried last, so a report that joins no list does not mark the alliance
        // as told and keep a later one out.
        if ((attack || defence) && (!told || told->insert(member->id).second)) {
            auto& list = attack ? alliance.attacks : alliance.defences;
            // This copy has to be made before the report is moved into the mailbox. It shares the
            // report's key, by which rekey finds it again.
            list.push_back(report);
            // Keeps the entries filed last, dropping from the front. The order is that of filing,
            // not of the dates.
            if (list.size() > Alliance::REPORTS_KEPT)
                list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(Alliance::REPORTS_KEPT));
        }
    }
    auto& reports = recipient.reports;
    // The mailbox lists reports by key, so a report of the past goes before those dated after it, and they take new
    // keys, as letters do. Only a founding files the past, before any client has seen the reports.
    const auto place = std::ranges::upper_bound(reports, report.sent, {}, &Report::sent);
    // Kept as a number, because the insertion makes the iterator invalid. With reports dated 10,
    // 20 and 30, a new one dated 20 goes to index 2, behind its equal, and only the one dated 30
    // takes a new key.
    const auto index = place - reports.begin();
    reports.insert(place, std::move(report));
    // Goes from the older to the newer, so that the new keys rise along with the dates. When the
    // new report is the latest, there is nothing to do here.
    for (auto later = reports.begin() + index + 1; later != reports.end(); ++later) {
        rekey(turn.realm, *later, newMailKey(turn));
    }
    return &reports[static_cast<std::size_t>(index)];
}

namespace {

/// A report of the veteran's past, filed as the live battles file theirs, then dated back and read.
struct Past {
    struct Entry {
        Json body;
        // How long before the present the report is dated.
        Time age = 0;
    };

    Turn& turn;
    // Mutable so that a const Past can gather entries. Nothing reaches the mailbox before flush.
    mutable std::vector<Entry> entries{};

    void file(Json body, Time age) const { entries.push_back({std::move(body), age}); }

    /// Oldest first, so that keys rise with the time as the list expects.
    void flush() const {
        // Filed in this order, no entry has to go before one filed just ahead of it, which would
        // rekey that one. Entries of the same age keep the order in which they were gathered.
        std::ranges::stable_sort(entries, std::greater<>(), &Entry::age);
        for (Entry& entry : entries) fileReport(turn, turn.player, std::move(entry.body), turn.now() - entry.age);
        entries.clear();
    }

    Json place(Site site, const Player* holder) const { return reportPlace(turn.rules, turn.realm, site, holder); }
    /// A place of that kind and level where the world has none, as an event's stronghold.
    static Json placeOfKind(Site site, int type, int level, Json name) {
        // These must stay the same fields that reportPlace writes, since both kinds of place end
        // up in the same reports.
        return Json::object({{"lid", type},
                             {"lx", site.x},
                             {"ly", site.y},
                             {"sb", 0},
                             {"lv", level},
                             {"ln", std::move(name)},
                             {"bst", Json::array()}});
    }
    // `died` counts all losses here, the wounded among them, while Fighter keeps the two apart:
    // losses of 60 with 35 wounded become 25 dead and 35 wounded. `died` needs an entry for each
    // unit group; `wounded` may be shorter or empty and is filled up with zeros. `xp` is used for
    // the side and for its marshal alike.
    Json side(const Player* owner, Json where, std::vector<UnitGroup> units, std::vector<int> died, int marshal = 0,
              double wall = 0, double xp = 0, std::vector<int> wounded = {}) const {
        Fighter fighter{.owner = owner, .marshal = marshal, .units = std::move(units), .died = std::move(died)};
        fighter.wounded = std::move(wounded);
        fighter.wounded.resize(fighter.units.size());
        for (std::size_t index = 0; index < fighter.wounded.size(); ++index) {
            fighter.died[index] -= fighter.wounded[index];
        }
        return reportSide(fighter, reportUser(turn.realm, owner, std::move(where)), wall, xp, xp);
    }
    // `result` is the outcome for the reader and not for the attacker: when a stranger's spies are
    // all lost in the reader's city, it is WON. Without `other`, as for a camp, the uid is 0 and
    // the names are empty.
    static Json head(int group, int type, int subtype, int result, int direction, const Player* other, Site site,
                     const std::string& city, Json title) {
        return Json::object({{"gid", group},
                             {"tid", type},
                             {"p", subtype},
                             {"rid", result},
                             {"did", direction},
                             {"uid", other ? other->id : 0},
                             {"fn", other ? other->firstName : ""},
                             {"ln", other ? other->lastName : ""},
                             {"cx", site.x},
                             {"cy", site.y},
                             {"cn", city},
                             {"t", std::move(title)}});
    }
    // Writes a row for each of the four, even for an amount of 0.
    static Json resources(double food, double wood, double metal, double stone) {
        Json list = Json::array();
        for (const auto& [id, amount] : {std::pair{FOOD, food}, {WOOD, wood}, {METAL, metal}, {STONE, stone}})
            list.push(Json::object({{"rid", id}, {"v", amount}}));
        return list;
    }
};

/// The nearest ruler of the veteran's alliance.
Player* nearestAlly(Realm& realm, Site site) {
    const Alliance* alliance = findValue(realm.alliances, VETERANS_ALLIANCE);
    if (!alliance) return nullptr;
    return nearestRuler(realm, site, [&](const Player& ruler) { return alliance->members.contains(ruler.id); });
}

/// The ruler nearest to the foe's city who is a friend of his and none of the player's, or null.
Player* foesFriend(Realm& realm, const Player& foe, const Player& player) {
    // The distance is measured from the foe's first city, so he must have one.
    const City& home = foe.cities.begin()->second;
    return nearestRuler(realm, {home.x, home.y}, [&](const Player& ruler) {
        return ruler.id != foe.id && areFriends(realm, foe.id, ruler.id) && !areFriends(realm, player.id, ruler.id);
    });
}

} // namespace

// Fills the mailbox with examples of battles, spying, help and marches that turned back. Troops
// and losses are fixed numbers, while names, places and marshals come from the realm as it is now.
// It needs an ally and a foe, each with at least one city; if either is not found, nothing is
// filed at all. Each entry has an age of its own, so the order of filing does not hang on the
// order of the code.
void fileVeteransReports(Turn& turn) {
    Player& me = turn.player;
    const City& city = turn.city();
    const Site home{city.x, city.y};
    Player* ally = nearestAlly(turn.realm, home);
    Player* stranger = nearestFoe(turn.realm, me);
    if (!ally || !stranger) return;
    const City& allyCity = ally->cities.begin()->second;
    const City& strangerCity = stranger->cities.begin()->second;
    const Site allyHome{allyCity.x, allyCity.y};
    const Site strangerHome{strangerCity.x, strangerCity.y};
    const Site camp = me.campSite;
    // Reckoned from the home city: for a home at 100, 100 it is 106, 95. Nothing needs to stand
    // there, since placeOfKind describes the place without looking at the land.
    const Site stronghold{home.x + 6, home.y - 5};
    const RealmPlan::Landmark* wonder = nullptr;
    // Finds the nearest wonder in a straight line; of two equally near, the first in the plan
    // stays. If the plan has none, the joint battles further down are left out.
    for (const auto& landmark : realmPlan().landmarks) {
        if (landmark.type != WONDER) continue;
        if (!wonder || std::hypot(landmark.site.x - home.x, landmark.site.y - home.y) <
                           std::hypot(wonder->site.x - home.x, wonder->site.y - home.y))
            wonder = &landmark;
    }
    const Past past{turn};
    // 0 stands for no marshal, and reportSide then writes no "gnr".
    const int marshal = me.marshals.empty() ? 0 : me.marshals.front().id;
    const int allysMarshal = ally->marshals.empty() ? 0 : ally->marshals.front().id;
    const int strangersMarshal = stranger->marshals.empty() ? 0 : stranger->marshals.front().id;
    // Built once and copied into each side that has his troops come from home.
    const Json myCity = past.place(home, &me);
    // His own side under his first marshal and without a wall. The reports on attacks against his
    // own city build the side directly, since there it has no marshal.
    const auto mine = [&](std::vector<UnitGroup> units, std::vector<int> died, double xp = 0) {
        return past.side(&me, myCity, std::move(units), std::move(died), marshal, 0, xp);
    };
    const std::string strangerName = strangerCity.name;
    Json materials = Json::array();
    // If the rules have no materials, the list stays empty and the battle is filed without that
    // prize.
    if (const Json& first = turn.rules["materials"][0]; !first.isNull()) {
        materials.push(Json::object({{"type", 6}, {"mid", first["mid"]}, {"c", 2}, {"cid", 2}}));
    }

    // Attacks won and lost on a city, a camp and an event's stronghold.
    past.file(past.head(BATTLE_REPORTS, BATTLE_REPORT, ATTACKED, WON, 1, stranger, strangerHome, strangerName,
                        titleRecord("battle", {asIs(strangerName)}))
                  .set("atc", mine({{1, 6, 140}, {4, 5, 40}, {6, 5, 30}}, {12, 3, 2}, 180))
                  .set("def", past.side(stranger, past.place(strangerHome, stranger), {{1, 3, 90}, {6, 3, 30}},
                                        {90, 30}, strangersMarshal, 12, 40))
                  .set("rnf", Json::array())
                  .set("rss", Past::resources(2400, 1800, 900, 600))
                  .set("gp", 37)
                  .set("itm", Json::array().push(Json::object({{"iid", 1}, {"c", 2}})))
                  .set("prs", materials),
              2 * HOUR);
    // The camp has no owner, so null gives its side uid 0 and no marshal. Its three losses belong
    // to the groups of campGarrison in their order, and there must be one for each group.
    past.file(past.head(BATTLE_REPORTS, BATTLE_REPORT, ATTACKED, LOST, 1, nullptr, camp, "", titleRecord("camp_battle"))
                  .set("atc", mine({{1, 6, 40}, {4, 5, 10}}, {40, 10}))
                  .set("def", past.side(nullptr, past.place(camp, nullptr), campGarrison(3), {8, 0, 0}))
                  .set("rnf", Json::array())
                  .set("gp", 0),
              5 * HOUR);
    past.file(
        past.head(BATTLE_REPORTS, BATTLE_REPORT, ATTACKED, WON, 1, nullptr, stronghold, "", titleRecord("stronghold"))
            .set("atc", mine({{1, 6, 80}, {6, 5, 20}}, {6, 1}, 60))
            .set("def",
                 past.side(nullptr, Past::placeOfKind(stronghold, EVENT_CAMP, 4, ""), campGarrison(4), {20, 20, 20}))
            .set("rnf", Json::array())
            .set("em", 35)
            .set("eid", 1),
        7 * HOUR);
    // Spying won, lost and suffered. A friend of the spied-on stands in his city.
    Json helpers = Json::array();
    // Without such a friend "rnf" stays an empty list. The guest's place is described without a
    // holder, so it lists no boosts.
    if (const Player* guest = foesFriend(turn.realm, *stranger, me)) {
        helpers.push(past.side(guest, past.place(strangerHome, nullptr), {{2, 3, 40}}, {0},
                               guest->marshals.empty() ? 0 : guest->marshals.front().id));
    }
    // The troops seen have losses of 0, so "t" and "s" are equal and show what stands in the city.
    past.file(past.head(BATTLE_REPORTS, BATTLE_REPORT, SPIED, WON, 1, stranger, strangerHome, strangerName,
                        titleRecord("spying", {asIs(strangerName)}))
                  .set("atc", mine({{3, 4, 20}}, {0}))
                  .set("def", past.side(stranger, past.place(strangerHome, stranger),
                                        {{1, 3, 300}, {3, 2, 12}, {6, 3, 80}}, {0, 0, 0}, strangersMarshal, 12))
                  .set("rnf", helpers)
                  .set("rss", Past::resources(12000, 9000, 4000, 7000)),
              9 * HOUR);
    past.file(past.head(BATTLE_REPORTS, BATTLE_REPORT, SPIED, LOST, 1, stranger, strangerHome, strangerName,
                        titleRecord("spying", {asIs(strangerName)}))
                  .set("atc", mine({{3, 4, 15}}, {15}))
                  .set("def", past.side(stranger, past.place(strangerHome, stranger), {{3, 2, 30}}, {0}))
                  .set("rnf", Json::array()),
              11 * HOUR);
    // Here the reader is the one spied on: the stranger is in "atc", the player in "def", and the
    // direction is 2 as in the defences that follow.
    past.file(past.head(BATTLE_REPORTS, BATTLE_REPORT, SPIED_ON, WON, 2, stranger, home, city.name,
                        titleRecord("spied", {asIs(city.name)}))
                  .set("atc", past.side(stranger, past.place(strangerHome, stranger), {{3, 2, 18}}, {18}))
                  .set("def", past.side(&me, myCity, {{3, 5, 40}}, {0}, 0, 15))
                  .set("rnf", Json::array()),
              13 * HOUR);
    // The defence of Highmoor, with wounded and the ally's squad beside the garrison.
    past.file(past.head(BATTLE_REPORTS, BATTLE_REPORT, DEFENDED, WON, 2, stranger, home, city.name,
                        titleRecord("defence", {asIs(city.name)}))
                  .set("atc", past.side(stranger, past.place(strangerHome, stranger), {{1, 3, 200}, {4, 3, 40}},
                                        {200, 40}, strangersMarshal, 0, 20))
                  .set("def", past.side(&me, myCity, {{1, 6, 400}, {6, 5, 150}}, {60, 20}, 0, 15, 90, {35, 12}))
                  .set("rnf", Json::array().push(past.side(ally, past.place(home, nullptr), {{1, 4, 60}, {6, 4, 30}},
                                                           {10, 5}, allysMarshal, 0, 30))),
              15 * HOUR);
    // His help at the ally's city when it was attacked.
    past.file(
        past.head(BATTLE_REPORTS, BATTLE_REPORT, DEFENDED, WON, 2, stranger, allyHome, allyCity.name,
                  titleRecord("defence", {asIs(allyCity.name)}))
            .set("atc", past.side(stranger, past.place(strangerHome, stranger), {{1, 3, 120}}, {120}))
            .set("def", past.side(ally, past.place(allyHome, ally), {{1, 5, 200}}, {30}, allysMarshal, 10))
            .set("rnf", Json::array().push(past.side(&me, myCity, {{1, 6, 40}, {6, 5, 20}}, {5, 2}, marshal, 0, 25))),
        17 * HOUR);
    // Joint battles at a wonder.
    if (wonder) {
        // Kept as a phrase, as it goes both into the place and into the titles, where it is worded
        // for the reader.
        const Phrase wonderName = landmarkNamed(wonder->site);
        const Json place = Past::placeOfKind(wonder->site, WONDER, wonder->level, phraseRecord(wonderName));
        // Shared by the two attacks that follow, so the defender's losses are the same in the lost
        // battle and in the won one.
        const Json garrison = past.side(stranger, place, {{1, 4, 300}, {6, 4, 100}}, {120, 40}, strangersMarshal);
        past.file(past.head(BATTLE_REPORTS, BATTLE_REPORT, ATTACKED_TOGETHER, LOST, 1, stranger, wonder->site, "",
                            titleRecord("joint", {wonderName}))
                      .set("atc", mine({{1, 6, 100}, {4, 5, 30}}, {100, 30}, 40))
                      .set("def", garrison)
                      .set("rnf", Json::array())
                      .set("ats", Json::array().push(past.side(ally, past.place(allyHome, ally), {{1, 4, 80}}, {80},
                                                               allysMarshal, 0, 20))),
                  19 * HOUR);
        // The roles are turned round from the battle before: the ally leads in "atc", and the
        // player's troops are among those in "ats".
        past.file(past.head(BATTLE_REPORTS, BATTLE_REPORT, ATTACKED_TOGETHER, WON, 1, ally, wonder->site, "",
                            titleRecord("joint", {wonderName}))
                      .set("atc", past.side(ally, past.place(allyHome, ally), {{1, 4, 150}}, {20}, allysMarshal, 0, 50))
                      .set("def", garrison)
                      .set("rnf", Json::array())
                      .set("ats", Json::array().push(mine({{1, 6, 90}, {6, 5, 30}}, {10, 4}, 35))),
                  21 * HOUR);
        past.file(past.head(BATTLE_REPORTS, BATTLE_REPORT, DEFENDED_AGAINST_MANY, WON, 2, stranger, wonder->site, "",
                            titleRecord("defence", {wonderName}))
                      .set("atc", past.side(stranger, past.place(strangerHome, stranger), {{1, 3, 200}}, {200}))
                      .set("def", past.side(ally, place, {{1, 4, 100}}, {10}, allysMarshal))
                      .set("rnf", Json::array().push(mine({{1, 6, 50}}, {5}, 20))),
                  23 * HOUR);
    }
    // Help that came and went.
    Json help = past.side(ally, past.place(allyHome, ally), {{1, 4, 60}, {6, 4, 30}}, {0, 0}, allysMarshal);
    // The host takes no part with troops, so his list of units is empty, and the empty losses
    // match it.
    Json host = past.side(&me, myCity, {}, {});
    past.file(past.head(HELP_REPORTS, HELP_REPORT, 0, 0, HELP_LEFT, ally, home, city.name, titleRecord("help_back"))
                  .set("atc", help)
                  .set("def", host),
              25 * HOUR);
    // The ruler named in the head is the player himself, for it is his troops that reached the
    // ally's city.
    past.file(past.head(HELP_REPORTS, HELP_REPORT, 0, 0, HELP_ARRIVED, &me, allyHome, allyCity.name,
                        titleRecord("help_arrived"))
                  .set("atc", mine({{1, 6, 40}}, {0}))
                  .set("def", past.side(ally, past.place(allyHome, ally), {}, {})),
              27 * HOUR);
    // Marches that turned back.
    const auto failed = [&](int group, int type, int reason, Site site, const Player* holder, Time age) {
        past.file(past.head(group, type, 0, LOST, 1, holder, site, "", titleRecord("turned_back"))
                      .set("fr", reason)
                      .set("def", past.side(holder, past.place(site, holder), {}, {})),
                  age);
    };
    failed(BATTLE_REPORTS, FAILED_SPYING, 3, allyHome, ally, 29 * HOUR);
    failed(BATTLE_REPORTS, FAILED_ATTACK, 3, strangerHome, stranger, 31 * HOUR);
    failed(BATTLE_REPORTS, FAILED_ATTACK, 7, {0, 0}, nullptr, 33 * HOUR);
    failed(HELP_REPORTS, FAILED_HELP, 2, allyHome, ally, 35 * HOUR);
    // One from before the hospital forgets.
    past.file(past.head(BATTLE_REPORTS, BATTLE_REPORT, DEFENDED, LOST, 2, stranger, home, city.name,
                        titleRecord("defence", {asIs(city.name)}))
                  .set("atc", past.side(stranger, past.place(strangerHome, stranger), {{1, 3, 300}}, {40}))
                  .set("def", past.side(&me, myCity, {{1, 4, 100}}, {100}))
                  .set("rnf", Json::array())
                  .set("rss", Past::resources(500, 500, 200, 100)),
              20 * DAY);
    // Up to here the entries were only gathered. The defence of 20 days ago was added last but is
    // the oldest, so it is now filed first.
    past.flush();
}

// A key counts only together with its group, and keys that match no report are passed over. The
// copies in the alliance's lists keep their own mark.
void readReports(Player& player, int group, const std::vector<std::string>& keys) {
    for (Report& report : player.reports) {
        if (report.group == group && listed(keys, report.key)) report.unread = false;
    }
}

// Clears the reports from this player's mailbox only; the copies in the alliance's lists stay.
void removeReports(Player& player, int group, const std::vector<std::string>& keys) {
    std::erase_if(player.reports,
                  [&](const Report& report) { return report.group == group && listed(keys, report.key); });
}

Feature reportsFeature() {
    return {.requests = {{"act.obm", openReport}}, .show = show};
}

} // namespace qm::sandbox
