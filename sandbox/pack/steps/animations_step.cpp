/*
 * Writes three things into the pack: the clips, the walkers with their clips and building types,
 * and the paths that they follow. One Clips object serves the whole run: WorldArt is built with
 * it, its clips go into the pack together with the world's timelines, and the walkers then take
 * their entries from it. The paths depend on the town plan alone.
 */
#include "sandbox/pack/city/clips.hpp"
#include "sandbox/pack/city/town_plan.hpp"
#include "sandbox/pack/city/window_decorations.hpp"
#include "sandbox/pack/rules/rulebook.hpp"
#include "sandbox/pack/steps/steps.hpp"
#include "sandbox/pack/world/world_art.hpp"

namespace qm::pack {
namespace {

/// The client skips a path's first three points and fades over the next step and the last.
constexpr std::size_t SHORTEST_PATH = 8;

Json describeWalkers(const Build& build, const Clips& clips) {
    const Rulebook book(build.sources);
    auto list = Json::array();
    for (const auto& row : build.sources.table("scenes/animations.tbl", "walkers")) {
        // A row without a building gets type 0; otherwise the type is that of the building in city
        // 1.
        const int type =
            row.has("building") ? book.find(row.text("building"), 1, row.where()).record->integer("type") : 0;
        auto entry = clips.walkerClips(row);
        entry.set("id", row.integer("id")).set("group", row.integer("group")).set("buildingType", type);
        list.push(entry.set("speedX", row.real("pace")).set("angel", 0));
    }
    return Json::object({{"list", list}});
}

/// People go from every slot to the keep, whose door is where the first street begins; wanderers go from the end of
/// each street to that of the next.
Json describePaths(const TownPlan& plan) {
    // Shared by both families, so a cell has one id wherever paths cross. Ids count from 1: the
    // first cell gets 1, the next new one 2, and a cell met again keeps its id and adds no second
    // point.
    std::map<Cell, int> pointIds;
    auto points = Json::array();
    int pathCount = 0;
    const auto addPath = [&](Json& family, Cell from, Cell to) {
        const auto route = plan.route(from, to);
        // A route of 7 cells is dropped, one of 8 is kept. The return comes before `pathCount`
        // grows, so path ids have no gaps.
        if (route.size() < SHORTEST_PATH) return;
        auto list = Json::array();
        for (const Cell cell : route) {
            const auto [entry, isNew] = pointIds.try_emplace(cell, static_cast<int>(pointIds.size()) + 1);
            const Point at = cell.inScene();
            if (isNew) points.push(Json::object({{"id", entry->second}, {"x", at.x}, {"y", at.y}}));
            list.push(entry->second);
        }
        family.push(Json::object({{"id", ++pathCount}, {"bildingType", 0}, {"list", list}}));
    };

    auto errands = Json::array();
    auto strolls = Json::array();
    for (const auto& slot : plan.slots) addPath(errands, slot.cell, plan.streets.at(0).from);
    for (std::size_t i = 0; i < plan.streets.size(); ++i) {
        // The remainder closes the ring: of three streets, the last is paired with the first.
        addPath(strolls, plan.streets[i].from, plan.streets[(i + 1) % plan.streets.size()].to);
    }
    return Json::object({{"listPoint", points}, {"type1", errands}, {"type2", errands}, {"type3", strolls}});
}

} // namespace

void buildAnimations(const Build& build) {
    Clips clips(build.sources, build.art);
    const WorldArt world(build.sources, build.art, clips);
    clips.addTo(build.pack, world.timelines());
    build.pack.addFile("assets/character/config.chr", describeWalkers(build, clips).dump());
    build.pack.addFile("assets/character/path.json", describePaths(TownPlan(build.sources)).dump());
    addWindowDecorations(build.pack);
}

} // namespace qm::pack
