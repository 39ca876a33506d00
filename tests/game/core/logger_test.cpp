#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <thread>

namespace qm {
namespace {

using testing::StartsWith;

class Log : public testing::Test {
protected:
    void SetUp() override { Logger::reset(); }
    void TearDown() override {
        Logger::reset();
        NewError::startAs(NewError::Build::DEVELOPER);
    }
};

TEST_F(Log, KeepsTheNewestUnitsEvenInsideALine) {
    Logger::setMsgMaxLength(8);
    Logger::addMsg("привет");
    Logger::addMsg("");
    EXPECT_EQ(Logger::text(), "привет\n\n");
    Logger::addMsg("ab");
    EXPECT_EQ(Logger::text(), "вет\n\nab\n");
    Logger::addMsg("0123456789");
    EXPECT_EQ(Logger::text(), "3456789\n");
}

TEST_F(Log, ANewLimitTakesEffectWithTheNextMessageAndBringsNothingBack) {
    Logger::addMsg("first");
    Logger::setMsgMaxLength(4);
    EXPECT_EQ(Logger::text(), "first\n");
    Logger::addMsg("a");
    Logger::setMsgMaxLength(100);
    Logger::addMsg("b");
    EXPECT_EQ(Logger::text(), "t\na\nb\n");

    const auto before = Logger::revision();
    Logger::clear();
    EXPECT_EQ(Logger::text(), " \n");
    EXPECT_NE(Logger::revision(), before);
}

// A reader that marks its place by messages reads each once, however many of the oldest a full log lets go meanwhile,
// where a place in the text would point past the end or into the middle of another line.
TEST_F(Log, AMarkReadsEachMessageOnceWhileAFullLogDropsItsOldest) {
    Logger::setMsgMaxLength(20);
    Logger::Mark mark = 0;
    Logger::addMsg("one");
    Logger::addMsg("two\nlines");
    EXPECT_THAT(Logger::messagesSince(mark), testing::ElementsAre("one", "two\nlines"));
    EXPECT_THAT(Logger::messagesSince(mark), testing::IsEmpty());

    // "привет" is 6 units and 12 bytes: the text's length in bytes grows and shrinks as such lines come and go. The
    // log keeps 20 units: of each four the oldest leaves before it is read, and the next is cut in the text but read
    // whole.
    for (const char* message : {"привет", "abcdefghij", "привет", "k"}) Logger::addMsg(message);
    EXPECT_THAT(Logger::messagesSince(mark), testing::ElementsAre("abcdefghij", "привет", "k"));
    for (const char* message : {"0123456789", "abcdefghij", "0123456789", "last"}) Logger::addMsg(message);
    EXPECT_THAT(Logger::messagesSince(mark), testing::ElementsAre("abcdefghij", "0123456789", "last"));
    EXPECT_EQ(Logger::text(), "hij\n0123456789\nlast\n");

    Logger::clear();
    Logger::addMsg("after");
    EXPECT_THAT(Logger::messagesSince(mark), testing::ElementsAre(" ", "after"));
}

// A line made later holds its place among those added after it, and is made before anyone reads the log; what it is
// made from goes once it is.
TEST_F(Log, ALineMadeLaterKeepsItsPlaceAndIsMadeBeforeTheLogIsRead) {
    const auto made = std::make_shared<int>(0);
    const auto later = [&](std::string text) {
        return [text, made] {
            ++*made;
            return text;
        };
    };
    Logger::Mark mark = 0;
    Logger::addMsg("first");
    Logger::addLater(later("second"));
    Logger::addMsg("third");
    Logger::addLater(later("fourth"));
    EXPECT_EQ(Logger::pendingLines(), 2u);
    EXPECT_EQ(*made, 0);
    EXPECT_THAT(Logger::messagesSince(mark), testing::ElementsAre("first", "second", "third", "fourth"));
    EXPECT_EQ(*made, 2);
    EXPECT_EQ(made.use_count(), 1);
    EXPECT_EQ(Logger::pendingLines(), 0u);

    Logger::addLater(later("fifth"));
    Logger::writePending();
    Logger::writePending();
    EXPECT_EQ(*made, 3);
    EXPECT_EQ(Logger::text(), "first\nsecond\nthird\nfourth\nfifth\n");

    // A full log lets its oldest lines go, but not one that waits, which has no length yet, even once all before it
    // have gone; once made, it is cut as any other.
    Logger::setMsgMaxLength(13);
    Logger::addLater(later("0123456789"));
    Logger::addMsg("last");
    EXPECT_THAT(Logger::messagesSince(mark), testing::ElementsAre("0123456789", "last"));
    EXPECT_EQ(Logger::text(), "3456789\nlast\n");
    Logger::addLater(later("kept"));
    Logger::addMsg("0123456789abc");
    Logger::setMsgMaxLength(Logger::DEFAULT_MAX_LENGTH);
    EXPECT_THAT(Logger::messagesSince(mark), testing::ElementsAre("kept", "0123456789abc"));
    // One that cannot be made says so.
    Logger::addLater([]() -> std::string { throw std::runtime_error("no room"); });
    EXPECT_THAT(Logger::messagesSince(mark), testing::ElementsAre("a line of the log could not be written: no room"));

    // What goes to a debug output goes in order, as it is added.
    std::FILE* output = std::tmpfile();
    Logger::setDebugOutput(output);
    Logger::addLater(later("at once"));
    Logger::setDebugOutput(nullptr);
    EXPECT_EQ(Logger::pendingLines(), 0u);
    std::rewind(output);
    std::array<char, 16> written{};
    EXPECT_EQ(std::fread(written.data(), 1, written.size(), output), 8u);
    EXPECT_STREQ(written.data(), "at once\n");
    std::fclose(output);
}

TEST_F(Log, AnAssertionThrowsInDebugModeAndReportsOtherwise) {
    NewError::callback = Logger::addMsg;
    EXPECT_THAT([] { NewError::add("task not found"); }, testing::ThrowsMessage<AssertionError>("task not found"));
    EXPECT_EQ(Logger::text(), "");

    NewError::debugMode = false;
    NewError::add("task not found");
    EXPECT_THAT(Logger::text(), StartsWith("task not found\n\tat "));
}

// Before the game server has said what it is, a player's build cannot be on a development server: a fault is logged
// and the work goes on, where a developer's build stops at it.
TEST_F(Log, BeforeTheServerHasSpokenAPlayersBuildLogsAFaultAndADevelopersThrows) {
    NewError::startAs(NewError::Build::PLAYER);
    EXPECT_NO_THROW(NewError::add("propety not found - zz"));
    EXPECT_THAT(Logger::text(), StartsWith("propety not found - zz\n\tat "));

    NewError::startAs(NewError::Build::DEVELOPER);
    EXPECT_THROW(NewError::add("propety not found - zz"), AssertionError);
}

// Work on a worker thread must not write the log: its assertions wait for the loop's thread.
TEST_F(Log, AnAssertionOnAThreadThatDefersIsKeptForTheLoopsThreadToReport) {
    NewError::startAs(NewError::Build::PLAYER);
    std::vector<std::string> kept;
    std::thread([&] {
        NewError::Deferred deferred(false);
        NewError::add("record not found - 7");
        {
            NewError::Deferred inner(true);
            EXPECT_THROW(NewError::add("thrown where the loop's thread said so"), AssertionError);
        }
        NewError::add("record not found - 8");
        kept = deferred.take();
    }).join();
    EXPECT_EQ(Logger::text(), "");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_THAT(kept[0], StartsWith("record not found - 7\n\tat "));

    NewError::add("on the loop's thread");
    NewError::report(kept);
    EXPECT_THAT(Logger::text(), testing::MatchesRegex("on the loop's thread\n\tat .*record not found - 7\n\tat "
                                                      ".*record not found - 8\n\tat .*"));
}

TEST_F(Log, AnAssertionHandlerMayFailItself) {
    NewError::debugMode = false;
    NewError::callback = [](std::string_view) {
        NewError::add("again");
        throw std::runtime_error("no alert");
    };
    NewError::add("first");
    NewError::add("second");
    EXPECT_EQ(Logger::text(), "again\nno alert\nagain\nno alert\n");
}

} // namespace
} // namespace qm
