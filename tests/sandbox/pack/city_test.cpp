/*
 * Checks that the city data of the sample pack fits together: the rulebook says which buildings
 * and cities exist, and the pack must hold their models, scenes and pictures. The fixture indexes
 * the animation and effect lists by id, and the tests look up there the numbers that models,
 * scenes and walkers cite. Further checks are geometric: an anchor lies inside its outline, a zone
 * has slots enough for its buildings, and walkers' paths keep to the directions drawn for them.
 */
#include <set>

#include "platform/base/json.hpp"
#include "sandbox/pack/city/town_plan.hpp"
#include "sandbox/pack/places.hpp"
#include "sandbox/pack/rules/rulebook.hpp"
#include "support/sample_pack/sample_pack.hpp"

namespace qm::pack {
namespace {

using test::samplePack;

Json readJson(const std::string& path) {
    return Json::parse(samplePack().read("assets/" + path));
}

// Where two entries share an id the later one replaces the earlier, so the map alone does not
// reveal a repeated number.
std::map<int, Json> byId(const Json& list) {
    std::map<int, Json> entries;
    for (const auto& entry : list.items()) entries[entry["id"].toInt()] = entry;
    return entries;
}

Point pointOf(const Json& entry) {
    return {entry["x"].toNumber(), entry["y"].toNumber()};
}

// GoogleTest makes a new fixture for each test, so the rulebook and both lists are loaded afresh
// every time.
class SampleCity : public testing::Test {
protected:
    // Reports each unknown clip and carries on; an empty list passes.
    void expectKnownClips(const Json& placements) const {
        for (const auto& entry : placements.items()) EXPECT_TRUE(clips.contains(entry["animId"].toInt())) << entry;
    }

    // Asks only whether the pack has the file; the contents are not decoded.
    static void expectFile(const std::string& path) { EXPECT_TRUE(samplePack().contains("assets/" + path)) << path; }

