#include <pugixml.hpp>

#include <set>

#include "platform/base/bitmap.hpp"
#include "platform/base/json.hpp"
#include "support/sample_pack/sample_pack.hpp"

namespace qm::pack {
namespace {

using test::samplePack;

struct Region {
    int width = 0;
    int height = 0;
};

/// The regions of an atlas and of its further pages ("_2", "_3" ...), by name.
std::map<std::string, Region> regionsOf(const std::string& base) {
    std::map<std::string, Region> regions;
    for (int page = 1; samplePack().contains(page == 1 ? base + ".xml" : fmt::format("{}_{}.xml", base, page));
         ++page) {
        const auto stem = page == 1 ? base : fmt::format("{}_{}", base, page);
        for (const auto* extension : {".atf", ".jxr", ".png"}) EXPECT_TRUE(samplePack().contains(stem + extension));
        const auto texture = Bitmap::decode(samplePack().read(stem + ".png"));
        EXPECT_LE(std::max(texture.width(), texture.height()), 2048) << stem;
        pugi::xml_document xml;
        const auto text = samplePack().read(stem + ".xml");
        EXPECT_TRUE(xml.load_buffer(text.data(), text.size())) << stem;
        for (const auto node : xml.document_element().children("SubTexture")) {
            const Region region{node.attribute("width").as_int(), node.attribute("height").as_int()};
            EXPECT_LE(node.attribute("x").as_int() + region.width, texture.width());
            EXPECT_LE(node.attribute("y").as_int() + region.height, texture.height());
            EXPECT_TRUE(regions.emplace(node.attribute("name").value(), region).second)
                << node.attribute("name").value() << " is on two pages";
        }
    }
    return regions;
}

std::map<int, Json> byId(const Json& list) {
    std::map<int, Json> entries;
    for (const auto& entry : list.items()) entries[entry["id"].toInt()] = entry;
    return entries;
}

Json readJson(const std::string& path) {
    return Json::parse(samplePack().read(path));
}

std::vector<std::string> numbered(std::string_view prefix, int from, int to, std::string_view suffix = "") {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) names.push_back(fmt::format("{}{}{}", prefix, i, suffix));
    return names;
}

class SampleWorld : public testing::Test {
protected:
    const std::map<std::string, Region> world = regionsOf("assets/world/2d/world_atlas");
    const std::map<std::string, Region> alliance = regionsOf("assets/alliance_world/atlas/alliance_world");
    const std::map<int, Json> clips = byId(readJson("assets/animations/animations.jex")["list"]);
    const std::map<int, Json> effects = byId(readJson("assets/animations/effects.jex")["list"]);
};

TEST_F(SampleWorld, TheWorldAtlasHoldsEveryPictureThatTheMapNames) {
    std::vector<std::string> names = {"main_tail",
                                      "wasteland_new_players_flip",
                                      "wasteland_move_place_flip",
                                      "invisible_rectangle",
                                      "my_Blue",
                                      "boocmark_Red",
                                      "boocmark_Cyan",
                                      "boocmark_Magenta",
                                      "boocmark_Orange",
                                      "boocmark_Brown",
                                      "levelLocation",
                                      "back_info_town",
                                      "digit_inf_cn",
                                      "strelka1",
                                      "strelka2",
                                      "mask_ava_marshal",
                                      "btnMarshal_standart",
                                      "btnMarshal_ower",
                                      "btnMarshal_down",
                                      "allance_member",
                                      "alliance_status_1",
                                      "alliance_status_2",
                                      "midle_4",
                                      "big_mountain",
                                      "big_canyon",
                                      "midle_2",
                                      "bottom_2",
                                      "bottom_1",
                                      "obelisk_1",
                                      "psy_house4",
                                      "dragon_gate",
                                      "global_event_3",
                                      "icon_11",
                                      "icon_13"};
    for (const auto* step : {"1", "6", "11", "15"}) names.push_back(fmt::format("citadel_{}", step));
    for (const auto* step : {"1", "4", "11", "15"}) names.push_back(fmt::format("e_citadel_{}", step));
    for (const auto* field : {"huntingland_", "ironland_flip_", "mystforestland_", "ridgeland_flip_", "boss_location_",
                              "positiv_", "negativ_", "icon_9_"}) {
        for (const auto& name : numbered(field, 1, 4)) names.push_back(name);
    }
    for (int subtype = 1; subtype <= 3; ++subtype) {
        for (const auto& name : numbered(fmt::format("wonder_{}_", subtype), 1, 2)) names.push_back(name);
    }
    for (const auto& name : numbered("digit_", 0, 9, "_cn")) names.push_back(name);
    for (const auto& name : numbered("icon_", 3, 8)) names.push_back(name);
    for (const auto& name : numbered("icon_12_", 0, 5)) names.push_back(name);
    for (const auto& name : names) EXPECT_TRUE(world.contains(name)) << name;

    // The ground of a sector is drawn once at its corner, so it is exactly a sector.
    EXPECT_EQ(world.at("main_tail").width, 670);
    EXPECT_EQ(world.at("main_tail").height, 670);
    EXPECT_EQ(world.at("mask_ava_marshal").width, 62);
    EXPECT_EQ(world.at("strelka1").width, 60);
    EXPECT_EQ(world.at("allance_member").width, world.at("levelLocation").width + 12);
}

TEST_F(SampleWorld, TheTimelinesOfTheMapExistAndPlaceKnownClips) {
    std::vector<int> ids = {3, 32, 33, 34, 42, 45, 47, 48, 50, 56, 59, 60, 61, 65, 73, 76, 77, 78, 79, 80};
    for (int id = 51; id <= 55; ++id) ids.push_back(id);
    for (int id = 69; id <= 72; ++id) ids.push_back(id);
    for (const int id : ids) {
        ASSERT_TRUE(effects.contains(id)) << id;
        const auto anims = effects.at(id)["frames"][0]["anims"];
        EXPECT_GT(anims.size(), 0u) << id;
        for (const auto& entry : anims.items()) EXPECT_TRUE(clips.contains(entry["animId"].toInt())) << id;
    }
}

TEST_F(SampleWorld, EverySkinHasAModelItsClipsAndItsSize) {
    std::vector<std::string> folders = numbered("", 1, 8);
    folders.push_back("temple_power_1");
    for (const auto& folder : folders) {
        const auto base = "assets/world/skins/" + folder + "/";
        for (const auto* extension : {".atf", ".jxr", ".png"})
            EXPECT_TRUE(samplePack().contains(base + "model" + extension));
        const auto model = Bitmap::decode(samplePack().read(base + "model.png"));
        const auto size = readJson(base + "size.json");
        EXPECT_EQ(size["width"].toInt(), model.width()) << folder;
        EXPECT_EQ(size["height"].toInt(), model.height()) << folder;
        const auto list = readJson(base + "model.anim")["list"];
        EXPECT_GT(list.size(), 0u) << folder;
        for (const auto& entry : list.items()) {
            EXPECT_TRUE(clips.contains(entry["animId"].toInt())) << folder;
            EXPECT_TRUE(entry["layerUp"].toBool()) << folder;
        }
    }
}

TEST_F(SampleWorld, TheAllianceAtlasHoldsGroundsFillsEveryBorderAndTheIcons) {
    std::vector<std::string> names = {"gex_default", "hint",   "select",   "arrow_f",  "arrow_b", "point_1",
                                      "targer_img",  "member", "status_1", "status_2", "my_city", "icon_11"};
    for (const auto& name : numbered("bg_", 1, 8)) names.push_back(name);
    for (const auto& name : numbered("gex_", 1, 15)) names.push_back(name);
    for (int subtype = 1; subtype <= 3; ++subtype) {
        for (const auto& name : numbered(fmt::format("icon_12_{}_", subtype), 0, 5)) names.push_back(name);
    }
    for (const auto& name : numbered("icon_13_", 0, 3)) names.push_back(name);
    for (int bits = 1; bits < 64; ++bits) {
        std::string code;
        for (int edge = 5; edge >= 0; --edge) code += (bits >> edge & 1) ? '1' : '0';
        names.push_back(code);
    }
    for (const auto& name : names) EXPECT_TRUE(alliance.contains(name)) << name;
    EXPECT_FALSE(alliance.contains("000000"));
    for (const auto& name : numbered("bg_", 1, 8)) {
        EXPECT_EQ(alliance.at(name).width, 510);
        EXPECT_EQ(alliance.at(name).height, 368);
    }
}

TEST_F(SampleWorld, TheGroundBitmapNamesAKindAPixelInRingsAroundTheTemple) {
    const auto bitmap = Bitmap::decode(samplePack().read("assets/alliance_world/atlas/bit_buffer.png"));
    ASSERT_EQ(bitmap.width(), 100);
    ASSERT_EQ(bitmap.height(), 100);
    std::set<int> kinds;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const auto pixel = bitmap.pixel(x, y);
            // The map divides the colour by 2097151: red 32k gives kind k.
            const int kind = static_cast<int>(pixel.rgb() / 2097151);
            EXPECT_EQ(pixel.r % 32, 0);
            EXPECT_LE(kind, 7);
            kinds.insert(kind);
        }
    }
    EXPECT_GE(kinds.size(), 6u);
    // The temple's land lies only about it.
    EXPECT_NE(bitmap.pixel(6, 6).r, bitmap.pixel(0, 0).r);
    EXPECT_NE(bitmap.pixel(0, 9).r, bitmap.pixel(0, 0).r);
}

TEST(SampleRealm, EmblemsAndPortraitsLieBesideTheIndexes) {
    const auto& folder = samplePack().folder();
    for (const auto& name : numbered("arms/emblem_", 1, 6, ".png")) {
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
        EXPECT_FALSE(samplePack().contains(name)) << name;
    }
    for (const auto& name : numbered("photos/", 1, 24, ".png")) EXPECT_TRUE(std::filesystem::exists(folder / name));
}

} // namespace
} // namespace qm::pack
