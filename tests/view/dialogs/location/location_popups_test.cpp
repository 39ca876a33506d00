/*
 * Opens the pop-ups of the world map's cells over hand-made cells and checks the texts they show,
 * what their buttons send and what stays behind once they close. The base fixture records marches
 * and map moves from the event streams, and the derived fixtures add ready-made cities and
 * wonders. Tests set up the user and game state before opening a dialog, then tap by visible text.
 * A later change is first written to the model and then announced with a dispatch, and most checks
 * of the redrawn dialog wait for a few frames.
 */
#include "game/core/events/alliance.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/core/events/alliance_territory.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/global_event.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/user.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panels/quest.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/event_info.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/profile_records.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/model/troops.hpp"
#include "game/model/user_info.hpp"
#include "game/model/world_location.hpp"
#include "game/protocol/records/achievements.hpp"
#include "game/protocol/records/alliance.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/dialogs/location/enemy_location_view_dialog.hpp"
#include "view/dialogs/location/field_rules.hpp"
#include "view/dialogs/location/my_location_view_dialog.hpp"
#include "view/dialogs/location/other_city_location_view_dialog.hpp"
#include "view/dialogs/location/resource_location_view_dialog.hpp"
#include "view/dialogs/location/temple_power_location_dialog.hpp"
#include "view/dialogs/location/wonder_location_dialog.hpp"
#include "view/graphics/texture_manager.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

/// Stands in for a dialog that a pop-up opens, to tell what it was opened with.
template <class Data>
class Probe : public WithData<BaseSmallDialog, Data> {};

