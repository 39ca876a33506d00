/*
 * Checks how action bars, framed pictures, price strips, requirement columns, achievement and shop
 * tiles and bonus rows lay themselves out, word their text and answer taps. Most tests put real
 * components on the fixture's stage, feed them rule data or hand-made slots, and read positions,
 * shown texts or collected events back. Tiles that follow the player are driven in two steps: the
 * test writes to the shared user object, then dispatches the stream event that makes the tile read
 * it again. The loaded language is shared state too, so the tests that switch it put it back with
 * a reset.
 */
#include "game/core/events/item.hpp"
#include "game/core/events/user.hpp"
#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/language.hpp"
#include "game/language/speed_up_dialog.hpp"
#include "game/rules/achievement_data.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/unit_data.hpp"
#include "support/sample_pack/sample_pack.hpp"
#include "support/view/view_test.hpp"
#include "view/components/achievement_tile.hpp"
#include "view/components/action_bars.hpp"
#include "view/components/armor_tiles.hpp"
#include "view/components/block_groups.hpp"
#include "view/components/image_containers.hpp"
#include "view/components/info_tab_bonuses.hpp"
#include "view/components/shop_tiles.hpp"
#include "view/widgets/image_frames.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;
using Slot = RequirementSlot;

class Components : public ViewTest {
protected:
    // The background goes up before a test body runs, so what a test shows afterwards lies on top
    // of it.
    Components() { show<ImageBackground>(768, 1024); }

    // Looks at the tile's direct children only and skips hidden images, so a star that is built
    // but not yet earned does not count. The texture comparison tells a gold star from the tile's
    // other pictures.
    static int goldStars(const Sprite& tile) {
        return static_cast<int>(std::ranges::count_if(tile.children(), [](const Ref<DisplayObject>& child) {
            const auto image = child.as<Image>();
            return image && image->visible() && image->texture() == guiTexture("gold_star");
        }));
    }

    // Handed to the subscriptions made in these tests. Their handlers capture locals of the test
    // body by reference, so events must not reach them once that body has ended.
    Scope _scope;
};

TEST_F(Components, BarsKeepWhatIsSetBeforeTheBuildAndIgnoreTapsWhileDisabled) {
    // The texts are set before the bars join the stage, which is the case under test: a bar must
    // hold on to them until it builds its parts. The four bars get the same title on purpose, as
    // the last check counts that text.
    const std::vector<Ref<StylizedActionBar>> bars{make<PurchaseBar>(), make<UpgradeBar>(), make<DemolishBar>(),
                                                   make<RecommendationBar>()};
    int clicks = 0;
    double y = 0;
    for (const auto& bar : bars) {
        bar->setTitleText("A title that is wider than the plate below it");
        bar->setLabelText("1 200");
        bar->setButtonLabelText("Do it");
        bar->on(_scope, StylizedActionBarEvent::BUTTON_CLICK, [&] { ++clicks; });
        stage().addChild(bar)->setPosition(24, y);
        y = bar->bottom() + 20;
    }
    // Disabled after it joined the stage and before the taps, so the first of the four taps must
    // go unheard.
    bars[0]->setButtonDisabled(true);
    stage().add<PriceIcon>(2, "350")->setPosition(24, y);
    const auto lacking = stage().add<PriceIcon>(0, "9 000");
    lacking->setPosition(200, y);
    // The second price icon is locked so that the screenshot holds both looks side by side.
    lacking->setLock(true);
    saveScreenshot("action_bars");

    for (const auto& bar : bars) tap(centerOf(bar->button()));
    // Four bars are tapped and one is disabled: 4 - 1 = 3.
    EXPECT_EQ(clicks, 3);
    // Four bars were given this title, yet it is expected on the stage just twice, so not every
    // kind of bar displays the title it is given.
    EXPECT_EQ(std::ranges::count(texts(), bars[0]->titleText(), &ShownText::text), 2);
}

