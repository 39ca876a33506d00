/*
 * Handles a player's requests to hire marshals, put armour on them and take it off again. Dressing
 * is immediate and moves a piece from the player's store to the marshal; undressing runs as a
 * timed job, and the piece stays on him until that ends. Unless he is away, his state follows from
 * these jobs, so starting, finishing or cancelling one settles it afterwards. Dressing asks for
 * state 1 and thus waits until nothing is coming off.
 */
#include "platform/base/text.hpp"
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/trade.hpp"
#include "sandbox/server/features/wording.hpp"

// Hiring marshals, and dressing and undressing them.
namespace qm::sandbox {
namespace {

/// `subject` is the marshal, `amount` the slot, `target` the key of the piece that comes off.
constexpr const char* UNDRESSING = "undress";
constexpr Time UNDRESS_PER_CLASS = 300;
constexpr std::size_t MAX_NAME = 30;

// While he is in one of these two states, settling leaves his state alone and a new undressing is
// refused.
bool isAway(const Marshal& marshal) {
    return marshal.state == 2 || marshal.state == 3;
}

Marshal& marshalOf(Turn& turn, const Json& id) {
    // An id that is not a number matches nobody and is refused, rather than being converted to
    // one.
    return found(
        findIf(turn.player.marshals, [&](const Marshal& each) { return id.isNumber() && each.id == id.toInt(); }));
}

const Json& armorRecord(const Rules& rules, int armorId) {
    return Rules::record(rules["armors"], armorId, "aid");
}

// Looked up in the rules by the armour's id, so pieces of the same id share a slot.
int slotOf(const Rules& rules, const Armor& armor) {
    return armorRecord(rules, armor.id)["pid"].toInt();
}

// Null when the slot is free, which dressing requires and undressing refuses.
Armor* wornIn(const Rules& rules, Marshal& marshal, int slot) {
    return findIf(marshal.worn, [&](const Armor& each) { return slotOf(rules, each) == slot; });
}

std::vector<const Job*> removalsOf(const Player& player, int marshalId) {
    std::vector<const Job*> jobs = jobsOf(player, UNDRESSING);
    std::erase_if(jobs, [&](const Job* job) { return job->subject != marshalId; });
    return jobs;
}

/// A marshal stays busy while any of his pieces is coming off.
void settleState(Turn& turn, Marshal& marshal) {
    if (isAway(marshal)) return;
    // State 1 lets him dress, 4 does not. With two pieces coming off, he stays at 4 after the
    // first for as long as the second job is in the list.
    marshal.state = removalsOf(turn.player, marshal.id).empty() ? 1 : 4;
}

/// How many the general staffs of the player's cities make room for.
int roomForMarshals(Turn& turn) {
    int room = 0;
    for (const auto& [id, city] : turn.player.cities) {
        const int level = topLevel(turn.rules, city, GENERAL_STAFF);
        if (level == 0) continue;
        // The best city counts, not the sum: staffs with room for 2 and for 3 make room for 3.
        room = std::max(room, Rules::level(turn.rules.buildingOfType(id, GENERAL_STAFF), level)["maxGenerals"].toInt());
    }
    return room;
}

void hire(Turn& turn, const Json& request) {
    require(request["m"].isBool() && (request["n"].isNull() || request["n"].isString()));
    // Marshals are numbered in the order of hiring: a player who has two gets number 3, which
    // needs a record of type 3 in the rules and room for at least 3.
    const int id = static_cast<int>(turn.player.marshals.size()) + 1;
    const Json& record = Rules::record(turn.rules["generals"], id, "type");
    require(!record.isNull());
    require(id <= roomForMarshals(turn), Refusal::TOO_MANY_MARSHALS);
    const bool premium = request["m"].toBool();
    // A copy, so that cutting the prices below leaves the rules as they are.
    Json path = pathOf(record, premium);
    // In crystals he costs the first price of that way alone.
    if (premium) path.set("prices", Json::array().push(path["prices"][0]));
    pay(turn, turn.city(), path);
    std::string given = text::sanitized(request["n"].text());
    // Control characters such as line breaks become blanks. Without the cast, bytes above 127
    // would be negative where char is signed, and letters outside ASCII would be blanked too.
    std::ranges::replace_if(
        given, [](char c) { return static_cast<unsigned char>(c) < ' '; }, ' ');
    // Trimmed again, since the cut may end on a blank.
    std::string name(text::trim(text::substr(text::trim(given), 0, MAX_NAME)));
    // A name of nothing but blanks or control characters ends up empty here as well, so the second
    // marshal becomes "Marshal 2".
    if (name.empty()) name = fmt::format("Marshal {}", id);
    turn.player.marshals.push_back({.id = id, .name = std::move(name)});
}

void dress(Turn& turn, const Json& request) {
    Marshal& marshal = marshalOf(turn, request["gid"]);
    auto& pieces = turn.player.armors;
    const auto piece = std::ranges::find(pieces, request["akk"].text(), &Armor::key);
    require(request["akk"].isString() && piece != pieces.end(), Refusal::NO_ITEM);
    // Only a marshal at home with nothing coming off dresses.
    require(marshal.state == 1, Refusal::MARSHAL_BUSY);
    const Json& record = armorRecord(turn.rules, piece->id);
    require(marshal.level >= record["class"]["minGeneralLevel"].toInt(), Refusal::MARSHAL_LEVEL_TOO_LOW);
    require(!wornIn(turn.rules, marshal, record["pid"].toInt()), Refusal::SLOT_TAKEN);
    // Copied to the marshal before the erase, which invalidates `piece`.
    marshal.worn.push_back(*piece);
    pieces.erase(piece);
}

void startUndressing(Turn& turn, const Json& request) {
    Marshal& marshal = marshalOf(turn, request["gid"]);
    require(!isAway(marshal), Refusal::MARSHAL_BUSY);
    const int slot = request["pid"].isNumber() ? request["pid"].toInt() : 0;
    const Armor& piece = found(wornIn(turn.rules, marshal, slot));
    const auto removals = removalsOf(turn.player, marshal.id);
    // Pieces in different slots may come off side by side, but a slot has one such job at a time.
    require(std::ranges::count(removals, slot, &Job::amount) == 0);
    const int grade = armorRecord(turn.rules, piece.id)["class"]["cid"].toInt();
    // The piece stays in `worn` for now, and its key in `target` lets the end of the job find it.
    // Class 3 takes 900 seconds; a class of 0 counts as 1 and takes 300.
    turn.start({.kind = UNDRESSING,
                .subject = marshal.id,
                .amount = slot,
                .target = piece.key,
                .duration = UNDRESS_PER_CLASS * std::max(grade, 1)});
    settleState(turn, marshal);
}

void finishUndressing(Turn& turn, const Job& job) {
    Marshal* marshal = findIf(turn.player.marshals, [&](const Marshal& each) { return each.id == job.subject; });
    if (!marshal) return;
    const auto piece = std::ranges::find(marshal->worn, job.target, &Armor::key);
    // Found by key rather than by slot, so a piece that he no longer wears is not handed to the
    // store. His state is settled in either case.
    if (piece != marshal->worn.end()) {
        turn.player.armors.push_back(*piece);
        marshal->worn.erase(piece);
    }
    settleState(turn, *marshal);
}

void cancelUndressing(Turn& turn, const Json& request) {
    const Job& job = turn.job(UNDRESSING, request["gkk"]);
    // Kept before the cancel, after which `job` may no longer refer to a live entry.
    const int marshalId = job.subject;
    turn.cancel(job);
    settleState(turn, marshalOf(turn, Json(marshalId)));
}

void speedUpUndressing(Turn& turn, const Json& request) {
    speedUp(turn, turn.job(UNDRESSING, request["gkk"]), request);
}

Json::Members describe(const Armor& armor) {
    return {{"akk", armor.key}, {"aid", armor.id}};
}

void show(View& view) {
    for (const Marshal& marshal : view.player.marshals) {
        const std::string key = std::to_string(marshal.id);
        view.row({"gnr.add", "gnr.upd", "gnr.del", "gnr"}, key,
                 {{"gid", marshal.id},
                  {"n", marshalName(view.realm, view.player, marshal)},
                  {"gl", marshal.level},
                  {"gx", marshal.xp},
                  {"st", marshal.state}});
    }
    // A marshal's pieces always travel together, so that the client can take the list as it stands.
    for (const Marshal& marshal : view.player.marshals) {
        // A marshal without armour still gets his row, with an empty list, so that the last piece
        // to come off disappears for the client too.
        Json worn = Json::array();
        for (const Armor& armor : marshal.worn) worn.push(describe(armor));
        view.row({"gnr.arm", "gnr.arm", "", "gnr"}, std::to_string(marshal.id), {{"gid", marshal.id}, {"arm", worn}});
    }
    for (const Job* job : jobsOf(view.player, UNDRESSING)) {
        view.row({"grr.add", "grr.upd", "grr.del", "grr"}, job->key,
                 {{"gkk", job->key},
                  {"gid", job->subject},
                  {"pid", job->amount},
                  {"t", until(job->ends)},
                  {"s", job->duration}});
    }
}

} // namespace

// There is no settle step: the handlers bring a marshal's state up to date themselves, so a new
// way to add or drop an undressing job must do so as well.
Feature marshalsFeature() {
    return {.requests = {{"act.gnb", hire},
                         {"act.gaa", dress},
                         {"act.gar", startUndressing},
                         {"act.gac", cancelUndressing},
                         {"act.gas", speedUpUndressing}},
            .jobs = {{UNDRESSING, finishUndressing}},
            .show = show};
}

} // namespace qm::sandbox
