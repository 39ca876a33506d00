/*
 * Draws one march of a battle: a header strip with its losses, a tile for each shown unit and then
 * its leader. headerText() picks the lead text and sums the losses, and rowsOf() sets the room
 * kept for the list. The closing VALIDATED tells the listening section that the block has its
 * final height.
 */
#include "view/dialogs/report/section/total_battle/detail_battle_march.hpp"

#include "game/core/math_ex.hpp"
#include "game/language/common.hpp"
#include "platform/base/numbers.hpp"

namespace qm {

namespace {

constexpr Color STRIP_TEXT = 0xFCEFCC;
constexpr double LIST_GAP = 2;

} // namespace

// A minRow of 1 asks for the march's own rows, rounded up: with CELL 1, three shown units give 3
// and none gives 1. Another value is returned as given, so it should cover the shown units.
int DetailBattleMarch::rowsOf(const model::MarchBattleObject& march, int minRow) {
    if (minRow != 1) return minRow;
    return std::max((march.showedUnitsLength() + CELL - 1) / CELL, 1);
}

void DetailBattleMarch::setLabel(std::string label) {
    _label = std::move(label);
    // The flag marks a label as given even when its text is empty, which headerText() respects for
    // a host's march.
    _labelSet = true;
    if (_header) _header->setText(_label);
}

std::string DetailBattleMarch::headerText() const {
    int losses = 0;
    for (const auto& unit : _march->units())
        if (unit.show()) losses = saturatingSum(losses, unit.died());
    std::string lead = _labelSet ? _label : std::string();
    if (leaderOf(*_march) == MarchLeader::MARSHAL) {
        // A helper's march is headed with its owner, a host's own by what the host gave.
        const bool helper = _mail && std::ranges::any_of(_mail->reinforce, [&](const auto& side) {
                                return side && side->generalId == _march->marshalId();
                            });
        if (helper || !_labelSet) lead = _march->userName();
    }
    return lead + Language::common::doubleDot() + " " + MathEX::numberToString(losses);
}

void DetailBattleMarch::visualize() {
    using namespace ReportLayout;
    const auto strip = addSliced("march_info_title_bg", {0, 0, WIDTH, STRIP_HEIGHT});
    const std::string text = headerText();
    _header = addLabel(text, TextStyle::white(28, STRIP_TEXT).centered().boxed(WIDTH - 12).atMost(WIDTH - 12));
    _header->setName("marchHeader");
    place(_header).x(6).centerVertically(*strip);
    const double listTop = STRIP_HEIGHT + LIST_GAP;
    double y = listTop;
    for (const auto& unit : _march->units()) {
        if (!unit.show()) continue;
        addChild(reportUnitTile(unit, result() > 0 && _showDied, _cardsFromQueue))->setPosition({0, y});
        y += ROW;
    }
    // The leader stands below the reserved rows, not below the last tile: with minRow 5 and two
    // units, three rows stay empty so that the leaders of both columns are level.
    const double listBottom = listTop + rowsOf(*_march, _minRow) * ROW;
    buildLeader(0, listBottom + LIST_GAP);
    raise(ReportEvent::VALIDATED);
}

} // namespace qm
