#include "sandbox/pack/city/clips.hpp"
#include "sandbox/pack/city/town_plan.hpp"
#include "sandbox/pack/rules/rulebook.hpp"
#include "sandbox/pack/steps/steps.hpp"

namespace qm::pack {
namespace {

constexpr int TILE = 1024;

/// A kept slot also names its building `types`, which only a server reads. A city that has none of them lacks it.
Json describeSlots(const TownPlan& plan, const Rulebook& book, int city) {
    auto grid = Json::array();
    for (const auto& slot : plan.slots) {
        auto types = Json::array();
        for (const auto& building : book.records("buildings")) {
            if (building.integer("city") == city &&
                std::count(slot.kept.begin(), slot.kept.end(), building.text("key"))) {
                types.push(building.integer("type"));
            }
        }
        if (!slot.kept.empty() && types.size() == 0) continue;
        const Point at = slot.cell.inScene();
        auto entry = Json::object({{"x", at.x}, {"y", at.y}, {"z", slot.zone}});
        grid.push(slot.kept.empty() ? entry : entry.set("types", types));
    }
    return grid;
}

} // namespace

void buildCity(const Build& build) {
    const Rulebook book(build.sources);
    const TownPlan plan(build.sources);
    for (const auto& city : book.records("cities")) {
        const auto folder = fmt::format("assets/city/city{}/", city.id);
        Svg grass(TILE, TILE);
        build.pack.addTexture(folder + "grass", grass.rect(grass.box(), 0, "#6f9f3e"), Encoding::JPEG);
        auto tiles = Json::array();
        for (int y = 0; y < SCENE_HEIGHT; y += TILE) {
            for (int x = 0; x < SCENE_WIDTH; x += TILE)
                tiles.push(Json::object({{"path", "grass"}, {"x", x}, {"y", y}}));
        }
        const auto scene = Json::object({{"stageWidth", SCENE_WIDTH},
                                         {"stageHeight", SCENE_HEIGHT},
                                         {"grid", describeSlots(plan, book, city.id)},
                                         {"material", tiles}});
        const int levels = book.find("keep", city.id, city.where()).record->integer("levels");
        for (int level = 0; level <= levels; ++level)
            build.pack.addFile(fmt::format("{}s_{}.jex", folder, level), scene.dump());
    }
}

} // namespace qm::pack
