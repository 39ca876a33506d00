/*
 * Drives single controls by pointer, key and code, and checks their sizes, states, events and
 * pixels. Most controls are built from plain coloured blocks, so that expected positions follow
 * from simple sums and a colour tells which skin is shown. Changes to a control take effect at a
 * frame or when it is validated or measured, which is why many checks run frames first. Event
 * counters are references that go on counting, so each expected number is a total since the
 * counter was made.
 */
#include "kit_test.hpp"
#include "platform/display/layout.hpp"
#include "platform/kit/picker_list.hpp"
#include "platform/kit/progress_bar.hpp"
#include "platform/kit/toggles.hpp"

namespace qm::test {
namespace {

using Controls = KitTest;

class Probe : public Control {
public:
    int initializations = 0;
    int refreshes = 0;

private:
    void initialize() override { ++initializations; }
    void refresh() override { ++refreshes; }
};

TEST_F(Controls, InitializeOnceAndRefreshOnceAFrame) {
    const auto probe = make<Probe>();
    const int& resizes = count(probe, Events::RESIZE);
    runFrames();
    // A frame does nothing for a control that is not on the stage.
    EXPECT_EQ(probe->initializations, 0);
    stage().addChild(probe);
    probe->setSize(10, 10);
    probe->setWidth(30);
    EXPECT_EQ(probe->size(), Size(30, 10));
    runFrames(3);
    // Two changes of size before the first frame are gathered into one refresh and one resize
    // event.
    EXPECT_EQ(probe->refreshes, 1);
    EXPECT_EQ(resizes, 1);

    // Invalidated, taken off and put back, the probe is refreshed once more in all, and it is not
    // initialized a second time.
    probe->invalidate();
    probe->removeFromParent();
    runFrames();
    stage().addChild(probe);
    runFrames();
    EXPECT_EQ(probe->initializations, 1);
    EXPECT_EQ(probe->refreshes, 2);
}

TEST_F(Controls, LabelCutsTheVisibleTextAndKeepsItsLimits) {
    const auto style = TextStyle::narrow(32).withBold(TextStyle::white(32));
    const auto label = stage().add<Label>("Sir <b>Reginald the Longwinded</b>", style);
    const double whole = label->width();
    label->setMaxWidth(150);
    EXPECT_LE(label->width(), 150);
    EXPECT_THAT(label->renderer().shownText(), testing::MatchesRegex("Sir Reg[a-z]*\\.\\.\\."));
    // A width set outright outranks the maximum of 150 given before, so the whole text returns.
    label->setWidth(whole + 50);
    EXPECT_EQ(label->width(), whole + 50);
    EXPECT_EQ(label->renderer().shownText(), "Sir Reginald the Longwinded");

    label->setStyle(style.wrapped().limitedTo(2).withLeading(-12));
    label->setWidth(140);
    label->setText("one two three four five six seven eight nine ten");
    EXPECT_EQ(label->height(), 2 * (style.lineHeight() - 12));
    label->setDisabledStyle(TextStyle::narrow(32, 0x808080));
    label->setEnabled(false);
    EXPECT_EQ(label->renderer().style().color, 0x808080u);
    // The disabled style asks for neither wrapping nor a line limit, yet two lines remain: it
    // changes the look, while the limits of the normal style stay in force.
    EXPECT_EQ(label->renderer().numLines(), 2);
}

TEST_F(Controls, ALabelMeasuresItsTextOnceForAllWhoAskUntilItChanges) {
    const auto plate = stage().addQuad({0, 0, 40, 30}, 0x308030);
    const auto label = stage().add<Label>("", TextStyle::white(27));
    const auto measured = [&] { return Label::measurements(); };
    const auto fitted = [&] {
        // shrinkToFit leaves a scale behind. Without this reset a second call would start from the
        // shrunken label and could give another size.
        label->setScale(1);
        place(label).shrinkToFit(plate->width()).centerIn(plate);
        return label->size();
    };
    // Each way of changing what it shows is measured anew, and then once however often it is asked.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"a text", [&] { label->setText("12"); }},
        {"a longer text", [&] { label->setText("1234"); }},
        {"a style", [&] { label->setStyle(TextStyle::white(40)); }},
        {"a maximum width", [&] { label->setMaxWidth(50); }},
        {"a width", [&] { label->setWidth(30); }},
        {"no width again", [&] { label->setWidth(NAN); }},
        {"a disabled style", [&] { label->setDisabledStyle(TextStyle::white(20)); }},
        {"disabled", [&] { label->setEnabled(false); }},
        {"enabled", [&] { label->setEnabled(true); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        // Read after the change, so that the limit of one covers both calls of fitted() together.
        const auto before = measured();
        const Size size = fitted();
        EXPECT_EQ(fitted(), size);
        EXPECT_LE(measured() - before, 1u);
        runFrames();
        EXPECT_EQ(label->actualSize(), label->renderer().size()) << "as the text is shown";
        EXPECT_EQ(label->size(), size);
    }
    const auto settled = measured();
    // The same text and an equal style that the label already has; neither may cause a new
    // measurement.
    label->setText("1234");
    label->setStyle(TextStyle::white(40));
    fitted();
    runFrames();
    EXPECT_EQ(measured(), settled) << "nothing changed";
}

TEST_F(Controls, ButtonFollowsThePointerAndTriggersOnlyInside) {
    const auto button = stage().add<Button>(block(100, 50, 0xFF0000), block(10, 10, 0x00FF00), block(10, 10, 0x0000FF));
    button->setSkin(ButtonState::HOVER, block(10, 10, 0xFFFF00));
    // Larger than the skin and placed beneath it; the button must still measure 100 by 50, so a
    // child like this does not count for its size.
    button->addChildAt(block(120, 60, WHITE), 0)->setTouchable(false);
    // Listens on the stage, so this counts only because the event bubbles up from the button.
    const int& triggers = count(stage(), Events::TRIGGERED);
    EXPECT_EQ(button->size(), Size(100, 50));

    moveTo({90, 40});
    // The skins for the states are 10 by 10, so a colour at (90, 40) also shows that they are
    // stretched to the button's size.
    EXPECT_TRUE(isColor(pixelAt(90, 40), 0xFFFF00));
    press({90, 40});
    EXPECT_TRUE(isColor(pixelAt(90, 40), 0x00FF00));
    moveTo({300, 40});
    EXPECT_TRUE(isColor(pixelAt(90, 40), 0xFF0000));
    release({300, 40});
    EXPECT_EQ(triggers, 0);

    press({10, 10}, 1);
    press({20, 10}, 2);
    release({20, 10}, 2);
    EXPECT_EQ(triggers, 0) << "a second finger is not the press";
    release({10, 10}, 1);
    EXPECT_EQ(triggers, 1);

    // Disabling the button in mid-press drops the press, and the release that follows triggers
    // nothing.
    press({10, 10});
    button->setEnabled(false);
    release({10, 10});
    tap({10, 10});
    EXPECT_EQ(triggers, 1);
    EXPECT_TRUE(isColor(pixelAt(90, 40), 0x0000FF));
}

TEST_F(Controls, ButtonLaysOutIconAndLabel) {
    const auto button = stage().add<Button>(block(200, 60));
    button->setIcon(block(30, 20));
    button->setIconOffset({0, -2});
    button->setGap(10);
    button->setLabel("Go");
    // A label without a style has no renderer, so the reference below may be taken only after the
    // style is set.
    EXPECT_EQ(button->labelRenderer(), nullptr);
    button->setLabelStyle(TextStyle::white(30));
    const BitmapText& text = *button->labelRenderer();
    // Centred in the height and then moved by the offset: (60 - 20) / 2 - 2 = 18.
    EXPECT_EQ(button->icon()->y(), 18);
    EXPECT_NEAR(text.x(), button->icon()->right() + 10, 0.01);
    // Icon, gap and text are centred as one group, so the space on the left matches that on the
    // right.
    EXPECT_NEAR(button->icon()->x(), 200 - text.right(), 2);

    button->setLabel("A label that is far too long for the skin");
    EXPECT_GT(button->width(), 200);
    button->setWidth(200);
    EXPECT_LE(button->labelRenderer()->right(), 200);
}

TEST_F(Controls, ALabelKeepsItsMarginsSmallerAndThenWidensTheButton) {
    const auto button = stage().add<Button>(block(200, 60));
    const TextStyle style = TextStyle::white(30);
    button->setLabelStyle(style);
    // Margins of 15 on a skin 200 wide leave 170 for the text, which may shrink to 0.7 of its size
    // before the button has to widen.
    button->setLabelMargin(15, 0.7);
    const auto naturalWidth = [&](const std::string& words) { return BitmapText(words, style).size().width; };
    const auto sides = [&] {
        const Rect label = button->labelRenderer()->boundsIn(button.get());
        return std::pair(label.x, button->width() - label.right());
    };

    // A short one stands at its size in the middle; one a little too long for the margins is drawn smaller, so
    // that it keeps them on a button as wide as its skin.
    button->setLabel("Go");
    EXPECT_EQ(button->labelRenderer()->style().size, 30);
    // Grown letter by letter to at least 200 wide, which is too long for the room of 170 at full
    // size but still fits at 0.7 of it.
    std::string words = "Attack";
    while (naturalWidth(words) < 200) words += "s";
    ASSERT_LT(naturalWidth(words) * 0.7, 170) << "a fixture that shrinks no further than allowed";
    button->setLabel(words);
    EXPECT_LT(button->labelRenderer()->style().size, 30);
    EXPECT_NEAR(button->width(), 200, 0.01);
    EXPECT_NEAR(sides().first, 15, 1);
    EXPECT_NEAR(sides().second, 15, 1);

    // Past the smallest size the button widens, and the margins stay.
    button->setLabel(words + words);
    // The smallest size allowed is 30 * 0.7 = 21.
    EXPECT_NEAR(button->labelRenderer()->style().size, 21, 0.01);
    EXPECT_GT(button->width(), 200);
    EXPECT_NEAR(sides().first, 15, 1);
    EXPECT_NEAR(sides().second, 15, 1);

    // A width that the host sets is the room that the margins are kept in.
    button->setLabel(words);
    // The room is now 300 - 2 * 15 = 270, and the words, under 243 wide, fit at full size again.
    button->setWidth(300);
    EXPECT_EQ(button->labelRenderer()->style().size, 30);
}

TEST_F(Controls, AButtonMayDisposeItsAncestorWhenTriggered) {
    const auto dialog = stage().add<Sprite>();
    const auto toggle = dialog->add<Sprite>()->add<ToggleButton>(block(80, 80), block(80, 80));
    const int& changes = count(toggle, Events::CHANGE);
    // The handler disposes the toggle's grandparent while the toggle is still handling the tap.
    // The toggle must then send no CHANGE; the Ref held here keeps the object itself alive for the
    // checks.
    toggle->on(scope(), Events::TRIGGERED, [&] { dialog->dispose(); });
    tap(toggle);
    tap({10, 10});
    EXPECT_TRUE(toggle->disposed());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(stage().numChildren(), 0);
}

TEST_F(Controls, AGroupKeepsOneSelected) {
    const auto group = make<ToggleGroup>();
    const std::vector<Ref<Button>> buttons{make<Radio>(block(40, 40), block(40, 40)),
                                           make<Radio>(block(40, 40), block(40, 40)),
                                           make<CheckBox>(block(40, 40), block(40, 40))};
    for (const auto& button : buttons) {
        // The child count is read before the button is added, which puts the three at y = 0, 50
        // and 100.
        button->setY(50 * stage().numChildren());
        group->add(stage().addChild(button));
    }
    int changes = 0;
    group->changed.connect(scope(), [&] { ++changes; });
    // The first button added is selected without a tap, and so early that `changes` does not see
    // it.
    EXPECT_TRUE(buttons[0]->isSelected());
    // A second tap on the selected button neither clears it nor reports a change, so four taps
    // make two changes.
    for (const int index : {1, 1, 2, 2}) {
        tap(buttons[index]);
        EXPECT_EQ(group->selectedIndex(), index);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(buttons[i]->isSelected(), i == index);
    }
    EXPECT_EQ(changes, 2);
    group->setSelectionRequired(false);
    tap(buttons[2]);
    EXPECT_EQ(group->selectedIndex(), -1);
}

TEST_F(Controls, SwitchTakesTapsAndDrags) {
    const auto toggle = stage().add<ToggleSwitch>(block(140, 40, 0xFF0000), block(140, 40, 0x00FF00), block(40, 40));
    const int& changes = count(toggle, Events::CHANGE);
    tap(toggle);
    EXPECT_TRUE(toggle->isSelected());
    runFrames(10);
    EXPECT_TRUE(isColor(pixelAt(50, 20), 0x00FF00));
    // The thumb has 100 to travel. Pulled back by 30 it stays nearer the end it came from and
    // returns; pulled by 70 it goes over to the other side.
    pull({120, 20}, {90, 20});
    EXPECT_TRUE(toggle->isSelected());
    pull({120, 20}, {50, 20});
    runFrames(10);
    EXPECT_TRUE(isColor(pixelAt(90, 20), 0xFF0000));
    // The switch is off already, so this sends nothing: the two changes are the tap and the longer
    // drag.
    toggle->setSelected(false);
    EXPECT_EQ(changes, 2);
}

TEST_F(Controls, SliderRoundsClampsDragsAndPages) {
    const auto slider = stage().addChild(percentSlider());
    const int& changes = count(slider, Events::CHANGE);
    slider->setStep(3);
    // With a step of 3, 7 becomes 6. 500 ends at the maximum of 100, although that is no multiple
    // of 3, and NaN counts as the minimum. Only 6, 100 and the return to 0 are changes.
    for (const auto& [given, kept] : {std::pair(7., 6.), {6.4, 6}, {500, 100}, {NAN, 0}, {-4, 0}}) {
        slider->setValue(given);
        EXPECT_EQ(slider->value(), kept) << given;
    }
    EXPECT_EQ(changes, 3);

    slider->setStep(1);
    runFrames();
    // A move of 100 along a travel of 200 gives 50; how far the finger strays vertically does not
    // matter.
    pull({5, 20}, {105, 300});
    EXPECT_EQ(slider->value(), 50);
    // The lower track reaches to the middle of the thumb: 100 + 20 / 2 = 110.
    EXPECT_EQ(slider->minimumTrack()->width(), 110);
    tap({170, 20});
    // Without a page size, a tap on the track brings the thumb's middle there: (170 - 10) / 200 is
    // 80 of 100. With a page of 10, the next tap moves only one page towards the finger.
    EXPECT_EQ(slider->value(), 80);
    slider->setPage(10);
    tap({10, 2});
    EXPECT_EQ(slider->value(), 70);
    // An empty range must not upset the position: the value and the thumb both stay at 0.
    slider->setMaximum(0);
    runFrames();
    pull({5, 20}, {105, 20});
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(slider->thumb()->x(), 0);
}

TEST_F(Controls, ProgressBarFillsFromItsNaturalLength) {
    const auto bar = stage().add<ProgressBar>(block(107, 27), block(10, 5));
    bar->setPadding(Padding::all(3.5));
    bar->setValue(5);
    const auto fill = [&] {
        bar->validate();
        return bar->fillSkin()->bounds();
    };
    EXPECT_EQ(fill(), Rect(3.5, 3.5, 100, 20));
    bar->setMaximum(10);
    // The value 5 was kept although it filled the bar under the first maximum. The fill grows from
    // its natural 10 to the full 100, so half is 10 + 0.5 * 90 = 55.
    EXPECT_EQ(fill(), Rect(3.5, 3.5, 55, 20));
    bar->setDirection(Axis::VERTICAL);
    // Upright, the fill rises from the bottom: 5 + 0.5 * 15 = 12.5 high, with its top at 3.5 + 20
    // - 12.5 = 11.
    EXPECT_EQ(fill(), Rect(3.5, 11, 100, 12.5));
    bar->setMaximum(0);
    EXPECT_EQ(fill().height, 5);
    bar->setFillDisabledSkin(block(10, 5, 0x808080));
    bar->setEnabled(false);
    EXPECT_TRUE(isColor(pixelAt(50, 21), 0x808080));
}

TEST_F(Controls, PickerOpensUnscaledAndClosesEveryWay) {
    const auto panel = stage().add<Sprite>();
    panel->setScale(0.5);
    const auto picker = panel->add<PickerList<int>>();
    picker->setPosition(400, 200);
    picker->button().setSkins(block(340, 60));
    picker->setLabelFunction([](int number) { return "picked " + std::to_string(number); });
    picker->list().setRenderer<NumberRow>();
    picker->list().setItems(numbers(4));
    const int& changes = count(picker, Events::CHANGE);
    const int& closings = count(picker, PickerListBase::CLOSE);
    EXPECT_EQ(picker->selectedIndex(), -1);

    tap(picker);
    // On the stage the button is at (200, 100), 170 by 30. The list keeps its full size, four rows
    // of 50, centred below it: x = 200 + 85 - 150 = 135 and y = 100 + 30 = 130.
    EXPECT_EQ(picker->list().boundsIn(nullptr), Rect(135, 130, 300, 200));
    tapText("row 2");
    EXPECT_EQ(picker->button().label(), "picked 2");

    const std::function<void()> ways[] = {[&] { tapText("row 2"); }, [&] { tap(centerOf(picker)); },
                                          [&] {
                                              tap({700, 900});
                                          },
                                          [&] { key(Key::BACK); }};
    for (const auto& close : ways) {
        tap(picker);
        EXPECT_TRUE(picker->isOpen());
        close();
        EXPECT_FALSE(picker->isOpen());
    }
    EXPECT_EQ(changes, 1);
    // The first choice closed the list once, and each of the four ways once more; choosing row 2
    // again was no change.
    EXPECT_EQ(closings, 5);

    picker->setY(1900);
    picker->list().setItems(numbers(100));
    picker->setSelectedIndex(60);
    tap(picker);
    // The picker now stands at 950 on the stage, with too little room below, so the list opens
    // upwards and ends at the picker's top.
    EXPECT_EQ(picker->list().bottom(), 950);
    EXPECT_GE(picker->list().y(), 0);
    EXPECT_TRUE(shows("row 60"));
    // The list is still open here; it has to leave the stage together with its picker.
    panel->dispose();
    EXPECT_EQ(stage().numChildren(), 0);
}

} // namespace
} // namespace qm::test
