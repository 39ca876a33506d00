/*
 * Scenario tests that drive the client from launch to the city and check what the player sees when
 * something on the way fails. A test arranges trouble first, as a mishap on the sandbox server or
 * a changed file in the client's own folder, then launches and waits for the city, an error dialog
 * or a message on the preloader. The log, the open panels and the stores then tell which path the
 * start took. The order matters: a mishap must stand before the launch or restart it is meant for,
 * and release() lifts it again. The fixtures differ in the options they hand to Scenario, and log
 * counts run on through the starts of one test.
 */
#include "app/main_mobile.hpp"
#include "app/start/preloader.hpp"
#include "game/core/app_settings.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/logger.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/common.hpp"
#include "game/language/errors_mobile.hpp"
#include "game/model/game_proxy.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/runtime/desktop/desktop_device.hpp"
#include "platform/runtime/main_loop.hpp"
#include "platform/runtime/random.hpp"
#include "sandbox/driver/monkey.hpp"
#include "support/harness/files.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/scenario/scenario.hpp"
#include "support/scenario/soak.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/widgets/classic/armor_hint.hpp"
#include "view/windows/view_manager.hpp"

#include <sys/inotify.h>
#include <unistd.h>

#include <random>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Mishap;
namespace fs = std::filesystem;

// The second value says how many requests the mishap meets. ALWAYS leaves no retry that could
// succeed, so a start that still gets through did not ask for the file.
constexpr Mishap ALWAYS_REFUSE{Mishap::REFUSE, Mishap::ALWAYS};
// Logical paths, as disturbFile takes them. replaceFile wants the hash name instead, which
// samplePack().hashNames() gives for a logical path.
const std::string RULES = "settings/config.bin";
const std::string TEXTS = "settings/language/mobile-en.json";

class Start : public Scenario {
protected:
    using Scenario::Scenario;

    // Asked for anew at each use, because it is null once the city is reached. A condition that
    // may still be polled after that has to test the pointer before it reads the message.
    const Preloader* preloader() { return application().entry().preloader(); }

    /// Launches, and gives the message on which the start stops.
    std::string launchToMessage() {
        // Meant for starts that are sure to stop on the preloader, since the pointer is used here
        // without a test.
        launch();
        waitUntil("a message", [&] { return !preloader()->message().empty(); });
        // The message is read again after two more seconds, so the one returned is what the start
        // stays on and not one that passed by.
        advance(2s);
        return preloader()->message();
    }

    /// Puts other content, or nothing, in the place of a file that ships with the client. The pack is left alone.
    void replaceFile(const std::string& hashName, std::optional<std::string> content) {
        const fs::path root = storage().application().root();
        // While "files" is one link to the pack's folder, removing a file beneath it would remove
        // it from the pack. The first call therefore puts a real folder there with one link per
        // file; later calls find that folder and skip this.
        if (fs::is_symlink(root / "files")) {
            fs::remove(root / "files");
            fs::create_directory(root / "files");
            for (const auto& file : fs::directory_iterator(samplePack().folder() / "files")) {
                fs::create_symlink(file.path(), root / "files" / file.path().filename());
            }
        }
        // The link goes before anything is written, since a write through it could land in the
        // pack. Without content the name simply stays absent, which is how a missing file is
        // staged.
        fs::remove(root / hashName);
        if (content) writeFile(root / hashName, *content);
    }

    // Expects the error dialog to be open with its refresh button, and the cause of the error to
    // be gone, or the city is not reached.
    void refresh() {
        tap(Language::common::btnRefresh());
        waitForCity();
        EXPECT_FALSE(isOpen("errorResponseDialog"));
    }
};

struct Download : Start {
    Download() : Start({.shipsContent = false}) {}
};

TEST_F(Download, TheFirstStartFetchesTheContentAndTheSecondFindsItAndTheCity) {
    start();
    const int player = server().player().id;
    // A name given on the server after the first start. Finding it again with the same id shows
    // that the second start logged in to the old account and made no new one.
    change([](sandbox::Turn& turn) { turn.player.firstName = "Maud"; });

    // With the rules refused for good, the second start can reach the city only on the copy that
    // the first one stored.
    server().disturbFile(RULES, ALWAYS_REFUSE);
    start();
    EXPECT_EQ(server().player().id, player);
    EXPECT_EQ(server().player().firstName, "Maud");
    EXPECT_THAT(Logger::text(), Not(HasSubstr(AppSettings::settings.mobile.userId))) << "it is the only credential";
}

