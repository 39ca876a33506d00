/*
 * Makes a scene for every row of the `seasons` table: ground tiles, the grid of building slots,
 * and the clips that belong to the ground. One town plan serves all rows; the row decides the city
 * and is handed to the ground's painter. The finished scene is written once for each level of the
 * city's keep.
 */
#include "sandbox/pack/city/clips.hpp"
#include "sandbox/pack/city/ground.hpp"
#include "sandbox/pack/rules/rulebook.hpp"
#include "sandbox/pack/steps/steps.hpp"

namespace qm::pack {
namespace {

constexpr int TILE_WIDTH = SCENE_WIDTH / 2;
/// Or a seam would show at some zooms.
constexpr int TILE_OVERLAP = 2;

/// A kept slot also names its building `types`, which only a server reads. A city that has none of them lacks it.
Json describeSlots(const TownPlan& plan, const Rulebook& book, int city) {
    auto grid = Json::array();
    for (const auto& slot : plan.slots) {
        auto types = Json::array();
        for (const auto& building : book.records("buildings")) {
            // A slot lists buildings by key, but the scene needs type numbers, which are looked up
            // among this city's records.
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

Json addTiles(Pack& pack, const std::string& folder, const Svg& picture) {
    auto tiles = Json::array();
    for (int x = 0; x < SCENE_WIDTH; x += TILE_WIDTH) {
        // Each tile runs 2 px into the next one, and the minimum stops the last at the scene's
        // edge.
        Svg tile(std::min(TILE_WIDTH + TILE_OVERLAP, SCENE_WIDTH - x), SCENE_HEIGHT);
        const auto name = fmt::format("ground_{}", tiles.size());
        // Moving the whole picture left by `x` brings the tile's part to its own left edge; the
        // rest falls outside.
        pack.addTexture(folder + name, tile.place(picture, picture.box().moved(-x, 0)), Encoding::JPEG);
        tiles.push(Json::object({{"path", name}, {"x", x}, {"y", 0}}));
    }
    return tiles;
}

} // namespace

void buildCity(const Build& build) {
    const Rulebook book(build.sources);
    const TownPlan plan(build.sources);
    const Clips clips(build.sources, build.art);
    for (const auto& season : build.sources.table("scenes/town.tbl", "seasons")) {
        const int city = season.integer("city");
        const auto folder = fmt::format("assets/city/city{}/", city);
        const auto ground = paintGround(build.sources, build.art, plan, season);
        auto animations = Json::array();
        for (const auto& [name, at] : ground.fixtures) {
            // What belongs to the ground must stay under the buildings; only what flies goes over them.
            const auto& clip = clips(name, season.where());
            // A clip counts as flying if its settings have a `scriptObject`.
            animations.push(clip.placement(at).set("layerUp", clip.settings.has("scriptObject")));
        }

        const auto scene = Json::object({{"stageWidth", SCENE_WIDTH},
                                         {"stageHeight", SCENE_HEIGHT},
                                         {"grid", describeSlots(plan, book, city)},
                                         {"material", addTiles(build.pack, folder, ground.picture)},
                                         {"animations", Json::object({{"list", animations}})}});
        // A keep that is still being built has level 0.
        const int levels = book.find("keep", city, season.where()).record->integer("levels");
        // Both ends are included: a keep of 30 levels gives 31 files, s_0 to s_30, all with the
        // same content.
        for (int level = 0; level <= levels; ++level) {
            build.pack.addFile(fmt::format("{}s_{}.jex", folder, level), scene.dump());
        }
    }
}

} // namespace qm::pack