class LocationPopups : public DialogTest {
protected:
    // The player gets id 1, which is why owner(1, ...) stands for the player in the tests. The
    // words "look" and "open" in the log tell whether the shown map was moved or the world was
    // opened, and a target without a position is logged as 0#0.
    explicit LocationPopups(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {
        user().profile.id = 1;
        listen(_ears, UserActionStream::MARCH_PRE_ATTACK,
               [this](const MarchPreAttack& asked) { marches.push_back(asked); });
        listen(_ears, ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON,
               [this](const WorldTarget& to) { went.push_back("look " + key(to.position.value_or(Point{}))); });
        listen(_ears, ManagerStream::WORLD_OPEN,
               [this](const WorldTarget& to) { went.push_back("open " + key(to.position.value_or(Point{}))); });
    }
    // The source is a static member and outlives the fixture, so a "mail" or "map" left by one
    // test would otherwise be seen by the next.
    ~LocationPopups() override { AnaliticsManager::attackOpenSource.clear(); }

    // Coordinates are cut to whole numbers, so {-5, 8} gives "-5#8". Cells use this form as their
    // keyXY and the log of map moves uses it too.
    static std::string key(Point at) { return std::to_string(int(at.x)) + "#" + std::to_string(int(at.y)); }

    // The key and the record's coordinates come from the same point and so cannot disagree. In
    // these tests type 3 is a city, 4 a wasteland, 5 to 7 are fields, 9 is a camp, 10 an event's
    // camp, 11 the temple, 12 a wonder and 13 an obelisk.
    std::shared_ptr<model::WorldLocation> cellOf(int type, Point at, int level = 1) {
        auto made = std::make_shared<model::WorldLocation>();
        made->keyXY = key(at);
        made->location->type = type;
        made->location->x = int(at.x);
        made->location->y = int(at.y);
        made->location->level = level;
        return made;
    }
    // An alliance id of 0 leaves the alliance pointer unset rather than making an alliance
    // numbered 0, and the tag is then ignored.
    static std::shared_ptr<UserDataObject> owner(int id, std::string first, std::string last, int allianceId = 0,
                                                 std::string tag = {}) {
        auto made = std::make_shared<UserDataObject>();
        made->id = id;
        made->firstName = std::move(first);
        made->lastName = std::move(last);
        made->userLevel = 20;
        if (allianceId > 0) {
            made->alliance = std::make_shared<AllianceDataObject>();
            made->alliance->id = allianceId;
            made->alliance->tag = std::move(tag);
            made->alliance->arms = "arms_1.png";
        }
        return made;
    }
    // Replaces the whole alliance, so member and request lists have to be filled after this call.
    // Role 1 is the default, and the tests also use 2 for a player who may invite.
    void joinAlliance(int id, int role = 1) {
        AllianceDataObject data;
        data.id = id;
        data.tag = "HMR";
        data.arms = "arms_2.png";
        data.role = role;
        user().alliance = model::AllianceInfo::createOwn(data);
    }
    // An existing city under the same id is replaced. City 1 is not added by this helper: tests
    // reach it with at(1) and expect it to be there already.
    void addCity(int id, Point at) {
        auto city = user().cities[id] = std::make_shared<model::CityInfo>(id);
        city->position = at;
    }
    // Gives null when no panel of that name is found, so callers assert on the result before
    // reading through it. The type of the data follows from the key.
    template <class Data>
    const Data* openedWith(PanelKey<Data> key) {
        const auto* panel = PanelManager::topPanel(key.name);
        return panel ? panel->panelData().template get<Data>() : nullptr;
    }
    /// The shot at this size, under the name.
    void look(const std::string& name) { saveScreenshot(name); }

    // Filled in the order of the requests. The tests read an mType of 1 as an attack, 2 as
    // scouting and 3 as reinforcement.
    std::vector<MarchPreAttack> marches;
    std::vector<std::string> went;
    // Declared after the vectors and therefore destroyed before them, since the listeners
    // registered through it write into both.
    Scope _ears;
};

TEST_F(LocationPopups, TheOwnCityEntersTheCityStandingThereAndShowsThePlayersOwnEmblem) {
    std::vector<int> entered;
    listen(_ears, UserActionStream::CITY_OPEN, [&](int city) { entered.push_back(city); });
    std::vector<int> asked;
    listen(_ears, UserActionStream::ALLIANCE_GET_INFO_ALLIANCE,
           [&](const ById& alliance) { asked.push_back(alliance.id); });
    // Only city 2 stands at the cell's 40, 41, while city 1 is moved to 10, 11. Entering 2
    // therefore shows that the city was found by its position and not taken from the one on
    // screen.
    addCity(2, {40, 41});
    user().cities.at(1)->position = Point(10, 11);
    joinAlliance(6);

    // The cell was stored before the player joined: its owner names no alliance.
    auto city = cellOf(3, {40, 41}, 7);
    city->location->name = "Lowfold";
    city->location->user = owner(1, "Aldric", "Moor");
    auto popup = open<MyLocationViewDialog>(Panels::MY_LOCATION_VIEW_DIALOG, {city});
    look("location_own_city");
    EXPECT_TRUE(shows("Lowfold"));
    EXPECT_TRUE(shows("Aldric Moor"));
    EXPECT_TRUE(shows("x: 40; y: 41"));
    tapText("View");
    EXPECT_THAT(entered, ElementsAre(2));
    EXPECT_TRUE(popup->disposed());

    // A stale cell where none of the cities stands enters the city on screen.
    open<MyLocationViewDialog>(Panels::MY_LOCATION_VIEW_DIALOG, {cellOf(3, {90, 90})});
    tapText("View");
    EXPECT_THAT(entered, ElementsAre(2, 1));

    // With one city left, the cell at 90, 90 still matches nothing, and the pop-up must fall back
    // to city 1 again.
    user().cities.erase(2);
    open<MyLocationViewDialog>(Panels::MY_LOCATION_VIEW_DIALOG, {cellOf(3, {90, 90})});
    tapText("View");
    EXPECT_THAT(entered, ElementsAre(2, 1, 1)) << "the one city, wherever the cell";
}

/// The own city's pop-up, hidden as its emblem hides it.
class HidingCity : public MyLocationViewDialog {
public:
    using LocationPopup::hideDialog;
    using LocationPopup::isHidden;
};

// The order matters here: the pop-up is hidden, sees the wait dialog close, then the child, and
// only while hidden reacts to a look elsewhere. The same look is sent in both states to tell them
// apart.
TEST_F(LocationPopups, AHiddenPopUpComesBackOnceTheChildHasClosedAndClosesOnALookElsewhere) {
    auto city = cellOf(3, {10, 11});
    city->location->user = owner(1, "Aldric", "Moor");
    auto popup = open<HidingCity>(Panels::MY_LOCATION_VIEW_DIALOG, {city});
    popup->hideDialog();
    EXPECT_FALSE(popup->visible());
    dispatch(PanelEvent::CLOSE_NEW_GUI, std::string("waitResponseDialog"));
    // Time is let pass so that a return wrongly set off by the wait dialog would have happened
    // before the check.
    advance(5ms);
    EXPECT_TRUE(popup->isHidden()) << "the wait dialog closes before the child opens";
    // The notice comes twice on purpose: a second closing before the pop-up has returned must not
    // disturb the return.
    dispatch(PanelEvent::CLOSE_NEW_GUI, std::string("infoAllianceDialog"));
    dispatch(PanelEvent::CLOSE_NEW_GUI, std::string("infoAllianceDialog"));
    advance(1ms);
    EXPECT_FALSE(popup->isHidden());
    EXPECT_TRUE(popup->visible());
    dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, {.position = Point(3, 3)});
    EXPECT_FALSE(popup->disposed()) << "a shown pop-up does not listen";

    popup->hideDialog();
    dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, {.position = Point(3, 3)});
    // The hidden pop-up is expected to be gone after one frame, not within the dispatch itself.
    runFrames(1);
    EXPECT_TRUE(popup->disposed());
}

