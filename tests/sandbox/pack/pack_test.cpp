/*
 * Builds small packs and atlases from flat coloured pictures and checks what comes out. The atlas
 * tests hold the computed places against decoded pixels, and check pages and mistakes by sprite
 * name and message. The writer tests store a pack with writePack in a temporary folder, then look
 * at it through test::PackReader or, byte for byte, through contentsOf. The last test drives Cache
 * alone. Tests share no state, so each makes the folders and sprites that it needs.
 */
#include <set>

#include "platform/base/bitmap.hpp"
#include "sandbox/pack/files.hpp"
#include "sandbox/pack/writer.hpp"
#include "support/harness/files.hpp"
#include "support/sample_pack/sample_pack.hpp"

namespace qm::pack {
namespace {

using testing::StartsWith;
using testing::ThrowsMessage;

// The rectangle covers the whole box, so a pixel read anywhere in the picture gives `rgb`. The
// atlas test relies on this to know what colour to expect.
Svg swatch(int width, int height, std::uint32_t rgb) {
    Svg svg(width, height);
    return svg.rect(svg.box(), 0, Color{rgb}.hex());
}

// Only `text` varies between calls, so two packs made from different texts differ in one stored
// file. The pictures one and twin are drawn alike on purpose, for the check that equal content
// shares a stored name, and the two sprites of the atlas differ in size and colour.
Pack smallPack(const std::string& text) {
    Pack pack;
    pack.addFile("settings/a.json", text);
    pack.addPicture("assets/one.jxr", swatch(8, 8, 0x336699));
    pack.addPicture("assets/twin.jxr", swatch(8, 8, 0x336699));
    pack.addAtlas("assets/atlas", {{"red", swatch(4, 6, 0xff0000)}, {"blue", swatch(9, 3, 0x0000ff)}});
    return pack;
}

// Keys are paths relative to `folder`, so the maps of two folders can be compared directly.
// Directories are skipped, and an empty one therefore makes no difference.
std::map<std::string, std::string> contentsOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = *loadFile(entry.path());
    }
    return files;
}

TEST(Atlas, EverySpriteKeepsItsPixelsAndItsBleed) {
    std::vector<Sprite> sprites;
    // Colours repeat after 70 sprites, so sprite 75 looks like sprite 5. The largest factor, 69,
    // gives 207, 138 and 70 in the three channels, so none carries into the next and the 70
    // colours differ.
    const auto colorOf = [](std::size_t i) { return static_cast<std::uint32_t>(i % 70 * 0x030201 + 1); };
    for (int i = 0; i < 80; ++i) {
        // The sizes follow the same cycle of 70, within 1 to 41 wide and 1 to 29 high. Sprites 5
        // and 75 both come out as 36 by 8: 35 % 41 + 1 and 65 % 29 + 1.
        sprites.push_back({std::to_string(i), swatch(1 + i % 70 * 7 % 41, 1 + i % 70 * 13 % 29, colorOf(i))});
    }
    const auto layout = layOutAtlas(sprites);
    Pack pack;
    pack.addAtlas("a", sprites);
    const auto atlas = Bitmap::decode(pack.read("a.atf"));

    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // Starting at -1 and ending at the height itself takes in a ring one pixel wide around the
        // sprite, corners included. This bleed must have the sprite's own colour, or a neighbour's
        // would show at its edge.
        for (int y = -1; y <= sprites[i].picture.height(); ++y) {
            for (int x = -1; x <= sprites[i].picture.width(); ++x) {
                ASSERT_EQ(atlas.pixel(layout.places[i].x + x, layout.places[i].y + y), Rgba::fromRgb(colorOf(i))) << i;
            }
        }
    }
    // Equal pictures under different names share one place in the atlas.
    EXPECT_EQ(std::pair(layout.places[75].x, layout.places[75].y), std::pair(layout.places[5].x, layout.places[5].y));
}

