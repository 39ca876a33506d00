/*
 * Drives the classic buttons, steppers, icon strip and window decorations through simulated
 * pointer input and a stepped clock. Widgets are built around template sprites placed on the
 * overlay; the tests then press, hover or wheel at stage coordinates and read back skins, pages
 * and event counts. Listeners are counted from the moment they are added, so the order of making a
 * widget, counting and acting matters. The gallery tests at the end lay the same widgets out on
 * framed plates and save pictures of them.
 */
#include "game/content/file_list.hpp"
#include "game/language/common.hpp"
#include "platform/display/shape.hpp"
#include "support/view/view_test.hpp"
#include "view/graphics/animation/movie_clip_a.hpp"
#include "view/widgets/classic/button_ex.hpp"
#include "view/widgets/classic/scroll_icon_ex.hpp"
#include "view/widgets/classic/steppers.hpp"
#include "view/widgets/classic/widget_templates.hpp"
#include "view/widgets/classic/window_animation.hpp"
#include "view/widgets/image_frames.hpp"
#include "view/widgets/image_url.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::ElementsAreArray;
namespace T = ClassicTemplates;
using classic::ButtonBuyEX;
using classic::ButtonEX;
using classic::ButtonTimeEX;

class ClassicKitTest : public test::ViewTest {
protected:
    /// A template on the overlay at that place.
    Ref<Sprite> placed(Ref<Sprite> clip, Point at) {
        overlay().addChild(clip);
        clip->setPosition(at);
        return clip;
    }

    /// Counts the event from now on.
    template <class Channel, class P>
    const int& count(DisplayPtr source, const Event<Channel, P>& event) {
        // The caller keeps a reference to this counter while later calls add more, which is why
        // they live in a deque: emplace_back at its end leaves references to the elements valid,
        // where a vector could move them.
        auto& counter = _counters.emplace_back();
        source->on(scope(), event, [&counter] { ++counter; });
        return counter;
    }

    // Bounds in stage coordinates, the space the pointer helpers work in.
    static Point centerOf(const DisplayObject& object) { return object.boundsIn(nullptr).center(); }

private:
    std::deque<int> _counters;
};

// --- Buttons

TEST_F(ClassicKitTest, AButtonsOverSkinFadesInAndOutInStepsOfThreeTenths) {
    const auto button = make<ButtonEX>(placed(T::button({160, 56}, T::Face::GREEN), {100, 100}), "Buy");
    EXPECT_EQ(button->position(), Point(100, 100));
    EXPECT_EQ(button->label(), "Buy");
    const Point inside = centerOf(*button);

    moveTo(inside);
    std::vector<double> rising;
    for (int frame = 0; frame < 5; ++frame) {
        // Sampled before the frame is run, so the first value is the one left by moveTo(), which
        // ran a frame itself. Steps of 0.3 give 0.3, 0.6, 0.9 and then 1, since the fourth step is
        // capped.
        rising.push_back(button->skinOver().alpha());
        runFrames(1);
    }
    EXPECT_TRUE(button->stateOver());
    EXPECT_FALSE(button->fading());
    // The hover itself took a frame.
    using testing::DoubleNear;
    EXPECT_THAT(rising, ElementsAre(DoubleNear(0.3, 1e-9), DoubleNear(0.6, 1e-9), DoubleNear(0.9, 1e-9), 1.0, 1.0))
        << "full on the fourth frame";

    moveTo({700, 900});
    runFrames(1);
    const double first = button->skinOver().alpha();
    moveTo(inside);
    runFrames(1);
    // The tolerance admits one or two steps down from full, 0.7 or 0.4.
    EXPECT_NEAR(first, 0.7, 0.31);
    EXPECT_GT(button->skinOver().alpha(), first) << "a reversed hover turns the fade at once";

    press(inside);
    EXPECT_TRUE(button->stateDown());
    EXPECT_TRUE(button->skinDown().visible());
    release(inside);
    EXPECT_FALSE(button->stateDown());
    EXPECT_EQ(button->skinOver().alpha(), 1);
}