TEST_F(LocationPopups, TheWastelandsLinkMovesTheShownMapOrOpensItAndRelocatingOpensTheMove) {
    // Both rounds use the same cell and add to one log. With the world on screen the link sends
    // the look, without it the opening, which gives "look -5#8" and then "open -5#8".
    for (const bool worldOnScreen : {true, false}) {
        game().openWorld = worldOnScreen;
        auto popup = open<EmptyLocationViewDialog>(Panels::EMPTY_LOCATION_VIEW_DIALOG, {cellOf(4, {-5, 8})});
        if (worldOnScreen) look("location_wasteland");
        tapText("x: -5; y: 8");
        EXPECT_TRUE(popup->disposed());
    }
    EXPECT_THAT(went, ElementsAre("look -5#8", "open -5#8"));

    // The probe has to be registered before the tap, because it takes the place of the move dialog
    // and keeps the data that dialog would have received.
    registerPanel<Probe<LocationDialogData>>(Panels::MOVE_CYTY_DIALOG);
    const auto waste = cellOf(4, {-5, 8});
    open<EmptyLocationViewDialog>(Panels::EMPTY_LOCATION_VIEW_DIALOG, {waste});
    tapText("Relocate");
    EXPECT_FALSE(PanelManager::isOpen("emptyLocationViewDialog"));
    ASSERT_TRUE(openedWith(Panels::MOVE_CYTY_DIALOG));
    // Compares the shared pointers, so the pop-up has to hand on the very cell it was opened with
    // and not an equal copy.
    EXPECT_EQ(openedWith(Panels::MOVE_CYTY_DIALOG)->location, waste);
}

class OtherCity : public LocationPopups {
protected:
    // The owner's id 12 differs from the player's 1. The default alliance 3 makes him an outsider
    // to a player in alliance 6, and passing 6 makes him a fellow member.
    std::shared_ptr<model::WorldLocation> rulersCity(int allianceId = 3) {
        auto city = cellOf(3, {-7, 15}, 9);
        city->location->name = "Dunmere";
        city->location->user = owner(12, "Edda", "Vane", allianceId, "OAK");
        city->location->user->power = std::make_shared<PowerDataObject>();
        city->location->user->power->summary = 12345;
        return city;
    }
};

TEST_F(OtherCity, ARulersCityShowsHisMightAndPactAndReportsTheMarchFromAReport) {
    game().serverTime = 1000;
    auto city = rulersCity();
    // Boost 7 holds the pact's end as a point in server time. Here it is 1000 + 7200 + 300 = 8500,
    // so at 1000 there are 7500 seconds left, shown as 2h 05m.
    city->location->listBoost = std::map<int, double>{{7, 1000 + 2 * 3600 + 5 * 60}};
    auto popup = open<OtherCityLocationViewDialog>(Panels::OTHER_CITY_DIALOG, {city});
    look("location_other_city");
    EXPECT_TRUE(shows("Dunmere"));
    EXPECT_TRUE(shows("Edda Vane"));
    EXPECT_TRUE(shows("[OAK]"));
    EXPECT_TRUE(shows("12 345"));
    EXPECT_TRUE(shows("2h 05m"));
    // Sixty seconds later 7440 seconds are left, which would read 2h 04m. The unchanged text shows
    // that the pop-up does not count this time down.
    game().serverTime = 1060;
    runFrames(2);
    EXPECT_TRUE(shows("2h 05m")) << "worked out once";

    // A source that is already set must survive this pop-up's attack. The camp's pop-up behaves
    // differently and overwrites it with "map".
    AnaliticsManager::attackOpenSource = "mail";
    tapText("Attack");
    ASSERT_THAT(marches, SizeIs(1));
    EXPECT_EQ(marches[0].mType, 1);
    EXPECT_EQ(AnaliticsManager::attackOpenSource, "mail");
    EXPECT_TRUE(popup->disposed());
}

// A pact's end may be any real that a server sends: the time left is read within the range of int, and none before now.
TEST_F(OtherCity, APactsEndAtEitherEndOfTheRangeOfRealsShowsTheTimeWithin) {
    game().serverTime = 1000;
    // Each row pairs an end with the seconds left at 1000. An end of 4e9 leaves 3999999000, more
    // than an int holds, and is cut to INT32_MAX. Ends in the past and a NaN, which compares false
    // with everything, give 0.
    const struct {
        double end;
        int left;
    } cases[]{
        {1e300, INT32_MAX},
        {-1e300, 0},
        {-2147483648.0, 0},
        {4e9, INT32_MAX},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& each : cases) {
        auto city = rulersCity();
        city->location->listBoost = std::map<int, double>{{7, each.end}};
        const auto popup = open<OtherCityLocationViewDialog>(Panels::OTHER_CITY_DIALOG, {city});
        // The expected text comes from the same formatter the rest of the game uses, so the row
        // tests the limiting of the number and not its wording.
        EXPECT_TRUE(shows(GameUtils::getTimeToStringUniversal(each.left))) << each.end;
        // Closed within the loop, so that the text of one row cannot satisfy the check of the
        // next.
        popup->close();
        runFrames(1);
    }
}