TEST_F(Download, AnInterruptedUpdateResumes) {
    // One file is held back, so the update stands still just short of its end and can be
    // photographed and then cut off by quit().
    server().disturbFile(RULES, {Mishap::HOLD});
    launch();
    settle();
    EXPECT_TRUE(sees("Updating resources: 99% completed."));
    saveShot("preloader_updating");
    quit();
    server().release();

    // The same file now fails outright, which must end in a message instead of a wait.
    server().disturbFile(RULES, ALWAYS_REFUSE);
    EXPECT_EQ(launchToMessage(), "Something went wrong while updating resources");
    saveShot("preloader_stopped");
    server().release();

    // By now the texts must have been kept from the interrupted runs. If the update began from
    // nothing, it would ask for them, be refused and not reach the city.
    server().disturbFile(TEXTS, ALWAYS_REFUSE);
    start();
}

struct StartAhead : Start {
    StartAhead() : Start({.readsStartFilesAhead = true}) {}
};

TEST_F(StartAhead, TheNextStartTakesWhatTheLastOneReadAndADamagedRecordIsToldOfAndReplaced) {
    // Both counts are totals for the whole test, so the four starts should give 0, 1, 1 and 2: the
    // first has no record, the second uses it, the third finds it damaged and the fourth uses the
    // new one.
    const auto readAhead = [] {
        return std::vector{timesLogged("the content index as read ahead"),
                           timesLogged("the first start files as read ahead")};
    };
    start();
    EXPECT_THAT(readAhead(), ElementsAre(0u, 0u)) << "a first start has nothing to read ahead";
    // Kept from the start that read its files in turn, to compare with the text that the second
    // start takes from the record.
    const std::string refresh = Language::common::btnRefresh();
    const fs::path record = storage().files().root().parent_path() / "start.files";
    ASSERT_TRUE(fs::exists(record));

    start();
    EXPECT_THAT(readAhead(), ElementsAre(1u, 1u));
    EXPECT_EQ(Language::common::btnRefresh(), refresh) << "the texts as read ahead";

    // JSON cut off after a key. The start must still reach the city, say so once in the log and
    // leave a record that parses.
    writeFile(record, ByteView(std::string_view("{\"index\":")));
    start();
    EXPECT_THAT(readAhead(), ElementsAre(1u, 1u));
    EXPECT_EQ(timesLogged("start.files is damaged; the start reads its files in turn"), 1u);
    EXPECT_TRUE(Json::tryParse(asText(readFile(record)))) << "written anew";

    // Parsing alone does not show that the new record is of use; this start has to take both parts
    // from it.
    start();
    EXPECT_THAT(readAhead(), ElementsAre(2u, 2u));
}

TEST_F(Start, ReachesALivingCity) {
    // With this answer held, the start waits at a fixed point, where the progress is a steady
    // number and the picture comes out the same each time.
    server().disturb("usr.atn", {Mishap::HOLD});
    launch();
    settle();
    EXPECT_EQ(preloader()->progress(), 18) << "both parts of the start data";
    saveShot("preloader");

    server().release();
    waitForCity();
    EXPECT_FALSE(preloader());
    EXPECT_THAT(sentNames(), IsSupersetOf({"scl.atn", "usr.atn"}));
    EXPECT_THAT(audio().channels(), Not(IsEmpty())) << "the music";
    EXPECT_EQ(GameProxy::listChatMessageHelp().back()->userId, -1);
    EXPECT_THAT(GameProxy::listChatMessageAlliance(), IsEmpty()) << "nobody in the veteran's alliance has spoken";

    // Two pictures three seconds apart without any input must differ, which shows that the city is
    // animated and not merely drawn once.
    const Bitmap before = display().screenshot();
    advance(3s);
    EXPECT_NE(display().screenshot(), before) << "nothing moves";
    saveShot("city");
    pinch(0.5);
    saveShot("city_from_afar");

    push(Json::object({{"e", "gam.stt"}, {"t", 1}}));
    EXPECT_EQ(timesLogged("start game"), 1u);
}

