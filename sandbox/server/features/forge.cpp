/*
 * Checks what a player asks of the forge against the rules, takes the price and changes his armour
 * or materials. Armour bought by the premium path is handed over at once; otherwise a job of kind
 * CRAFT runs, and its end reaches the same hand() through the feature's job table. Speeding up,
 * finishing free and cancelling find that job by the key sent as ckk. Combining and scrapping are
 * done within their request and start no job.
 */
#include "sandbox/server/feature.hpp"
#include "sandbox/server/features/production.hpp"
#include "sandbox/server/features/trade.hpp"

// The forge of the main city, the only one that has one: crafting equipment, combining materials, and scrapping.
namespace qm::sandbox {
namespace {

/// `subject` is the armour being made.
constexpr const char* CRAFT = "craft";
constexpr int FORGE_RECIPE = 1;
constexpr int POPUP_CRAFTED = 27;
constexpr int POPUP_COMBINED = 52;
constexpr int POPUP_DESTROYED = 53;
/// More would overflow the counts that the client reads.
constexpr int MOST_COMBINED = 1'000'000;

const Json& armorOf(const Rules& rules, int id) {
    return Rules::record(rules["armors"], id, "aid");
}

const Json& craftPath(const Rules& rules, int armorId, bool premium) {
    return pathOf(armorOf(rules, armorId)["class"], premium);
}

/// The forge's bonus on a crafting time, in percent: that of the main city's highest forge.
double craftTimeBonus(Turn& turn) {
    const City& city = turn.city();
    const int level = topLevel(turn.rules, city, FORGE);
    if (level == 0) return 0;
    return Rules::level(turn.rules.buildingOfType(city.id, FORGE), level)["craftTimeBonus"].toNumber();
}

void hand(Turn& turn, int armorId) {
    // A fresh key for each piece, since two pieces of the same armour share the id and destroy()
    // finds one by its key.
    turn.player.armors.push_back({turn.newKey(), armorId});
    turn.popup(POPUP_CRAFTED, {{"aid", armorId}});
}

void craft(Turn& turn, const Json& request) {
    const int id = request["aid"].toInt();
    const Json& armor = armorOf(turn.rules, id);
    require(armor["accessory"].toInt() == FORGE_RECIPE && armor["enabled"].toBool());
    require(armor["class"]["cid"].toInt() == request["cid"].toInt() && request["cid"].isNumber());
    const bool premium = request["m"].toBool();
    const Json& path = craftPath(turn.rules, id, premium);
    checkRequirements(turn, path);
    // Only one timed craft may run at a time. A premium one starts no job, so it passes while the
    // forge is busy. These checks stand before pay(), so that a request they refuse costs nothing.
    require(premium || !hasJob(turn.player, CRAFT), Refusal::FORGE_BUSY);
    pay(turn, turn.city(), path);
    if (premium) return hand(turn, id);
    // Rounded up: a path time of 100 with a bonus of 12.5 percent gives 87.5, so 88. A bonus above
    // 100 would turn the time negative, hence the floor of 0 in the next step.
    const double time = std::ceil(path["time"].toNumber() * (1 - craftTimeBonus(turn) / 100));
    turn.start({.kind = CRAFT, .subject = id, .duration = toInt64(std::max(time, 0.0))});
}

void cancelCraft(Turn& turn, const Json& request) {
    const Job& job = turn.job(CRAFT, request["ckk"]);
    // Only a timed craft has a job, so the plain path is the one that was paid. The refund reads
    // the job's subject and therefore comes before the cancel.
    refund(turn, turn.city(), craftPath(turn.rules, job.subject, false));
    turn.cancel(job);
}

void speedUpCraft(Turn& turn, const Json& request) {
    speedUp(turn, turn.job(CRAFT, request["ckk"]), request);
}

void finishCraftFree(Turn& turn, const Json& request) {
    finishFree(turn, turn.job(CRAFT, request["ckk"]));
}

/// Four pieces of a class make one of the next, as the material's level record prices it.
void combine(Turn& turn, const Json& request) {
    const Json& count = request["c"];
    // Comparing the number with its integer form refuses fractions such as 2.5.
    require(count.isNumber() && count.toNumber() == count.toInt() && count.toInt() >= 1 &&
            count.toInt() <= MOST_COMBINED);
    // Combining has no price in crystals.
    require(!request["m"].toBool());
    const int id = request["mid"].toInt();
    const Json& material = Rules::record(turn.rules["materials"], id, "mid");
    require(!material.isNull() && request["mid"].isNumber());
    const int grade = request["cid"].toInt();
    const Json& level = Rules::record(material["levels"], grade, "cid");
    // The class sent is the one to be made, not the one used up, so 2 is the lowest. A class
    // without a level record is refused as lying past the top.
    require(request["cid"].isNumber() && grade >= 2 && !level.isNull(), Refusal::MATERIAL_TOP_CLASS);
    pay(turn, turn.city(), pathOf(level, false), count.toInt());
    addTo(turn.player.materials[id][grade], count.toInt());
    turn.popup(POPUP_COMBINED, {{"mid", id}, {"cid", grade}, {"c", count.toInt()}});
}

void destroy(Turn& turn, const Json& request) {
    const std::string& key = request["akk"].text();
    for (const Marshal& marshal : turn.player.marshals) {
        require(!findIf(marshal.worn, [&](const Armor& each) { return each.key == key; }), Refusal::ARMOR_WORN);
    }
    // Copied, not referenced: the erase removes the piece, and the popup still needs its id.
    const Armor armor = found(findIf(turn.player.armors, [&](const Armor& each) { return each.key == key; }));
    std::erase_if(turn.player.armors, [&](const Armor& each) { return each.key == key; });
    turn.popup(POPUP_DESTROYED, {{"aid", armor.id}});
}

void show(View& view) {
    for (const Job* job : jobsOf(view.player, CRAFT)) {
        view.row({"arc.add", "arc.upd", "arc.del", "arc"}, job->key,
                 {{"akk", job->key}, {"aid", job->subject}, {"t", until(job->ends)}, {"s", job->duration}});
    }
}

} // namespace

Feature forgeFeature() {
    return {
        .requests = {{"act.crs", craft},
                     {"act.asd", speedUpCraft},
                     {"act.acm", finishCraftFree},
                     {"act.acc", cancelCraft},
                     {"act.crm", combine},
                     {"act.arr", destroy}},
        .jobs = {{CRAFT, [](Turn& turn, const Job& job) { hand(turn, job.subject); }}},
        .show = show,
    };
}

} // namespace qm::sandbox