TEST(Atlas, WhatDoesNotFitNamesItsRow) {
    // Each second sprite breaks one rule against this one on a side of 64. "low" would need 40 +
    // 40 rows, "wide" is 63 and has no room for a bleed on both sides, 65 in all, and the last
    // repeats the name with another picture. The message must start with the place of the second
    // sprite, the one to mend.
    const Sprite first{"first", swatch(60, 40, 1), {"t", 1}};
    const std::pair<Sprite, const char*> cases[] = {
        {{"low", swatch(50, 40, 2), {"t", 2}}, "t:2: the atlas overflows 64x64"},
        {{"wide", swatch(63, 1, 2), {"t", 3}}, "t:3: wider than its atlas"},
        {{"first", swatch(1, 1, 2), {"t", 4}}, "t:4: \"first\" is in its atlas twice"},
    };
    for (const auto& mistake : cases) {
        const std::vector<Sprite> sprites{first, mistake.first};
        EXPECT_THAT([&] { layOutAtlas(sprites, 64); }, ThrowsMessage<SourceError>(StartsWith(mistake.second)));
    }
}

TEST(Atlas, SpritesThatOverflowOnePageGoOnTheNext) {
    std::vector<Sprite> sprites;
    // With its bleed each square takes 32 by 32, so a page of 64 holds four at most.
    for (int i = 0; i < 7; ++i) sprites.push_back({fmt::format("s{}", i), swatch(30, 30, 0x102030 * i), {"t"}});
    // 62 and two columns of bleed fill the page's width exactly.
    sprites.push_back({"wide", swatch(62, 20, 0xffffff), {"t"}});
    const auto pages = layOutPages(sprites, 64);
    // The areas with bleed are 7 * 1024 + 64 * 22 = 8576, more than the 8192 of two pages, so
    // fewer than three cannot be right.
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages[0].front().name, "wide") << "the largest goes first";
    std::set<std::string> names;
    for (const auto& page : pages) {
        EXPECT_NO_THROW(layOutAtlas(page, 64));
        // A failed insert means that a sprite lies on two pages. Together with the count below,
        // this shows that none is lost or doubled.
        for (const auto& sprite : page) EXPECT_TRUE(names.insert(sprite.name).second);
    }
    EXPECT_EQ(names.size(), sprites.size());

    // No further page can help a sprite that is wider than a page, so this must throw instead of
    // opening pages without end.
    sprites.push_back({"huge", swatch(70, 10, 0), {"t", 9}});
    EXPECT_THAT([&] { layOutPages(sprites, 64); }, ThrowsMessage<SourceError>(StartsWith("t:9:")));
    // Takes the place of "huge", so the only mistake left is the name "s1", used a second time.
    sprites.back() = {"s1", swatch(10, 10, 0), {"t", 8}};
    EXPECT_THAT([&] { layOutPages(sprites, 64); }, ThrowsMessage<SourceError>(StartsWith("t:8:")));
}

TEST(PackWriter, WritesIndexesAndAVersionListThatNameEveryStoredFile) {
    const test::TempDir out;
    writePack(smallPack("{}"), out.path(), {}, 2);

    const test::PackReader reader(out.path());
    EXPECT_EQ(reader.read("settings/a.json"), "{}");
    // Stored names follow content: two paths with the same picture lead to one stored file.
    EXPECT_EQ(reader.hashNames().at("assets/one.jxr"), reader.hashNames().at("assets/twin.jxr"));
    EXPECT_EQ(reader.hashNames().at("assets/atlas.atf"), reader.hashNames().at("assets/atlas.png"));

    auto files = contentsOf(out.path());
    // Extracting takes the entry out of the map. Once version.json is taken out too, `files` holds
    // just what the version list has to count.
    const auto preloader = Json::parse(files.extract("preloader_md5.json").mapped());
    EXPECT_EQ(preloader[0]["file"].text(), "settings\\files_md5.json");
    EXPECT_THAT(preloader[0]["hash"].text(), testing::EndsWith(".json"));

    const auto version = Json::parse(files.extract("version.json").mapped());
    EXPECT_GT(version[0]["v"].toInt(), 0);
    EXPECT_EQ(version[0]["files"].size(), files.size());
    for (const auto& file : version[0]["files"].items()) {
        // `at` throws when the list names a file that is not on disk, and "l" must be its length
        // in bytes.
        EXPECT_EQ(files.at(file["n"].text()).size(), file["l"].toUint());
    }
}