// With an icon the label runs from the icon's right edge up to the button's frame; without one it keeps 20 clear on
// either side. Both are centred on the plate and then stand 3 lower.
TEST_F(Components, ABarsLabelFillsThePlateBetweenItsIconOrMarginAndTheFrame) {
    // Pairs a bar with the texture name of its icon. An empty name marks the bar that has none and
    // picks the margin branch below.
    const std::vector<std::pair<Ref<StylizedActionBar>, std::string_view>> bars{
        {make<PurchaseBar>(), "ico_diamond"}, {make<UpgradeBar>(), "time_icon"}, {make<DemolishBar>(), ""}};
    double y = 0;
    for (const auto& [bar, icon] : bars) {
        bar->setLabelText("12 345");
        bar->setButtonLabelText("Go");
        stage().addChild(bar)->setPosition(24, y);
        y = bar->bottom() + 20;
        const auto button = bar->button();
        ASSERT_TRUE(button);
        // The parts are reached through the button: its parent is the plate, and the plate's first
        // child is taken for its back. A new part placed beneath the back would break the
        // measurements that follow.
        const auto& plate = *button->parent();
        const auto& back = *plate.childAt(0);
        const DisplayObject* label = nullptr;
        const DisplayObject* iconImage = nullptr;
        // Only the plate's direct children are looked at, so the button's own caption, which lies
        // deeper, cannot be mistaken for the bar's label.
        for (const auto& child : plate.children()) {
            if (child.as<FittedLabel>()) label = child.get();
            const auto image = child.as<Image>();
            if (image && !icon.empty() && image->texture() == guiTexture(icon)) iconImage = image.get();
        }
        ASSERT_TRUE(label);
        const Rect frame = button->bounds();
        EXPECT_EQ(frame.right(), back.right()) << icon;
        // For a back 80 high the middle is 40, so the label's middle has to lie at 43.
        EXPECT_DOUBLE_EQ(label->y() + label->height() / 2, back.height() / 2 + 3) << icon;
        if (icon.empty()) {
            EXPECT_EQ(label->x(), 20);
            // The 40 is the margin of 20 on both sides. A back 400 wide with a frame of 120 leaves
            // 400 - 120 - 40 = 240, so the label runs from 20 to 260 and the frame begins at 280.
            EXPECT_DOUBLE_EQ(label->width(), back.width() - frame.width - 40);
        } else {
            ASSERT_TRUE(iconImage) << icon;
            EXPECT_EQ(iconImage->position(), Point(5, 5)) << icon;
            EXPECT_EQ(label->x(), iconImage->right()) << icon;
            EXPECT_DOUBLE_EQ(label->x() + label->width(), frame.x) << icon;
        }
    }
    // The caption is a size larger than a regular button's and stands 2 lower than the middle of its skin.
    const auto regular = stage().addChild(make<GreenRegularButton>("Go"));
    regular->setPosition(24, y);
    // The regular button has only just been added, so a frame runs before its caption and skin are
    // measured.
    runFrames(1);
    // Gives how far the caption's middle lies below the skin's middle. The -99 stands for a
    // missing part and makes the comparison below fail: one missing part puts the difference far
    // off, and two give 0, which is still more than 1 away from 2.
    const auto dropOf = [](Button& button) {
        const auto* caption = button.labelRenderer();
        const auto* skin = button.skin();
        return caption && skin ? (caption->y() + caption->height() / 2) - (skin->y() + skin->height() / 2) : -99.0;
    };
    auto& barButton = *bars[1].first->button();
    // Both captions are dereferenced in the next lines, so the test has to stop here if either is
    // absent.
    ASSERT_TRUE(barButton.labelRenderer() && regular->labelRenderer());
    EXPECT_EQ(barButton.labelRenderer()->style().size, 32);
    EXPECT_EQ(regular->labelRenderer()->style().size, 31);
    // Comparing the two drops cancels whatever offset both buttons share. The tolerance of 1
    // accepts a difference from 1 to 3.
    EXPECT_NEAR(dropOf(barButton) - dropOf(*regular), 2, 1) << "its larger type adds less than a pixel";
    saveScreenshot("action_bar_labels");
}

TEST_F(Components, FramesOfThreeSizesCentreTheirPictureAndOnlyTheMiddleOneCutsIt) {
    const auto& unit = DictionaryInfo::units().orEmpty(1);
    // The number beside a frame is its expected outer side. It is not the picture's size plus one
    // fixed border: 120 gives 144, 150 gives 176 and 243 gives 264, which adds 24, 26 and 21.
    const std::vector<std::pair<Ref<ImageFrame>, double>> frames{
        {make<ImageContainer120x120>(unit.iconSource()), 144},
        {make<ImageContainer150x150>(unit.iconPreviewSource()), 176},
        {make<ImageContainer243x243>(unit.iconPreviewSource()), 264}};
    double x = 20;
    for (const auto& [frame, side] : frames) {
        stage().addChild(frame)->setPosition(x, 40);
        x = frame->right() + 20;
        EXPECT_DOUBLE_EQ(frame->width(), side);
        // The holder's position is the middle of the picture, not its corner, so it must coincide
        // with the centre of the back.
        EXPECT_EQ(frame->iconHolder->position(), frame->iconBack->bounds().center());
    }
    saveScreenshot("image_frames");
    EXPECT_FALSE(frames[0].first->iconHolder->clipRect());
    // The clip is given around the holder's origin, from -76 to 76 on both axes. That makes 152,
    // one more than the 150 picture on either side.
    EXPECT_EQ(frames[1].first->iconHolder->clipRect(), (Rect{-76, -76, 152, 152}));
    EXPECT_FALSE(frames[2].first->iconHolder->clipRect());
}