TEST_F(OtherCity, ALeaderMayInviteAnOutsiderButAMembersCityOffersOnlyReinforcement) {
    joinAlliance(6, 2);
    // The list names the player alone, which leaves the ruler with id 12 an outsider. It is set
    // after joinAlliance, which would have replaced it.
    user().alliance->listMember = SharedList<UserDataObject>{owner(1, "Aldric", "Moor", 6, "HMR")};
    open<OtherCityLocationViewDialog>(Panels::OTHER_CITY_DIALOG, {rulersCity()});
    look("location_other_city_invite");
    EXPECT_TRUE(shows("Invite"));
    EXPECT_TRUE(shows("Scout"));

    // The request names user 12, the owner of the shown city, and that is what makes the
    // invitation pending. It is stored before the dispatch because the notice carries no data of
    // its own.
    user().alliance->listRequestSend = SharedList<model::AllianceRequest>{std::make_shared<model::AllianceRequest>(
        model::AllianceRequest{.key = "r", .user = owner(12, "Edda", "Vane")})};
    dispatch(ManagerStream::ALLIANCE_SUCCESS_LEADER_SEND_REQUEST);
    runFrames(2);
    look("location_other_city_pending");
    EXPECT_FALSE(shows("Invite to"));

    // The outsider's pop-up would still show Attack and Scout, and the checks for their absence
    // below would fail if it stayed open.
    PanelManager::closeAll();
    runFrames(2);
    auto member = rulersCity(6);
    // The owner is made a member in both places: his own record names alliance 6, and the player's
    // list holds the same record.
    user().alliance->listMember.push_back(member->location->user);
    open<OtherCityLocationViewDialog>(Panels::OTHER_CITY_DIALOG, {member});
    look("location_other_city_member");
    EXPECT_FALSE(shows("Attack"));
    EXPECT_FALSE(shows("Scout"));
    EXPECT_TRUE(shows("Reinforce"));
}

TEST_F(OtherCity, ASquadArrivingThereBringsItsRowAboveTheInvitation) {
    joinAlliance(6, 1);
    open<OtherCityLocationViewDialog>(Panels::OTHER_CITY_DIALOG, {rulersCity()});
    EXPECT_TRUE(shows("Invite"));
    // Takes the first text that starts with the word and gives its top edge, or -1 when there is
    // none. If the row vanished after the update, -1 would fail the comparison below.
    const auto invitationY = [&] {
        for (const auto& text : texts()) {
            if (text.text.starts_with("Invite")) return text.area.y;
        }
        return -1.0;
    };
    const double before = invitationY();
    auto squad = std::make_shared<model::ReinforceInfo>(ReinforceDataObject{});
    // The squad belongs to this city by its target, which equals the coordinates -7, 15 set in
    // rulersCity.
    squad->location = std::make_shared<LocationDataObject>(LocationDataObject{.x = -7, .y = 15});
    // The model is changed first and the notice sent second, so a pop-up that recounts from the
    // list finds the squad there.
    user().listReinforce.push_back(squad);
    dispatch(ManagerStream::UNITS_REINFORCE_ADD, squad);
    runFrames(2);
    look("location_other_city_squads");
    EXPECT_TRUE(shows(": 1"));
    // The vertical coordinate grows downwards, so a greater value means the row has moved down to
    // make room.
    EXPECT_GT(invitationY(), before) << "the invitation moves below the squads";
}

TEST_F(OtherCity, TheQuestsBareCellShowsTheTypeAndTheMarchesAlone) {
    // The cell has no name, owner or might. The name of the type takes the place of the city's
    // name, and a 0 appears instead of a missing number.
    open<OtherCityLocationViewDialog>(Panels::OTHER_CITY_DIALOG, {cellOf(3, {4, 4}, 2)});
    look("location_other_city_bare");
    EXPECT_TRUE(shows("City"));
    EXPECT_TRUE(shows("0"));
    EXPECT_TRUE(shows("Attack"));
    EXPECT_TRUE(shows("Reinforce"));
}

class WonderPopUp : public LocationPopups {
protected:
    // Counts requests instead of answering them. No record arrives by itself, and a test decides
    // when to send one with ALLIANCE_LOCATION_INFO_ADD.
    WonderPopUp() {
        listen(_ears, UserActionStream::ALLIANCE_GET_LOCATION_INFO, [this](const AllianceSite&) { ++asked; });
        listen(_ears, ManagerStream::RESET_WORLD, [this](const ResetWorld&) { ++resets; });
    }
    // State 4 is the captured one and has no countdown. Tests that need a truce or a contest
    // change the state and set statusTime themselves. The level of 2 differs from the levels of
    // the records, so the two sources can be told apart.
    std::shared_ptr<model::WorldLocation> wonderHeldBy(int allianceId, int type = 12) {
        auto wonder = cellOf(type, {300, 0}, 2);
        wonder->location->subtype = 1;
        wonder->location->locationState = 4;
        wonder->location->allianceOwner = std::make_shared<AllianceDataObject>();
        wonder->location->allianceOwner->id = allianceId;
        wonder->location->allianceOwner->tag = "HMR";
        wonder->location->allianceOwner->name = "Hammers";
        return wonder;
    }
    // The time is the end of the period in server time and not a duration, hence callers pass
    // serverTime plus the seconds left.
    static std::shared_ptr<LocationInfoDataObject> recordOf(Point at, int level, int state, int time) {
        auto info = std::make_shared<LocationInfoDataObject>();
        info->worldX = int(at.x);
        info->worldY = int(at.y);
        info->level = level;
        info->state = state;
        info->time = time;
        return info;
    }