TEST(PackWriter, ALoosePictureLiesUnderItsOwnPathAndInNoIndex) {
    const test::TempDir out;
    auto pack = smallPack("{}");
    pack.addLoosePicture("arms/crest.png", swatch(8, 8, 0x336699));
    // Paths that the writer uses itself are refused as soon as they are added, before anything is
    // written.
    EXPECT_THROW(pack.addLoosePicture("files/crest.png", swatch(8, 8, 0x336699)), SourceError);
    EXPECT_THROW(pack.addLoosePicture("version.json", swatch(8, 8, 0x336699)), SourceError);
    writePack(pack, out.path(), {}, 2);

    const test::PackReader reader(out.path());
    EXPECT_FALSE(reader.contains("arms/crest.png"));
    const auto crest = loadFile(out.path() / "arms/crest.png");
    ASSERT_TRUE(crest);
    EXPECT_EQ(Bitmap::decode(*crest).pixel(3, 3), Rgba::fromRgb(0x336699));
    // Its twin in the index is stored as usual, and the loose copy is in no version list.
    EXPECT_TRUE(reader.contains("assets/one.jxr"));
    const auto version = Json::parse(*loadFile(out.path() / "version.json"));
    for (const auto& file : version[0]["files"].items()) EXPECT_THAT(file["n"].text(), StartsWith("files/"));
}

TEST(PackWriter, ARebuildEqualsAFreshBuildAndWritesOnlyWhatChanged) {
    const test::TempDir reused, fresh, cacheFolder;
    const Cache cache(cacheFolder.path());
    writePack(smallPack("old"), reused.path(), cache, 4);
    // A file that the pack did not write. It goes into both folders so that they can still compare
    // equal, and the rebuilds must leave it alone.
    for (const auto& folder : {reused.path(), fresh.path()}) ASSERT_TRUE(storeFile(folder / "files/notes.txt", "mine"));

    EXPECT_EQ(writePack(smallPack("old"), reused.path(), cache, 4).written, 0u);
    EXPECT_EQ(writePack(smallPack("new"), reused.path(), cache, 4).written, 2u) << "the file and the index";
    writePack(smallPack("new"), fresh.path(), {}, 1);
    // Equality also means that the file stored for "old" is gone, and that neither the cache nor
    // the last argument changes a byte, version.json included.
    EXPECT_TRUE(contentsOf(reused.path()) == contentsOf(fresh.path()));
    EXPECT_EQ(loadFile(reused.path() / "files/notes.txt"), "mine");
}

TEST(PackWriter, AFailedBuildNamesThePathAndLeavesTheLastPackUsable) {
    const test::TempDir out;
    writePack(smallPack("old"), out.path(), {}, 2);

    auto pack = smallPack("new");
    // The path already belongs to a picture. The refusal leaves `pack` fit for the steps below.
    EXPECT_THROW(pack.addFile("assets/one.jxr", ""), SourceError);
    // This picture is accepted here and fails only inside writePack, which puts the path before
    // the message.
    pack.addPicture("assets/broken.jxr", Svg(4, 4).open(""));
    EXPECT_THAT([&] { writePack(pack, out.path(), {}, 2); },
                ThrowsMessage<SourceError>(StartsWith("assets/broken.jxr: ")));
    // The failed pack held "new" under this path, so reading "old" shows that the earlier index
    // and its file are still in force.
    EXPECT_EQ(test::PackReader(out.path()).read("settings/a.json"), "old");
}

TEST(PackCache, MakesOnceAndSurvivesDamageOrNoFolder) {
    const test::TempDir folder;
    const auto key = Cache::keyOf("recipe");
    int made = 0;
    // The counter tells a value that was made from one that was fetched.
    const auto make = [&] { return ++made, std::string(100, 'x'); };

    const Cache cache(folder.path());
    cache.fetch(key, make);
    EXPECT_EQ(cache.fetch(key, make).size(), 100u);
    EXPECT_EQ(made, 1);

    const auto entry = folder.path() / contentsOf(folder.path()).begin()->first;
    // Leaves the entry at 60 bytes, too few for the value of 100. The fetch must notice the damage
    // and still give the full value.
    std::filesystem::resize_file(entry, 60);
    EXPECT_EQ(cache.fetch(key, make).size(), 100u);
    // No folder can be made below a regular file, so this cache has nowhere to store, and fetch
    // must still hand over the value.
    EXPECT_EQ(Cache(entry / "below-a-file").fetch(key, make).size(), 100u);
}

} // namespace
} // namespace qm::pack
