/*
 * Shows a help report as a title strip with at most one march block under it. The mail's direction
 * picks the title, and marchOf() picks the march. The block's VALIDATED event is passed on as the
 * section's own, and without a march the section raises it itself.
 */
#include "view/dialogs/report/section/reinforce/reinforce_section.hpp"

#include "game/language/battle_report_dialog.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

namespace {

constexpr double BLOCK_X = 12;
constexpr double GAP = 10;

} // namespace

model::MarchRef ReinforceSection::marchOf(const model::BattleObject& report) {
    if (report.mainRight && report.mainRight->marshalId() > 0) return report.mainRight;
    // A right march without a marshal is still returned when there is no left one.
    return report.mainLeft ? report.mainLeft : report.mainRight;
}

void ReinforceSection::visualize() {
    namespace Texts = Language::battleReportDialog;
    const auto& mail = *_report->mail;
    add<BlueTitleBorderComponent>(mail.direction == model::Mail::REINFORCE_INCOME ? Texts::icnomingTroopsCaption()
                                                                                  : Texts::recallArmy(),
                                  _contentWidth);
    const auto march = marchOf(*_report);
    if (!march) {
        // A report without the march: the strip alone.
        raise(ReportEvent::VALIDATED);
        return;
    }
    // Compares the pointers, so the block gets the info of the side its march came from.
    const bool right = march == _report->mainRight;
    _block = make<DetailReinforceMarch>(march, -1, right ? _report->infoRight() : _report->infoLeft());
    _block->setCardsFromQueue(cardsFromQueue(*_report));
    // Attached before addChild(), so a report raised while the block is being added is passed on
    // too.
    listen(_block, ReportEvent::VALIDATED, [this] { raise(ReportEvent::VALIDATED); });
    addChild(_block)->setPosition({BLOCK_X, BlueTitleBorderComponent::HEIGHT + GAP});
}

} // namespace qm
