#include "game/protocol/command_log.hpp"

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
    };
    for (const auto& [command, logged] : cases) EXPECT_EQ(loggableText(Json::parse(command)), logged);
}

} // namespace
} // namespace qm
