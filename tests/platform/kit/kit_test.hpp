/*
 * Supplies what the kit's tests share: coloured blocks, a ready-made slider, numbered rows, and a
 * fixture that counts events and builds lists of those rows. Row N shows the item N, so a test can
 * tell from the visible text which item a row holds.
 */
#pragma once

#include "platform/kit/label.hpp"
#include "platform/kit/list.hpp"
#include "platform/kit/slider.hpp"
#include "support/stage/stage_test.hpp"

#include <gmock/gmock.h>

#include <list>
#include <numeric>

namespace qm::test {

inline Ref<Quad> block(double width, double height, Color color = WHITE) {
    return make<Quad>(width, height, color);
}

/// 220 by 40, with a thumb that travels 200 pixels for the values 0 to 100.
inline Ref<Slider> percentSlider() {
    auto slider = make<Slider>();
    slider->setThumb(make<Button>(block(20, 40, 0xE8D8A8), block(20, 40, WHITE)));
    slider->setMinimumTrack(make<Button>(block(10, 12, 0x58A030)));
    slider->setMaximumTrack(make<Button>(block(10, 12, 0x202020)));
    slider->setWidth(220);
    slider->setMaximum(100);
    slider->setStep(1);
    return slider;
}

inline std::vector<int> numbers(int count) {
    std::vector<int> all(count);
    std::iota(all.begin(), all.end(), 0);
    return all;
}

/// Shows "row N", 300 wide and 50 high; every third is `extra` higher.
class NumberRow : public ListItemRenderer {
public:
    explicit NumberRow(double extra = 0) : _extra(extra) {}

    // Writes to the label and the background that initialize() makes, so the row has to be
    // initialized first. The extra height goes to the numbers 2, 5, 8 and so on.
    void setData(int number) {
        _label->setText("row " + std::to_string(number));
        _back->setHeight(50 + (number % 3 == 2 ? _extra : 0));
    }

protected:
    void initialize() override {
        _back = addQuad({0, 0, 300, 50}, 0x504030);
        const TextStyle style = TextStyle::white(28);
        _label = add<Label>("", style);
        // Centred in the basic height of 50 and rounded to a whole pixel.
        _label->setPosition(INDENT, std::round((50 - style.lineHeight()) / 2));
    }

private:
    static constexpr double INDENT = 12;

    double _extra;
    Ref<Quad> _back;
    Ref<Label> _label;
};

class KitTest : public StageTest {
protected:
    using StageTest::StageTest;

    /// Counts an object's events from now on.
    template <class Event>
    int& count(DisplayPtr source, const Event& event) {
        int& counter = _counters.emplace_back();
        source->on(scope(), event, [&counter] { ++counter; });
        return counter;
    }

    /// 300 by 400.
    Ref<List<int>> addList(int length, double extraHeight = 0) {
        auto list = stage().add<List<int>>();
        list->setSize(300, 400);
        list->setRenderer<NumberRow>(extraHeight);
        list->setItems(numbers(length));
        // The rows are made by the time the list is returned, so tests may ask for renderers at
        // once.
        runFrames();
        return list;
    }

    /// Lets go at rest, so that nothing is thrown.
    void pull(Point from, Point to) { drag(from, to, 5, 5); }
    void comeToRest() { runFrames(120); }

private:
    // A std::list, because count() hands out references that the listeners hold as well; they stay
    // valid as more counters are added, which a vector would not ensure.
    std::list<int> _counters;
};

} // namespace qm::test