// Unblocking a button whose over skin is on its way turns that fade; it starts no second one beside it.
TEST_F(ClassicKitTest, ABlockChangedDuringAFadeLeavesOneFadeRunning) {
    const auto button = make<ButtonEX>(placed(T::button({160, 56}, T::Face::GREEN), {100, 100}));
    const Point inside = centerOf(*button);
    moveTo(inside);
    runFrames(1);
    ASSERT_TRUE(button->fading());
    // The button was not blocked, yet the call still clears the over state and turns the fade
    // round. The alpha stood at 0.6, so two frames bring it to 0 and the third finds nothing left
    // to do.
    button->setBlock(false);
    EXPECT_FALSE(button->stateOver());
    runFrames(3);
    EXPECT_EQ(button->skinOver().alpha(), 0);
    EXPECT_FALSE(button->fading());

    // The pointer has been over the button all along, so it has to leave and come back to raise a
    // new hover.
    moveTo({700, 900});
    runFrames(2);
    moveTo(inside);
    std::vector<double> rising;
    for (int frame = 0; frame < 4; ++frame) {
        rising.push_back(button->skinOver().alpha());
        runFrames(1);
    }
    using testing::DoubleNear;
    // A second fade running beside the first would add 0.6 a frame and be full in two.
    EXPECT_THAT(rising, ElementsAre(DoubleNear(0.3, 1e-9), DoubleNear(0.6, 1e-9), DoubleNear(0.9, 1e-9), 1.0))
        << "still four frames to full";
}

TEST_F(ClassicKitTest, ADisabledOrBlockedButtonStopsEveryLaterListener) {
    const auto button = make<ButtonEX>(placed(T::button({160, 56}, T::Face::BLUE), {100, 100}));
    // The counters are added after the button has set up its own listeners. That order is the
    // point of the test: the button can hold an event back from listeners that come after its own.
    const auto& clicks = count(button, Events::CLICK);
    const auto& presses = count(button, Events::MOUSE_DOWN);
    const Point inside = centerOf(*button);

    press(inside);
    button->setDisable(true);
    EXPECT_EQ(button->alpha(), 0.6) << "without a disabled skin the whole button fades";
    release(inside);
    EXPECT_TRUE(button->stateDown()) << "a release while disabled leaves the press recorded";
    tap(inside);
    // The one press counted is from before the button was disabled. Neither the release nor the
    // whole tap that follows gets through.
    EXPECT_EQ(std::pair(presses, clicks), std::pair(1, 0));

    button->setDisable(false);
    button->setBlock(true);
    tap(inside);
    EXPECT_EQ(std::pair(presses, clicks), std::pair(1, 0));
    button->setBlock(false);
    tap(inside);
    // The blocked tap added nothing; the tap after unblocking adds one press and one click.
    EXPECT_EQ(std::pair(presses, clicks), std::pair(2, 1));

    const auto skinned = make<ButtonEX>(placed(T::button({160, 56}, T::Face::RED, true, true), {100, 300}));
    skinned->setDisable(true);
    // With a disabled skin in its template the button shows that skin and keeps its full alpha, in
    // place of the fade to 0.6.
    EXPECT_EQ(skinned->alpha(), 1);
    EXPECT_TRUE(skinned->skinButton().child("skinDisable")->visible());
    skinned->setSelected(true);
    EXPECT_TRUE(skinned->skinButton().child("skinActive")->visible());
}

TEST_F(ClassicKitTest, AButtonDestroyedWhileItFadesRunsNoMore) {
    const auto button = make<ButtonEX>(placed(T::button({160, 56}, T::Face::GREEN), {100, 100}));
    moveTo(centerOf(*button));
    // The hover has run one frame, so the fade is at 0.3 and still has frames to come when the
    // button is destroyed.
    ASSERT_TRUE(button->fading());
    button->destroy();
    runFrames(5);
    EXPECT_FALSE(button->fading());
    EXPECT_EQ(overlay().numChildren(), 0);
}

