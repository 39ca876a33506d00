/*
 * Lays out text styles, buttons, toggles, ranges, fields and lists in rows on one scaled sheet,
 * saves a screenshot, then checks that shown text stays within the stage and that an idle
 * interface draws nothing more. The add methods build their controls and hand them to addRow,
 * which stacks rows downwards through the shared _y, so the order of calls in the test is the
 * order on the sheet. The scale is set once, on the parent sprite.
 */
#include "kit_test.hpp"
#include "platform/display/shape.hpp"
#include "platform/kit/picker_list.hpp"
#include "platform/kit/progress_bar.hpp"
#include "platform/kit/text_input.hpp"
#include "platform/kit/toggles.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

constexpr Color PARCHMENT = 0xD9C59A;
constexpr Color INK = 0x4A240A;
constexpr Size SHEET{760, 740};

// The coloured rectangle is inset by 2 on each side to leave an ink border, and its radius is 2
// smaller so that both corner curves share a centre. Keep the sides above 4 and the radius at 2 or
// more. A radius of half the side gives a disc, as with 22, 22 and 11.
Ref<Shape> plate(double width, double height, Color color, double radius = 8) {
    auto shape = make<Shape>();
    shape->addRect({0, 0, width, height}, {INK}, radius).addRect({2, 2, width - 4, height - 4}, {color}, radius - 2);
    return shape;
}

/// Every control and text style, to be looked at in shots/kit_sheet_SCALE.png.
class Sheet : public KitTest, public testing::WithParamInterface<double> {
protected:
    // googletest sets the parameter before it builds the fixture, so GetParam works even in the
    // base initialiser. The window size is cut to whole pixels: at 0.83 the width of 630.8 becomes
    // 630.
    Sheet() : KitTest({int(SHEET.width * GetParam()), int(SHEET.height * GetParam())}) {
        _sheet->setScale(GetParam());
        _sheet->addQuad({{}, SHEET}, PARCHMENT);
    }

    // Places objects left to right, 14 apart, then moves _y to 8 below the lowest one. Rounding up
    // keeps positions whole: a width of 100.3 at x 10 puts the next object at 125.
    void addRow(const std::vector<Ref<DisplayObject>>& objects) {
        double x = 10, bottom = _y;
        for (const auto& object : objects) {
            _sheet->addChild(object)->setPosition(x, _y);
            x += std::ceil(object->width()) + 14;
            bottom = std::max(bottom, object->bottom());
        }
        _y = std::ceil(bottom) + 8;
    }

    void addTexts() {
        std::vector<Ref<DisplayObject>> row;
        for (const auto name : BitmapFont::builtInNames()) {
            row.push_back(make<Label>("Ab Жя 1", TextStyle::of(name, 22)));
            if (row.size() == 8) addRow(std::exchange(row, {}));
        }
        const auto marked = TextStyle::narrow(22, INK).withBold(TextStyle::white(22, 0x8A1010));
        const auto body = marked.wrapped(170);
        const std::string story = "The <b>marshal</b> rides out at dawn with four hundred lances";
        addRow({make<Label>(story, body), make<Label>(story, body.centered().withLeading(-6)),
                make<Label>(story, body.rightAligned().limitedTo(2)), make<Label>(story, body.justified())});
        addRow({make<Label>("Underlined", TextStyle::white(26, INK).underlined()),
                make<Label>("Spaced", TextStyle::white(26, INK).spaced(4)),
                make<Label>("Cut <b>in the middle of a run</b>", marked.atMost(150)),
                make<Label>("Small print, 14", TextStyle::narrow(14, INK)),
                make<VectorText>("Vector text", VectorStyle{.size = 22, .color = INK, .italic = true})});
    }

    void addButtons() {
        const auto button = [](std::string label, IconPosition position, bool enabled) {
            auto made = make<Button>(plate(170, 76, 0x8FBF3F), nullptr, plate(170, 76, 0xA0A0A0));
            made->setLabel(std::move(label));
            made->setLabelStyle(TextStyle::white(28, 0x37500F));
            made->setLabelStyle(ButtonState::DISABLED, TextStyle::white(28, 0x606060));
            made->setIcon(plate(22, 22, 0xF0C030, 11));
            made->setIconPosition(position);
            made->setGap(4);
            made->setPadding(Padding::all(6));
            made->setMaxWidth(170);
            made->setEnabled(enabled);
            return made;
        };
        // The long label has to be fitted: 170 less 12 of padding, 22 of icon and 4 of gap leaves
        // 132 for its text.
        addRow({button("Build", IconPosition::LEFT, true), button("Train", IconPosition::TOP, true),
                button("Far too long a label", IconPosition::RIGHT, true),
                button("Disabled", IconPosition::LEFT, false)});

        const auto check = make<CheckBox>(plate(36, 36, WHITE), plate(36, 36, 0x58A030));
        // A radius of 18, half the side, makes the radio round. It stays unselected while the
        // check box is selected, so the sheet shows both states.
        const auto radio = make<Radio>(plate(36, 36, WHITE, 18), plate(36, 36, 0x58A030, 18));
        check->setLabel("Check box");
        radio->setLabel("Radio");
        check->setSelected(true);
        check->setLabelStyle(TextStyle::narrow(28, INK));
        radio->setLabelStyle(TextStyle::narrow(28, INK));
        const auto toggle = [](bool on) {
            auto made = make<ToggleSwitch>(plate(110, 40, 0x905040, 20), plate(110, 40, 0x58A030, 20),
                                           plate(40, 40, WHITE, 20));
            made->setLabels("Off", "On", TextStyle::white(22));
            made->setSelected(on);
            return made;
        };
        addRow({check, radio, toggle(false), toggle(true)});
    }