    int asked = 0;
    int resets = 0;
};

TEST_F(WonderPopUp, AMemberWaitsForTheRecordToViewItAndSeesItsDefenders) {
    registerPanel<Probe<MiracleDialogData>>(Panels::MIRACLE_DIALOG);
    joinAlliance(6);
    const auto wonder = wonderHeldBy(6);
    auto popup = open<WonderLocationDialog>(Panels::WONDER_LOCATION_DIALOG, {wonder});
    EXPECT_EQ(asked, 1);
    look("location_wonder_member");
    EXPECT_TRUE(shows("[HMR] Hammers"));
    EXPECT_TRUE(shows("Reinforce"));
    EXPECT_FALSE(shows("Attack"));
    // The button is tapped once too early on purpose: without a record the tap must neither close
    // the pop-up nor open the next dialog.
    tapText("View");
    EXPECT_FALSE(popup->disposed()) << "nothing to show before the record";

    // This record is for the cell at 5, 5 and has to be ignored. Were it accepted, the level
    // handed to the next dialog could be 9 instead of 3.
    dispatch(ManagerStream::ALLIANCE_LOCATION_INFO_ADD, recordOf({5, 5}, 9, 1, 0));
    dispatch(ManagerStream::ALLIANCE_LOCATION_INFO_ADD, recordOf({300, 0}, 3, 2, game().serverTime + 90));
    runFrames(2);
    EXPECT_TRUE(shows("1m 30s") || shows("01m 30s")) << "the contest's time left";
    EXPECT_EQ(wonder->location->level, 2) << "the manager writes the cache, not the pop-up";
    tapText("View");
    EXPECT_TRUE(popup->disposed());
    ASSERT_TRUE(openedWith(Panels::MIRACLE_DIALOG));
    // Level 3 comes from the matching record, while the cell still says 2, so the next dialog is
    // given the record and not the cached cell.
    EXPECT_EQ(openedWith(Panels::MIRACLE_DIALOG)->info->level, 3);
}

TEST_F(WonderPopUp, ItsRowsAreRebuiltWithoutPilingUp) {
    joinAlliance(6);
    const auto wonder = wonderHeldBy(6);
    open<WonderLocationDialog>(Panels::WONDER_LOCATION_DIALOG, {wonder});
    // A newer cell, then a record of a contest and one of a truce.
    const auto round = [&] {
        // Each round sends a newly made cell under the key of the open one, so the pop-up has to
        // drop what it built for the cell before.
        dispatch(ManagerStream::WORLD_UPDATE_LOCATION, {{wonder->keyXY, wonderHeldBy(6)}});
        dispatch(ManagerStream::ALLIANCE_LOCATION_INFO_ADD, recordOf({300, 0}, 2, 2, game().serverTime + 60));
        dispatch(ManagerStream::ALLIANCE_LOCATION_INFO_ADD, recordOf({300, 0}, 3, 3, game().serverTime + 90));
        runFrames(2);
    };
    // One round runs before counting, so that what is made once and then kept belongs to the
    // baseline and only growth per round shows up.
    round();
    const auto objects = DisplayObject::liveCount();
    const auto registrations = Registration::liveCount();
    for (int i = 0; i < 40; ++i) round();
    // A load of the first round may still be under way when it is counted.
    EXPECT_LE(DisplayObject::liveCount(), objects);
    EXPECT_LE(Registration::liveCount(), registrations);
}

TEST_F(WonderPopUp, AnotherAlliancesObeliskUnderATruceHasItsAttacksDisabledAndNoBadge) {
    joinAlliance(6);
    // Alliance 8 holds it while the player is in 6, so the attacks are shown. State 3, a truce, is
    // what disables them.
    auto obelisk = wonderHeldBy(8, 13);
    obelisk->location->locationState = 3;
    obelisk->location->statusTime = game().serverTime + 1;
    open<ObelusLocationDialog>(Panels::OBELUS_LOCATION_DIALOG, {obelisk});
    look("location_obelisk_truce");
    EXPECT_FALSE(shows("2")) << "no level badge";
    EXPECT_FALSE(shows("Reinforce"));
    tapText("Attack");
    EXPECT_THAT(marches, IsEmpty()) << "disabled";

    // The truce ends: the cell and the record are asked for at 0 and at -1 left.
    for (int tick = 0; tick < 3; ++tick) {
        game().serverTime += 1;
        dispatch(ManagerStream::UPDATE_TIME);
    }
    // Over the three ticks the time left is 0, -1 and -2. The first two ask for the cell and the
    // record, and the third asks for nothing. The record's count is one higher because opening the
    // pop-up asks for it as well.
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(asked, 3);
}