    const Rulebook book{Sources(places::sources())};
    const std::map<int, Json> clips = byId(readJson("animations/animations.jex")["list"]);
    const std::map<int, Json> effects = byId(readJson("animations/effects.jex")["list"]);
};

TEST_F(SampleCity, HasTheAnimationsAndEffectsThatTheClientKnowsByNumber) {
    for (const int id : {20, 289, 329, 333, 385}) EXPECT_TRUE(clips.contains(id)) << id;
    for (const int id : {1, 26, 27, 28, 29, 30, 31, 42, 57}) EXPECT_TRUE(effects.contains(id)) << id;
    // Only the first frame of each effect is looked at.
    for (const auto& [id, effect] : effects) expectKnownClips(effect["frames"][0]["anims"]);
    for (const auto& [id, clip] : clips) {
        // Nothing is put between the folder and the entry's path, so any separator has to come
        // from the entry itself.
        expectFile("animations" + clip["pathTexture"].text() + ".atf");
        // The quotes are part of the search, so clip 20 needs a name that is exactly
        // `anim20_0000`, not one that merely contains it.
        EXPECT_THAT(samplePack().read("assets/animations" + clip["pathXml"].text()),
                    testing::HasSubstr(fmt::format("\"anim{}_0000\"", id)));
    }
}

TEST_F(SampleCity, EveryLevelOfEveryBuildingHasAModelAndPictures) {
    std::set<std::string> icons;
    std::set<int> types;
    for (const auto& building : book.records("buildings")) {
        const auto folder = fmt::format("buildings/{}/", building.id);
        for (const auto* name : {"icon_lock", "lock"}) expectFile(folder + "icon/" + name + ".jxr");
        // Hash names are collected rather than paths, since the paths differ for every building
        // and could never coincide. The count at the end of the test then demands as many
        // different icons as there are building types.
        icons.insert(samplePack().hashNames().at("assets/" + folder + "icon/icon.jxr"));
        types.insert(building.integer("type"));

        std::set<std::string> looks;
        const int levels = building.integer("levels");
        // The portal also needs a model for level 0; every other building starts at 1.
        for (int level = building.text("key") == "portal" ? 0 : 1; level <= levels; ++level) {
            const auto model = readJson(fmt::format("{}model_{}.jex", folder, level));
            const auto& properties = model["properties"];
            looks.insert(samplePack().hashNames().at("assets/" + folder + properties["model"].text() + ".atf"));
            if (properties.has("animDummy")) expectFile(folder + properties["animDummy"].text() + ".atf");
            expectFile(fmt::format("{}icon/preview_{}.jxr", folder, level));
            expectKnownClips(model["animations"]["list"]);
            for (const auto& effect : model["effects"].members())
                EXPECT_TRUE(effects.contains(effect.value["id"].toInt()));

            std::vector<Point> outline;
            for (const auto& corner : model["grid"].items()) outline.push_back(pointOf(corner));
            const Point anchor{properties["cx"].toNumber(), properties["cy"].toNumber()};
            EXPECT_TRUE(polygonContains(outline, anchor)) << "a tap on the slot misses " << folder << level;
        }
        // A building may reuse a look between levels but needs up to five different ones: 3 levels
        // need 3, 20 levels need 5.
        EXPECT_GE(std::ssize(looks), std::min(levels, 5)) << folder;
    }
    EXPECT_EQ(icons.size(), types.size());
}

TEST_F(SampleCity, EveryCityHasRoomForAllItsBuildings) {
    for (const auto& city : book.records("cities")) {
        // The result is dereferenced unchecked, so each city must have a keep in the rulebook.
        const Record& keep = *book.find("keep", city.id, {}).record;
        const int levels = keep.integer("levels");
        const auto folder = fmt::format("city/city{}/", city.id);
        const auto scene = readJson(folder + "s_1.jex");
        for (const auto& tile : scene["material"].items()) expectFile(folder + tile["path"].text() + ".atf");
        expectKnownClips(scene["animations"]["list"]);
        // The slots must be the same at every level of the keep, level 0 included, which lets the
        // rest of the test work from the level 1 scene alone.
        for (int level = 0; level <= levels; ++level) {
            EXPECT_EQ(readJson(fmt::format("{}s_{}.jex", folder, level))["grid"], scene["grid"]);
        }

        // `room` counts the open slots of each zone; `kept` holds the position of the slot
        // reserved for a building type.
        std::map<int, int> room;
        std::map<int, Point> kept;
        for (const auto& slot : scene["grid"].items()) {
            if (!slot.has("types")) ++room[slot["z"].toInt()];
            for (const auto& type : slot["types"].items()) kept[type.toInt()] = pointOf(slot);
        }
        for (const auto& building : book.records("buildings")) {
            const int zone = building.integer("zone");
            // Buildings with a reserved slot use up no open one, and zone 2 is left untouched here
            // because its total is compared with the keep's fields below.
            if (building.integer("city") != city.id || zone == 2 || kept.contains(building.integer("type"))) continue;
            // The value is compared before it is lowered: with two slots, the first two buildings
            // see 2 and 1, and a third sees 0 and fails. A zone without open slots starts at 0.
            EXPECT_GT(room[zone]--, 0) << building.text("key");
        }
        // The range from `levels` to `levels` takes in the keep's top level alone.
        for (const auto& term : keep.terms("fields", {levels, levels})) EXPECT_GE(room[2], term.value);
        EXPECT_EQ(kept.at(keep.integer("type")), SCENE_ORIGIN);
        if (city.id == 1) {
            EXPECT_EQ(kept.at(40), Point(1347, 1033)) << "where the client draws the roulette";
        }
    }
}

TEST_F(SampleCity, WalkersCanLeaveEverySlotAndTakeOnlyStepsThatTheyHaveClipsFor) {
    const auto walkers = readJson("character/config.chr");
    for (const auto& walker : walkers["list"].items()) {
        for (const auto* key : {"t", "d", "r", "l", "tl", "tr", "dl", "dr"})
            EXPECT_TRUE(clips.contains(walker[key]["id"].toInt()));
        EXPECT_GT(clips.at(walker["a1"]["id"].toInt())["repeat"].toInt(), 0) << "an idle clip must end";
    }

    const auto network = readJson("character/path.json");
    const auto points = byId(network["listPoint"]);
    const auto scene = readJson("city/city1/s_1.jex");
    for (const std::string family : {"type1", "type2", "type3"}) {
        std::vector<Point> starts;
        for (const auto& path : network[family].items()) {
            // A path lists point ids, not coordinates; this resolves the i-th one through the
            // network's point list.
            const auto at = [&](std::size_t i) { return pointOf(points.at(path["list"][i].toInt())); };
            ASSERT_GE(path["list"].size(), 6u);
            starts.push_back(at(0));
            for (std::size_t i = 1; i < path["list"].size(); ++i) {
                const Point step = at(i) - at(i - 1);
                // Steps must run along four diagonals. A step of (100, 54) is at 28.4 degrees and
                // (-100, 54) at 151.6; the cast cuts these to 28 and 151, and the absolute value
                // covers the same steps with negative y. A level step gives 0 and fails.
                EXPECT_THAT(std::abs(static_cast<int>(toDegrees(std::atan2(step.y, step.x)))), testing::AnyOf(28, 151));
            }
        }
        // For "type3" the slot check below is skipped, so without this line an empty family would
        // pass unnoticed.
        EXPECT_FALSE(starts.empty());
        for (const auto& slot : scene["grid"].items()) {
            // Only open slots need a path, and both "type1" and "type2" must have one that starts
            // exactly at the slot's point.
            if (family == "type3" || slot.has("types")) continue;
            EXPECT_THAT(starts, testing::Contains(pointOf(slot)));
        }
    }
}

} // namespace
} // namespace qm::pack
