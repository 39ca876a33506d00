#include "sandbox/server/feature.hpp"

// The state of troops and the equipment that no marshal wears.
namespace qm::sandbox {
namespace {

Json::Members describe(const Armor& armor) {
    return {{"akk", armor.key}, {"aid", armor.id}};
}

void showTroops(View& view) {
    for (const auto& [id, city] : view.player.cities) {
        view.counts({"unt.upd", "unt.upd", "unt.del", "unt"}, city.units, "uid", "c", id);
        view.counts({"wll.upd", "wll.upd", "wll.del", "unt"}, city.stashed, "uid", "c", id);
        view.counts({"rcv.add", "rcv.upd", "rcv.del", "unt"}, city.wounded, "uid", "c", id);
    }
}

void showEquipment(View& view) {
    for (const Armor& armor : view.player.armors)
        view.row({"arm.add", "", "arm.del", "arm"}, armor.key, describe(armor));
    // The client forgets no material, so one that is used up keeps its count of 0.
    for (const auto& [id, classes] : view.player.materials) {
        Json counts = Json::array();
        for (const auto& [grade, count] : classes) counts.push(Json::object({{"cid", grade}, {"c", count}}));
        view.row({"mat.add", "mat.upd", "", "mat"}, std::to_string(id), {{"mid", id}, {"cls", counts}});
    }
    for (const auto& [id, levels] : view.player.runes) {
        for (const auto& [level, count] : levels) {
            if (count == 0) continue;
            view.row({"run.add", "run.upd", "run.del", "run"}, fmt::format("{}.{}", id, level),
                     {{"rid", id}, {"lvl", Json::array().push(Json::object({{"lid", level}, {"c", count}}))}});
        }
    }
}

void show(View& view) {
    showTroops(view);
    showEquipment(view);
}

} // namespace

Feature armyFeature() {
    return {.show = show};
}

} // namespace qm::sandbox