TEST_F(ClassicKitTest, ABuyButtonShowsItsWholePriceAndATimeButtonItsTwoLargestUnits) {
    const auto buy = make<ButtonBuyEX>(placed(T::buyButton({180, 52}), {100, 100}), "Buy", 12'345, "Ten crystals");
    EXPECT_EQ(buy->valueField().text(), "12 345");
    buy->setNumericValue(1'500'000);
    EXPECT_EQ(buy->valueField().text(), "1 500 000");
    ASSERT_TRUE(buy->buyTemplate());
    EXPECT_EQ(buy->buyTemplate()->child<VectorText>("descriptionLabel")->text(), "Ten crystals");
    // Hiding the button hides the whole template, with the price and description around it.
    buy->setVisible(false);
    EXPECT_FALSE(buy->buyTemplate()->visible());

    const auto time =
        make<ButtonTimeEX>(placed(T::buyButton({180, 52}), {100, 300}), "Speed up", 0, "d", "h", "m", "s");
    // Two units are shown, each padded to two digits, and the rest is cut off, not rounded: 3725 s
    // is 1 h 2 min 5 s and shows 01h 02m; 90061 s is 1 d 1 h 1 min 1 s and shows 01d 01h. Below an
    // hour it stays with minutes and seconds, even when the minutes are 0.
    const std::pair<int, const char*> cases[]{{0, "00m 00s"}, {59, "00m 59s"}, {3'725, "01h 02m"}, {90'061, "01d 01h"}};
    for (const auto& [seconds, shown] : cases) {
        time->setNumericValue(seconds);
        EXPECT_EQ(time->valueField().text(), shown) << seconds;
    }
    // Without unit letters of its own the button takes the captions of the current language.
    const auto worded = make<ButtonTimeEX>(T::buyButton({180, 52}), "Speed up", 3'725);
    EXPECT_EQ(worded->valueField().text(),
              fmt::format("01{} 02{}", Language::common::hourShortCaption(), Language::common::minuteShortCaption()));
}

TEST_F(ClassicKitTest, ABuyTemplateWithoutItsFieldsIsRefused) {
    const auto bare = make<Sprite>();
    // The inner button is there, so the first part found missing is the "value" field named in the
    // message.
    bare->addChild(T::button({100, 40}, T::Face::BLUE))->setName("btn");
    EXPECT_THROW(
        {
            try {
                // The inner catch compares the message and throws on, so that EXPECT_THROW can
                // still check the type.
                make<ButtonBuyEX>(bare, "Buy", 5);
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "TextField \"value\" is needed in template");
                throw;
            }
        },
        std::invalid_argument);
    // Builds a new template for each attempt, since a button made from one takes it over.
    const auto withoutDescription = [] {
        auto clip = T::buyButton({180, 52});
        clip->removeChild(clip->child("descriptionLabel"));
        return clip;
    };
    // The description field is required just when there is a description to show.
    EXPECT_NO_THROW(make<ButtonBuyEX>(withoutDescription(), "Buy", 5));
    EXPECT_THROW(make<ButtonBuyEX>(withoutDescription(), "Buy", 5, "Sale"), std::invalid_argument);
    EXPECT_THROW(make<ButtonBuyEX>(make<Sprite>(), "Buy", 5), std::invalid_argument) << "no \"btn\"";
}

// --- Steppers

class StepperTest : public ClassicKitTest {
protected:
    // Makes a stepper with a minimum of 1 and points clip and changes at it. A second call in the
    // same test redirects both to the newer stepper, and counting starts after construction.
    Ref<NumericStepperEX> stepper(std::uint32_t page, std::uint32_t max, bool twoLabels = false) {
        clip = placed(T::numericStepper(260, twoLabels), {200, 200});
        auto made = make<NumericStepperEX>(clip, page, 1, max);
        changes = &count(made, BaseStepperEX::CHANGE);
        return made;
    }
    Point left(const BaseStepperEX& made) { return centerOf(made.btnScrollLeft()->view()); }
    Point right(const BaseStepperEX& made) { return centerOf(made.btnScrollRight()->view()); }

    const int* changes = nullptr;
    Ref<Sprite> clip; ///< the last stepper's template
};

TEST_F(StepperTest, StepsWithinItsLimitsAndTellsOfEveryPress) {
    const auto made = stepper(1, 10);
    EXPECT_TRUE(made->btnScrollLeft()->disable()) << "made at the minimum";
    // The left button is disabled at the minimum, yet pressing it still raises one CHANGE. A press
    // that steps raises two, which is how the count goes from 1 to 3 below.
    tap(left(*made));
    EXPECT_EQ(made->currentPage(), 1u);
    EXPECT_EQ(*changes, 1) << "a press at a limit";

    tap(right(*made));
    EXPECT_EQ(made->currentPage(), 2u);
    EXPECT_EQ(*changes, 3) << "a press that steps";
    EXPECT_FALSE(made->btnScrollLeft()->disable());
    EXPECT_EQ(made->txtLabel()->text(), "2/10");

    // Setting the page by code raises no CHANGE and does not clamp. At 12 of 10 the right button
    // is disabled, and the left one walks back through 11.
    made->setCurrentPage(12);
    EXPECT_EQ(*changes, 3);
    EXPECT_EQ(made->currentPage(), 12u) << "taken as it is";
    EXPECT_TRUE(made->btnScrollRight()->disable());
    tap(left(*made));
    EXPECT_EQ(made->currentPage(), 11u);
    made->update(3, 10);
    EXPECT_EQ(made->txtLabel()->text(), "3/10");
    made->setMinPage(3);
    EXPECT_TRUE(made->btnScrollLeft()->disable());
    EXPECT_EQ(made->txtLabel()->text(), "3/10");
}

TEST_F(StepperTest, TheWheelStepsOnlyOnceItIsSwitchedOn) {
    const auto made = stepper(5, 10);
    const Point middle = centerOf(*made);
    wheel(middle, 1);
    EXPECT_EQ(made->currentPage(), 5u);
    made->setMouseScrolledEnable(true);
    wheel(middle, 1);
    EXPECT_EQ(made->currentPage(), 4u);
    wheel(middle, -1);
    wheel(middle, -1);
    EXPECT_EQ(made->currentPage(), 6u);
    // A wheel step raises two events like a stepping press: three steps make 6, and the turn
    // before switching on added none. A positive turn goes back a page, a negative one forward.
    EXPECT_EQ(*changes, 6);
}

// A held button repeats, every 200 ms after the first 300, until it is let go or the page reaches its limit.
TEST_F(StepperTest, AHeldButtonRepeatsUntilLetGoOrAtItsLimit) {
    const auto made = stepper(2, 6);
    press(right(*made));
    EXPECT_EQ(made->currentPage(), 3u);
    // The press itself steps from 2 to 3. The 200 ms interval starts after the 300 ms delay, so
    // the first repeat falls at 500 ms and the next at 700: at 510 ms the page is 4, at 710 it is
    // 5.
    advance(290ms);
    EXPECT_EQ(made->currentPage(), 3u);
    advance(220ms);
    EXPECT_EQ(made->currentPage(), 4u);
    advance(200ms);
    EXPECT_EQ(made->currentPage(), 5u);
    release(right(*made));
    advance(1s);
    EXPECT_EQ(made->currentPage(), 5u);
    EXPECT_FALSE(made->holding());

    press(right(*made));
    // The press already steps from 5 to the maximum of 6, so there is nothing left to repeat.
    advance(2s);
    EXPECT_EQ(made->currentPage(), 6u);
    EXPECT_FALSE(made->holding()) << "the limit ends the hold";
    release(right(*made));
    press(left(*made));
    moveTo({5, 5}, 0);
    advance(1s);
    // The press on the left stepped from 6 to 5; a hold that survived the roll-out would have gone
    // on down during this second.
    EXPECT_EQ(made->currentPage(), 5u) << "rolling out ends it too";
}

TEST_F(StepperTest, AFinalizedStepperHearsNothingAndItsTimersEnd) {
    const auto made = stepper(4, 9);
    made->setMouseScrolledEnable(true);
    // Read before finalize(), which drops the widget's parts, as the null button and label below
    // show.
    const Point rightButton = right(*made);
    press(rightButton);
    made->finalize();
    advance(2s);
    release(rightButton);
    tap(rightButton);
    wheel(centerOf(*made), 1);
    // The press before finalize() made the step from 4 to 5. The hold, the second tap and the
    // wheel added nothing.
    EXPECT_EQ(made->currentPage(), 5u);
    EXPECT_FALSE(made->btnScrollLeft());
    EXPECT_FALSE(made->txtLabel());
    EXPECT_EQ(made->parent(), &overlay()) << "the owner takes it off";
}

TEST_F(StepperTest, ItsTextMarksTheMaximumOrCentresTwoFieldsOverThePlate) {
    const auto one = stepper(3, 10);
    EXPECT_EQ(one->txtLabel()->text(), "3/10");
    EXPECT_FALSE(one->txtLabel2());

    const auto two = stepper(3, 10, true);
    auto& first = *two->txtLabel();
    auto& second = *two->txtLabel2();
    EXPECT_EQ(first.text(), "3/");
    EXPECT_EQ(second.text(), "10");
    const auto& bg = *clip->child("bg");
    // The second field overlaps the first by LABEL_SPACING, so the pair is that much narrower than
    // the two widths together. With widths of 50 and 40 and a spacing of 4 it would be 86 wide,
    // with the second field 46 to the right of the first. This pair is centred over the plate.
    const double pair = first.width() + second.width() - NumericStepperEX::LABEL_SPACING;
    EXPECT_NEAR(first.x() + pair / 2, bg.x() + bg.width() / 2, 1);
    EXPECT_EQ(second.x(), first.x() + first.width() - NumericStepperEX::LABEL_SPACING);
    EXPECT_GE(first.width(), NumericStepperEX::LABEL_MIN_WIDTH);
}

TEST_F(StepperTest, ATemplateWithoutAButtonGivesAStepperWithoutIt) {
    const auto clip = placed(T::numericStepper(260), {200, 200});
    clip->removeChild(clip->child("btnLeft"));
    const auto made = make<NumericStepperEX>(clip, 5, 1, 9);
    // The stepper still has a left button object, but its view hangs nowhere, so callers need no
    // null check for a template without one.
    EXPECT_EQ(made->btnScrollLeft()->view().parent(), nullptr);
    tap(right(*made));
    EXPECT_EQ(made->currentPage(), 6u);

    // Returns the template sprite itself, which is no button wrapper; the stepper then makes a
    // ButtonSkin in its stead.
    const SteperButtonKind plain = [](Ref<Sprite> template_) { return template_; };
    const auto fallback =
        make<BaseStepperEX>(placed(T::numericStepper(260), {200, 400}), 2, 1, 9, "btnLeft", "btnRight", plain);
    EXPECT_TRUE(dynamic_cast<ButtonSkin*>(fallback->btnScrollLeft())) << "a kind that is no wrapper is replaced";
}

// --- The icon strip

class StripTest : public ClassicKitTest {
protected:
    // Builds a strip of cell columns by column rows with 60-pixel cells, wired to six new buttons,
    // and restarts both counters. Icons are added first and then laid out by update().
    Ref<ScrollIconEX> strip(unsigned cell, unsigned column, int icons, std::string direction = "Y") {
        double x = 100;
        // The buttons stand 56 apart from x = 100, so the first three, up to 212, face left and
        // the last three, from 268, face right.
        for (auto* button : {&buttons.leftAll, &buttons.leftPage, &buttons.left, &buttons.right, &buttons.rightPage,
                             &buttons.rightAll}) {
            *button = make<ButtonSkin>(placed(T::arrowButton(x > 250), {x, 260}));
            x += 56;
        }
        auto made = overlay().add<ScrollIconEX>(cell, column, 60, 60, buttons, 1, std::move(direction));
        made->setPosition(100, 100);
        for (int i = 0; i < icons; ++i) made->addIcon(make<Quad>(56, 56, 0x2E2118));
        made->update();
        // Counted from after the first layout, so events from setting up stay out of the totals.
        completes = &count(made, ScrollIconEX::COMPLETE);
        wheels = &count(made, ScrollIconEX::CHANGE);
        return made;
    }

    ScrollIconEX::Buttons buttons;
    const int* completes = nullptr;
    const int* wheels = nullptr;
};

TEST_F(StripTest, ItsLimitFollowsTheLayout) {
    // Filled column by column, seven icons in two rows take four columns; three are in view, so
    // one step is left.
    EXPECT_EQ(strip(3, 2, 7)->viewIndexLimit(), 1);
    // Filled page by page, six icons take the first three columns and the other two the first row
    // of columns four and five: 5 - 3 = 2 steps.
    EXPECT_EQ(strip(3, 2, 8, "X")->viewIndexLimit(), 2);
    const auto pages = strip(3, 2, 8, "X");
    // Index 0 of the layer is not an icon, so the icons count from 1 here.
    EXPECT_EQ(pages->iconLayer().childAt(5)->position(), Point(60, 60)) << "the fifth icon: second row";
    EXPECT_EQ(pages->iconLayer().childAt(7)->position(), Point(180, 0)) << "the seventh: the second page's first";
    // With nothing to scroll the limit is 0 and the buttons at both ends are disabled.
    const auto none = strip(3, 2, 0);
    EXPECT_EQ(none->viewIndexLimit(), 0);
    EXPECT_TRUE(buttons.left.get()->disable() && buttons.right.get()->disable() && buttons.rightAll.get()->disable());
}

TEST_F(StripTest, AMoveOfThirtyPixelsOrLessDoesNotBlur) {
    const auto made = overlay().add<ScrollIconEX>(2, 1, 30, 30);
    for (int i = 0; i < 6; ++i) made->addIcon(make<Quad>(28, 28, 0x2E2118));
    made->update();
    // One cell is 30 pixels, just at the threshold. Going on to index 4 leaves at least 90 to
    // travel, which blurs.
    made->setViewIndex(1);
    runFrames(2);
    EXPECT_EQ(made->blur(), 0);
    made->setViewIndex(4);
    runFrames(2);
    EXPECT_GT(made->blur(), 0);
}

TEST_F(StripTest, ButtonsAndTheWheelGlideAndALongMoveBlurs) {
    const auto made = strip(3, 2, 20);
    // Twenty icons in two rows make ten columns, three of them in view. The last position is
    // therefore 7 cells of 60, or -420.
    EXPECT_EQ(made->viewIndexLimit(), 7);
    EXPECT_TRUE(buttons.left.get()->disable());
    tap(buttons.right.get());
    advance(300ms);
    EXPECT_EQ(made->viewIndex(), 1);
    EXPECT_EQ(made->iconLayer().x(), -60);
    EXPECT_EQ(*completes, 1);

    tap(buttons.rightAll.get());
    runFrames(3);
    EXPECT_GT(made->iconLayer().x(), -420);
    EXPECT_GT(made->blur(), 0) << "a long move";
    advance(300ms);
    EXPECT_EQ(made->iconLayer().x(), -420);
    EXPECT_TRUE(buttons.right.get()->disable());

    // At the limit the wheel still raises CHANGE, but no glide starts and so no COMPLETE follows.
    wheel(centerOf(*made), -1);
    advance(300ms);
    EXPECT_EQ(std::pair(*wheels, *completes), std::pair(1, 2)) << "past the end: no move";
    wheel(centerOf(*made), 1);
    advance(300ms);
    EXPECT_EQ(made->viewIndex(), 6);

    EXPECT_EQ(made->blur(), 0);
    // The second argument jumps without a glide, so the layer is in place before any frame runs.
    // The third COMPLETE belongs to the wheel step before it.
    made->setViewIndex(0, true);
    EXPECT_EQ(made->iconLayer().x(), 0);
    advance(300ms);
    EXPECT_EQ(*completes, 3) << "a quick move raises nothing";

    made->setDisable(true);
    EXPECT_EQ(made->alpha(), 0.3);
    EXPECT_FALSE(made->iconLayer().childAt(1)->touchable());
    made->removeAll();
    EXPECT_EQ(made->count(), 0u);
    EXPECT_TRUE(buttons.rightAll.get()->disable());
    made->destroy();
    EXPECT_EQ(made->numChildren(), 0);
    // The owner's button is still on the overlay, so this taps it once more with the strip
    // destroyed.
    tap(buttons.right.get());
}

// The buttons are the owner's and outlive the strip, which no longer pages once it is disposed.
TEST_F(StripTest, ADisposedStripHearsTheOwnersButtonsNoMore) {
    const auto made = strip(3, 2, 20);
    // The right button would take the index to 1 if the strip still listened. COMPLETE stays at 0
    // too, as no glide starts.
    made->dispose();
    tap(buttons.right.get());
    advance(300ms);
    EXPECT_EQ(made->viewIndex(), 0);
    EXPECT_EQ(*completes, 0);
    EXPECT_TRUE(buttons.left.get()->disable()) << "the buttons are left as the strip last set them";
}

// --- The frame clip and the decorations

TEST_F(ClassicKitTest, TheDecorationsHangAtBothEdgesOnceTheirSheetsAreIn) {
    const auto window = overlay().add<Sprite>();
    const auto torch = make<TorchAnimation>(Weak<Sprite>(window.get()), 700);
    EXPECT_EQ(torch->parent(), window.get());
    EXPECT_TRUE(torch->loading());
    EXPECT_EQ(torch->numChildren(), 0);
    // The sheets load while the clock runs; until then the decoration has no clips and no
    // children.
    advance(2s);
    ASSERT_EQ(torch->clips().size(), 6u);
    struct Place {
        double x, y;
        bool mirrored;
    };
    const Place places[]{{60, 78, true},   {627, 78, false}, {36, 93, true},
                         {648, 93, false}, {30, 93, true},   {654, 93, false}};
    for (std::size_t i = 0; i < 6; ++i) {
        const Image& picture = torch->clips()[i]->picture();
        EXPECT_EQ(picture.position(), Point(places[i].x, places[i].y)) << i;
        EXPECT_EQ(picture.scaleX() < 0, places[i].mirrored) << i;
        // The clips come in left and right pairs. Children 0 and 1 are the two torches, so clip 0
        // is child 2 and each later clip lies above them.
        EXPECT_EQ(torch->childIndex(torch->clips()[i]), int(i) + 2) << "above both torches";
    }
    EXPECT_EQ(torch->leftTorch()->position(), Point(-8, 117));
    EXPECT_EQ(torch->rightTorch()->position(), Point(694, 117));
    ASSERT_GT(torch->rightTorch()->numChildren(), 0);
    EXPECT_LT(torch->rightTorch()->childAt(0)->scaleX(), 0) << "the right torch is mirrored";

    const auto lanterns = make<NewYearAnimation>(Weak<Sprite>(window.get()), 700);
    advance(1s);
    ASSERT_EQ(lanterns->clips().size(), 2u);
    EXPECT_EQ(lanterns->clips()[0]->picture().position(), Point(-20, 93));
    // The lanterns are mirrored on the right, whereas the torch clips above are mirrored on the
    // left.
    EXPECT_GT(lanterns->clips()[0]->picture().scaleX(), 0);
    EXPECT_EQ(lanterns->clips()[1]->picture().position(), Point(704, 93));
    EXPECT_LT(lanterns->clips()[1]->picture().scaleX(), 0);

    torch->dispose();
    EXPECT_TRUE(torch->clips().empty());
    advance(1s);
}

// Gone before its sheets, it builds nothing when they come.
TEST_F(ClassicKitTest, ADecorationDisposedWhileItLoadsBuildsNothing) {
    const auto window = overlay().add<Sprite>();
    const auto torch = make<TorchAnimation>(Weak<Sprite>(window.get()));
    torch->dispose();
    // As long as the test above gives the sheets to arrive, so a late load would have shown itself
    // by now.
    advance(2s);
    EXPECT_TRUE(torch->clips().empty());
    EXPECT_EQ(torch->numChildren(), 0);
}

// Mirroring sets the horizontal scale to -1 whatever the scale: a flipped picture keeps its natural width, and only
// its height follows the scale.
TEST_F(ClassicKitTest, AFlippedPictureIsMirroredAtItsNaturalWidth) {
    struct Case {
        double scale;
        bool flip;
        Size size;
    };
    for (const auto& [scale, flip, size] :
         {Case{1, false, {60, 150}}, Case{2, false, {120, 300}}, Case{1, true, {60, 150}}, Case{2, true, {60, 300}}}) {
        const auto picture = show<ImageURL>(
            FileList::illustrationPath() + "torch.jxr",
            ImageURL::Options{.scale = scale, .align = ImageURL::ALIGN_TOP_LEFT, .alphaEffect = false, .flip = flip});
        // Guards childAt(0) below: the picture has no child before its image is in.
        ASSERT_GT(picture->numChildren(), 0);
        const Rect area = picture->childAt(0)->bounds();
        EXPECT_EQ(area.size(), size) << scale << flip;
        // Not moved: a mirrored picture reaches leftward from where it stands.
        EXPECT_EQ(flip ? area.right() : area.x, 0) << scale << flip;
    }
}

} // namespace
} // namespace qm

