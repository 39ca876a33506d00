/*
 * Checks how content files are typed, located, requested and decoded, from the hash index to
 * finished loaders, icons and lists. ContentTest serves an index from a test HTTP peer, hands it
 * to the global ResourceManager through initialize(), and then starts single loads through run().
 * Callbacks, signals and error notices append markers to the one string _events, so a comparison
 * checks both what happened and in which order. Nothing is delivered until settle() has run the
 * loop, and run() clears the string before each load.
 */
#include "game/content/file_list.hpp"
#include "game/content/resource_manager.hpp"
#include "game/content/resource_manager_mobile.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "support/runtime/runtime_test.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using content::ResourceInfo;
using testing::HasSubstr;

TEST(ResourceInfoTest, TheTypeIsGivenOrFollowsTheExtension) {
    // Each case is path, given type, expected type. The query after "?" does not hide the
    // extension, upper-case PNG is not recognised, and an unknown given type such as "odd" yields
    // "binary" even where the extension alone would say "txt".
    const std::array<const char*, 3> cases[] = {
        {"a/b.json?0.25", "", "txt"}, {"a.jxr", "", "image"},      {"a.PNG", "", "binary"}, {"a.atf", "", "binary"},
        {"png", "", "binary"},        {"photo", "image", "image"}, {"a.png", "txt", "txt"}, {"a.txt", "odd", "binary"},
    };
    for (const auto& [path, given, type] : cases) EXPECT_EQ(ResourceInfo(path, given).type(), type) << path;
}

TEST(PictureBoxTest, CoversTheBoxAndCutsTheOverflow) {
    const auto fit = [](PictureBox box, Size picture) {
        const PictureFit result = box.fit(picture);
        // A missing mask is turned into an empty Rect, so the last case below expects Rect() where
        // no mask is set.
        return std::tuple(result.scale, result.position, result.mask.value_or(Rect()));
    };
    // The larger ratio wins so that the box is covered: max(50/200, 50/100) = 0.5 gives 100x50,
    // centred at (-50, -25), and the mask cuts it to the 50x50 box around the origin.
    EXPECT_EQ(fit({50, 50, PictureBox::CENTER}, {200, 100}), std::tuple(0.5, Point(-50, -25), Rect(-25, -25, 50, 50)));
    // Without CENTER both picture and mask start at the origin: max(50/10, 50/25) = 5 gives
    // 50x125, and the mask cuts the height to 50.
    EXPECT_EQ(fit({50, 50}, {10, 25}), std::tuple(5, Point(), Rect(0, 0, 50, 50)));
    // With no height given the picture keeps its scale and gets no mask. Half of 7 and 9 is 3.5
    // and 4.5, cut to 3 and 4.
    EXPECT_EQ(fit({.width = 50, .align = PictureBox::CENTER}, {7, 9}), std::tuple(1, Point(-3, -4), Rect()));
}

class ContentTest : public test::RuntimeTest {
protected:
    ContentTest() {
        Logger::reset();
        listen(scope(), ManagerStream::ERROR_LOAD_DATA, [this](const std::string& text) { _events += text + ";"; });
    }
    // The registry and the content path are global, so they are reset here or the next test would
    // inherit them.
    ~ContentTest() override {
        ResourceManager::finalizeGlobal();
        FileList::setContentPath("");
    }

    static ResourceManager& registry() { return ResourceManager::global(); }

    void initialize(const std::string& index, const std::string& root) {
        _peer.serve("/index", index);
        FileList::setContentPath(root);
        registry().initialize(_peer.url("/index"), {scope(), [this](bool ok) { _events += ok ? "ready;" : "failed;"; }},
                              root, storage().application().address());
    }

    // Connects the signals before starting the load and returns the loader, so a test can look at
    // its content after the loop has settled. Running the same loader again connects a second pair
    // of listeners.
    template <class Load>
    Ref<Load> run(Ref<Load> load) {
        _events.clear();
        load->completeLoaded.connect(scope(), [this] { _events += "complete;"; });
        load->errorLoad.connect(scope(), [this] { _events += "error;"; });
        load->load();
        settle();
        return load;
    }

    test::HttpPeer _peer;
    std::string _events;
};

TEST_F(ContentTest, LoadsByHashNameFromStorageOrFromTheApplication) {
    // The shipped list names h/2, so the shipped copy is expected to win over the one in storage.
    // Its leading byte order mark must not appear in text().
    test::writeFile(applicationDirectory() / "settings/files_list.json", R"([{"hash":"h/2"}])");
    test::writeFile(applicationDirectory() / "h/2", "\uFEFFshipped");
    ASSERT_TRUE(storage().files().write("h/1", "rules") && storage().files().write("h/2", "downloaded"));
    make<ResourceManagerMobile>("", "");
    // The config file is listed twice and the later entry counts: h/1 is loaded, not "old".
    initialize(R"([{"file":"settings\\config.bin","hash":"old","size":1},
                   {"file":"settings\\config.bin","hash":"h/1","size":5},
                   {"file":"settings\\language\\mobile-en.json","hash":"h/2","size":7}])",
               storage().files().address());
    // A second call while the first is pending is ignored: its callback would fail the test, and
    // "ready;" appears once. Until the index has arrived, lookups raise an assertion.
    registry().initialize("again", {scope(), [](bool) { FAIL(); }}, "other/");
    EXPECT_THROW(registry().getFileInfo(FileList::configGame()), AssertionError);
    settle();
    EXPECT_EQ(_events, "ready;");

    EXPECT_EQ(run(registry().loadFile(FileList::configGame()))->content(), toBytes("rules"));
    EXPECT_EQ(run(registry().loadFile(FileList::configGame()))->text(), "rules");
    EXPECT_EQ(run(registry().loadFile(FileList::language("mobile-en")))->text(), "shipped");
    // 12 is 5 + 7, once for each of the two files although the first was loaded twice; the 5 below
    // is the size of that repeated file.
    EXPECT_EQ(registry().downloadCacheSizeNew(), 12);
    EXPECT_EQ(registry().downloadCacheSizeCache(), 5);
}

