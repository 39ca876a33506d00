/*
 * Drives classic buttons, hints and a progress bar by simulated pointer input and elapsed time,
 * then checks their state, geometry and pixels. The tests wrap a template sprite, built by the
 * fixture with named quads, in the widget under test; the widget takes over the template's place
 * and finds its parts by name. Positions passed to the pointer are stage coordinates, so a
 * template's own offset has to be added to its local areas. Hints also depend on a shared target
 * layer, which must be set before one is shown.
 */
#include "support/stage/stage_test.hpp"
#include "view/widgets/classic/button_ex.hpp"
#include "view/widgets/classic/button_skin.hpp"
#include "view/widgets/classic/hints.hpp"
#include "view/widgets/classic/progress_bar_ex.hpp"
#include "view/widgets/classic/text_field_utils.hpp"

namespace qm::test {
namespace {

/// None of these needs content.
class ClassicWidgetsTest : public StageTest {
protected:
    // The hint target is static, while the fixture is built anew for each test. Setting it here
    // keeps hints on the running test's overlay instead of one that went with an earlier test.
    ClassicWidgetsTest() { HintBaseEX::setTarget(&overlay()); }

    // The quads lie on top of each other at the clip's origin and differ only in name, so with the
    // default size a clip at (100, 50) covers 100 to 200 across and 50 to 90 down.
    Ref<Sprite> clipOf(std::initializer_list<const char*> names, Point position, Size size = {100, 40}) {
        const auto clip = overlay().add<Sprite>();
        clip->setPosition(position);
        for (const char* name : names) clip->addQuad({{}, size}, WHITE)->setName(name);
        return clip;
    }
};

TEST_F(ClassicWidgetsTest, AButtonTakesItsTemplatesPlaceAndSwallowsClicksWhileDisabled) {
    const auto clip = clipOf({"skinUp", "skinDown"}, {100, 50});
    // A sibling above the template makes the change of order visible: the button inherits index 0,
    // is raised to 1 while pressed and returns to 0 on release.
    overlay().add<Sprite>();
    const auto button = make<ButtonSkinIPhone>(clip);
    int clicks = 0;
    button->on(scope(), Events::CLICK, [&] { ++clicks; });
    EXPECT_EQ(button->position(), Point(100, 50));

    press({88, 47}); // outside the template, within the finger's margin
    EXPECT_TRUE(button->skinDown().visible());
    EXPECT_EQ(overlay().childIndex(button), 1);
    // At rest the area reaches from (85, 44), while pressed from about (62.9, 35.2). A release at
    // (70, 40) therefore still clicks, but the tap that follows at the same point begins outside
    // the area at rest and does not.
    release({70, 40});
    EXPECT_EQ(overlay().childIndex(button), 0);
    tap(Point(70, 40));
    EXPECT_EQ(clicks, 1);

    button->setDisable(true);
    tap(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->alpha(), 0.6);
}

// Over a template of 100 x 40, the finger's areas at rest and while pressed. The button for fingers reports its
// template's size throughout; the extended button its bounds, which the area at rest has widened by the time the
// pressed one is measured.
TEST_F(ClassicWidgetsTest, EachButtonWidensItsHitAreaAndMoreSoWhilePressed) {
    // Both areas are relative to the button's position and stay centred on the template: -37.1 +
    // 174.2 / 2 = 50, half the width of 100.
    struct Case {
        const char* name;
        std::function<Ref<Sprite>(Ref<Sprite>)> make;
        Rect idle, pressed;
    };
    const std::vector<Case> cases{
        {"ButtonSkinIPhone",
         [](Ref<Sprite> clip) { return make<ButtonSkinIPhone>(std::move(clip)); },
         {-15, -6, 130, 52},
         {-37.1, -14.84, 174.2, 69.68}},
        {"ButtonEX",
         [](Ref<Sprite> clip) { return make<classic::ButtonEX>(std::move(clip)); },
         {-7.5, -3, 115, 46},
         {-38.6075, -15.443, 177.215, 70.886}},
    };
    const auto expectNear = [](const Rect& area, const Rect& wanted) {
        EXPECT_NEAR(area.x, wanted.x, 1e-9);
        EXPECT_NEAR(area.y, wanted.y, 1e-9);
        EXPECT_NEAR(area.width, wanted.width, 1e-9);
        EXPECT_NEAR(area.height, wanted.height, 1e-9);
    };
    for (const auto& [name, build, idle, pressed] : cases) {
        SCOPED_TRACE(name);
        const auto button = build(clipOf({"skinUp", "skinDown"}, {200, 300}));
        expectNear(button->hitAreaBounds(), idle);
        // For the first case this is (186, 295), one unit inside the corner of the area at rest.
        press({200 + idle.x + 1, 300 + idle.y + 1}); // within the area at rest, outside the template
        expectNear(button->hitAreaBounds(), pressed);
        EXPECT_EQ(button->width(), 100);
        // One unit inside the pressed area's corner, which is beyond the area at rest; letting go
        // there must shrink the area again.
        release({200 + pressed.x + 1, 300 + pressed.y + 1});
        expectNear(button->hitAreaBounds(), idle);
        button->dispose();
    }
}

// Without a skinActive part the pressed skin doubles as the selected look. The tap's release must
// not put the button back to skinUp in either case.
TEST_F(ClassicWidgetsTest, ASelectedButtonKeepsItsSelectedLookAfterATap) {
    for (const bool withActive : {false, true}) {
        SCOPED_TRACE(withActive ? "with skinActive" : "without");
        const auto names = withActive ? std::initializer_list<const char*>{"skinUp", "skinDown", "skinActive"}
                                      : std::initializer_list<const char*>{"skinUp", "skinDown"};
        const auto button = make<ButtonSkin>(clipOf(names, {100, 50}));
        button->setSelected(true);
        tap(button);
        EXPECT_EQ(button->skinDown().visible(), !withActive);
        if (withActive) EXPECT_TRUE(button->skinButton().child("skinActive")->visible());
        button->dispose();
    }
}

TEST_F(ClassicWidgetsTest, AHintFollowsThePointerAndStaysOnTheLayer) {
    const auto object = clipOf({"face"}, {660, 500});
    std::string text;
    for (int count = 0; count < 14; ++count) text += "a <b>long</b> hint ";
    // The anchor is local to the object, so it lies at (710, 500) on the stage, 58 short of the
    // right edge at 768. The long text makes the bubble too wide to stay clear of that edge unless
    // it is moved.
    const auto hint = make<HintEX>(object, text, Point(50, 0));
    moveTo({700, 520});
    advance(Milliseconds(400));
    EXPECT_FALSE(hint->isShown());
    // The wait adds up to 1200 ms under the pointer, past the delay that 400 ms had not used up.
    advance(Milliseconds(800));
    saveScreenshot("hint");
    const Rect bubble = hint->bubble()->bounds();
    EXPECT_LE(bubble.width, 512);
    EXPECT_NEAR(bubble.right(), 768, 1);
    EXPECT_LE(bubble.bottom(), 500);

    moveTo({5, 5});
    advance(Milliseconds(1300));
    EXPECT_FALSE(hint->isShown());
    // Shown by hand, the hint depends on the object and not on what the object contains: losing
    // its children leaves it open, leaving the stage disposes it.
    hint->show();
    object->disposeChildren();
    EXPECT_TRUE(hint->isShown());
    object->removeFromParent();
    EXPECT_TRUE(hint->disposed());
}

TEST_F(ClassicWidgetsTest, ASideHintChangesSidesAtTheEdgeAndHidesByItself) {
    const auto object = clipOf({"face"}, {660, 500});
    for (const auto side : {HintEX::HINT_AT_LEFT, HintEX::HINT_AT_RIGHT}) {
        // The anchor is the object's left or right edge, to match the side asked for.
        const Point anchor(side == HintEX::HINT_AT_LEFT ? 0 : 100, 0);
        const auto hint = make<HintEX>(object, "Beside it", anchor, HintEX::TYPE_TEXT, side);
        int autoHides = 0;
        hint->autoHidden.connect(hint->scope(), [&] { ++autoHides; });
        hint->show();
        // The object ends at 760, which leaves 8 units to its right. A hint meant for that side
        // flips, so both cases end with the bubble against the object's left edge at 660.
        EXPECT_NEAR(hint->bubble()->right(), object->x(), 2);

        hint->autoHide(Milliseconds(300));
        advance(Milliseconds(1000));
        EXPECT_FALSE(hint->isShown());
        EXPECT_EQ(autoHides, 1);
    }
}

TEST_F(ClassicWidgetsTest, OneSceneHintIsOpenAtATime) {
    const auto object = stage().addQuad({300, 300, 50, 50}, WHITE);
    const auto first = make<Hint2DEX>(object, "first");
    const auto second = make<Hint2DEX>(object, "second");
    first->show(true);
    // Showing an open hint again must leave it open, not toggle it.
    first->show();
    advance(Milliseconds(1500));
    EXPECT_TRUE(first->isShown());
    second->show();
    advance(Milliseconds(1500));
    EXPECT_TRUE(second->isShown() && !first->isShown());
}

TEST_F(ClassicWidgetsTest, ABarFillsClampsAndTurnsAfterItsMove) {
    EXPECT_THROW(make<ProgressBarEX>(nullptr, 100), std::invalid_argument);
    const auto clip = clipOf({"progressLine"}, {100, 100}, {200, 20});
    clip->add<Quad>(6, 20, 0x00FF00)->setName("light");
    const auto bar = make<ProgressBarEXiPhone>(clip, 100, 1, 0, 0xFF0000);
    EXPECT_EQ(bar->name(), "progressBar");

    bar->update(50, "", -1, true);
    EXPECT_TRUE(isColor(pixelAt(190, 110), 0xFF0000));
    EXPECT_TRUE(isColor(pixelAt(203, 110), 0x00FF00));
    EXPECT_TRUE(isColor(pixelAt(220, 110), BLACK));

    bar->update(500, "", -1, false, -1);
    // 500 is beyond the maximum of 100, so the move ends with the line full and the value at 100.
    advance(Milliseconds(1100));
    EXPECT_EQ(bar->value(), 100);
    EXPECT_TRUE(isColor(pixelAt(280, 110), 0xFF0000));
    bar->update(25, "", -1, false, -1);
    // The line now empties from its left end: 120 is already black while 200 is still red.
    EXPECT_TRUE(isColor(pixelAt(120, 110), BLACK));
    EXPECT_TRUE(isColor(pixelAt(200, 110), 0xFF0000));
}

TEST_F(ClassicWidgetsTest, ATextCutToAWidthEndsInDotsAndFitsWithThem) {
    const VectorStyle style{.size = 12, .bold = true, .letterSpacing = 0.4};
    const auto width = [&](const std::string& text) { return VectorText::measure(text, style).width; };

    EXPECT_EQ(MathEX::cutToWidth("Lord Aldric", 184, style, 2), "Lord Aldric");
    EXPECT_EQ(MathEX::cutToWidth("", 184, style), "");

    const std::string longName = "[WOLF] Bartholomew Featherstonehaugh-Montgomery of the Northern Marches";
    const auto cut = MathEX::cutToWidth(longName, 184, style, 2);
    // Fatal on failure, because the next line takes three characters off the end and relies on the
    // dots being there.
    ASSERT_TRUE(cut.ends_with("..."));
    EXPECT_TRUE(longName.starts_with(cut.substr(0, cut.size() - 3)));
    EXPECT_LT(width(cut), 184);
    EXPECT_GT(width(cut), 140); // nothing is thrown away that would have fitted

    // A box too narrow for a single letter keeps the dots alone.
    EXPECT_EQ(MathEX::cutToWidth("Wide", 3, style), "...");
}

} // namespace
} // namespace qm::test
