/*
 * Shows a unit's figures and its strengths and weaknesses in two blocks, and keeps a count slider
 * in step with the number typed into its box. Both blocks make their widgets once in visualize and
 * refill them at each update. The rows of figures follow one table, which gives each its icon, its
 * caption and the way to read a level. The slider raises a flag while it handles typed text,
 * because moving its own thumb would otherwise count as a drag.
 */
#include "view/components/unit_stats.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "game/language/training_tab.hpp"
#include "game/language/unit_params_dialog.hpp"
#include "game/language/units.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/unit_data.hpp"
#include "platform/base/numbers.hpp"

namespace qm {

namespace {

constexpr double BAR_WIDTH = 294;
constexpr double ROW_GAP = 74;
constexpr double ICON_WIDTH = 64;
constexpr double PICTURE_GAP = 48;
constexpr double STRENGTH_TEXT_WIDTH = 274;

const TextStyle CAPTION = TextStyle::white(28);
const TextStyle FIGURE = TextStyle::narrow(26, INK);

/// Each figure in the order of its row: its icon, its caption and how it reads a level.
struct Figure {
    const char* icon;
    // A function and not a text, so the caption is fetched at each update and not when the table
    // is built.
    const std::string& (*caption)();
    double (*of)(const UnitLevel&);
    bool rounded; ///< rather than cut
    bool hasGain;
};
// The row at an index of _rows belongs to the entry at the same index here. Speed is the one
// figure without a gain; update puts its unit of measure after the number instead.
const Figure FIGURES[] = {
    {"povishenie_jizni_voiska_cn", Language::trainingTab::lifeCaption, [](const UnitLevel& l) { return l.health; },
     false, true},
    {"povishenie_obshei_ataki_voiska", Language::trainingTab::attackCaption,
     [](const UnitLevel& l) { return l.attack; }, false, true},
    {"yvelichenie_skorosti_voiska", Language::trainingTab::speedCaption, [](const UnitLevel& l) { return l.speed; },
     true, false},
    {"yvelichenie_trydosposobnosti_cn", Language::trainingTab::loadCaption, [](const UnitLevel& l) { return l.load; },
     true, true},
};

/// The group that a group of the circle is weak against, and the line that says so.
struct Weakness {
    int group;
    int line;
};
Weakness weaknessOf(int group) {
    switch (group) {
    case UnitData::GROUP_MELEE: return {UnitData::GROUP_RANGE, 2};
    case UnitData::GROUP_RANGE: return {UnitData::GROUP_SPEED, 3};
    // Serves the speed group. An uber unit ends up here as well, but update hides the line it
    // gets.
    default: return {UnitData::GROUP_MELEE, 1};
    }
}

} // namespace

CharacteristicsBlock::Levels CharacteristicsBlock::levelsOf(const UnitData& unit) {
    Levels levels;
    // All three pointers stay null for a unit without levels, and update tests the current one.
    // Past this point all three are set.
    if (unit.levels.empty()) return levels;
    const auto current = HelperUserInfo::getUnitLevel(unit.id);
    levels.current = current ? current.get() : unit.levels.begin()->second.get();
    // upper_bound finds the first level above 15, and the one before it is the top: records 1 to
    // 20 give 15, records 1 to 10 give 10. If every level is above 15 there is nothing to step
    // back to, and the first is taken.
    const auto top = unit.levels.upper_bound(TOP_LEVEL);
    levels.top = (top == unit.levels.begin() ? top : std::prev(top))->second.get();
    // At the top the next level is the top itself, so its gain is 0. A gap in the records falls
    // back to the current level.
    const auto next = unit.levels.find(std::min(levels.current->id + 1, levels.top->id));
    levels.next = next != unit.levels.end() ? next->second.get() : levels.current;
    return levels;
}

std::string CharacteristicsBlock::figureText(const std::string& caption, double current, double next, bool atTop,
                                             bool rounded) {
    // 100.6 shows as 100 when cut and as 101 when rounded.
    const double shown = rounded ? roundToInt(current) : toInt(current);
    std::string text = caption + Language::common::doubleDot() + " " + MathEX::numberToString(shown);
    // What the next level adds to the records, not to the figures shown: 99.9 and 100.6 show 99, with no gain.
    const int gain = toInt(next - current);
    if (!atTop && gain > 0) text += " + " + std::to_string(gain);
    return text;
}

void CharacteristicsBlock::visualize() {
    const auto back = addImage("btn_border_11");
    place(addLabel(Language::trainingTab::characteristicsCaption(), CAPTION.centered())).centerIn(back);
    double y = back->bottom() + 14;
    for (const Figure& figure : FIGURES) {
        place(addImage(figure.icon, {0, y})).centerVertically(Rect(0, y, ICON_WIDTH, 60));
        Row row{addLabel({}, FIGURE, {ICON_WIDTH + 8, y}),
                addAt(make<DoubleMiniProgressBar>(), {ICON_WIDTH + 8, y + 36})};
        row.bar->setWidth(BAR_WIDTH);
        _rows.push_back(row);
        y += ROW_GAP;
    }
}

void CharacteristicsBlock::update(const UnitData& unit, int level) {
    const Levels levels = levelsOf(unit);
    // A unit without levels leaves the block as it was.
    if (_rows.empty() || !levels.current) return;
    const bool atTop = level >= levels.top->id;
    for (std::size_t index = 0; index < _rows.size(); ++index) {
        const Figure& figure = FIGURES[index];
        const double current = figure.of(*levels.current);
        const double next = figure.of(*levels.next);
        // Without a gain the current figure is passed twice, so the difference is 0 and nothing is
        // added to the text.
        std::string text =
            figureText(figure.caption(), current, figure.hasGain ? next : current, atTop, figure.rounded);
        if (!figure.hasGain) text += " " + Language::common::ligPerHour();
        _rows[index].text->setText(std::move(text));
        auto& bar = *_rows[index].bar;
        bar.setMinimum(0);
        // At least 1, so a top figure of 0 does not leave the bar with an empty range.
        bar.setMaximum(std::max(figure.of(*levels.top), 1.0));
        bar.setValue(current);
        // Set for speed too: its growth shows on the bar although the text does not mention it.
        bar.setSecondValue(next);
    }
}

void EffectivenessBlock::visualize() {
    const auto back = addImage("btn_border_11");
    _title = addLabel(Language::unitParamsDialog::effectivly(), CAPTION.centered());
    place(_title).centerIn(back);
    for (Row* row : {&_strength, &_weakness, &_weaknessUber}) {
        row->pictures = add<View>();
        row->text = addLabel({}, FIGURE.wrapped(STRENGTH_TEXT_WIDTH));
    }
}

void EffectivenessBlock::fill(Row& row, const std::vector<std::string>& pictures, const std::string& text) {
    // Without this, pictures would pile up, as update fills the same rows again for each unit.
    row.pictures->removeChildren();
    double x = 0;
    for (const auto& name : pictures) {
        row.pictures->addImage(name, {x, 0});
        x += PICTURE_GAP;
    }
    row.text->setText(text);
}

void EffectivenessBlock::update(const UnitData& unit, bool isUber) {
    if (!_title) return;
    using namespace Language::units;
    const auto strongAgainst = GameUtils::getUnitGroupPriorityTexture(unit.group);
    // An uber unit shows all its pictures, the others one. Adding the negated empty(), 1 or 0, to
    // begin() takes the first picture, or none from an empty list.
    fill(_strength,
         isUber ? strongAgainst : std::vector(strongAgainst.begin(), strongAgainst.begin() + !strongAgainst.empty()),
         effectivity(unit.group));
    const Weakness weakness = weaknessOf(unit.group);
    fill(_weakness, {GameUtils::getUnitGroupTexture(weakness.group)}, antiGroup(weakness.line));
    fill(_weaknessUber, {GameUtils::getUnitGroupTexture(UnitData::GROUP_UBER)}, antiGroup(UnitData::GROUP_UBER));
    _weakness.pictures->setVisible(!isUber);
    _weakness.text->setVisible(!isUber);
    _weaknessUber.pictures->setVisible(!isUber);
    _weaknessUber.text->setVisible(!isUber);

    // The first child is the title's background, made first in visualize. The rows start 14 below
    // it and end at its right edge, so it has to stay first.
    double top = _title->parent() ? children().front()->bottom() + 14 : 0;
    const double titleWidth = children().front()->width();
    for (Row* row : {&_strength, &_weakness, &_weaknessUber}) {
        row->pictures->setPosition(0, top);
        // Comes to the width of the pictures plus 5: a single picture 48 wide puts the text at 53.
        const double textX = row->pictures->width() - PICTURE_GAP + 48 + 5;
        // From the last picture to the title's end: an uber unit's three pictures leave its text the less room.
        row->text->setWidth(std::max(0.0, titleWidth - textX));
        place(row->text).x(std::max(textX, 53.0));
        place(row->text).centerVertically(Rect(0, top, 1, std::max(48.0, row->pictures->height())));
        // A text 80 high, centred in a row of 48, would begin 16 above the row and run into the
        // one before. It starts at the row's top and grows downwards instead.
        if (row->text->height() > 48) row->text->setY(top);
        top = std::max(row->pictures->bottom(), row->text->bottom()) + 10;
    }
}

void TrainTabSlider::visualize() {
    // The base goes first, as the lines after it use the text box.
    MobileSlider::visualize();
    _textInput->setName("count");
    listen(_textInput, Events::CHANGE, &TrainTabSlider::onTyped);
}

void TrainTabSlider::setRange(double min, double max) {
    MobileSlider::setRange(min, max);
    setTotalLabel(max);
}

void TrainTabSlider::ChangeHandler() {
    // Set while onTyped moves the thumb. A real drag goes on, and its value becomes the last
    // number reported, so typing that same number next raises nothing.
    if (_typing) return;
    _typed = toInt(value());
    MobileSlider::ChangeHandler();
}

void TrainTabSlider::onTyped() {
    if (_textInput->text().empty()) {
        // An emptied box raises nothing and leaves the thumb alone. Forgetting the last number
        // means that typing it again is reported.
        _typed.reset();
        return;
    }
    double typed = parseInt(_textInput->text());
    // Text that holds no number counts as 0. With a slider that ends at 30 and a cap of 50, typing
    // 80 leaves 50 in the box and in _typed.
    if (std::isnan(typed)) typed = 0;
    if (const auto cap = typingCap(); cap && typed > *cap) typed = *cap;
    const int number = toInt(typed);
    // The thumb follows within its range, but its change must neither be reported as a drag nor leave its own value
    // in the box.
    const bool typing = std::exchange(_typing, true);
    if (value() != number) setValue(number);
    if (_textInput->text() != numberText(number)) _textInput->setText(numberText(number));
    _typing = typing;
    if (_typed == number) return;
    // Stored before the event, so a listener that brings the same number back does not cause a
    // second one.
    _typed = number;
    raise(VALUE_CHANGE);
}

} // namespace qm
