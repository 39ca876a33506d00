#include "sandbox/server/features/reports.hpp"

#include "platform/base/containers.hpp"
#include "platform/base/fault.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/mail.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/world.hpp"

namespace qm::sandbox {
namespace {

/// What the mailbox's list shows of a report, without the sides.
constexpr std::string_view HEADER_FIELDS[] = {"mkk", "gid", "tid", "p",   "c",  "t",  "s",  "rid",
                                              "did", "fn",  "ln",  "uid", "cx", "cy", "cn", "gp"};

bool listed(const std::vector<std::string>& keys, const std::string& key) {
    return std::ranges::find(keys, key) != keys.end();
}

Json headerOf(const Json& body) {
    Json header = Json::object();
    for (const std::string_view field : HEADER_FIELDS) {
        if (body.has(field)) header.add(std::string(field), body[field]);
    }
    return header;
}

void show(View& view) {
    for (const Report& report : view.player.reports) {
        Json header = Json::tryParse(report.header).value_or(Json());
        if (!header.isObject()) {
            reportNotice("sandbox: a stored report has no header: " + report.key);
            continue;
        }
        header.set("u", report.unread ? 1 : 0);
        view.row({"mal.add", "mal.upd", "mal.rmv", "mal"}, report.key, header.members());
    }
}

/// "act.obm": the whole of a report.
void openReport(Turn& turn, const Json& request) {
    const Report& report =
        found(findIf(turn.player.reports, [&](const Report& each) { return each.key == request["mkk"].text(); }),
              Refusal::NOT_NOW);
    Json body = Json::tryParse(report.body).value_or(Json());
    require(body.isObject(), Refusal::SERVER_FAULT);
    body.set("u", report.unread ? 1 : 0);
    turn.tell("mal.opn", {{"mal", Json::array().push(std::move(body))}});
}

} // namespace

Json reportPlace(const Rules& rules, const Realm& realm, Site site, const Player* holder) {
    const Settler settler = cityAt(realm, site);
    const Place land = landAt(realm, site);
    Json place = Json::object({{"lid", settler.city ? CITY_CELL : land.type},
                               {"lx", site.x},
                               {"ly", site.y},
                               {"sb", 0},
                               {"lv", settler.city ? keepLevel(rules, *settler.city)["id"].toInt() : land.level}});
    if (settler.city) {
        place.set("ln", settler.city->name);
    } else if (const auto* landmark = landmarkAt(site)) {
        place.set("ln", landmark->name).set("sb", landmark->subtype);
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

Json reportUser(const Realm& realm, const Player* player, Json place) {
    Json user = Json::object({{"uid", player ? player->id : 0}, {"lcn", std::move(place)}});
    if (!player) return user;
    user.set("fn", player->firstName)
        .set("ln", player->lastName)
        .set("ph", photoAddress(realm, *player))
        .set("ul", player->level);
    if (const Alliance* alliance = allianceOf(realm, player->id)) user.set("aln", allianceBadge(*alliance));
    return user;
}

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

void fileReport(Turn& turn, Player& recipient, Json body) {
    if (recipient.loginId.empty()) return;
    Report report{
        .key = newMailKey(turn), .group = body["gid"].toInt(), .type = body["tid"].toInt(), .sent = turn.now()};
    body.set("mkk", report.key).set("c", report.sent);
    if (!body.has("t")) body.set("t", "");
    if (!body.has("s")) body.set("s", "");
    report.header = headerOf(body).dump();
    report.body = body.dump();
    recipient.reports.push_back(std::move(report));
}

void readReports(Player& player, int group, const std::vector<std::string>& keys) {
    for (Report& report : player.reports) {
        if (report.group == group && listed(keys, report.key)) report.unread = false;
    }
}

void removeReports(Player& player, int group, const std::vector<std::string>& keys) {
    std::erase_if(player.reports,
                  [&](const Report& report) { return report.group == group && listed(keys, report.key); });
}

Feature reportsFeature() {
    return {.requests = {{"act.obm", openReport}}, .show = show};
}

} // namespace qm::sandbox