TEST_F(LocationPopups, TheTempleShowsItselfAndItsLinkLeavesNoDialogOpen) {
    auto popup = open<TemplePowerLocationDialog>(Panels::TEMPLE_POWER_LOCATION_DIALOG, {cellOf(11, {0, 0}, 3)});
    look("location_temple");
    EXPECT_TRUE(shows("TEMPLE OF POWER") || shows("Temple of Power"));
    tapText("x: 0; y: 0");
    EXPECT_TRUE(popup->disposed());
    // One entry in the log means that the link opened the world and did not send a look besides.
    EXPECT_THAT(went, ElementsAre("open 0#0"));
}

TEST_F(LocationPopups, AHeldFieldNamesThePlayerAndItsCityWhateverTheCellSays) {
    user().profile.firstName = "Aldric";
    user().profile.lastName = "Moor";
    // The city's 10, 11 differs from the field's 12, 11, so the link checked below can only name
    // the city that holds the field.
    user().cities.at(1)->position = Point(10, 11);
    auto field = cellOf(5, {12, 11}, 2);
    // The cell still names the field's former holder.
    field->location->user = owner(44, "Edda", "Vane", 3, "OLD");
    open<ResourceLocationViewDialog>(Panels::RESOURCES_LOCATION_VIEW_DIALOG, {field});
    EXPECT_TRUE(shows("Edda Vane"));
    EXPECT_TRUE(shows("Attack"));
    EXPECT_TRUE(shows("Reinforce")) << "an enemy's field offers all three";

    // Type and coordinates repeat those of the cell, which is how the player's holding and the
    // shown field are matched. The key "f1" is the name under which it is later abandoned.
    auto held = std::make_shared<model::LocationInfo>(
        model::LocationInfo{.key = "f1", .type = 5, .x = 12, .y = 11, .cityId = 1});
    user().cities.at(1)->listLocations.push_back(held);
    dispatch(ManagerStream::USER_LOCATION_ADD, held);
    runFrames(2);
    look("location_field_mine");
    EXPECT_TRUE(shows("Aldric Moor"));
    EXPECT_FALSE(shows("Edda Vane"));
    EXPECT_TRUE(shows("x: 10; y: 11")) << "the holding city";
    // The player's name is shown without rewriting the cell, whose record must still name owner
    // 44.
    EXPECT_EQ(field->location->user->id, 44) << "the cell keeps what the server said";
    EXPECT_TRUE(shows("Abandon"));
    EXPECT_FALSE(shows("Attack"));

    std::vector<std::string> abandoned;
    listen(_ears, UserActionStream::LOCATION_REMOVE,
           [&](const LocationRemove& asked) { abandoned.push_back(asked.key); });
    // The request is sent after the confirmation, and the log holds a single key although two
    // buttons were tapped.
    tapText("Abandon");
    tapText("Yes");
    EXPECT_THAT(abandoned, ElementsAre("f1"));
    // Plays the server's answer: the holding leaves the city's list before the notice, so the
    // pop-up no longer finds it when it works out its case again.
    user().cities.at(1)->listLocations.clear();
    dispatch(ManagerStream::USER_LOCATION_REMOVE, held);
    runFrames(2);
    EXPECT_TRUE(shows("Attack"));
    EXPECT_TRUE(shows("Scout"));
    EXPECT_FALSE(shows("Reinforce")) << "the empty case: the player's own id, no longer held";
}

// A field's level may be any that a server sends: one at the bottom of the range of int has no bonus of the rules.
TEST_F(LocationPopups, AFieldAtTheLeastLevelShowsNoBonus) {
    open<ResourceLocationViewDialog>(Panels::RESOURCES_LOCATION_VIEW_DIALOG, {cellOf(5, {12, 11}, INT32_MIN)});
    // The expected text is that of a rate of 0 for the same type 5, so the lowest level is treated
    // as having no rate at all.
    EXPECT_TRUE(shows(field::bonusText(0, 5)));
}

