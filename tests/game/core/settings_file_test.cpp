/*
 * Checks how settings are read from a JSON file and NAME=VALUE flags, and how they reach the
 * static application settings. SettingsFile merges both sources and refuses bad input with a
 * SettingsError; AppSettings::initialize then publishes the result. Most tests stop at the parsed
 * object, but the first one changes the shared settings and has to put them back.
 */
#include "game/core/app_settings.hpp"
#include "game/core/game_constants.hpp"
#include "platform/base/json.hpp"
#include "support/harness/files.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

// Holds just the four settings without which parsing fails, so a case can break one thing at a
// time.
constexpr auto LEAST =
    R"({"configUrl": "http://example.org/game", "authPrefix": "qm", "authSalt": "s", "deviceIdSalt": "d"})";

TEST(SettingsFileTest, FlagsOverrideTheFileAndReachTheApplicationSettings) {
    const test::TempDir folder;
    test::writeFile(folder / "settings.json", LEAST);
    // A leftover value, to show that initialize sets it back to 0.
    AppSettings::typeServer = 3;
    // A flag is split at its first equals sign, so authSalt=a=b keeps "a=b" as its value.
    AppSettings::initialize(SettingsFile::load(folder / "settings.json", true,
                                               {"authSalt=a=b", "groupId=42", "contactUrl=https://example.org/c"}));

    EXPECT_EQ(AppSettings::file().authSalt, "a=b");
    // The configuration address is given without a closing slash and gains one.
    EXPECT_EQ(AppSettings::MOBILE_ANDROID_WEB_SERVER_URL, "http://example.org/game/");
    EXPECT_EQ(AppSettings::MOBILE_CONTACT_URL, "https://example.org/c?l=ru&p=ios&contact=1");
    EXPECT_EQ(Json::parse(AppSettings::HOST_DEVELOPMENT)[1]["port"].toInt(), 9995);
    EXPECT_EQ(AppSettings::typeServer, 0);
    EXPECT_EQ(GameConstants::GROUP_ID, "42");
    // The settings are static and would otherwise leak into later tests.
    AppSettings::initialize({});
}

TEST(SettingsFileTest, APathLiesOnTheSiteOfTheConfiguration) {
    // configUrl comes last among the flags, so paths can only be completed after all flags are
    // read. The salt also starts with a slash but is no address, and stays as it is.
    const auto settings = SettingsFile::parse(
        LEAST, {"backOfficeUrl=/", "faqUrl=/help", "authSalt=/salt", "configUrl=http://127.0.0.1:81/game/"});
    EXPECT_EQ(settings.backOfficeUrl, "http://127.0.0.1:81");
    EXPECT_EQ(settings.faqUrl, "http://127.0.0.1:81/help");
    EXPECT_EQ(settings.authSalt, "/salt");
}

// The word "hush" marks the values that must not leak. A flag without an equals sign is not quoted
// either, since the whole of it might be a value.
TEST(SettingsFileTest, AMessageNamesWhatIsWrongButNeverAValue) {
    const struct {
        const char* json;
        std::vector<std::string> flags;
        const char* message;
    } cases[] = {
        {"{", {}, "not a JSON object"},
        {"[]", {}, "not a JSON object"},
        {"{}", {}, "\"configUrl\" is missing"},
        {R"({"authSalt": 7})", {}, "\"authSalt\" must be a text"},
        {R"({"failPhotoUrls": "hush"})", {}, "\"failPhotoUrls\" must be a list"},
        {LEAST, {"authSalt="}, "\"authSalt\" is missing"},
        {LEAST, {"authsalt=hush"}, "\"authsalt\" is not known"},
        {LEAST, {"configUrl=file:///hush"}, "\"configUrl\" must be an http"},
        {LEAST, {"failPhotoUrls=http://a/1,hush"}, "\"failPhotoUrls\" must be an http"},
        {LEAST, {"developmentHost=hush\""}, "\"developmentHost\" must be a host"},
        {LEAST, {"hush"}, "NAME=VALUE"},
    };
    for (const auto& c : cases) {
        // AllOf needs no using declaration, because its arguments are testing types and the
        // compiler looks there.
        EXPECT_THAT([&] { SettingsFile::parse(c.json, c.flags); },
                    ThrowsMessage<SettingsError>(AllOf(HasSubstr(c.message), Not(HasSubstr("hush")))));
    }
}

TEST(SettingsFileTest, OnlyAFileThatWasAskedForMustExist) {
    const test::TempDir folder;
    const std::vector<std::string> flags{"configUrl=http://a/", "authPrefix=p", "authSalt=s", "deviceIdSalt=d"};
    // The flags alone supply the four required settings, and the rest keep their defaults.
    EXPECT_EQ(SettingsFile::load(folder / "none.json", false, flags).manufacturer, "Linux");
    EXPECT_THAT([&] { SettingsFile::load(folder / "none.json", true, flags); },
                ThrowsMessage<SettingsError>(HasSubstr("none.json: the file cannot be read")));
    // A folder exists but cannot be read as a file, which is an error even when the file was
    // optional.
    EXPECT_THROW(SettingsFile::load(folder.path(), false, flags), SettingsError);
}

} // namespace
} // namespace qm