TEST_F(Components, OnlyLockedPricesAnswerATap) {
    const auto strip = show<CostStrip>(720);
    std::vector<std::string> events;
    strip->on(_scope, InfoTabEvent::PRICE, [&] { events.emplace_back("price"); });
    strip->on(_scope, InfoTabEvent::POPULATION, [&] { events.emplace_back("population"); });
    strip->on(_scope, InfoTabEvent::ITEM, [&](int id) { events.push_back(std::to_string(id)); });
    // The third value of a slot tells whether the player meets it, and a slot that is not met
    // becomes a locked block. A population slot also carries what the player has, here 3 of the 5
    // needed.
    strip->setSlots(CostStrip::pricesOf({{Slot::ITEM, 70, false, 1},
                                         {Slot::ITEM, 46, false, 8},
                                         {Slot::RESOURCE, 1, true, 100},
                                         {Slot::RESOURCE, 2, false, 123'400},
                                         {Slot::POPULATION, 0, false, 5, 3}}));

    // The 100 is met and its tap adds nothing. The other three are locked and report in the order
    // tapped: 123 400, shown as 123.4 k, as a price, 5/3 as population, and 8 as the item with its
    // id 46.
    for (const auto* text : {"100", "123.4 k", "5/3", "8"}) tapText(text);
    EXPECT_THAT(events, ElementsAre("price", "population", "46"));
}

TEST_F(Components, ABuildingOrResearchAmongThePricesLeavesItsBlockEmptyAndOpen) {
    // So the engine lists a population price when a research and a building are still missing.
    const auto strip = show<CostStrip>(720);
    // The slots go straight to the strip without passing through pricesOf, so the research and the
    // building really reach it.
    strip->setSlots({{Slot::POPULATION, 0, true, 5, 7},
                     {Slot::RESEARCH, 1, false, 3},
                     {Slot::BUILDING, BuildingData::ACADEMY, false, 4}});
    saveScreenshot("cost_strip_with_requirements");

    // One entry per price block in child order. Three entries prove that the research and the
    // building still take a block of their own, and false shows it is open although their slots
    // are not met.
    std::vector<bool> locks;
    for (const auto& child : strip->children())
        if (const auto block = child.as<PriceBlock>()) locks.push_back(block->locked());
    EXPECT_THAT(locks, ElementsAre(false, false, false));
    // Needed first, then owned: 5 of the 7 the player has.
    EXPECT_TRUE(shows("5/7"));
    EXPECT_FALSE(shows("3") || shows("4"));
}

TEST_F(Components, EachPriceStandsAtItsBlocksLeftWithItsFigureRightOfTheIcon) {
    // So the icons of a strip line up with the blocks, however many there are and however long each figure.
    for (const auto& slots :
         {RequirementSlots{
              {Slot::RESOURCE, 1, true, 100}, {Slot::RESOURCE, 2, false, 123'400}, {Slot::POPULATION, 0, true, 5, 7}},
          RequirementSlots{{Slot::RESOURCE, 1, true, 9},
                           {Slot::RESOURCE, 3, true, 40},
                           {Slot::RESOURCE, 4, false, 7'000},
                           {Slot::ITEM, 46, false, 8}}}) {
        // A fresh strip is built for both sets, three slots and then four, so nothing is left over
        // from the earlier layout.
        auto strip = show<CostStrip>(720);
        strip->setSlots(slots);
        runFrames(2);
        saveScreenshot("cost_strip_of_" + std::to_string(slots.size()));
        int blocks = 0;
        for (const auto& child : strip->children()) {
            const auto block = child.as<PriceBlock>();
            if (!block) continue;
            ++blocks;
            Ref<RequirementIconSlot> icon;
            Ref<Label> label;
            for (const auto& part : block->children()) {
                if (const auto found = part.as<RequirementIconSlot>()) icon = found;
                if (const auto found = part.as<Label>()) label = found;
            }
            ASSERT_TRUE(icon && label);
            // The label's place is checked against the icon's width, and with a width of zero that
            // check would say nothing about standing to the right of a picture.
            ASSERT_GT(icon->width(), 0);
            EXPECT_DOUBLE_EQ(icon->x(), 2);
            EXPECT_DOUBLE_EQ(label->bounds().x, icon->x() + icon->width());
            EXPECT_LE(label->bounds().right(), block->contentWidth());
        }
        // Without this count the loop would also pass on a strip that built no blocks.
        EXPECT_EQ(blocks, int(slots.size()));
        discard(strip);
    }
}

TEST_F(Components, APressOnARequirementOutlastsItsRefresh) {
    const auto column = show<RequirementColumn>(264);
    const RequirementSlots slots{{Slot::LEVEL, 0, false, 9}, {Slot::BUILDING, BuildingData::STASH_1, false, 4}};
    RequirementSlots asked;
    column->on(_scope, InfoTabEvent::REQUIREMENT, [&](const Slot& slot) { asked.push_back(slot); });
    column->setSlots(slots);
    runFrames(1);

    // A fixed point on the stage, so it depends on the column's width of 264 and on the height of
    // the first block. A change in layout can move the button away from under it.
    const Point button(320, 176); // of the second block
    press(button);
    // The same slots arrive between press and release. If the column replaced its buttons here,
    // the release would land on one that was never pressed and no event would follow.
    column->setSlots(slots);
    release(button);
    EXPECT_THAT(asked, ElementsAre(slots[1]));
}

TEST_F(Components, AnAchievementFollowsThePlayerToItsLastLevel) {
    const auto achievement = DictionaryInfo::achievements().begin()->second;
    // The two lists are indexed differently: a present is read at the level itself, a target one
    // lower, so target(3) reads levels[2].
    const auto award = [&](int level) { return std::to_string(achievement->presents[level]->money()) + " "; };
    const auto target = [&](int level) { return MathEX::numberToString(achievement->levels[level - 1].value); };
    const auto tile = make<AchievementTile>();
    tile->setData(achievement);
    stage().addChild(tile);
    // The user has no entry for this achievement yet, which counts as level 0 with no progress.
    EXPECT_EQ(goldStars(*tile), 0);
    EXPECT_TRUE(shows("0/" + target(1)) && shows(award(1)));

    // The entry says 77 done at level 2. The copy kept in own points to the same object as the
    // list, so the later change of level reaches the user's data as well.
    const auto own = user().listAchievements.emplace_back(new AchievementsInfo{achievement->type, 77, 2});
    dispatch(ManagerStream::USER_ACHIEVEMENTS_UPDATE);
    EXPECT_EQ(goldStars(*tile), 2);
    // With level 2 reached, progress is measured against the target of level 3.
    EXPECT_TRUE(shows("77/" + target(3)) && shows(award(2)));

    own->level = 5;
    dispatch(ManagerStream::USER_ACHIEVEMENTS_LEVEL_UP, {});
    EXPECT_EQ(goldStars(*tile), 5);
    // At the last level the figure is the target over itself although the entry still says 77, and
    // the reward's caption takes the place of an amount.
    EXPECT_TRUE(shows(target(5) + "/" + target(5)) && shows(Language::common::rewardToken()));
    saveScreenshot("achievement_done");
}

TEST_F(Components, AnItemTileCountsWhatIsKeptInStock) {
    // Neighbouring ids fall on different sides, as 71 and 72 or 114 and 115 do, so the answer
    // cannot come from a simple range of ids.
    for (const int id : {1, 70, 71, 78, 114}) EXPECT_TRUE(ItemTile::isCounted(*DictionaryInfo::items()[id])) << id;
    for (const int id : {61, 72, 111, 115, 151}) EXPECT_FALSE(ItemTile::isCounted(*DictionaryInfo::items()[id])) << id;

    show<ItemTile>()->setData(DictionaryInfo::items()[1]);
    // The stock changes after the tile got its data, so the caption can only be right if the tile
    // reads the user's items again on the event.
    user().items[1] = 3;
    dispatch(ManagerStream::ITEM_UPDATE);
    EXPECT_TRUE(shows(Language::speedUpDialog::totalAmountCaption() + " 3"));

    const auto building = show<BuildingTile>();
    // Moved down so that it does not cover the item tile in the shared screenshot.
    building->setY(180);
    building->setData(DictionaryInfo::buildings()[BuildingData::ACADEMY]);
    saveScreenshot("shop_tiles");
}

TEST_F(Components, ABonusRowWordsItsFigure) {
    const auto text = [](int current, int bonus, BonusRow::Form form, bool top) {
        return BonusRow{.caption = "A", .current = current, .bonus = bonus, .form = form, .maxLevel = top}.text();
    };
    // Below the top level the row reads as the current value plus what the next step adds.
    EXPECT_EQ(text(40, 10, BonusRow::PERCENT, false), "A: 40% + 10%");
    // At the top level the bonus of 10 is dropped and the current value takes the plus sign
    // instead.
    EXPECT_EQ(text(50, 10, BonusRow::PERCENT, true), "A: +50%");
    // A negative bonus keeps the joining plus, so -5 reads as "+ -5". Thousands are set apart by a
    // blank.
    EXPECT_EQ(text(250'000, -5, BonusRow::PLAIN, false), "A: 250 000 + -5");
    // NO_VALUE leaves the caption alone, without a colon. A current value of 0 is a real figure
    // and is written out, as the French case below shows.
    EXPECT_EQ(text(BonusRow::NO_VALUE, 0, BonusRow::PLAIN, false), "A");

    // French sets its colon and each percent sign apart.
    ASSERT_TRUE(Language::initialize(samplePack().read("settings/language/mobile-fr.json")));
    EXPECT_EQ(text(0, 5, BonusRow::PERCENT, false), "A\u00A0: 0\u00A0% + 5\u00A0%");
    EXPECT_EQ(text(50, 10, BonusRow::PERCENT, true), "A\u00A0: +50\u00A0%");
    // The language is shared by the whole program, so leaving French loaded would change the texts
    // later tests read.
    Language::reset();
}

// The figure of an armour's bonus is bold with its sign, which French sets apart by a blank.
TEST_F(Components, AnArmoursBonusShowsItsFigureInBoldInEachLanguage) {
    const std::pair<std::string, std::string> cases[] = {{"en", "<b>+5%</b> troop health"},
                                                         {"fr", "<b>+5\u00A0%</b> de santé des troupes"},
                                                         {"ru", "<b>+5%</b> к здоровью войск"}};
    for (const auto& [language, caption] : cases) {
        // Loading a language replaces the one before, so a single reset after the loop is enough.
        // The block is built after the load so that its caption comes from that language.
        ASSERT_TRUE(Language::initialize(samplePack().read("settings/language/mobile-" + language + ".json")));
        const auto block = stage().add<BonusBlock>(BoostDataObject{.id = 1, .value = 5});
        EXPECT_EQ(block->captionText(), caption) << language;
    }
    Language::reset();
}

TEST_F(Components, ABuildingsRowsFollowItsLevel) {
    using B = BuildingData;
    const auto site = InfoTabBonuses::rowsOf(B::FOOD_1, 0, false);
    ASSERT_EQ(site.size(), 2);
    // A site at level 0 shows what level 1 will yield: its rate times 3600, rounded. A rate of 0.5
    // would give 1800.
    EXPECT_EQ(site[0].current, roundToInt(DictionaryInfo::buildings()[B::FOOD_1]->levels[1]->rate * 3600));
    EXPECT_EQ(site[0].bonus, 0);

    EXPECT_THAT(InfoTabBonuses::rowsOf(B::ACADEMY, 5, false).at(0).text(), EndsWith(": 5 + 1"));
    // The radar's first row is a caption without a figure. Its number stands in the second row.
    EXPECT_EQ(InfoTabBonuses::rowsOf(B::RADAR_1, 3, false).at(0).current, BonusRow::NO_VALUE);
    // The search radius in miles, as the watchtower's search page gives it.
    EXPECT_EQ(InfoTabBonuses::rowsOf(B::RADAR_1, 3, false).at(1).text(), "Search radius: 20 + 5 miles");
    // Level 15 lies twelve levels above the 3 used before, and 12 steps of 5 on top of 20 make 80.
    // As the top level it shows no bonus, and unlike a percentage it gets no plus sign.
    EXPECT_EQ(InfoTabBonuses::rowsOf(B::RADAR_1, 15, true).at(1).text(), "Search radius: 80 miles");
    // Some buildings have no rows at all, so a caller must not take the first row for granted.
    EXPECT_THAT(InfoTabBonuses::rowsOf(B::FORTRESS, 3, false), IsEmpty());
    EXPECT_THAT(InfoTabBonuses::getResourceBuildingsBonusesTrelliq(B::TRAINING_CAMP_1), IsEmpty());
    EXPECT_EQ(InfoTabBonuses::getResourceBuildingsBonusesTrelliq(B::METAL_2).at(0).icon, "iron_icon");
}

} // namespace
} // namespace qm::test
