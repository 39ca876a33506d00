/*
 * Checks that files read ahead of a start give the same result as files read in turn, and that
 * they are given out only while they still fit. `keep` notes the sources of one start, `readAhead`
 * reads them at the next, and `takeIndex` and `takeFirstPart` hand over a piece if the sources
 * asked for match. The fixture holds such files in a temporary folder and `_sources` as their
 * description. A test changes one or the other between the reading and the taking.
 */
#include "app/start/start_load_data_manager.hpp"
#include "game/core/logger.hpp"
#include "support/harness/files.hpp"
#include "support/sample_pack/sample_pack.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

// The hash of the second entry leads out of the folder, so the entry is refused: the table holds
// one entry, and the other goes to `refusedHashes`.
constexpr std::string_view INDEX = R"([{"file":"settings\\config.bin","hash":"c0.bin","size":3},
                                      {"file":"a\\b.png","hash":"../out.png","size":1}])";

/// The sample pack's first part and an index in a folder of their own, as the start found them last time.
class StartFilesAheadTest : public testing::Test {
protected:
    StartFilesAheadTest() {
        // The tests search the log for "start.files", so lines from earlier tests must be gone.
        Logger::reset();
        writeFiles();
    }

    // Also called between cases, to undo changes both to the files and to `_sources`.
    void writeFiles() {
        const auto& pack = test::samplePack();
        const std::pair<std::string, std::string> files[]{
            {"config", "settings/config.bin"},
            {"texts", "settings/language/mobile-en.json"},
            {"badWords", "assets/bad_words/words.lst"},
            {"dailyBonus", "assets/character/daily_bonus.txt"},
            {"characterConfig", "assets/character/config.chr"},
            {"characterPath", "assets/character/path.json"},
        };
        Json paths = Json::object();
        // Each file lies in the folder under its role, not under its name in the pack.
        for (const auto& [role, path] : files) {
            test::writeFile(_dir / role, ByteView(pack.read(path)));
            paths.set(role, (_dir / role).string());
        }
        test::writeFile(_dir / "index", ByteView(INDEX));
        // Beside the paths, the first part names the settings that its reading depends on. A start
        // that asks with another value must not get it.
        _sources = {
            .index = Json::object({{"path", (_dir / "index").string()}}),
            .firstPart = Json::object(
                {{"files", std::move(paths)}, {"networkId", 10}, {"stageHeight", 1024.0}, {"assertionsThrow", false}})};
    }

    /// What a start reads ahead once the last start kept `_sources`.
    std::unique_ptr<StartFilesAhead> readAhead() {
        // One object keeps and a second reads, as two runs of the program would.
        StartFilesAhead(_dir / "start.files").keep(_sources);
        auto ahead = std::make_unique<StartFilesAhead>(_dir / "start.files");
        ahead->readAhead();
        return ahead;
    }

    /// The names of this process's content root.
    static FirstPartNames names() {
        // These differ from the paths on disk on purpose: the contents are handed over under the
        // names asked for, while the files are found by the paths kept.
        return {.config = "root/settings/config.bin",
                .texts = "root/settings/language/mobile-en.json",
                .badWords = "root/assets/bad_words/words.lst",
                .dailyBonus = "root/assets/character/daily_bonus.txt",
                .characterConfig = "root/assets/character/config.chr",
                .characterPath = "root/assets/character/path.json"};
    }

    test::TempDir _dir;
    StartFilesAhead::Sources _sources;
};

TEST_F(StartFilesAheadTest, GivesOnceWhatAReadInTurnGives) {
    const auto ahead = readAhead();
    const auto index = ahead->takeIndex(_sources.index);
    ASSERT_TRUE(index);
    const auto inTurn = content::readIndex(INDEX);
    EXPECT_EQ(index->table.size(), 1u);
    EXPECT_EQ(index->table.at("settings\\config.bin").hash, inTurn->table.at("settings\\config.bin").hash);
    EXPECT_EQ(index->refusedHashes, inTurn->refusedHashes) << "for the loop's thread to log";

    const FirstPartNames now = names();
    auto part = ahead->takeFirstPart(_sources.firstPart, now);
    ASSERT_TRUE(part);
    for (const auto& [role, name] : now.byRole()) {
        ASSERT_TRUE(part->files.contents.contains(*name)) << role;
        EXPECT_EQ(part->files.contents.at(*name), test::readFile(_dir / std::string(role))) << role;
    }
    StartFiles files = part->files;
    // The same network and stage height as in `_sources`; other values could give other rules and
    // spoil the comparison.
    const RuleSources sources = ruleSources(files, now, 10, 1024);
    rules::Reading reading(sources);
    reading.readAll();
    const rules::Registry one = reading.finish();
    const rules::Registry other = part->read.rules->finish();
    // Guards against two empty registries, which would pass the comparisons below.
    EXPECT_GT(one.buildings.size(), 10u);
    EXPECT_EQ(other.buildings.size(), one.buildings.size());
    EXPECT_EQ(other.units.size(), one.units.size());
    EXPECT_EQ(other.common, one.common);
    EXPECT_EQ(other.listDailyBonus.size(), one.listDailyBonus.size());
    EXPECT_EQ(other.badWords, one.badWords);
    EXPECT_EQ(other.version, one.version);
    EXPECT_TRUE(part->read.reports.empty());

    const auto texts = Language::read(startFileText(files, now.texts));
    ASSERT_TRUE(texts && part->read.texts);
    // Asserted, because the loop below indexes both lists by the same key.
    ASSERT_EQ(part->read.texts->texts.size(), texts->texts.size());
    for (std::size_t key = 0; key < texts->texts.size(); ++key) {
        EXPECT_EQ(part->read.texts->texts[key].text, texts->texts[key].text) << key;
    }
    EXPECT_EQ(part->read.texts->pluralRule, texts->pluralRule);

    // Each piece is handed over once; asking again with the same sources gives nothing.
    EXPECT_FALSE(ahead->takeIndex(_sources.index));
    EXPECT_FALSE(ahead->takeFirstPart(_sources.firstPart, names()));
    EXPECT_EQ(Logger::text().find("start.files"), std::string::npos);
}