TEST_F(Start, TheOverlaysHoverHintsHaveTheirLayerWhileTheGameRuns) {
    start();
    const auto armour = make<ArmorHint>(nullptr, nullptr);
    const auto legendary = make<LegendaryHint>(0, "", "", 0, 0, nullptr);
    EXPECT_EQ(armour->parent(), &ViewManager::stage());
    EXPECT_EQ(legendary->parent(), &ViewManager::stage());
    armour->destroy();
    legendary->destroy();

    // With the client gone there is no layer to join. The constructors must still work and leave
    // the hints without a parent.
    quit();
    EXPECT_EQ(make<ArmorHint>(nullptr, nullptr)->parent(), nullptr);
    EXPECT_EQ(make<LegendaryHint>(0, "", "", 0, 0, nullptr)->parent(), nullptr);
}

TEST_F(Start, TheConfigurationIsAskedForThreeTimes) {
    // Three refusals use up all the tries, so the start stops. With two, further down, the third
    // try succeeds and the city is reached.
    server().disturbFile("config_android.json", {Mishap::REFUSE, 3});
    EXPECT_EQ(launchToMessage(), "Something went wrong while loading config file");
    // On a stopped preloader the back key quits at once; in the city it asks first.
    key("back");
    EXPECT_TRUE(mainLoop().isQuitting());

    server().disturbFile("config_android.json", {Mishap::REFUSE, 2});
    start();
}

TEST_F(Start, AnIndexThatStaysBrokenRestartsOnceAndThenStops) {
    // One refusal breaks the first run, and the restart finds the index whole: two runs, so "init
    // game" is logged twice.
    server().disturbFile("preloader_md5.json", {Mishap::REFUSE, 1});
    start();
    EXPECT_EQ(timesLogged("init game"), 2u);

    // The first entry of the preloader's index names the file to break. It stays broken, so the
    // launch and its one restart both fail, and the total goes from 2 to 4 with no fifth run.
    replaceFile(Json::parse(asText(readFile(samplePack().folder() / "preloader_md5.json")))[0]["hash"].text(), "{");
    EXPECT_EQ(launchToMessage(), "Error load hash file");
    EXPECT_EQ(timesLogged("init game"), 4u);
    EXPECT_EQ(storage().encrypted().get("resourceVersion"), "0");
    EXPECT_THAT(panels(), IsEmpty()) << "a run that has ended opens nothing";
}

TEST_F(Start, APreloaderIndexThatIsNoJsonIsALoadFailure) {
    server().disturbFile("preloader_md5.json", {Mishap::GARBLE, Mishap::ALWAYS});
    EXPECT_EQ(launchToMessage(), "Error load preloader file");
    // The launch and one restart, as for a refused index; garbled content earns no further tries.
    EXPECT_EQ(timesLogged("init game"), 2u);
}

TEST_F(Start, AMissingOrCorruptStartFileShowsAnErrorThatCanBeRefreshed) {
    const std::pair<std::string, std::optional<std::string>> damages[]{
        {RULES, std::nullopt},
        {RULES, "no rules"},
        {TEXTS, "[1,"},
        {"assets/animations/effects.jex", "{}"},
    };
    // Each launch has one damaged file, because the loop puts the whole one back before the next.
    // That also lets the refresh after the loop succeed from the last error dialog without a new
    // launch.
    for (const auto& [path, content] : damages) {
        SCOPED_TRACE(path);
        const std::string& name = samplePack().hashNames().at(path);
        replaceFile(name, content);
        launch();
        wait("errorResponseDialog");
        // Another second, to see that the start does not carry on to the city behind the dialog.
        advance(1s);
        EXPECT_FALSE(preloader());
        EXPECT_FALSE(isOpen("cityPanel"));
        replaceFile(name, samplePack().read(path));
    }
    refresh();
}

