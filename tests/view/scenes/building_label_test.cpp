/*
 * Checks the two kinds of building label: one with plates that slide out beside the level, and a
 * phone badge that lives in a layer shared between buildings. A plate label joins its building
 * when opened or shown, stays live while its plates move and is flattened into one picture once
 * closed. The badge is redrawn piece by piece as its level or upgrade state changes. Both ask a
 * function given by the caller whether an upgrade is possible, and both can carry an action badge.
 */
#include "view/scenes/city/building_label.hpp"

#include "support/view/view_test.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using namespace std::chrono_literals;

/// Labels over a plain field, as they would stand over buildings.
class BuildingLabelTest : public test::ViewTest {
protected:
    // The distance is static and shared by all labels, so the destructor sets it back to 0 for the
    // tests that follow.
    BuildingLabelTest() : ViewTest(COLD) { BuildingLabel::setDistance(170); }
    ~BuildingLabelTest() override { BuildingLabel::setDistance(0); }

    /// The building's view, with a plate label at its label point.
    Ref<BuildingLabel> plateLabel(Point at, int maxLevel = 20) {
        auto building = stage().add<Sprite>();
        building->setPosition(at);
        auto label = make<BuildingLabel>(maxLevel);
        label->initialize(*building);
        label->moveTo(0, 0);
        listen(*label, BuildingLabelEvent::OPENED, "opened");
        listen(*label, BuildingLabelEvent::CLOSED, "closed");
        return label;
    }
    void listen(BuildingLabel& label, const BubblingEvent<>& event, std::string name) {
        label.on(_scope, event, [this, name](const DisplayEvent& each) {
            // Records just what bubbles up from a plate; an event the label itself sends has the
            // same target and current target and is skipped.
            if (&each.target() != &each.currentTarget()) _events.push_back(name);
        });
    }
    // Hands over the events so far and empties the list, so each check sees only what came since
    // the last one.
    std::vector<std::string> takeEvents() { return std::exchange(_events, {}); }

    Scope _scope;
    std::vector<std::string> _events;
};

TEST_F(BuildingLabelTest, APlateLabelSlidesItsNameOrProgressOutAndFlattensOnceClosed) {
    auto named = plateLabel({200, 300});
    // Given before the level, so that the answer is there when the level plate is first drawn.
    named->setCanUpgradeFunc([] { return true; });
    named->setLevelText(7);
    named->setBuildingName("Barracks");
    advance(1s);
    auto* building = named->parent() ? named->parent() : nullptr;
    EXPECT_EQ(building, nullptr) << "a closed label that was never shown stays off the building";
    EXPECT_TRUE(named->flattened());
    EXPECT_EQ(named->levelPlate()->currentLevel(), "7");
    EXPECT_TRUE(named->levelPlate()->canUpgrade());

    // The opening waits for its delay, and a close before it cancels it.
    named->timeOpen();
    advance(100ms);
    named->close();
    advance(1s);
    EXPECT_EQ(named->parent(), nullptr);
    takeEvents();

    // The delay lies between 100 and 200 ms: after the first step the label is still off the
    // building, after the second it is on it.
    named->timeOpen();
    advance(100ms);
    EXPECT_EQ(named->parent(), nullptr);
    advance(100ms);
    ASSERT_NE(named->parent(), nullptr);
    // A flat picture could not show the plates sliding, so the label must be live while it opens.
    EXPECT_FALSE(named->flattened());
    advance(1s);
    EXPECT_TRUE(named->levelPlate()->opened());
    EXPECT_TRUE(named->namePlate()->opened());
    EXPECT_FALSE(named->progressPlate()->opened());
    // Half the distance back plus 20: -85 + 20 = -65.
    EXPECT_EQ(named->levelPlate()->slide()->x(), -170 / 2 + 20);
    // One event from the level plate and one from the name plate.
    EXPECT_THAT(takeEvents(), testing::UnorderedElementsAre("opened", "opened"));

    auto building2 = plateLabel({200, 500});
    // Under construction the progress plate slides out in place of the name plate.
    building2->setBuild(true);
    building2->setLevelText(3);
    building2->setBuildingName("Sawmill");
    building2->setStartParams(30, 100, "0:05:00");
    building2->open();
    // Sent while the plates are still sliding; the new time must replace the one from the start
    // parameters.
    building2->setProgressValue(60, "0:04:00", true);
    advance(1s);
    EXPECT_TRUE(building2->progressPlate()->opened());
    EXPECT_FALSE(building2->namePlate()->opened());
    EXPECT_EQ(building2->progressPlate()->timeField()->text(), "0:04:00");
    EXPECT_TRUE(shows("Barracks"));
    // The name is on screen although the name plate stayed shut.
    EXPECT_TRUE(shows("Sawmill"));
    takeEvents();
    saveScreenshot("building_plates_open");

    // Closing slides every plate back; the name plate leaves, and the label, not shown, goes off the building.
    named->close();
    advance(1s);
    EXPECT_THAT(takeEvents(), testing::Contains("closed"));
    EXPECT_FALSE(named->namePlate()->opened());
    // A closed name plate gives up its children, not merely its place.
    EXPECT_EQ(named->namePlate()->numChildren(), 0);
    EXPECT_TRUE(named->flattened());
    EXPECT_EQ(named->parent(), nullptr);
    EXPECT_FALSE(shows("Barracks"));

    // A shown label stays, flattened into one picture that looks as before.
    building2->show();
    building2->close();
    advance(1s);
    EXPECT_TRUE(building2->flattened());
    EXPECT_NE(building2->parent(), nullptr);
    saveScreenshot("building_plates_closed");
    const auto before = screenshot();
    // A flattened label has to redraw its picture for a new level and be flat again straight away.
    building2->setLevelText(4);
    EXPECT_TRUE(building2->flattened());
    const auto after = screenshot();
    EXPECT_FALSE(std::ranges::equal(after.pixels(), before.pixels(), [](Rgba a, Rgba b) { return a == b; }))
        << "the flat picture shows the new level";
    building2->hide();
    EXPECT_EQ(building2->parent(), nullptr);
}

