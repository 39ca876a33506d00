#include "game/services/social/web/web_common.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

/// A network's user record, and the profile that its rows make of it. Fields that a case leaves out are the profile's
/// defaults, so every case also shows what an absent or mistyped member leaves alone.
struct ProfileCase {
    std::string network;
    std::string record;
    SocialProfile expected;
};

SocialProfile profile(std::function<void(SocialProfile&)> fill) {
    SocialProfile made;
    fill(made);
    return made;
}

TEST(WebProfiles, EachNetworksRowsReadItsRecords) {
    const ProfileCase cases[] = {
        // VK: numbers as texts, 1 female and 2 male, day.month.year flipped, the three pictures in their order.
        {"vk",
         R"({"uid": 5, "first_name": "Ива", "last_name": "Ноль", "nickname": "и", "sex": 2, "bdate": "12.5.1990",
             "city": 3, "country": "1", "photo_big": "b", "photo": "s"})",
         profile([](SocialProfile& p) {
             p.id = "5", p.firstName = "Ива", p.lastName = "Ноль", p.nickname = "и", p.gender = SocialProfile::MALE;
             p.birthday = "5.12.1990", p.city = "3", p.country = "1", p.photos = {"s", "b"};
         })},
        {"vk", R"({"uid": "7", "sex": 0, "bdate": "12.5"})", profile([](SocialProfile& p) { p.id = "7"; })},
        {"vk", R"({"sex": 1, "first_name": {"x": 1}, "photo": null})",
         profile([](SocialProfile& p) { p.gender = SocialProfile::FEMALE; })},
        // MR: 1 female and 0 male, the place only where its member has a name.
        {"mr",
         R"({"uid": 8, "nick": "n", "link": "https://my.example/8", "sex": 0, "birthday": "03.11.1985",
             "location": {"country": {"name": "Россия"}, "city": {"id": 2}}, "pic_big": "b", "pic_small": "s"})",
         profile([](SocialProfile& p) {
             p.id = "8", p.nickname = "n", p.link = "https://my.example/8", p.gender = SocialProfile::MALE;
             p.birthday = "11.03.1985", p.country = "Россия", p.photos = {"s", "b"};
         })},
        {"mr", R"({"sex": 2, "birthday": "1.2", "location": "Москва"})", profile([](SocialProfile&) {})},
        // OD: words for the gender, the birthday as it is, the locale twice, the place by its plain members.
        {"od",
         R"({"uid": "9", "name": "Ив Ив", "gender": "female", "birthday": "1990-05-12", "locale": "en",
             "pic_3": "3", "pic_1": "1", "location": {"city": "Тверь"}})",
         profile([](SocialProfile& p) {
             p.id = "9", p.nickname = "Ив Ив", p.gender = SocialProfile::FEMALE, p.birthday = "1990-05-12";
             p.socialLang = "en_EN", p.photos = {"1", "3"}, p.city = "Тверь";
         })},
        {"od", R"({"gender": "other", "locale": ["en"], "location": {"country": {"name": "x"}}})",
         profile([](SocialProfile&) {})},
        // FB: the picture only through all three levels; the language of the three locales that it tells apart.
        {"fb",
         R"({"id": "10", "name": "Ann Lee", "gender": "male", "locale": "fr_FR",
             "picture": {"data": {"url": "https://p.example/10.png"}}})",
         profile([](SocialProfile& p) {
             p.id = "10", p.nickname = "Ann Lee", p.gender = SocialProfile::MALE, p.socialLang = "fr_FR";
             p.language = "fr", p.photos = {"https://p.example/10.png"};
         })},
        {"fb", R"({"locale": "de_DE", "picture": {"data": {}}})",
         profile([](SocialProfile& p) { p.socialLang = "de_DE", p.language = "en"; })},
        {"fb", R"({"locale": "ru_RU", "picture": "x"})", profile([](SocialProfile& p) { p.socialLang = "ru_RU"; })},
        // Not a record at all, and a network with no rows.
        {"vk", R"([{"uid": 5}])", profile([](SocialProfile&) {})},
        {"xx", R"({"uid": 5})", profile([](SocialProfile&) {})},
    };
    for (const auto& [network, record, expected] : cases) {
        SCOPED_TRACE(network + " " + record);
        const SocialProfile read = web::readProfile(Json::parse(record), web::profileRows(network));
        EXPECT_EQ(read.id, expected.id);
        EXPECT_EQ(read.firstName, expected.firstName);
        EXPECT_EQ(read.lastName, expected.lastName);
        EXPECT_EQ(read.nickname, expected.nickname);
        EXPECT_EQ(read.gender, expected.gender);
        EXPECT_THAT(read.photos, ElementsAreArray(expected.photos));
        EXPECT_EQ(read.birthday, expected.birthday);
        EXPECT_EQ(read.link, expected.link);
        EXPECT_EQ(read.country, expected.country);
        EXPECT_EQ(read.city, expected.city);
        EXPECT_EQ(read.language, expected.language);
        EXPECT_EQ(read.socialLang, expected.socialLang);
    }
    EXPECT_THAT(web::profileRows("xx"), IsEmpty());
}

} // namespace
} // namespace qm
