/*
 * Runs ResourceManagerMobile through whole updates against a test HTTP peer. publish() serves a
 * compressed version list and the files it names, and update() makes a new manager, starts the
 * check, settles the loop and returns the signals as one string. Tests then compare that string
 * with what storage holds, what version is recorded and which requests the peer saw. Storage and
 * peer outlast a single update() call, so a second call shows what carries over from the first.
 */
#include "game/content/resource_manager_mobile.hpp"
#include "platform/base/compression.hpp"
#include "support/runtime/runtime_test.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using test::HttpPeer;

// The default size of 10 need not match the reply, which is the file's name: "a" is one byte long
// and still installs.
Json entry(const std::string& name, int version = 1, int state = ResourceManagerMobile::FILE_ADD, double size = 10) {
    return Json::object({{"n", name}, {"s", state}, {"l", size}, {"v", version}});
}

Json deletion(const std::string& name, int version = 1) {
    return entry(name, version, ResourceManagerMobile::FILE_DELETE);
}

class UpdaterTest : public test::RuntimeTest {
protected:
    /// Serves each file that is added, with its own name as its content.
    void publish(int version, const Json::Items& files) {
        serveVersion(Json::array({Json::object({{"v", version}, {"files", files}})}).dump());
        for (const Json& file : files) {
            // Lists may use backslashes, while requests and stored names use forward slashes.
            const std::string name = text::replaceAll(file["n"].toString(), "\\", "/");
            _peer.serve("/cdn/" + name, name);
        }
    }

    // The list is expected in compressed form; the same text sent plain counts as unreadable.
    void serveVersion(const std::string& text) { _peer.serve("/version", compress(text, Packing::RAW)); }
    // Call this after publish(), which would otherwise replace the stalled reply with a normal
    // one.
    void stall(const std::string& name) {
        _peer.reply("/cdn/" + name, {.body = name, .fault = HttpPeer::Fault::STALL});
    }

    /// The events, each progress as a dot.
    std::string update() {
        _events.clear();
        _updater = make<ResourceManagerMobile>(_peer.url("/version?"), _peer.url("/cdn/"));
        // All signals are connected before the check starts, so none can be missed.
        const auto note = [this](Signal<>& signal, const char* text) {
            signal.connect(scope(), [this, text] { _events += text; });
        };
        note(_updater->progressed, ".");
        note(_updater->completeUpdate, "complete");
        note(_updater->failUpdate, "fail");
        note(_updater->noSpaceAvailable, "no space");
        note(_updater->errorParsingData, "unreadable");
        _updater->check4updates();
        settle();
        return _events;
    }

    static std::string installed() { return storage().encrypted().get("resourceVersion").value_or("none"); }
    // Relies on publish() serving each file with its own name as content.
    static bool holds(const std::string& name) { return storage().files().read(name) == toBytes(name); }

    HttpPeer _peer;
    Ref<ResourceManagerMobile> _updater;
    std::string _events;
};

TEST_F(UpdaterTest, InstallsWhatDoesNotShipAndThenHasNothingToDo) {
    test::writeFile(applicationDirectory() / "settings/files_list.json", R"([{"file":"s","hash":"assets/shipped"}])");
    publish(3, {entry("assets\\gui\\a"), entry("assets\\shipped"), entry("b")});
    // The last file's progress comes after the completion signal, hence the trailing dot. Two dots
    // match the two files that do not ship.
    EXPECT_EQ(update(), ".complete.");
    EXPECT_TRUE(holds("assets/gui/a") && holds("b"));
    EXPECT_EQ(_updater->totalFilesCount(), 2);
    EXPECT_EQ(_updater->progress(), 100);
    EXPECT_EQ(_peer.requests().front().query, "v=0");

    relaunch();
    EXPECT_EQ(update(), "complete");
    EXPECT_EQ(_peer.requests().back().query, "v=3");
    // One version request and two files in the first run, then one version request after the
    // relaunch.
    EXPECT_EQ(_peer.requests().size(), 4);
}

TEST_F(UpdaterTest, ResumesAfterAnInterruption) {
    // "back" is deleted in version 1 and added in version 2; the later version decides, so it must
    // end up present.
    const Json::Items files{entry("a"), entry("b"), deletion("back", 1), entry("back", 2)};
    publish(2, files);
    stall("b");
    EXPECT_EQ(update(), "..");
    // Two of three files are in: 200 / 3 is cut to 66.
    EXPECT_EQ(_updater->progress(), 66);
    relaunch();
    // The version is not recorded until the update is complete, so the next start asks for the
    // same list again.
    EXPECT_EQ(installed(), "none");

    // Publishing again replaces the stalled reply for b with a plain one.
    publish(2, files);
    EXPECT_EQ(update(), ".complete.");
    EXPECT_TRUE(holds("a") && holds("b") && holds("back"));
    // Still one request over both runs: what arrived before the interruption is not fetched again.
    EXPECT_EQ(_peer.count("/cdn/a"), 1);
    EXPECT_EQ(installed(), "2");
    EXPECT_FALSE(storage().sharedObject("QuillmoorApp").contains("a"));
}