namespace qm {
namespace {

/// The classic kit on the overlay over the parchment, for a person to look at.
class ClassicGalleryTest : public ClassicKitTest {
protected:
    // The background goes on the stage and the widgets on the overlay, so they are drawn over it.
    ClassicGalleryTest() { stage().add<ImageBackground>(768, 1024); }

    /// A dark framed plate, as the classic windows have.
    Ref<Sprite> plate(const Rect& area, const std::string& caption = {}) {
        const auto panel = overlay().add<Sprite>();
        panel->setPosition(area.origin());
        // Two rectangles make the frame: the inner one is inset by 3 on each side and leaves a rim
        // of the outer one showing.
        panel->add<Shape>()
            ->addRect(Rect({}, area.size()), {0xC59845, 1, 0x6B4A22}, 12)
            .addRect(Rect({}, area.size()).inflated(-3, -3), {0x3A2A1E, 1, 0x22180F}, 10);
        if (!caption.empty()) {
            panel
                ->add<VectorText>(area.width, 40, caption,
                                  VectorStyle{.size = 24, .color = 0xE8C27A, .bold = true, .align = TextAlign::CENTER})
                ->setY(14);
        }
        return panel;
    }
};

TEST_F(ClassicGalleryTest, ButtonsAndSteppers) {
    const auto buttons = plate({34, 40, 700, 430}, "Buttons");
    double x = 40;
    for (const auto face : {T::Face::GREEN, T::Face::BLUE, T::Face::RED}) {
        const auto clip = T::button({190, 56}, face);
        clip->setPosition(x, 70);
        buttons->addChild(clip);
        const auto button = make<ButtonEX>(clip, face == T::Face::GREEN  ? "Confirm"
                                                 : face == T::Face::BLUE ? "Buy"
                                                                         : "Cancel");
        if (face == T::Face::RED) button->setDisable(true);
        // Each button is 190 wide, so 215 leaves a gap of 25; the third ends at 660 of the plate's
        // 700.
        x += 215;
    }
    const auto buy = T::buyButton({200, 56});
    buy->setPosition(70, 160);
    buttons->addChild(buy);
    make<ButtonBuyEX>(buy, "Buy", 1'500, "Ten thousand gold");
    const auto time = T::buyButton({200, 56}, T::Face::GREEN, T::Price::TIME);
    time->setPosition(430, 160);
    buttons->addChild(time);
    make<ButtonTimeEX>(time, "Speed up", 3'725);
    const auto hovered = T::button({190, 56}, T::Face::BLUE);
    hovered->setPosition(255, 330);
    buttons->addChild(hovered);
    make<ButtonEX>(hovered, "Hovered");

    const auto steppers = plate({34, 500, 700, 300}, "Steppers");
    const auto one = T::numericStepper(300);
    one->setPosition(200, 80);
    steppers->addChild(one);
    make<NumericStepperEX>(one, 3, 1, 10);
    const auto two = T::numericStepper(300, true);
    two->setPosition(200, 170);
    steppers->addChild(two);
    // Made at its maximum, so the picture also shows a stepper with its right button disabled.
    const auto paired = make<NumericStepperEX>(two, 10, 1, 10);
    moveTo(centerOf(*hovered));
    // Four frames bring the over skin to full; six leave a margin before the picture is taken.
    runFrames(6);
    saveScreenshot("classic_buttons_steppers");
    EXPECT_EQ(paired->txtLabel2()->text(), "10");
}

TEST_F(ClassicGalleryTest, TheIconStrip) {
    const auto panel = plate({34, 200, 700, 380}, "Troops");
    ScrollIconEX::Buttons buttons;
    // Pairs each handle with its direction and arrow kind. The handles are weak, so the struct
    // does not keep the buttons alive by itself.
    const std::pair<Weak<ButtonSkin>*, std::pair<bool, T::Arrow>> kinds[]{
        {&buttons.leftAll, {false, T::Arrow::ALL}},   {&buttons.leftPage, {false, T::Arrow::PAGE}},
        {&buttons.left, {false, T::Arrow::ONE}},      {&buttons.right, {true, T::Arrow::ONE}},
        {&buttons.rightPage, {true, T::Arrow::PAGE}}, {&buttons.rightAll, {true, T::Arrow::ALL}}};
    double x = 190;
    for (const auto& [button, look] : kinds) {
        const auto clip = T::arrowButton(look.first, look.second);
        // The right-hand group is moved by 40 to leave a gap in the middle: the left group starts
        // at 190, 246 and 302, the right one at 398, 454 and 510.
        clip->setPosition(x + (look.first ? 40 : 0), 300);
        panel->addChild(clip);
        *button = make<ButtonSkin>(clip);
        x += 56;
    }
    // Five columns of 120 and two rows of 110 reach from (50, 60) to (650, 280), just above the
    // buttons at 300. The 24 icons make twelve columns, so there is room to scroll.
    const auto strip = panel->add<ScrollIconEX>(5, 2, 120, 110, buttons);
    strip->setPosition(50, 60);
    for (int unit = 1; unit <= 24; ++unit) {
        const auto cell = make<Sprite>();
        cell->add<Shape>()->addRect({4, 4, 112, 102}, {0x6B4A22}, 8).addRect({6, 6, 108, 98}, {0x2E2118}, 7);
        cell->add<ImageURL>(fmt::format("{}assets/units/icon_{}.jxr", FileList::contentPath(), unit),
                            ImageURL::Options{.alphaEffect = false, .box = Size(92, 92)})
            ->setPosition(60, 55);
        strip->addIcon(cell);
    }
    strip->update();
    tap(buttons.right.get());
    // Lets the glide of one cell finish before the picture, and gives the icon files time to load.
    advance(1s);
    saveScreenshot("classic_icon_strip");
    EXPECT_EQ(strip->viewIndex(), 1);
}

TEST_F(ClassicGalleryTest, TheWindowDecorations) {
    const auto torchWindow = plate({34, 60, 700, 420}, "A torch at each edge");
    // The width of 700 is that of the plate, since the right-hand pieces are placed from it.
    const auto torch = make<TorchAnimation>(Weak<Sprite>(torchWindow.get()), 700);
    const auto lanternWindow = plate({34, 540, 700, 420}, "A lantern at each edge");
    const auto lanterns = make<NewYearAnimation>(Weak<Sprite>(lanternWindow.get()), 700);
    advance(1500ms);
    saveScreenshot("classic_decorations");
    // Six clips for the torches and two for the lanterns, so the picture was not taken before the
    // sheets were in.
    EXPECT_EQ(torch->clips().size() + lanterns->clips().size(), 8u);
}

} // namespace
} // namespace qm