TEST_F(StartFilesAheadTest, TakesOnlyWhatIsReadFromTheSameFilesTheSameWay) {
    const auto rewrite = [this](const std::string& role, std::string_view content) {
        // The content is copied into a string, since the change runs later than the call that
        // makes it.
        return [this, role, content = std::string(content)] { test::writeFile(_dir / role, ByteView(content)); };
    };
    const auto touch = [this](const std::string& role) {
        return [this, role] {
            // Moves only the time of the file, leaving its bytes alone. Two seconds show even
            // where a file system keeps coarse times.
            fs::last_write_time(_dir / role, fs::last_write_time(_dir / role) + std::chrono::seconds(2));
        };
    };
    // Changes what the start asks for and leaves the files on disk alone. The texts lie one level
    // deeper, inside "files", so that object is taken out, changed and set back.
    const auto ask = [this](const char* piece, const char* member, Json value) {
        return [this, piece, member, value] {
            Json& sources = std::string_view(piece) == "index" ? _sources.index : _sources.firstPart;
            if (std::string_view(member) == "texts") {
                Json files = sources["files"];
                files.set("texts", value);
                sources.set("files", files);
            } else {
                sources.set(member, value);
            }
        };
    };
    struct Case {
        const char* what;
        std::function<void()> change; ///< between the read ahead and the start's asking
        bool index;
        bool firstPart;
    };
    const std::string otherTexts = (_dir / "other").string();
    // Holds the same bytes as the texts already kept, so in the case of another language the path
    // alone makes the difference.
    test::writeFile(otherTexts, ByteView(test::samplePack().read("settings/language/mobile-en.json")));
    // The two flags tell whether each piece is still given. They are judged apart: a touched index
    // costs the index only, and a changed rules file only the first part.
    const Case cases[]{
        {"nothing", [] {}, true, true},
        {"an index updated", rewrite("index", "[]"), false, true},
        {"an index touched", touch("index"), false, true},
        {"an index elsewhere", ask("index", "path", otherTexts), false, true},
        {"rules of another size", rewrite("config", "x"), true, false},
        {"walkers touched", touch("characterPath"), true, false},
        {"texts removed", [this] { fs::remove(_dir / "texts"); }, true, false},
        {"another language", ask("firstPart", "texts", otherTexts), true, false},
        {"another network", ask("firstPart", "networkId", 11), true, false},
        {"another stage", ask("firstPart", "stageHeight", 960.0), true, false},
        {"assertions that throw", ask("firstPart", "assertionsThrow", true), true, false},
    };
    for (const Case& each : cases) {
        const auto ahead = readAhead();
        // The reading is done before the change, as when the window came up first.
        (void)ahead->takeIndex(Json());
        each.change();
        // The question with empty sources above was refused without using the index up, since the
        // case "nothing" still gets it here.
        EXPECT_EQ(ahead->takeIndex(_sources.index).has_value(), each.index) << each.what;
        EXPECT_EQ(ahead->takeFirstPart(_sources.firstPart, names()).has_value(), each.firstPart) << each.what;
        // Sets everything back, so each case differs from the kept state by its own change only.
        writeFiles();
    }
}

TEST_F(StartFilesAheadTest, ADamagedFileIsToldOfAndReplacedAndAFirstStartFindsNothing) {
    {
        StartFilesAhead first(_dir / "start.files");
        first.readAhead();
        EXPECT_FALSE(first.takeIndex(_sources.index));
    }
    EXPECT_EQ(Logger::text().find("start.files"), std::string::npos) << "nothing to tell of on a first start";

    // Among the kinds of damage are JSON that breaks off, a list in place of an object, and an
    // object without the parts it needs.
    for (const std::string_view damage : {"{\"index\":", "[]", "{\"index\":{}}", "\x00\xFF"}) {
        test::writeFile(_dir / "start.files", ByteView(damage));
        // Emptied each time, so the message found below belongs to this damage and not to the one
        // before.
        Logger::reset();
        StartFilesAhead ahead(_dir / "start.files");
        ahead.readAhead();
        EXPECT_FALSE(ahead.takeIndex(_sources.index)) << damage;
        EXPECT_FALSE(ahead.takeFirstPart(_sources.firstPart, names())) << damage;
        EXPECT_THAT(Logger::text(), HasSubstr("start.files is damaged; the start reads its files in turn")) << damage;
        // Writes a whole record over the damaged one.
        ahead.keep(_sources);
    }
    const auto ahead = readAhead();
    EXPECT_TRUE(ahead->takeIndex(_sources.index)) << "kept anew";
}

TEST_F(StartFilesAheadTest, FilesThatNoLongerReadAsRulesAreLeftToTheStart) {
    // Written before `readAhead` keeps the sources, so the file is unchanged when the start asks
    // and the first part is still handed over.
    test::writeFile(_dir / "config", ByteView(std::string_view("not a zlib stream")));
    const auto ahead = readAhead();
    auto part = ahead->takeFirstPart(_sources.firstPart, names());
    // The same bytes read in turn fail the same way, so what was read ahead stands and the start reports it.
    ASSERT_TRUE(part);
    // The failure is held in the reading and comes out at `finish`, where the start can meet it on
    // its own thread.
    EXPECT_THROW(part->read.rules->finish(), std::exception);
}

} // namespace
} // namespace qm