TEST_F(UpdaterTest, DeletesFiles) {
    ASSERT_TRUE(storage().files().write("assets/old", "old"));
    // Deleting a file that does not exist is no failure. Deletions give no progress either, so the
    // result has no dots.
    publish(5, {deletion("assets\\old"), deletion("never there")});
    EXPECT_EQ(update(), "complete");
    EXPECT_FALSE(storage().files().exists("assets/old"));
    EXPECT_EQ(installed(), "5");
}

TEST_F(UpdaterTest, StartsOverWhenTheStorageHasBeenEmptied) {
    // A version is recorded but no files are there, so the recorded 7 is not trusted and the
    // request asks from 0.
    ResourceManagerMobile::storeVersion(7);
    publish(7, {entry("a")});
    EXPECT_EQ(update(), "complete.");
    EXPECT_EQ(_peer.requests().front().query, "v=0");
}

TEST_F(UpdaterTest, FetchesTenAtATimeFromTheEndOfTheTextOrder) {
    Json::Items files{entry("2", 10)}; // Listed twice: by the time this copy is reached, the other is in.
    for (int version = 1; version <= 11; ++version) files.push_back(entry(std::to_string(version), version));
    publish(11, files);
    for (const Json& file : files) stall(file["n"].text());
    EXPECT_EQ(update(), "");
    // As text, 1, 10 and 11 sort before 2, so the ten places go to 9 down to 2, then 11 and 10,
    // while 1 waits.
    EXPECT_EQ(HttpPeer::allStalled(), 10);
    EXPECT_EQ(_peer.count("/cdn/1"), 0);

    // The remaining requests need plain replies, so these are served before the ten stalled ones
    // are released.
    publish(11, files);
    _peer.release();
    settle();
    // Twelve dots for twelve entries: the second copy of "2" counts as progress too.
    EXPECT_EQ(_events, std::string(11, '.') + "complete.");
}

TEST_F(UpdaterTest, AFileMayFailFourTimesButNotFive) {
    publish(1, {entry("a"), entry("b")});
    _peer.failNext("/cdn/a", 5);
    _peer.failNext("/cdn/b", 5);
    // Both files run out of tries, yet the failure is reported once.
    EXPECT_EQ(update(), "fail");
    EXPECT_EQ(_peer.count("/cdn/a"), 5);
    EXPECT_EQ(installed(), "none");

    _peer.failNext("/cdn/a", 4);
    EXPECT_EQ(update(), ".complete.");
    EXPECT_TRUE(holds("a"));
}

TEST_F(UpdaterTest, AFileThatCannotBeWrittenIsNotPresent) {
    // A folder named "a" stands where the file should go, so each download arrives but cannot be
    // written. A failed write uses up a try like a failed request, which gives five requests.
    ASSERT_TRUE(storage().files().createFolder("a/in the way"));
    publish(1, {entry("a")});
    EXPECT_EQ(update(), "fail");
    EXPECT_EQ(_peer.count("/cdn/a"), 5);
    EXPECT_FALSE(storage().sharedObject("QuillmoorApp").contains("a"));
}

TEST_F(UpdaterTest, ARefusedUpdateTouchesNothing) {
    ASSERT_TRUE(storage().files().write("old", "old"));
    test::writeFile(dataDirectory() / "x", "outside");
    const std::pair<Json, const char*> cases[] = {
        {entry("huge", 1, ResourceManagerMobile::FILE_ADD, 1e18), "no space"},
        {entry("../x"), "unreadable"},
        {entry("..\\x"), "unreadable"},
        {entry("/x"), "unreadable"},
        {deletion("a\\..\\..\\x"), "unreadable"},
        {deletion((dataDirectory() / "x").string()), "unreadable"},
        {Json(), "unreadable"},
    };
    for (const auto& [bad, outcome] : cases) {
        // The bad entry comes last, after a valid deletion and a valid addition. Neither may take
        // effect, so the list has to be checked whole before any of it is carried out.
        publish(1, {deletion("old"), entry("new"), bad});
        EXPECT_EQ(update(), outcome) << bad;
    }
    // One request per case, the version list itself: no file was asked for.
    EXPECT_EQ(_peer.requests().size(), std::size(cases));
    EXPECT_TRUE(holds("old"));
    EXPECT_EQ(test::readFile(dataDirectory() / "x"), toBytes("outside"));
    EXPECT_EQ(installed(), "none");
}

TEST_F(UpdaterTest, TellsAFailedVersionRequestFromAnUnreadableReply) {
    EXPECT_EQ(update(), "fail");
    // Unlike a content file, the version list is not requested again after a failure.
    EXPECT_EQ(_peer.count("/version"), 1);

    _peer.serve("/version", R"([{"v":1,"files":[]}])");
    EXPECT_EQ(update(), "unreadable");
    // Broken JSON, a list without versions, a version without files, files without a version, and
    // a negative version.
    for (const char* text : {"[{", "[]", R"([{"v":1}])", R"([{"files":[]}])", R"([{"v":-1,"files":[]}])"}) {
        serveVersion(text);
        EXPECT_EQ(update(), "unreadable") << text;
    }
}

TEST_F(UpdaterTest, DisposingStopsTheDownloads) {
    publish(1, {entry("a")});
    stall("a");
    update();
    _updater->dispose();
    // The reply arrives after dispose(); it must neither be written to storage nor raise a signal.
    _peer.release();
    settle();
    EXPECT_EQ(_events, "");
    EXPECT_FALSE(storage().files().exists("a"));
}

} // namespace
} // namespace qm