/// Half of a file, or the whole with a byte changed here and there.
std::string damaged(std::string content, bool truncated) {
    // Half is rounded down, so a single byte becomes an empty file.
    if (truncated) return content.substr(0, content.size() / 2);
    // The added 1 keeps the step above zero for content shorter than seven bytes, where the loop
    // would otherwise not end. With 700 bytes the step is 101, and the bytes at 50, 151, 252, 353,
    // 454, 555 and 656 change. Empty content comes back as it was.
    const std::size_t step = content.size() / 7 + 1;
    for (std::size_t at = step / 2; at < content.size(); at += step) content[at] = char(content[at] ^ 0x5A);
    return content;
}

// Every file of a kind is damaged at once, so that whatever the start and a first look around read of it is broken.
// QM_CONTENT_KINDS=all takes every kind, and not only a few. The server is a release server, but what breaks before it
// says so still meets the soft assertion of a content error.
struct DamagedContent : Start {
    DamagedContent() : Start({.serverType = 3}) {}
};

TEST_F(DamagedContent, OfAnyKindEndsInTheCityOrInAnError) {
    const char* chosen = std::getenv("QM_CONTENT_KINDS");
    const bool everyKind = chosen && std::string_view(chosen) == "all";
    std::map<std::string, std::set<std::string>> kinds;
    for (const auto& [path, hashName] : samplePack().hashNames()) {
        // The first match wins, so a picture under assets/world/ counts as "world" and not as
        // ".png". What no path rule claims is grouped by the extension of its hash name.
        const std::string kind = path.starts_with("settings/language/")       ? "texts"
                                 : path == "settings/files_md5.json"          ? "index"
                                 : path.starts_with("assets/world/")          ? "world"
                                 : path.starts_with("assets/alliance_world/") ? "alliance"
                                                                              : fs::path(hashName).extension().string();
        if (everyKind || kind == ".bin" || kind == ".png" || kind == "world" || kind == "alliance")
            kinds[kind].insert(hashName);
    }
    std::uint32_t seed = 1;
    for (const auto& [kind, hashNames] : kinds) {
        for (const bool truncated : {true, false}) {
            SCOPED_TRACE(fmt::format("{} {}", kind, truncated ? "truncated" : "with bytes flipped"));
            // Read from the pack, which replaceFile leaves alone, so damage never builds on
            // earlier damage and the same call serves to restore the files.
            const auto original = [&](const std::string& name) {
                return std::string(asText(readFile(samplePack().folder() / name)));
            };
            for (const auto& name : hashNames) replaceFile(name, damaged(original(name), truncated));
            launch();
            // A damaged start may end in the city, in either dialog or in a preloader message; any
            // of them will do. Hanging without one is the failure.
            waitUntil("the city or an error", [&] {
                return isInCity() || isOpen("errorResponseDialog") || isOpen("errorDialog") ||
                       (preloader() && !preloader()->message().empty());
            });
            std::cout << fmt::format("{} files of {}, {}: {}\n", hashNames.size(), kind,
                                     truncated ? "truncated" : "bytes flipped", isInCity() ? "the city" : "an error");
            // The world map's atlas and skins are read only once the map opens.
            if (isInCity() && kind == "world") {
                tap("#worldButton");
                advance(3s);
                drag({600, 500}, {100, 300});
                advance(2s);
            }
            // So are the alliance map's atlas and ground bitmap, which it reaches from the world map.
            if (isInCity() && kind == "alliance") {
                tap("#worldButton");
                advance(3s);
                tap("#allianceMapButton");
                advance(3s);
                const bool failed = isOpen("errorDialog") || isOpen("errorResponseDialog");
                std::cout << fmt::format("  the alliance map: {}\n", failed ? "an error" : "shown");
                if (!failed) drag({600, 500}, {100, 300});
                advance(2s);
            }
            // The seed moves on after each play, so the rounds that reach the city do not repeat
            // the same inputs.
            if (isInCity()) monkey(*this, 20, seed++);
            advance(2s);
            // A load error is a fair result of damaged content. Any other fault means that the
            // damage got further into the client than its loading.
            for (const auto& fault : takeFaults()) {
                if (!fault.starts_with("FAULT: loadErrorHandler")) EXPECT_THAT(fault, Not(StartsWith("FAULT: ")));
            }
            // The client is shut down before the files are restored, so that it cannot read whole
            // ones at the end of a damaged run.
            quit();
            for (const auto& name : hashNames) replaceFile(name, original(name));
        }
    }
}

