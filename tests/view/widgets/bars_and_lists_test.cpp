/*
 * Exercises two progress bars, a drop-down list and the markup of its rows. The bars are fed a
 * value, a text, a maximum and a jump flag, then the clock is advanced and the fill's bounds are
 * compared with value / maximum of the full width. The drop-down is refilled, selected by code and
 * by taps, and its change events are collected in order.
 */
#include "support/view/view_test.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/labeled_progress_bar.hpp"
#include "view/widgets/progress_bar_2d.hpp"
#include "view/widgets/simple_combo_box.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

class BarsAndListsTest : public ViewTest {};

TEST_F(BarsAndListsTest, ALabelledBarGlidesJumpsAndFillsFromTheRight) {
    const auto bar = show<LabeledProgressBar>(solidTexture(200, 40), solidTexture(50, 40));
    bar->update(30, "half", 60, true);
    bar->validate();
    // 30 of 60 fills half of the 200 pixels, at once because the last argument asks for a jump.
    EXPECT_EQ(bar->fillSkin()->bounds(), Rect(0, 0, 100, 40));

    bar->update(60);
    advance(Milliseconds(500));
    // Without the jump flag the value glides: half a second takes it half way from 30 to 60. The
    // omitted text clears the old one.
    EXPECT_NEAR(bar->value(), 45, 2);
    EXPECT_EQ(bar->text(), "");

    bar->setReverseFillDirection(true);
    bar->update(45, "left", -1, true);
    advance(Milliseconds(1000));
    EXPECT_EQ(bar->value(), 45);
    // The jump also ends the glide towards 60. 45 of 60 is 150 of the 200 pixels, and the reversed
    // skin spans the remaining 50.
    EXPECT_EQ(bar->fillSkin()->bounds(), Rect(150, 0, 50, 40));
}

TEST_F(BarsAndListsTest, ASceneBarKeepsItsFillWithoutAMaximum) {
    const auto clip = show<Sprite>();
    const auto fill = clip->addQuad({0, 0, 80, 8}, WHITE);
    const auto bar = make<ProgressBar2D>();
    bar->init(clip);
    bar->update(5, "", 0, true);
    // A maximum of 0 gives no ratio to draw, so the fill keeps the 80 it had in the clip.
    EXPECT_EQ(fill->width(), 80);
    bar->update(0, "", 1, true);
    bar->update(1, "", 4);
    advance(Milliseconds(1100));
    EXPECT_EQ(fill->width(), 20);

    bar->setDirection(false);
    // One of four leaves 20 of the 80 pixels; filling the other way keeps the right edge at 80, so
    // the fill starts at 60.
    EXPECT_NEAR(fill->boundsIn(nullptr).x, 60, 1e-6);
}

TEST_F(BarsAndListsTest, ADropDownReportsEachNewRowOnce) {
    stage().addQuad({0, 0, 768, 1024}, 0xE8D5A8);
    show<EmptyUI>("There is nobody on the march.", 768, 1024);
    const auto slot = show<SlotUI>();
    slot->setSize(160, 160);
    slot->setPosition(500, 40);
    show<LevelTextUI>()->setText("12");

    const auto box = show<SimpleComboBox>(true);
    box->setPosition(60, 60);
    std::vector<int> chosen;
    box->on(scope(), SimpleComboBox::ITEM_CHANGE, [&](const ComboBoxRow& row) { chosen.push_back(row.id); });
    for (int round = 0; round < 2; ++round) {
        box->removeAll();
        box->addItem("1-3 level", 10);
        box->addItem("4-6 level", 20);
        box->addItem("Any", 30, {}, true);
        box->updateBackground();
        box->selectIndex(0);
        box->selectIndex(0);
    }
    tapText("1-3 level");
    saveScreenshot("drop_down");
    tapText("Any");
    // Selecting row 0 twice reports it once, but removeAll() forgets the selection, so each round
    // reports 10 again. The tap on the shown text opens the list and the next one picks 30.
    EXPECT_THAT(chosen, testing::ElementsAre(10, 10, 30));
    EXPECT_EQ(box->id(), 30);
    EXPECT_FALSE(shows("4-6 level"));
}

// The watchtower's ranges come in each language's order; the range is the wide part wherever it stands.
TEST_F(BarsAndListsTest, AFormattedRowSetsTheWordWithItsNumberWide) {
    // The first word holding a digit is set bold; without one, the first word is, unless it stands
    // alone.
    const std::pair<const char*, const char*> rows[] = {
        {"1-3 Level", "<b>1-3</b> Level"},
        {"Levels 1-3", "Levels <b>1-3</b>"},
        {"Уровни 31-100", "Уровни <b>31-100</b>"},
        // A level word held to its range by a no-break space is a word of its own.
        {"Stufen\u00a01-3", "Stufen\u00a0<b>1-3</b>"},
        {"Niveaux\u00a01-3 ou plus", "Niveaux\u00a0<b>1-3</b> ou plus"},
        {"Any level", "<b>Any</b> level"},
        {"Any", "Any"},
        // Markup in a text stays literal.
        {"x <1> & 2", "x <b><\u20601></b> &\u2060 2"},
    };
    for (const auto& [text, markup] : rows) EXPECT_EQ(rowMarkup(text, true), markup) << text;
    EXPECT_EQ(rowMarkup("Levels 1-3", false), "Levels 1-3");
}

} // namespace
} // namespace qm::test
