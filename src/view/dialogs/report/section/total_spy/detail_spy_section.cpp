/*
 * Makes a block for the main spied march and for the others worth showing, then stacks them once
 * the last has reported its height. With no block at all it reports itself done at once.
 */
#include "view/dialogs/report/section/total_spy/detail_spy_section.hpp"

#include "view/dialogs/report/section/total_spy/detail_spy_march.hpp"

namespace qm {

namespace {

constexpr double LEFT_X = 12;

} // namespace

void DetailSpySection::onAddedToStage() {
    View::onAddedToStage();
    // Coming back onto the stage must not build the blocks a second time.
    if (_built) return;
    _built = true;
    const model::BattleObject& report = *_report;
    const auto addBlock = [&](const model::MarchRef& march) {
        auto block = make<DetailSpyMarch>(march, report.mail, report.typeLocationLeft(), report.infoRight(), 1, false,
                                          report.isBotAttacker());
        block->setCardsFromQueue(cardsFromQueue(report));
        _blocks.push_back(block);
    };
    if (report.mainSpied && report.mainSpied->showMarch()) addBlock(report.mainSpied);
    for (const auto& march : report.otherSpied)
        if (march->showMarch() && !march->units().empty()) addBlock(march);
    // Set before any block is added, so that a report raised during addChild is already counted.
    _waiting = static_cast<int>(_blocks.size());
    if (_waiting == 0) {
        raise(ReportEvent::VALIDATED);
        return;
    }
    for (const auto& block : _blocks) {
        listen(block, ReportEvent::VALIDATED, &DetailSpySection::blockValidated);
        addChild(block)->setX(LEFT_X);
    }
}

void DetailSpySection::blockValidated() {
    // With three blocks the count goes 2, 1, 0, and only the last report lays out the column.
    if (--_waiting > 0) return;
    double y = 0;
    for (const auto& block : _blocks) {
        block->setY(y);
        y += block->height() + GAP;
    }
    raise(ReportEvent::VALIDATED);
}

} // namespace qm
