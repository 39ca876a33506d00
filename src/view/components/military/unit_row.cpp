/*
 * Turns a unit's numbers into the texts of one list line and lays them out. The record decides
 * what the losses and the count say; the tile makes its labels from it on creation, but arranges
 * them and starts taking taps only when it first reaches a stage.
 */
#include "view/components/military/unit_row.hpp"

#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/language/common.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/fit_width.hpp"

namespace qm {

namespace {

constexpr Color LOSSES = 0xC00B0B;
constexpr double BADGE_WIDTH = 48;
constexpr double TEXT_GAP = 6;
/// A label's room beyond its text.
constexpr double TEXT_MARGIN = 4;

TextStyle nameStyle() {
    return TextStyle::narrow(30, INK);
}

} // namespace

UnitRowRecord UnitRowRecord::of(const GameUtils::UnitEntry& entry, bool notice, int levelTower) {
    return {.id = entry.id,
            .levelText = entry.level ? std::to_string(*entry.level) : std::string(),
            .level = entry.level,
            .count = entry.value,
            .notice = notice,
            .levelTower = levelTower};
}

std::string UnitRowRecord::diedText(bool showDied) const {
    return died && showDied ? MathEX::numberToString(*died, false) : std::string();
}

std::string UnitRowRecord::countText(bool showDied) const {
    if (died) {
        // With 12 lost of 40 the two labels read "12" and "/40"; with losses hidden this one reads
        // "40". An unknown total gives " ?" in place of the number.
        const std::string total = totalShow > 0 ? MathEX::numberToString(totalShow, false) : " ?";
        return (showDied ? "/" : "") + total;
    }
    return GameUtils::getUnitsCountText(count, notice, levelTower);
}

void BattleUnitTile::onCreate() {
    View::onCreate();
    const auto record = DictionaryInfo::units()[_unit.id];
    _level = add<LevelTextUI>();
    _level->setText(_unit.levelText);
    // A unit that the rules lack shows its numbers alone.
    _name = addLabel(record ? record->name() + Language::common::doubleDot() : std::string(), nameStyle(),
                     {BADGE_WIDTH + TEXT_GAP, 4});
    _died = addLabel(_unit.diedText(_showDied), TextStyle::white(30, LOSSES), {0, 4});
    _died->setVisible(_unit.died.has_value());
    _count = addLabel(_unit.countText(_showDied), TextStyle::white(30, INK), {0, 4});
    // The gaps between the texts take a tap too.
    setHitArea(Rect(0, 0, _width, HEIGHT));
}

void BattleUnitTile::onAddedToStage() {
    View::onAddedToStage();
    // Coming back to a stage must not add a second tap handler. The tap rule is read here, so it
    // has to be set before the first time.
    if (_arranged) return;
    _arranged = true;
    arrange();
    onTap(this, &BattleUnitTile::openCard, _tapRule);
}

void BattleUnitTile::arrange() {
    // Works from the right edge leftwards. At a width of 350, a count 40 wide stands at 306 and
    // losses 30 wide at 272, which leaves the name 272 - 54 - 6 = 212.
    double right = _width;
    _count->setX(right - _count->textSize().width - TEXT_MARGIN);
    right = _count->x();
    if (_died->visible()) {
        _died->setX(right - _died->textSize().width - TEXT_MARGIN);
        right = _died->x();
    }
    // However long the name, it stays whole on its one line: smaller where the counts leave it too little room.
    const double room = std::max(0.0, right - _name->x() - TEXT_GAP);
    // Back to full size before fitting, so that an earlier shrinking does not carry over.
    _name->setStyle(nameStyle());
    fitWidth(*_name, room);
    _name->setStyle(_name->style().boxed(room));
}

void BattleUnitTile::openCard() {
    // A level of -1 stands for a line that has none.
    PanelManager::open(Panels::UNIT_PARAMS_DIALOG,
                       {.id = _unit.id, .levelMail = _unit.level.value_or(-1), .upgrade = false, .hideCount = true},
                       {.isFromQueue = _cardFromQueue});
}

} // namespace qm