TEST_F(LocationPopups, AFieldsCaseGivesItsButtonsAndItsSquads) {
    joinAlliance(6);
    auto ally = cellOf(6, {2, 2}, 1);
    // Owner 9 is another user in the player's own alliance 6, which makes the field an ally's and
    // leaves reinforcement as its one march.
    ally->location->user = owner(9, "Bram", "Holt", 6, "HMR");
    auto squad = std::make_shared<model::ReinforceInfo>(ReinforceDataObject{});
    squad->location = std::make_shared<LocationDataObject>(LocationDataObject{.x = 2, .y = 2});
    user().listReinforce.push_back(squad);
    auto popup = open<ResourceLocationViewDialog>(Panels::RESOURCES_LOCATION_VIEW_DIALOG, {ally});
    look("location_field_ally");
    EXPECT_TRUE(shows("[HMR] Bram Holt"));
    EXPECT_FALSE(shows("Attack"));
    EXPECT_FALSE(shows("Scout"));
    tapText("Reinforce");
    ASSERT_THAT(marches, SizeIs(1));
    EXPECT_EQ(marches[0].mType, 3);
    // Nothing in this test sets the source, so "map" was written by the pop-up itself.
    EXPECT_EQ(AnaliticsManager::attackOpenSource, "map");
    EXPECT_TRUE(popup->disposed());

    // Without an owner record, as the quest's guidance opens it.
    open<ResourceLocationViewDialog>(Panels::RESOURCES_LOCATION_VIEW_DIALOG, {cellOf(7, {3, 3}, 1)});
    look("location_field_empty");
    EXPECT_TRUE(shows("Attack"));
    EXPECT_TRUE(shows("Scout"));
    EXPECT_FALSE(shows("Reinforce"));
}

TEST_F(LocationPopups, ACampBurnsUntilItHasRestoredAndItsMarchesReportTheMap) {
    game().serverTime = 1000;
    auto camp = cellOf(9, {20, 4}, 3);
    // The camp burns while the server time is below this end: 1000 is before 1030, and 1031 below
    // is past it.
    camp->location->restore = 1030;
    auto popup = open<EnemyLocationViewDialog>(Panels::ENEMY_LOCATION_VIEW_DIALOG, {camp});
    look("location_camp");
    const auto burning = screenshot();
    game().serverTime = 1031;
    dispatch(ManagerStream::UPDATE_TIME);
    // The frames give the plain picture time to take the place of the burning one before the
    // second shot.
    runFrames(30);
    const auto plain = screenshot();
    // Only a difference between the two shots is proved here. The comparison does not say which
    // picture was drawn.
    EXPECT_FALSE(std::ranges::equal(plain.pixels(), burning.pixels())) << "the plain picture";
    AnaliticsManager::attackOpenSource = "mail";
    tapText("Scout");
    ASSERT_THAT(marches, SizeIs(1));
    EXPECT_EQ(marches[0].mType, 2);
    EXPECT_EQ(marches[0].location, camp);
    EXPECT_EQ(AnaliticsManager::attackOpenSource, "map");
    EXPECT_TRUE(popup->disposed());
}

/// The attack quest's guidance for a camp of one level.
class AttackGuidance : public model::IQuestHelp {
public:
    explicit AttackGuidance(int level) : _level(level) {}
    int type() const override { return 14; }
    int id() const override { return 1; }
    int status() const override { return 2; }
    int mode() const override { return 0; }
    // This is the type that cellOf gets for a camp. Together with the level in subType2 it says
    // which pop-up the guidance is meant for.
    int subType1() const override { return 9; }
    int subType2() const override { return _level; }
    int value() const override { return 0; }
    int total() const override { return 1; }
    std::optional<model::QuestDialogHint> dialogData() const override { return std::nullopt; }
    void updateArrow(std::string_view) override {}

private:
    int _level;
};

TEST_F(LocationPopups, TheAttackQuestPointsAtTheAttackOfItsCampsLevelOnly) {
    registerPanel<Probe<NoData>>(Panels::QUEST_WINDOW_HELP_DIALOG);
    const auto guidance = make<AttackGuidance>(4);
    game().questHelp = guidance;
    std::vector<std::string> arrows;
    // Held weakly, so that the test does not itself keep the button alive after its dialog has
    // closed.
    Weak<DisplayObject> pointedAt;
    listen(_ears, ManagerStream::QUEST_DIALOG_ADD_ARROW, [&](const QuestArrow& arrow) {
        arrows.push_back("add");
        pointedAt = arrow.template_;
    });
    listen(_ears, ManagerStream::QUEST_DIALOG_REMOVE_ARROW, [&] { arrows.push_back("remove"); });

    open<EnemyLocationViewDialog>(Panels::ENEMY_LOCATION_VIEW_DIALOG, {cellOf(9, {8, 8}, 5)});
    EXPECT_THAT(arrows, IsEmpty()) << "another level's camp";
    PanelManager::close("enemyLocationViewDialog");
    runFrames(2);
    // Closing the first pop-up may leave entries of its own, and the next check expects exactly
    // the arrows of the second one.
    arrows.clear();

    open<EnemyLocationViewDialog>(Panels::ENEMY_LOCATION_VIEW_DIALOG, {cellOf(9, {8, 9}, 4)});
    // An older arrow is taken away before the new one is added, so the order of the two entries is
    // part of the check.
    EXPECT_THAT(arrows, ElementsAre("remove", "add"));
    EXPECT_TRUE(PanelManager::isOpen("questWindowHelpDialog"));
    ASSERT_TRUE(pointedAt.get());
    EXPECT_TRUE(shows("Attack"));
    EXPECT_TRUE(dynamic_cast<Button*>(pointedAt.get())) << "the attack button";
    PanelManager::close("enemyLocationViewDialog");
    runFrames(2);
    EXPECT_THAT(arrows, ElementsAre("remove", "add", "remove")) << "its arrow goes with it";
    game().questHelp = nullptr;
}

