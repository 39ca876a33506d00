#include "game/protocol/command_log.hpp"

#include "game/core/logger.hpp"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(CommandLog, SecretsAreMaskedByTheKindOfCommand) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"e":"scl.atn","nid":"FB","lid":"5","tn":"t","lss":"k"})",
         R"({"e":"scl.atn","nid":"FB","lid":"***","tn":"***","lss":"***"})"},
        {R"({"e":"act.fbp","sid":"sig.payload","opn":1})", R"({"e":"act.fbp","sid":"***","opn":1})"},
        {R"({"e":"act.sid","sid":4,"tn":"kept"})", R"({"e":"act.sid","sid":4,"tn":"kept"})"},
        {R"({"e":"usr.inf","u":{"lid":"7","lvl":3}})", R"({"e":"usr.inf","u":{"lid":"***","lvl":3}})"},
        {R"({"e":"def.add","def":[{"dkk":"a"},{"usr":{"lid":"7"}}],"lid":3})",
         R"({"e":"def.add","def":[{"dkk":"a"},{"usr":{"lid":"***"}}],"lid":3})"},
        // A key that stands twice is masked both times.
        {R"({"e":"usr.atn","tn":"a","u":[{"lid":"7"},{"lid":"8","lid":"9"}],"tn":"b"})",
         R"({"e":"usr.atn","tn":"***","u":[{"lid":"***"},{"lid":"***","lid":"***"}],"tn":"***"})"},
        {R"({"e":"chat.msg","u":{"lid":"9","lid":4}})", R"({"e":"chat.msg","u":{"lid":"***","lid":4}})"},
        // Keys and texts are escaped as the command's own JSON would be.
        {R"({"e":"chat.msg","t\"k":"a\"b\\\n\u0001","n":[-2.5,12,true,null]})",
         R"({"e":"chat.msg","t\"k":"a\"b\\\n\u0001","n":[-2.5,12,true,null]})"},
    };
    // Whether or not the log keeps long lines.
    for (const std::size_t length : {Logger::DEFAULT_MAX_LENGTH, Logger::TEST_SERVER_MAX_LENGTH}) {
        Logger::reset();
        Logger::setMsgMaxLength(length);
        for (const auto& [command, logged] : cases) EXPECT_EQ(loggableText(Json::parse(command)), logged) << length;
    }
    Logger::reset();
}

TEST(CommandLog, ALongCommandIsCutUnlessTheLogKeepsLongLines) {
    Json squads = Json::array();
    for (int index = 0; index < 300; ++index) squads.push(Json::object({{"dkk", "squad" + std::to_string(index)}}));
    const Json command = Json::object({{"e", "def.add"}, {"def", squads}, {"u", Json::object({{"lid", "7"}})}});
    const std::string whole = command.dump();
    ASSERT_GT(whole.size(), Logger::LONG_LINE);

    Logger::reset();
    const std::string cut = loggableText(command);
    EXPECT_LT(cut.size(), Logger::LONG_LINE + 20);
    EXPECT_TRUE(cut.starts_with(R"({"e":"def.add","def":[{"dkk":"squad0"},)"));
    EXPECT_TRUE(cut.ends_with("(cut)"));
    EXPECT_EQ(cut.find("lid"), std::string::npos) << "nothing past the cut is written, so nothing there can show";

    // A test server's log, and one copied to a debug output, keep it whole, with the login id still masked.
    for (const auto keepWhole :
         {+[] { Logger::setMsgMaxLength(Logger::TEST_SERVER_MAX_LENGTH); }, +[] { Logger::setDebugOutput(stderr); }}) {
        Logger::reset();
        keepWhole();
        const std::string kept = loggableText(command);
        EXPECT_EQ(kept.size(), whole.size() + 2) << "the login id's one character masked as three";
        EXPECT_TRUE(kept.ends_with(R"("u":{"lid":"***"}})"));
        Logger::setDebugOutput(nullptr);
    }
    Logger::reset();
}

TEST(CommandLog, TextAppendedToALineIsCutAsItWouldBeAlone) {
    // Plain, with a login id to mask, and with two-byte letters that the cut must not split.
    Json plain = Json::array(), letters = Json::array();
    for (int index = 0; index < 300; ++index) {
        plain.push(Json::object({{"dkk", "squad" + std::to_string(index)}}));
        letters.push("Жж" + std::string(index % 3, 'x'));
    }
    const Json commands[] = {
        Json::object({{"e", "def.add"}, {"def", plain}}),
        Json::object({{"e", "def.add"}, {"def", plain}, {"u", Json::object({{"lid", "7"}})}}),
        Json::object({{"e", "chat.msg"}, {"m", letters}}),
    };
    for (const std::size_t length : {Logger::DEFAULT_MAX_LENGTH, Logger::TEST_SERVER_MAX_LENGTH}) {
        Logger::reset();
        Logger::setMsgMaxLength(length);
        for (const Json& command : commands) {
            std::string line = "RECEIVED: ";
            appendLoggableText(line, command);
            EXPECT_EQ(line, "RECEIVED: " + loggableText(command)) << length;
        }
    }
    Logger::reset();
}

TEST(CommandLog, ALineIsGivenTheRoomOfItsTextAtOnceButNoMoreThanACutText) {
    Json squads = Json::array();
    for (int index = 0; index < 300; ++index) squads.push(Json::object({{"dkk", "squad" + std::to_string(index)}}));
    const Json command = Json::object({{"e", "def.add"}, {"def", squads}});
    const std::size_t size = command.dump().size();
    for (const std::size_t length : {Logger::DEFAULT_MAX_LENGTH, Logger::TEST_SERVER_MAX_LENGTH}) {
        Logger::reset();
        Logger::setMsgMaxLength(length);
        const bool whole = Logger::keepsLongLines();
        // A body far longer than the command, as one of many commands would be.
        for (const std::size_t expected : {size, size + 2, 100 * size}) {
            std::string line = "RECEIVED: ";
            appendLoggableText(line, command, expected);
            EXPECT_EQ(line, "RECEIVED: " + loggableText(command));
            if (whole) {
                EXPECT_GE(line.capacity(), std::min(expected, size) + 1) << "room for the line break too";
            } else {
                // A cut text's room, with some for the value that crosses the cut: far below the whole text's.
                EXPECT_LT(line.capacity(), Logger::LONG_LINE + 400) << "the log keeps a cut line's room";
            }
        }
    }
    Logger::reset();
}

} // namespace
} // namespace qm