/// The names of the files opened in one folder since the last call, by inotify; the folder is this process's own.
class Opened {
public:
    // Without IN_NONBLOCK, take() would block in read() as soon as the queue is empty, instead of
    // returning what it has.
    explicit Opened(const fs::path& folder) : _fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (_fd < 0 || inotify_add_watch(_fd, folder.c_str(), IN_OPEN) < 0) throw std::runtime_error("no inotify");
    }
    ~Opened() { close(_fd); }
    // A copy would close the same descriptor a second time.
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

    // Empties the queue, so each call begins where the last one ended. Callers also use it just to
    // discard what was opened up to that moment. A file opened several times appears once.
    std::set<std::string> take() {
        std::set<std::string> names;
        // Aligned for the cast to inotify_event below. The kernel hands over whole events only, so
        // the buffer must have room for at least one with its longest name.
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t length; (length = read(_fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // An event on the folder itself carries no name and has a length of zero.
                if (event->len > 0) names.insert(event->name);
                // The length counts the padding after the name, so the step has to use it and not
                // the length of the string.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int _fd;
};

/// What a damaged file is to the player, by its logical path; empty for the files that the start reads whole.
std::string kindOf(const std::string& path) {
    // The order decides: a .png under assets/gui/ is an "atlas", since the folder is tested before
    // the picture extensions, while an .mp3 is a "sound" wherever it lies.
    const std::string extension = fs::path(path).extension().string();
    if (extension == ".mp3") return "sound";
    if (extension == ".xml" || path.starts_with("assets/gui/") || path.starts_with("assets/animations/clips/")) {
        return "atlas";
    }
    if (extension == ".jex") return "model";
    if (extension == ".jxr" || extension == ".png" || extension == ".atf" || extension == ".jpg") return "picture";
    return {};
}

/// Whether what is left of a file cannot be what it was: a picture that does not decode, or a description cut short.
/// A picture with bytes flipped may still decode, and a sound plays what it still has.
bool isUnreadable(const std::string& path, const std::string& content, bool truncated) {
    const std::string extension = fs::path(path).extension().string();
    if (extension == ".mp3") return false;
    // A description with bytes flipped may still parse, so only a truncated one is sure to be
    // unreadable.
    if (extension == ".xml" || extension == ".jex") return truncated;
    try {
        // Everything else is settled by trial with the decoder. A DataError means unreadable;
        // other exceptions are not caught and fail the test.
        Bitmap::decode(ByteView(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
        return false;
    } catch (const DataError&) {
        return true;
    }
}

// One file at a time, chosen by the seed among those that play reads only after the city is reached, is damaged, and
// the same play goes on to it. Where it was read and cannot be read, its failure is logged or shown.
// QM_CONTENT_FILES sets how many of each kind (50 for the long run), QM_CONTENT_INPUTS the length of the play and
// QM_CONTENT_SEED its dice.
TEST_F(DamagedContent, AFileReadInPlayEndsInTheCityWithALogLineOrInAnError) {
    const auto perKind = std::size_t(fromEnvironment("QM_CONTENT_FILES", 1));
    const auto seed = std::uint32_t(fromEnvironment("QM_CONTENT_SEED", 1));
    const int inputs = fromEnvironment("QM_CONTENT_INPUTS", 40);

    // Files of their own, so that only this client's reads are seen.
    const fs::path files = storage().application().root() / "files";
    // Where "files" is a link, this removes the link and not the folder it points to. The copy
    // then gives the client real files that can be overwritten in place.
    fs::remove(files);
    fs::copy(samplePack().folder() / "files", files);
    Opened opened(files);
    std::map<std::string, std::string> pathOf;
    for (const auto& [path, hashName] : samplePack().hashNames()) pathOf[fs::path(hashName).filename().string()] = path;

    start();
    // Drops what the start opened, so that the next take() holds the files opened during play.
    opened.take();
    // The plays further down use the same number of inputs and the same seed, which is what leads
    // them back to the files found here.
    monkey(*this, inputs, seed);
    takeFaults();
    std::map<std::string, std::vector<std::string>> candidates;
    for (const auto& name : opened.take()) {
        // A file that the pack does not list gets an empty path here, and with it an empty kind,
        // so it is left out.
        if (const auto kind = kindOf(pathOf[name]); !kind.empty()) candidates[kind].push_back(name);
    }
    // One generator makes every choice, first the files and then the form of damage. The names
    // come sorted out of a set, so equal seeds give equal runs.
    std::mt19937 chance(seed);
    for (auto& [kind, names] : candidates) {
        std::cout << names.size() << " files of " << kind << " are read only in play\n";
        std::ranges::shuffle(names, chance);
        if (names.size() > perKind) names.resize(perKind);
    }
    ASSERT_TRUE(candidates.contains("picture")) << "play reads pictures";

    std::map<std::string, int> outcomes;
    for (const auto& [kind, names] : candidates) {
        for (const auto& name : names) {
            const bool truncated = chance() % 2 == 0;
            SCOPED_TRACE(fmt::format("{} {}, {}", kind, pathOf[name], truncated ? "truncated" : "with bytes flipped"));
            const std::string original(asText(readFile(files / name)));
            std::cout << fmt::format("{} {}: {}", kind, pathOf[name], truncated ? "truncated" : "bytes flipped")
                      << std::endl;
            writeFile(files / name, damaged(original, truncated));
            // The log keeps only its latest part, so the run is found by a line of its own.
            const std::string mark = "damaged for the test: " + name;
            Logger::addMsg(mark);
            server().release(); // what the last play held back
            launch();
            const auto stopped = [&] {
                return isOpen("errorResponseDialog") || (preloader() && !preloader()->message().empty());
            };
            waitUntil("the city or an error", [&] { return isInCity() || stopped(); });
            // Also drops the opens made by this test when it read and overwrote the file. Without
            // this, every file would count as read in play.
            opened.take();
            if (isInCity()) monkey(*this, inputs, seed);
            advance(2s);
            const bool read = opened.take().contains(name);
            const auto faults = takeFaults();
            for (const auto& fault : faults) {
                if (!fault.starts_with("FAULT: loadErrorHandler")) EXPECT_THAT(fault, Not(StartsWith("FAULT: ")));
            }
            const std::string whole = Logger::text();
            const auto from = whole.rfind(mark);
            // The mark contains the file's name, so the search has to begin after it, or every
            // file would seem reported. If the mark has already fallen out of the log, all that is
            // left was written later and is searched whole.
            const std::string log = from == whole.npos ? whole : whole.substr(from + mark.size());
            // A clip's failure names it by its stem ("walker8_away"), a picture's by its hash name.
            const std::string stem = fs::path(pathOf[name]).stem().string();
            const bool shown = stopped() || !faults.empty() || log.find(name) != log.npos || log.find(stem) != log.npos;
            // Silence is a failure only if play opened the file and it cannot be used. A picture
            // that still decodes, or a sound, may pass without a word.
            if (read && isUnreadable(pathOf[name], damaged(original, truncated), truncated)) {
                EXPECT_TRUE(shown) << "a damaged file read in silence";
            }
            const std::string outcome = !read ? "not reached" : shown ? "reported" : "played";
            std::cout << fmt::format("  {}, {}", isInCity() ? "in the city" : "stopped", outcome) << std::endl;
            // Counted under keys such as "picture: reported", for the summary at the end.
            ++outcomes[fmt::format("{}: {}", kind, outcome)];
            quit();
            writeFile(files / name, original);
        }
    }
    for (const auto& [outcome, times] : outcomes) std::cout << times << " files of " << outcome << '\n';
}

struct Failover : Start {
    Failover() : Start({.deadLoginServers = 1}) {}

    static LocalStore& memory() { return storage().sharedObject("loginServer"); }
};

TEST_F(Failover, TheNextLoginServerIsTakenAndRemembered) {
    // An id from an earlier session; it must give way to that of the server that answered.
    memory().set("id", "77");
    start();
    EXPECT_EQ(memory().get("id"), "2");
    start();
    // The line end belongs to the search, so that a port such as 12 is not counted as 1.
    EXPECT_EQ(timesLogged("port = 1\n"), 1u) << "the second start begins with the one that answered";
}

TEST_F(Failover, WithAllServersDownRefreshBeginsAgain) {
    server().setAccepting(false);
    launch();
    wait("errorResponseDialog");
    // Nothing may be remembered when no server has answered.
    EXPECT_FALSE(memory().contains("id"));
    saveShot("no_connection");
    server().setAccepting(true);

    // The connection now breaks one step later in each round, and the dialog has to come back each
    // time. The refresh after the loop must then get through both steps.
    for (const char* unanswered : {"scl.atn", "usr.atn"}) {
        server().disturb(unanswered, {Mishap::HANG_UP});
        tap(Language::common::btnRefresh());
        wait("errorResponseDialog");
    }
    refresh();
}

// A login or a game server that takes the authentication and never answers it, or answers what the client cannot read,
// is taken for lost at a wait's deadline, and the refresh begins again.
TEST_F(Start, AnAuthenticationNeverAnsweredIsAConnectionLostAtTheDeadline) {
    for (const char* unanswered : {"scl.atn", "usr.atn"}) {
        SCOPED_TRACE(unanswered);
        server().disturb(unanswered, {Mishap::DROP});
        const auto now = [] { return mainLoop().clock().elapsed(); };
        // Taken before the launch, because the second round still finds the first one's line in
        // the log.
        const auto logged = timesLogged("no answer to the authentication in 30 s");
        launch();
        const auto launched = now();
        wait("errorResponseDialog");
        // Measured on the main loop's clock: not before the deadline, and no more than ten seconds
        // after it.
        EXPECT_GE(now() - launched, WaitDialogData::DEADLINE);
        EXPECT_LT(now() - launched, WaitDialogData::DEADLINE + 10s);
        EXPECT_TRUE(sees(Language::errorsMobile::internalError(2)));
        EXPECT_EQ(timesLogged("no answer to the authentication in 30 s"), logged + 1);
        server().release();
        refresh();
    }
}

TEST_F(Start, AConnectionLostInPlayIsRefreshed) {
    start();
    server().hangUp();
    wait("errorResponseDialog");
    refresh();
}

// A restart on a device that gives no identity to log in with tries once more, and then says why it stops, where it
// used to wait on the preloader for ever.
TEST_F(Start, ARestartWithoutTheDevicesIdentityTriesAgainAndThenSaysWhy) {
    const std::string reason = "The device gave no user id to log in with";
    for (const int failures : {1, 2}) {
        SCOPED_TRACE(failures);
        start();
        server().hangUp();
        wait("errorResponseDialog");
        // Holding the configuration stops the restart early enough for the test to clear the user
        // id before the login needs it.
        server().disturbFile("config_android.json", {Mishap::HOLD});
        tap(Language::common::btnRefresh());
        const auto logged = timesLogged("ERROR: " + reason);
        for (int run = 1; run <= failures; ++run) {
            // Cleared once for each try that is to fail, since a new try obtains an id again. For
            // two failures the first try is let go, the second is caught at the held
            // configuration, and the id is cleared there too.
            AppSettings::settings.mobile.userId.clear();
            if (run < failures) {
                server().release();
                server().disturbFile("config_android.json", {Mishap::HOLD});
                waitUntil("the second try", [&] { return timesLogged("ERROR: " + reason) == logged + 1; });
            }
        }
        server().release();
        if (failures == 1) {
            waitForCity();
        } else {
            waitUntil("a message", [&] { return preloader() && !preloader()->message().empty(); });
            EXPECT_EQ(preloader()->message(), reason);
            EXPECT_THAT(panels(), IsEmpty());
        }
        // One failure adds one error line and ends in the city; two add two lines and end on the
        // message.
        EXPECT_EQ(timesLogged("ERROR: " + reason), logged + std::size_t(failures));
    }
}

TEST_F(Start, ARestartSavesTheSettingsThatWereWaiting) {
    start();
    // The restart follows at once, with no time in between for a delayed save, so the value
    // survives only if the restart itself stores it.
    GameProxy::settings().setParams(GameSettings::SHARED_MAILS, "3");
    dispatch(ManagerStream::GAME_RESTART);
    waitForCity();
    EXPECT_EQ(GameProxy::settings().getParams(GameSettings::SHARED_MAILS), "3");
}

TEST_F(Start, EveryRunRecoversFromALostContext) {
    start();
    // The run number is also the expected count: each lost context logs one creation, and the
    // restarts in between add none.
    for (std::size_t run = 1; run <= 2; ++run) {
        const Rgba keep = display().screenshot().pixel(384, 400);
        window().loseContext();
        advance(2s);
        EXPECT_EQ(timesLogged("CONTEXT3D_CREATE"), run);
        EXPECT_EQ(display().screenshot().pixel(384, 400), keep);
        dispatch(ManagerStream::GAME_RESTART);
        waitForCity();
    }
}

TEST_F(Start, TwentyRestartsLeaveWhatOneLeaves) {
    // Counted on the new preloader, where no chance has played a part yet.
    const auto restart = [&] {
        waitUntil("the city", [&] { return isInCity(); });
        Random::seed(1);
        // Held before the restart is sent, so that the new preloader stands still while the
        // figures are read. Releasing it afterwards lets the run go on to the city, where the next
        // call waits for it.
        server().disturbFile("config_android.json", {Mishap::HOLD});
        dispatch(ManagerStream::GAME_RESTART);
        settle();
        const auto figures = stats();
        const auto counts = std::tuple(figures.listeners, figures.displayObjects, Object::liveCount(),
                                       figures.textureBytes, TextureManager::sizeTextures());
        server().release();
        return counts;
    };
    launch();
    Random::seed(1);
    const auto afterOne = restart();
    // The first restart gave the reference, this loop makes the 2nd to the 19th, and the
    // comparison below makes the 20th. Anything left behind by each restart would show in the
    // figures.
    for (int count = 2; count < 20; ++count) restart();
    EXPECT_EQ(restart(), afterOne);
}

TEST_F(Start, AStoppedGameKeepsNoConnectionAndNoCity) {
    start();
    dispatch(ManagerStream::GAME_STOP);
    advance(3s);
    EXPECT_FALSE(isOpen("cityPanel"));
    // A connection that the game closes itself must not be reported as lost.
    EXPECT_FALSE(isOpen("errorResponseDialog"));
    dispatch(ManagerStream::GAME_RESTART);
    waitForCity();
}

TEST_F(Start, TheBackKeyAsksBeforeLeaving) {
    start();
    key("back");
    tap("Cancel");
    EXPECT_FALSE(isOpen("alertDialog") || mainLoop().isQuitting());
    key("back");
    tap("Yes");
    EXPECT_TRUE(mainLoop().isQuitting());
}

TEST_F(Start, TheBackgroundMutesAndTheReturnRestoresThePlayersChoice) {
    start();
    // Both choices are tried because of the second: with effects off, the return to the foreground
    // must leave the sound muted.
    for (const bool effects : {true, false}) {
        GameProxy::settings().setSoundEffects(effects);
        SoundData::soundMute = !effects;
        window().setActive(false);
        EXPECT_TRUE(SoundData::soundMute);
        window().setActive(true);
        EXPECT_EQ(SoundData::soundMute, !effects);
    }
}

TEST_F(Start, TheConsoleShowsTheLogAsPlainTextAndCtrlSSavesAPicture) {
    start();
    key("ctrl+`");
    Logger::addMsg("<font color='#ff0000'>Rowan</font>");
    settle();
    EXPECT_TRUE(sees("<font color='#ff0000'>Rowan</font>"));
    EXPECT_TRUE(sees("version 1.1.3.303"));
    // Scrolls away from the newest lines, which is why the markup line is no longer in sight.
    wheel(500, Point(300, 300));
    EXPECT_FALSE(sees("<font"));
    key("ctrl+`");
    key("ctrl+`");
    EXPECT_TRUE(sees("<font")) << "it opens again on the newest lines";
    wheel(500, Point(300, 300));
    tap("=");
    EXPECT_TRUE(sees("=========="));
    saveShot("log_console");
    key("ctrl+`");
    EXPECT_FALSE(sees("version 1.1.3.303"));

    key("ctrl+s");
    // Compares the file name alone, so the folder it is saved in does not matter.
    EXPECT_THAT(static_cast<DesktopDevice&>(device()).savedFiles, ElementsAre(Property(&fs::path::filename, "i.jpg")));
}

} // namespace
} // namespace qm::test
