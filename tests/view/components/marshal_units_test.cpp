/*
 * Tests the panels that show a marshal with his armour, boosts and troops, and the tile that names
 * the squad's owner and his city. allyDefence() builds the record of an ally's squad, from which
 * the ally tests make their component or tile; the player's own marshal is built by hand. The
 * tests then read labels and positions, and tap to see which window or map event follows. Windows
 * are not really opened: the fixture's RecordingWindows keeps the calls and their data for the
 * checks.
 */
#include "game/core/events/world.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/army.hpp"
#include "game/core/panels/building.hpp"
#include "game/model/troops.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/marshal_data.hpp"
#include "support/view/view_test.hpp"
#include "support/windows/recording_windows.hpp"
#include "view/components/marshal_card.hpp"
#include "view/components/marshal_units.hpp"
#include "view/widgets/image_frames.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

// The ids index DictionaryInfo::armors(). The mace and the chain mail bring two boosts each, which
// gives the four that the ally test counts.
constexpr int MACE = 3;        // 7=6 12=2
constexpr int CHAIN_MAIL = 13; // 2=10 18=4
constexpr int HOOD = 17;       // 21=3

std::shared_ptr<UnitsDataObject> group(int id, int count, int level) {
    auto units = std::make_shared<UnitsDataObject>();
    units->id = id;
    units->count = count;
    units->level = level;
    return units;
}

/// An ally's squad that stands in the player's city.
std::shared_ptr<model::DefenceInfo> allyDefence(std::string tag, std::vector<int> armorIds) {
    DefenceDataObject data;
    // The marshal and the alliance are created here because a record may lack them; the user, the
    // locations and the units are filled in through what a new record already holds.
    data.marshal = std::make_shared<MarshalDataObject>();
    data.marshal->id = 2;
    data.marshal->level = 4;
    data.marshal->xp = 12345;
    std::vector<ArmorDataObject> worn;
    for (const int id : armorIds) worn.push_back({.key = "a" + std::to_string(id), .armorId = id});
    data.marshal->armors = worn;
    data.user->firstName = "Ysolde";
    data.user->lastName = "Fen";
    data.user->userLevel = 23;
    // An empty tag leaves the user without an alliance, rather than with one whose tag is empty.
    if (!tag.empty()) {
        data.user->alliance = std::make_shared<AllianceDataObject>();
        data.user->alliance->tag = std::move(tag);
    }
    // The owner's own city and the squad's present place differ in their coordinates, so a view
    // that took the wrong one would be found out: the link must lead to 120, 45 and not to 7, 8.
    data.locationDefence->name = "Fenhold";
    data.locationDefence->x = 120;
    data.locationDefence->y = 45;
    data.locationCurrent->x = 7;
    data.locationCurrent->y = 8;
    // Two groups of different level, 123000 + 456 = 123456 units in all.
    data.units->listUnits = UnitGroups{{1, group(1, 123000, 3)}, {2, group(2, 456, 2)}};
    return std::make_shared<model::DefenceInfo>(std::move(data));
}

class MarshalUnits : public ViewTest {
protected:
    // Derived fixtures pass another screen size; the background is shown before any component.
    explicit MarshalUnits(PixelSize size = {768, 1024}) : ViewTest(LOADED, size) { show<ImageBackground>(768, 1400); }

    std::vector<std::string> heard;
    Scope _ears;
    RecordingWindows _windows;
};