TEST_F(ContentTest, APathWithoutAUsableEntryIsRequestedAsItStands) {
    // Hashes that climb out with ".." or start at the root are not accepted as entries, so both
    // paths behave like unlisted ones: the URL is the path itself and an error is logged.
    initialize(R"([{"file":"a","hash":"../secrets.key"},{"file":"b","hash":"/etc/passwd"}])", "root/");
    settle();
    for (const std::string path : {"root/a", "root/b", "x", "https://example.com/photo.jpg"}) {
        EXPECT_EQ(registry().getFileInfo(path).url(), path);
        EXPECT_THAT(Logger::text(), HasSubstr("ERROR: Hash not found - " + path));
    }
}

TEST_F(ContentTest, AnIndexThatCannotBeLoadedOrReadFailsEvenIfTheNoticeRestartsTheClient) {
    // Destroys the registry from inside the notice it is sending. The "failed;" callback must
    // still arrive, and the next round starts with a new registry.
    listen(scope(), ManagerStream::ERROR_LOAD_DATA, [] { ResourceManager::finalizeGlobal(); });
    // The index is in turn unreachable for ten requests, malformed JSON, and valid JSON that is
    // not an array.
    for (const auto& [index, failures] : {std::pair{"[]", 10}, {"[{", 0}, {"{}", 0}}) {
        _peer.failNext("/index", failures);
        initialize(index, "root/");
        settle();
        EXPECT_EQ(std::exchange(_events, {}), "Error load hash file;failed;") << index;
    }
}

TEST_F(ContentTest, AFileIsRequestedAtMostTenTimes) {
    const std::string url = _peer.url("/a.txt");
    _peer.serve("/a.txt", "text");
    // Nine failures leave the tenth request to succeed.
    _peer.failNext("/a.txt", 9);
    EXPECT_EQ(run(registry().loadFile(url))->bytesLoaded(), 4);
    EXPECT_EQ(_events, "complete;");

    _peer.failNext("/a.txt", 10);
    const auto failed = run(registry().loadFile(url));
    EXPECT_EQ(_events, "error;");
    run(failed);
    // 10 requests from the first loader and 10 from the second make 20, so running the failed
    // loader again sent none.
    EXPECT_EQ(_peer.count("/a.txt"), 20);
    EXPECT_THAT(Logger::text(), HasSubstr("ERROR:ERROR_LOAD + HTTP status 500-" + url));
    EXPECT_THROW((void)registry().loadFile({""}), std::invalid_argument);
}

TEST_F(ContentTest, PicturesAreDecodedAndOnlyGoodOnesReachTheirContainer) {
    _peer.serve("/good.jxr", Bitmap(4, 2).encodePng());
    _peer.serve("/bad.png", "no picture");
    // The PNG bytes decode although the name ends in .jxr, so decoding does not depend on the
    // extension matching the format.
    EXPECT_EQ(run(registry().loadFile(_peer.url("/good.jxr")))->bitmap()->width(), 4);

    std::vector<Point> placed;
    const auto place = [&](const Bitmap&, const PictureFit& fit) { placed.push_back(fit.position); };
    run(registry().loadIcon(_peer.url("/good.jxr"), {scope(), place}));
    run(registry().loadIcon(_peer.url("/bad.png"), {scope(), place}));
    EXPECT_EQ(_events, "error;");
    // One position for two loads: the bad picture did not reach the callback. The 4x2 picture is
    // centred, hence (-2, -1).
    EXPECT_THAT(placed, testing::ElementsAre(Point(-2, -1)));
}

TEST_F(ContentTest, AListCompletesOnceAndTheFlagDecidesWhatOutlivesIt) {
    const std::string url = _peer.url("/a");
    _peer.serve("/a", "text");
    for (const bool cash : {false, true}) {
        // The same URL twice still gives a single completion.
        const auto list = run(registry().loadFileList({url, url}, cash));
        EXPECT_EQ(_events, "complete;");
        const auto loader = list->listLoadedFile().at(url);
        // Finalizing the list empties its loaders unless the flag was true, in which case a loader
        // held elsewhere keeps its text.
        list->finalize();
        EXPECT_EQ(loader->text(), cash ? "text" : "");
    }
    // Two rounds of two entries: a repeated URL is requested once per entry, not shared.
    EXPECT_EQ(_peer.count("/a"), 4);
    // An empty list must complete too, or its caller would wait forever.
    run(registry().loadFileList({}, false));
    EXPECT_EQ(_events, "complete;");
}

TEST_F(ContentTest, AListFailsAsAWhole) {
    _peer.serve("/quick", "text");
    _peer.reply("/slow", {.fault = test::HttpPeer::Fault::STALL});
    const auto list = run(registry().loadFileList(
        {_peer.url("/quick"), _peer.url("/missing"), _peer.url("/lost"), _peer.url("/slow")}, true));
    // The stalled reply is let go after the list has failed; it must add neither a second event
    // nor any content. The quick file is emptied as well, even with the flag set.
    _peer.release();
    settle();
    EXPECT_EQ(_events, "error;");
    for (const auto& [alias, loader] : list->listLoadedFile()) EXPECT_TRUE(!loader->file() && loader->text().empty());
}

} // namespace
} // namespace qm
