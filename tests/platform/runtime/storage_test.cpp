/*
 * Exercises files and key-value stores on a real directory, including the ways in which names,
 * file kinds, full disks and damage can go wrong. Files are reached through `Directory`, stores
 * through `sharedObject` and `encrypted`, and the tests look at the disk directly to see what was
 * truly written. `relaunch()` makes the stores load again from their files. The fixture gathers
 * notices, so a test can tell whether trouble was reported or none arose.
 */
#include "support/runtime/runtime_test.hpp"

#include <gmock/gmock.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace qm {
namespace {
namespace fs = std::filesystem;

class StorageTest : public test::RuntimeTest {
protected:
    // The sink points into this object, so the former one has to be back before the members are
    // destroyed.
    ~StorageTest() override { setNoticeSink(_formerSink); }

    std::string _notices;
    // Installing the sink is the initializer of this member. It must stay below `_notices`, which
    // has to exist before the sink can write to it.
    TextSink _formerSink = setNoticeSink([this](std::string_view text) { _notices += text; });
};

TEST_F(StorageTest, NamesCannotLeaveTheDirectory) {
    test::writeFile(dataDirectory() / "x", "kept");
    const Directory& files = storage().files();
    // Dots are refused only where a whole part of the name is "..", so "..b.." and "..." are
    // ordinary names.
    ASSERT_TRUE(files.write("a/..b..", "fine"));
    ASSERT_TRUE(files.write("b/.../.c", "fine"));
    // A backslash counts as a separator and a drive prefix is refused, on every platform alike.
    // "a/.." is refused although it would stay inside. The name given with length 5 hides a null
    // after "..", where a C function would stop reading.
    const std::string names[] = {
        "",        "..", "../x", "..\\x", "a/../../x",   "a/..",  "a\\..",
        "b/..\\x", "/x", "\\x",  "C:x",   {"..\0/x", 5}, "a//..", (dataDirectory() / "x").string()};
    for (const std::string& name : names) {
        EXPECT_FALSE(files.write(name, "spoilt") || files.read(name) || files.exists(name) || files.remove(name) ||
                     files.createFolder(name))
            << name;
    }
    EXPECT_EQ(asText(test::readFile(dataDirectory() / "x")), "kept");
}

TEST_F(StorageTest, ReadsWholeRegularFilesAndNothingElse) {
    const Directory& files = storage().files();
    std::string large(3 << 20, '\0');
    // The pattern repeats every 251 bytes, which no power-of-two block size matches, so a chunk
    // that is lost or misplaced changes the content.
    for (std::size_t at = 0; at < large.size(); ++at) large[at] = static_cast<char>(at * 7 % 251);
    ASSERT_TRUE(files.write("empty", "") && files.write("small", "abc") && files.write("large", large));
    ASSERT_TRUE(files.createFolder("folder"));
    // Opening a pipe for reading normally blocks until someone writes to it, so a read that failed
    // to rule it out could hang here.
    ASSERT_EQ(::mkfifo((files.root() / "pipe").c_str(), 0600), 0);
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"empty", ""},          {"small", "abc"}, {"large", large}, {"missing", std::nullopt}, {"folder", std::nullopt},
        {"pipe", std::nullopt},
    };
    for (const auto& [name, content] : cases) {
        const auto read = files.read(name);
        EXPECT_EQ(read ? std::optional(std::string(asText(*read))) : std::nullopt, content) << name;
    }
}

TEST_F(StorageTest, AnInterruptedWriteLeavesTheOldFileWhole) {
    const Directory& files = storage().files();
    ASSERT_TRUE(files.write("save", "old"));

    rlimit former{};
    getrlimit(RLIMIT_FSIZE, &former);
    // Only the soft limit is lowered; the hard one stays, so the former limit can be set again
    // without privileges.
    const rlimit small{1000, former.rlim_max};
    // By default this signal would kill the process when the limit is passed. Ignored, it lets the
    // write fail with an error after 1000 of the 5000 bytes.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = files.write("save", Bytes(5000));
    // Restored before any expectation, since a failing one may have to write output of its own.
    setrlimit(RLIMIT_FSIZE, &former);

    EXPECT_FALSE(written);
    EXPECT_EQ(files.read("save"), toBytes("old"));
    // One entry means that no half-written temporary file stays beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(files.root()), {}), 1);
}