TEST_F(MarshalUnits, AnAllysSquadShowsHisOwnCityArmourBoostsAndUnits) {
    const auto component = show<MarshalUnitsComponent>(allyDefence("MOOR", {MACE, CHAIN_MAIL}));
    saveScreenshot("marshal_units_ally");
    EXPECT_EQ(component->countUnits(), 123456);
    // The short form is cut, not rounded: 123456 is 123.456 thousand, which rounding would turn
    // into 123.5.
    EXPECT_EQ(component->unitsLabel()->text(), "Troops: 123.4 k");
    EXPECT_EQ(component->infoTile->marshalLabel()->text(), "[MOOR] Ysolde Fen");
    EXPECT_EQ(component->infoTile->cityLabel()->text(), "Fenhold");
    EXPECT_EQ(component->infoTile->marshalLevelLabel()->text(), "23");
    // The threshold is taken from the rules for level 4, the level in the record, so the test
    // follows a change in their table.
    EXPECT_EQ(component->progress()->text(), "Experience: 12345/" + MathEX::numberToString(marshalThreshold(4)));
    // The weapon's and the body armour's captions, and their boosts stacked from under the bar.
    EXPECT_EQ(component->weapon()->captionText(), DictionaryInfo::armors()[MACE]->caption());
    EXPECT_FALSE(component->weapon()->empty()->visible());
    // No hood was given, so this slot keeps its placeholder while the weapon's is hidden.
    EXPECT_TRUE(component->head()->empty()->visible());
    EXPECT_THAT(component->boostsList(), SizeIs(4));
    EXPECT_DOUBLE_EQ(component->head()->y(), component->progress()->y() + 50);
    // The gap is more than one block's height because the chain mail's boosts stand between the
    // two slots.
    EXPECT_GT(component->weapon()->y(), component->body()->y() + MarshalArmorBlock::BACK_HEIGHT);
    EXPECT_EQ(component->scroll()->numChildren(), 2);
    // One tile for each group, the second directly under the first.
    EXPECT_DOUBLE_EQ(component->scroll()->childAt(1)->y(), MiracleReinforceUnitTile::HEIGTH);

    // A still touch on the portrait opens his card with what the record holds; a moving one does nothing.
    const Point portrait = centerOf(component->image());
    press(portrait);
    // The finger travels 30 before it lifts, so the release must not count as a tap.
    moveTo(portrait + Point{30, 0});
    release(portrait + Point{30, 0});
    EXPECT_EQ(_windows.timesOpened(Panels::SELECT_MARSHAL_DIALOG.name), 0);
    tap(portrait);
    const auto& card = _windows.dataOf(Panels::SELECT_MARSHAL_DIALOG);
    EXPECT_EQ(card.id, 2);
    EXPECT_EQ(card.xp, 12345);
    // An ally's armour reaches the card as ids by slot; std::get throws if the card holds another
    // form. The mace is in slot 1 and the chain mail in slot 2.
    EXPECT_THAT(std::get<SelectMarshalDialogData::IdsBySlot>(card.armors),
                ElementsAre(Pair(1, MACE), Pair(2, CHAIN_MAIL)));

    tap(component->scroll()->childAt(0));
    // The first tile is the group of level 3, and the dialog is given that level.
    EXPECT_EQ(_windows.dataOf(Panels::UNIT_PARAMS_DIALOG).levelMail, 3);
}

TEST_F(MarshalUnits, WithoutArmourTheSlotsKeepTheirPlacesAndWithoutAnAllianceTheNameHasNoBrackets) {
    const auto component = show<MarshalUnitsComponent>(allyDefence("", {}));
    EXPECT_EQ(component->infoTile->marshalLabel()->text(), "Ysolde Fen");
    EXPECT_FALSE(component->boostsExists());
    // Without boosts the slots stand evenly, 90 apart, in the order head, body, weapon.
    EXPECT_THAT((std::vector{component->head()->y(), component->body()->y(), component->weapon()->y()}),
                ElementsAre(460, 550, 640));
    EXPECT_TRUE(component->weapon()->empty()->visible());
}

TEST_F(MarshalUnits, ASquadWithoutAMarshalShowsHimHiddenAndHisPortraitOpensNothing) {
    auto defence = allyDefence("MOOR", {});
    // allyDefence() always makes a marshal, so he is taken out afterwards; the owner and the units
    // stay.
    defence->marshal = nullptr;
    const auto component = show<MarshalUnitsComponent>(defence);
    saveScreenshot("marshal_units_hidden");
    EXPECT_EQ(component->nameLabel()->text(), "Marshal");
    EXPECT_EQ(component->levelText(), "?");
    EXPECT_EQ(component->progress()->text(), "Experience: ?");
    EXPECT_DOUBLE_EQ(component->progress()->value(), 0);
    // His squad and owner as for any other.
    EXPECT_EQ(component->countUnits(), 123456);
    EXPECT_EQ(component->infoTile->marshalLabel()->text(), "[MOOR] Ysolde Fen");
    EXPECT_EQ(component->image(), nullptr);
    // There is no portrait to find the centre of, so the tap goes to a fixed point in the
    // component's own coordinates.
    tap(component->localToGlobal({180, 310}));
    EXPECT_EQ(_windows.timesOpened(Panels::SELECT_MARSHAL_DIALOG.name), 0);
}