TEST_F(BuildingLabelTest, ThePlateActionBadgeIsOneAndKeepsTheLabelLive) {
    auto label = plateLabel({300, 300}, 1);
    label->setLevelText(1);
    label->show();
    advance(1s);
    // A building whose highest level is 1 shows the infinity sign instead of a number.
    EXPECT_EQ(label->levelPlate()->currentLevel(), "∞");
    // Hiding a badge that was never shown must do nothing.
    label->hideAction();
    EXPECT_FALSE(label->isActionShown());
    label->showAction();
    // Showing twice still makes one badge, so the single hideAction() below is enough to take it
    // away.
    label->showAction();
    EXPECT_TRUE(label->isActionShown());
    EXPECT_FALSE(label->flattened());
    label->setLevelText(1);
    EXPECT_FALSE(label->flattened()) << "the action badge keeps the label live";
    label->hideAction();
    // Setting the level, even to the same value, gives the label the occasion to flatten again now
    // that no badge holds it live.
    label->setLevelText(1);
    EXPECT_TRUE(label->flattened());
    const auto objects = DisplayObject::liveCount();
    label->dispose();
    EXPECT_LT(DisplayObject::liveCount(), objects);
}

/// The badge of the phones, in a shared layer as in the city.
TEST_F(BuildingLabelTest, ThePhoneBadgeRedrawsOnlyWhatChanged) {
    auto layer = stage().add<LabelContainer>();
    auto building = stage().add<Sprite>();
    building->setPosition(100, 200);
    bool canUpgrade = true;
    auto label = make<BuildingLabelIphone>(20);
    label->initialize(*building);
    label->setCanUpgradeFunc([&] { return canUpgrade; });
    // The badge hangs in the layer and not on the building, so its position has to include the
    // building's own.
    layer->addChild(label->badge());
    label->setLevelText(12);
    label->setLevelPos({10, 0});
    // The building's (100, 200) plus the label point (10, 0), less 8 across and 30 up: (102, 170).
    EXPECT_EQ(label->badge()->position(), Point(100 + 10 - 8, 200 - 30));
    // Drawn with its last text once the atlas is in.
    label->setLevelText(125);
    advance(1s);
    EXPECT_EQ(label->levelText(), "125");
    const auto digits = [&] {
        std::vector<const Image*> found;
        for (const auto& child : label->badge()->children()) {
            // Digits are told from the other images by their scale, as the background is drawn at
            // full size.
            if (const auto* image = dynamic_cast<const Image*>(child.get()); image && image->scaleX() != 1)
                found.push_back(image);
        }
        return found;
    };
    EXPECT_EQ(digits().size(), 3u) << "three digits are drawn at 0.8";
    // The background is the first child and so lies beneath the digits. Its address is kept to see
    // later whether it was replaced.
    const auto* background = label->badge()->children().front().get();
    EXPECT_EQ(background->y(), LevelLabelIphone::BG_UP.y);

    // Another level keeps the background; a construction swaps it for the plain one, with the same digits.
    label->setLevelText(126);
    EXPECT_EQ(label->badge()->children().front().get(), background);
    canUpgrade = false;
    // The label asks about upgrades when its level is set, so the same level is set again to make
    // it notice the change.
    label->setLevelText(126);
    EXPECT_NE(label->badge()->children().front().get(), background);
    EXPECT_EQ(label->badge()->children().front()->y(), LevelLabelIphone::BG.y);
    EXPECT_EQ(digits().size(), 3u);
    EXPECT_FALSE(label->canUpgrade());

    label->showAction();
    label->showAction();
    EXPECT_TRUE(label->isActionShown());
    label->hideAction();
    // A repeated hide must be harmless, like the repeated show before it.
    label->hideAction();
    EXPECT_FALSE(label->isActionShown());
    label->show();
    EXPECT_TRUE(label->badge()->visible());
    label->hide();
    EXPECT_FALSE(label->badge()->visible());
    label->dispose();
    // The layer belongs to the city and outlives the label, so dispose() has to take the badge out
    // of it.
    EXPECT_EQ(layer->numChildren(), 0);
}

} // namespace
} // namespace qm