TEST_F(StorageTest, StoresSurviveARelaunchAndSecretsAreSealed) {
    // A store's name, unlike a file's, may hold anything: this one works and does not leave the
    // directory.
    storage().sharedObject("../odd name").set("id", "7");
    storage().sharedObject("other").set("id", "8");
    storage().sharedObject("other").remove("id");
    storage().encrypted().set("uuid", "very-secret");
    relaunch();

    EXPECT_EQ(storage().sharedObject("../odd name").get("id"), "7");
    EXPECT_EQ(storage().sharedObject("other").get("id"), std::nullopt);
    EXPECT_EQ(storage().encrypted().get("uuid"), "very-secret");
    EXPECT_FALSE(text::contains(asText(test::readFile(dataDirectory() / "secrets.store")), "very-secret"));
    EXPECT_EQ(fs::status(dataDirectory() / "secrets.key").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(_notices, "");
}

// A write replaces the file, so a file that keeps its inode was not written.
TEST_F(StorageTest, AStoreIsWrittenOnlyWhenItsFileMayNotHoldTheEntries) {
    const fs::path file = dataDirectory() / "objects" / "server.store";
    const auto inode = [&] {
        struct stat status {};
        return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
    };
    LocalStore& store = storage().sharedObject("server");
    // A folder in the file's place makes the write fail. It is empty, so `fs::remove` can take it
    // away again.
    fs::create_directories(file);
    EXPECT_FALSE(store.set("id", "7"));
    fs::remove(file);
    ASSERT_TRUE(store.set("id", "7")) << "a failed write is made again, even for the same value";
    const auto written = inode();
    EXPECT_TRUE(store.set("id", "7"));
    EXPECT_EQ(inode(), written);

    relaunch();
    // Fetched anew, because the relaunch ended the storage that the earlier reference belonged to.
    LocalStore& loaded = storage().sharedObject("server");
    // The entries came from the file this time, and still neither setting an equal value nor
    // removing an absent key writes.
    EXPECT_TRUE(loaded.set("id", "7") && loaded.remove("other"));
    EXPECT_EQ(inode(), written);
    EXPECT_TRUE(loaded.set("id", "8"));
    EXPECT_NE(inode(), written);
    EXPECT_TRUE(loaded.clear());
    const auto cleared = inode();
    EXPECT_TRUE(loaded.clear() && loaded.remove("id"));
    EXPECT_EQ(inode(), cleared);
    EXPECT_TRUE(loaded.set("id", "9"));
    relaunch();
    EXPECT_EQ(storage().sharedObject("server").get("id"), "9");
    EXPECT_THAT(_notices, testing::HasSubstr("cannot write"));
}

TEST_F(StorageTest, AnUnreadableStoreIsSetAsideAndReported) {
    for (const std::string name : {"objects/plain.store", "secrets.store", "secrets.key"}) {
        // Looks the store up at each call, since a reference kept from before the relaunch would
        // no longer be valid.
        const auto store = [&]() -> LocalStore& {
            return name.starts_with("objects") ? storage().sharedObject("plain") : storage().encrypted();
        };
        store().set("key", "value");
        Bytes damaged = test::readFile(dataDirectory() / name);
        // One missing byte at the end must be enough for the file to be recognised as damaged.
        damaged.pop_back();
        test::writeFile(dataDirectory() / name, damaged);
        relaunch();

        EXPECT_FALSE(store().contains("key")) << name;
        EXPECT_TRUE(store().set("key", "new"));
        // The damaged bytes are kept under a new name, and the store starts empty and usable.
        // Losing the key file empties the encrypted store in the same way.
        EXPECT_EQ(test::readFile(dataDirectory() / (name + ".unreadable-1")), damaged);
        EXPECT_THAT(std::exchange(_notices, {}), testing::HasSubstr(name));
    }
}

} // namespace
} // namespace qm