TEST_F(MarshalUnits, ThePlayersOwnMarshalWithAMissingLevelShowsTheExperienceOverAFullBar) {
    auto marshal = std::make_shared<model::MarshalInfo>();
    marshal->id = 1;
    // A level for which the rules have no threshold: the text leaves out the "/" part, and the bar
    // is filled to its maximum rather than left empty.
    marshal->level = 999;
    marshal->xp = 77;
    // Put in the player's list under the same id, 1, that the component is given below, as the
    // card must receive this very object.
    user().listMarshals.push_back(marshal);
    // The key is the slot: 3 is the head, whose caption is checked below.
    model::WornArmors worn{{3, std::make_shared<model::ArmorInfo>(model::ArmorInfo{"h", HOOD})}};
    const auto component = show<MyMarshalUnitsComponent>(UnitGroups{{4, group(4, 2500, 1)}}, worn, 1, 999, 77);
    saveScreenshot("marshal_units_own");
    EXPECT_EQ(component->progress()->text(), "Experience: 77");
    EXPECT_DOUBLE_EQ(component->progress()->value(), component->progress()->maximum());
    EXPECT_EQ(component->head()->captionText(), DictionaryInfo::armors()[HOOD]->caption());
    tap(component->image());
    // Compares pointers: the player's own marshal is handed over whole, where an ally's card gets
    // single values.
    EXPECT_EQ(_windows.dataOf(Panels::SELECT_MARSHAL_DIALOG).info, marshal);
}

TEST_F(MarshalUnits, TheOwnerLinkClosesTheDialogsAndGoesToTheCityOnTheMapOrMovesTheOpenMap) {
    const auto tile = show<MarshalInfoTile>(allyDefence("MOOR", {}));
    // Both events go into one list, so the check at the end covers their order as well as their
    // targets.
    std::vector<std::pair<std::string, Point>> went;
    listen(_ears, ManagerStream::WORLD_OPEN, [&](const WorldTarget& to) { went.emplace_back("open", *to.position); });
    listen(_ears, ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON,
           [&](const WorldTarget& to) { went.emplace_back("look", *to.position); });

    const Point link = centerOf(tile->link());
    // A drag that starts on the link sends nobody anywhere and closes no dialog.
    press(link);
    moveTo(link + Point{25, 0});
    release(link + Point{25, 0});
    EXPECT_THAT(went, IsEmpty());
    tap(tile->link());
    // The flag decides which event a tap sends: "open" while the map is closed, "look" once it is
    // open.
    game().openWorld = true;
    tap(tile->link());
    EXPECT_THAT(went, ElementsAre(Pair("open", Point{120, 45}), Pair("look", Point{120, 45})));
    // One call for each of the two taps, and none for the drag.
    EXPECT_THAT(_windows.takeCalls(), ElementsAre("closeAllDialog", "closeAllDialog"));
}

TEST_F(MarshalUnits, ASelectedTileShowsItsBackgroundAndTheBadgeFollowsTheName) {
    auto early = make<MyMarshalInfoTile>();
    // Selected before it is on the stage: the tile has to remember the state until its background
    // can be shown.
    early->setSelected(true);
    stage().addChild(early);
    runFrames(2);
    EXPECT_TRUE(early->backround()->visible());
    early->setSelected(false);
    EXPECT_FALSE(early->backround()->visible());

    const auto tile = show<MarshalInfoTile>(allyDefence("LONGER", {}));
    // The badge follows the name's measured width: 30 to the left of the text and 20 after it.
    EXPECT_NEAR(tile->marshalLevelBackground()->x(), 30 + tile->marshalLabel()->textSize().width + 20, 0.01);
    EXPECT_GT(tile->marshalLevelBackground()->x(), early->marshalLevelBackground()->x());
}

// The same set-up on a taller and wider screen, for layouts that depend on the size.
class MarshalUnitsTall : public MarshalUnits {
protected:
    MarshalUnitsTall() : MarshalUnits({1080, 1920}) {}
};

TEST_F(MarshalUnitsTall, LookRightOnATallScreen) {
    // All three slots are filled, so each has boosts under it. Nothing is asserted here; the
    // result is the picture.
    show<MarshalUnitsComponent>(allyDefence("MOOR", {MACE, CHAIN_MAIL, HOOD}));
    saveScreenshot("marshal_units_ally_tall");
}

} // namespace
} // namespace qm::test