TEST_F(LocationPopups, AnEventCampsBarFollowsTheBonusAndEndsWithTheEvent) {
    auto& tasks = *game().taskManager;
    const auto event = std::make_shared<model::BaseGlobalEventInfo>(1, 1, 0, nullptr, 3, std::vector<int>{});
    // Both tasks run before the pop-up opens: the event itself and, separately, the bonus that
    // gives the bar its +30%.
    tasks.startTask(model::Task::GLOBAL_EVENT,
                    std::make_shared<model::QueueGlobalEvent>(model::Queue::single(3600), event));
    tasks.startTask(model::Task::EVENT_BONUS, std::make_shared<model::Queue>(model::Queue::single(1800)));
    open<EnemyLocationViewDialog>(Panels::ENEMY_LOCATION_VIEW_DIALOG, {cellOf(10, {30, 30}, 2)});
    look("location_event_camp");
    EXPECT_TRUE(shows("+30%"));

    // The tasks are removed by hand well before their 3600 and 1800 seconds are over, so the
    // pop-up has to look at the tasks themselves and not at a time it noted earlier.
    tasks.removeTask(model::MAIN_CITY, model::Task::EVENT_BONUS, model::SINGLE_KEY);
    tasks.removeTask(model::MAIN_CITY, model::Task::GLOBAL_EVENT, model::SINGLE_KEY);
    // The end is told by no notice of the event's own; the next tick finds it gone.
    dispatch(ManagerStream::UPDATE_TIME);
    runFrames(2);
    look("location_event_camp_over");
    EXPECT_TRUE(shows("No bonus yet"));
    EXPECT_FALSE(shows("+30%"));
}

TEST_F(LocationPopups, TwentyOpeningsOfEachLeaveWhatOneLeaves) {
    joinAlliance(6);
    auto city = cellOf(3, {7, 7}, 4);
    city->location->user = owner(12, "Edda", "Vane", 3, "OAK");
    auto wonder = cellOf(12, {300, 0}, 2);
    wonder->location->allianceOwner = std::make_shared<AllianceDataObject>();
    wonder->location->allianceOwner->id = 6;
    // A contest with ten minutes to go keeps the countdown running during each opening, so what
    // the countdown registers is covered by the counts too.
    wonder->location->locationState = 2;
    wonder->location->statusTime = game().serverTime + 600;
    // The second argument carries nothing but a type: the dialog class is read from it, as a
    // lambda's parameters are deduced and the call cannot name the class plainly.
    const auto each = [&](auto key, auto made, std::shared_ptr<model::WorldLocation> cell) {
        using Dialog = typename decltype(made)::type;
        const auto once = [&] {
            open<Dialog>(key, {cell});
            PanelManager::close(key.name);
            runFrames(2);
        };
        // The first opening may load things that are kept for later, such as textures. Counting
        // after it turns them into the baseline, and any object, registration or texture that a
        // further opening leaves behind breaks the equality.
        once();
        const auto objects = DisplayObject::liveCount();
        const auto registrations = Registration::liveCount();
        const auto textures = TextureManager::sizeTextures();
        for (int i = 0; i < 20; ++i) once();
        EXPECT_EQ(DisplayObject::liveCount(), objects) << key.name;
        EXPECT_EQ(Registration::liveCount(), registrations) << key.name;
        EXPECT_EQ(TextureManager::sizeTextures(), textures) << key.name;
    };
    each(Panels::MY_LOCATION_VIEW_DIALOG, std::type_identity<MyLocationViewDialog>{}, city);
    each(Panels::OTHER_CITY_DIALOG, std::type_identity<OtherCityLocationViewDialog>{}, city);
    each(Panels::EMPTY_LOCATION_VIEW_DIALOG, std::type_identity<EmptyLocationViewDialog>{}, cellOf(4, {1, 1}));
    each(Panels::RESOURCES_LOCATION_VIEW_DIALOG, std::type_identity<ResourceLocationViewDialog>{}, cellOf(6, {2, 1}));
    each(Panels::ENEMY_LOCATION_VIEW_DIALOG, std::type_identity<EnemyLocationViewDialog>{}, cellOf(9, {3, 1}));
    each(Panels::TEMPLE_POWER_LOCATION_DIALOG, std::type_identity<TemplePowerLocationDialog>{}, cellOf(11, {0, 0}));
    each(Panels::WONDER_LOCATION_DIALOG, std::type_identity<WonderLocationDialog>{}, wonder);
    // The wonder's cell of type 12 serves the obelisk's dialog as well, since the key and the
    // class choose the dialog here and not the cell.
    each(Panels::OBELUS_LOCATION_DIALOG, std::type_identity<ObelusLocationDialog>{}, wonder);
}

} // namespace
} // namespace qm::test