    void addRanges() {
        const auto slider = percentSlider();
        slider->setValue(35);
        const auto bar = [](Size size, Axis direction) {
            auto made = make<ProgressBar>(block(size.width, size.height, INK), block(2, 2, 0x8FBF3F));
            // The uneven padding puts the fill's edges off whole units: 240 less 7.1 leaves 232.9,
            // of which 0.6 is about 139.7.
            made->setPadding(Padding::all(3.55));
            made->setDirection(direction);
            made->setValue(0.6);
            return made;
        };
        addRow({slider, bar({240, 28}, Axis::HORIZONTAL), bar({28, 44}, Axis::VERTICAL)});
    }

    void addFields() {
        const auto field = [](TextInput::Style style, std::string text, double height) {
            auto made = make<TextInput>(std::move(style));
            made->setBackgroundSkin(plate(175, height, 0xFFF8E0));
            made->setPadding(Padding::all(6));
            // The height picks the kind: 50 gives a field of one line, 84 one that wraps.
            made->setMultiline(height > 50);
            made->setPrompt("Your name");
            made->setText(std::move(text));
            return made;
        };
        const VectorStyle plain{.face = "PT Sans Narrow", .size = 24, .color = INK};
        const auto selected = field(plain, "Selected words", 50);
        addRow({field(plain, "", 50), selected, field(TextStyle::white(32, INK).centered(), "1250", 50),
                field(plain, "Many lines wrap in their box", 84)});
        // Focus and selection wait until addRow has put the field on the sheet. The range 0 to 8
        // covers the word "Selected".
        selected->setFocus();
        selected->selectRange(0, 8);
    }

    void addLists() {
        const auto list = make<List<int>>();
        list->setSize(300, 200);
        list->setLayout(ItemLayout::vertical(4));
        list->setRenderer<NumberRow>();
        list->setItems(numbers(20));
        const auto picker = make<PickerList<int>>();
        picker->button().setSkins(plate(300, 50, 0xFFF8E0));
        picker->button().setLabelStyle(TextStyle::narrow(30, INK));
        picker->setLabelFunction([](int number) { return fmt::format("Picked: row {}", number); });
        picker->list().setRenderer<NumberRow>();
        picker->list().setItems(numbers(2));
        picker->setSelectedIndex(1);
        addRow({list, picker});
        picker->setX(picker->x() + 30); // its list keeps the screen's scale, and so is wider at 0.83
        list->setVerticalScrollPosition(130);
        // Opened last and left open, so that the list is part of the screenshot and of the checks
        // after it.
        picker->openList();
    }

private:
    // Initialised after the KitTest base, whose stage it needs, and before the constructor body
    // that scales it.
    Ref<Sprite> _sheet = stage().add<Sprite>();
    // Top of the next row, in unscaled sheet units.
    double _y = 10;
};

INSTANTIATE_TEST_SUITE_P(Scales, Sheet, testing::Values(0.83, 1, 1.4));

TEST_P(Sheet, ShowsEverythingAndThenRests) {
    addTexts();
    addButtons();
    addRanges();
    addFields();
    addLists();
    runFrames();
    saveScreenshot(fmt::format("kit_sheet_{}", GetParam()));
    for (const ShownText& text : texts()) EXPECT_TRUE(stage().localBounds().contains(text.area)) << text.text;

    // Flushes whatever still waits to be drawn, so that the count taken next is a settled
    // baseline. A control that changed during the 40 frames would make the second drawIfChanged
    // draw and raise it.
    display().drawIfChanged();
    const auto drawn = display().stats().framesDrawn;
    runFrames(40);
    display().drawIfChanged();
    EXPECT_EQ(display().stats().framesDrawn, drawn);
    EXPECT_TRUE(display().beforeDraw.empty()) << "a control keeps invalidating itself";
}

} // namespace
} // namespace qm::test
