/*
 * Checks the layer of city marks on the alliance map: the player's own city, the other members of
 * the alliance, the setting that hides those, and the own city's tap and hint. joinAlliance()
 * gives the user an alliance before the view opens, and setShown() changes the setting and lets a
 * frame pass. Without an alliance, or with the setting off, the own city is the layer's one child.
 */
#include "game/core/events/city.hpp"
#include "game/core/events/settings.hpp"
#include "game/core/game_settings.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/game.hpp"
#include "game/model/game_proxy.hpp"
#include "game/protocol/records/user.hpp"
#include "view/scenes/alliance/alliance_map_fixture.hpp"
#include "view/scenes/alliance/cities_map.hpp"
#include "view/scenes/alliance/gexagone_hint.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

class CitiesMapTest : public test::AllianceMapTest {
protected:
    CitiesMapTest() {
        user().profile.id = 1;
        user().cities[model::MAIN_CITY]->position = Point(100, 50);
    }
    // Member 1 is the player, by the profile id set above, so three members give two marks beside
    // the own city.
    void joinAlliance() {
        AllianceDataObject data;
        data.id = 7;
        data.tag = "GLD";
        data.name = "The Gilded Rose";
        auto alliance = model::AllianceInfo::createOwn(data);
        SharedList<UserDataObject> members;
        for (const auto& [id, place] :
             std::vector<std::pair<int, Point>>{{1, {100, 50}}, {2, {-100, 0}}, {3, {300, 100}}}) {
            auto member = std::make_shared<UserDataObject>();
            member->id = id;
            member->location->x = int(place.x);
            member->location->y = int(place.y);
            members.push_back(std::move(member));
        }
        alliance->listMember = std::move(members);
        user().alliance = std::move(alliance);
    }
    void setShown(bool on) {
        GameProxy::settings().setCitiesAllianceMap(on);
        runFrames(1);
    }
    CitiesMap& cities() { return *view().cities(); }
};

TEST_F(CitiesMapTest, MarksTheOtherMembersUnderTheOwnCity) {
    joinAlliance();
    openView({100, 50});
    ASSERT_EQ(cities().members().size(), 2U);
    // A mark sits 16 px up and left of its mapped point: (-100, 0) maps to (0, 35), giving (-16,
    // 19). In the same way (300, 100) maps to (504, 173), giving (488, 157).
    EXPECT_EQ(cities().members()[0]->position(), Point(-16, 19));
    EXPECT_EQ(cities().members()[1]->position(), Point(488, 157));
    // Members' marks take no touches, so they cannot get in the way of what lies under them.
    EXPECT_FALSE(cities().members()[0]->touchable());
    // The last child is drawn on top, so the own city stays visible where marks overlap.
    EXPECT_EQ(cities().numChildren() - 1, cities().childIndex(cities().myCity()));
    // Centred on its place, (252, 104).
    EXPECT_EQ(cities().myCity()->position(), Point(232, 84));
    saveScreenshot("alliance_cities");
}

TEST_F(CitiesMapTest, TheSettingHidesAndBringsBackTheMembers) {
    joinAlliance();
    // Set before the view exists, so the layer has to read the setting as it opens and not just
    // hear its changes.
    setShown(false);
    openView();
    EXPECT_TRUE(cities().members().empty());
    setShown(true);
    EXPECT_EQ(cities().members().size(), 2U);
    // Members brought back later must go in below the own city, not at the end of the children.
    EXPECT_EQ(cities().numChildren() - 1, cities().childIndex(cities().myCity()));
    setShown(false);
    EXPECT_TRUE(cities().members().empty());
    EXPECT_EQ(cities().numChildren(), 1);
}

TEST_F(CitiesMapTest, WithoutAnAllianceOnlyTheOwnCityShows) {
    openView();
    // Switching on must cope with a user who has no alliance to list.
    setShown(false);
    setShown(true);
    EXPECT_TRUE(cities().members().empty());
    EXPECT_EQ(cities().numChildren(), 1);
}

TEST_F(CitiesMapTest, ATapOpensTheCityAndADragDoesNot) {
    openView({100, 50});
    std::vector<int> opened;
    Scope scope;
    listen(scope, ManagerStream::CITY_OPEN, [&](int id) { opened.push_back(id); });
    const auto centre = centerOf(cities().myCity());
    // Starts on the city, so press and release alone would look like a tap; the 60 px between them
    // make it a pan.
    drag(centre, centre + Point(60, 0));
    EXPECT_TRUE(opened.empty());
    runFrames(30);
    // The pan has moved the map, so the city's centre is worked out afresh.
    tap(centerOf(cities().myCity()));
    EXPECT_THAT(opened, testing::ElementsAre(model::MAIN_CITY));
}

TEST_F(CitiesMapTest, TheOwnCitysHintNamesThePlayerAndTheAlliance) {
    user().profile.firstName = "Rowan";
    user().profile.lastName = "Ashby";
    joinAlliance();
    openView({100, 50});
    moveTo(centerOf(cities().myCity()));
    runFrames(1);
    const auto* hint = cities().hint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->locationText(), "Rowan Ashby");
    EXPECT_EQ(hint->positionText(), "x: 100; y: 50");
    // The player's name takes the place line, and the owner line stays empty.
    EXPECT_EQ(hint->ownerText(), "");
    EXPECT_EQ(hint->allianceText(), "[GLD] The Gilded Rose");
    EXPECT_EQ(hint->position(), cities().myCity()->position() + CitiesMap::HINT_OFFSET);
    saveScreenshot("alliance_city_hint");
    // A corner away from the city: the hint must go once the pointer leaves.
    moveTo({5, 5});
    runFrames(1);
    EXPECT_EQ(cities().hint(), nullptr);
}

} // namespace
} // namespace qm
