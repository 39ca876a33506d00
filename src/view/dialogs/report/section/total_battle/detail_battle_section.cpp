/*
 * Builds the marches of a battle in two columns and lines them up row by row. onAddedToStage()
 * makes a block for each shown march, counts the blocks in _waiting and adds them; each block's
 * VALIDATED event takes one off in blockValidated(). At zero the heights are known, so layOut()
 * can place the rows, with separators between them, and report for the whole section.
 */
#include "view/dialogs/report/section/total_battle/detail_battle_section.hpp"

#include "game/language/reports_dialogs_mobile.hpp"
#include "view/dialogs/report/section/total_battle/detail_battle_march.hpp"

namespace qm {

namespace {

constexpr double LEFT_X = 24;
constexpr double RIGHT_X = 394;
constexpr double SEPARATOR_GAP = 8;

// The first block of a side is its main march if shown, else the first shown one of the others; a
// side with none counts as 1. The main march may be null, the others may not.
int firstShownRows(const model::MarchRef& main, const std::vector<model::MarchRef>& others) {
    if (main && main->showMarch()) return DetailBattleMarch::rowsOf(*main, 1);
    for (const auto& march : others)
        if (march->showMarch()) return DetailBattleMarch::rowsOf(*march, 1);
    return 1;
}

} // namespace

// The longer side decides: 3 rows on the left and 5 on the right give both first blocks room for
// 5.
int DetailBattleSection::firstRows(const model::BattleObject& report) {
    return std::max(firstShownRows(report.mainLeft, report.otherLeft),
                    firstShownRows(report.mainRight, report.otherRight));
}

void DetailBattleSection::onAddedToStage() {
    View::onAddedToStage();
    // Coming onto the stage a second time must not build a second set of blocks.
    if (_built) return;
    _built = true;
    const model::BattleObject& report = *_report;
    const int rows = firstRows(report);
    const auto column = [&](std::vector<Ref<DetailBattleMarch>>& blocks, const model::MarchRef& main,
                            const std::vector<model::MarchRef>& others, const model::Side& info, bool right) {
        const auto addBlock = [&](const model::MarchRef& march, std::optional<std::string> label) {
            // Only the first block of a column gets the shared row count; a later one passes 1 and
            // takes the room of its own units.
            auto block = make<DetailBattleMarch>(march, report.mail, report.typeLocationLeft(), info,
                                                 blocks.empty() ? rows : 1, true, right && report.isBotAttacker());
            block->setCardsFromQueue(cardsFromQueue(report));
            if (label) block->setLabel(std::move(*label));
            blocks.push_back(block);
        };
        // Headed as the totals above head the same losses, so that both read alike in every language.
        if (main && main->showMarch()) {
            addBlock(main, right ? Language::reportsDialogsMobile::captionEnemyArmy()
                                 : Language::reportsDialogsMobile::captionAll());
        }
        // Without a label, headerText() leads with the user name for a march led by a marshal and
        // with nothing for another.
        for (const auto& march : others)
            if (march->showMarch()) addBlock(march, std::nullopt);
    };
    column(_left, report.mainLeft, report.otherLeft, report.infoLeft(), false);
    column(_right, report.mainRight, report.otherRight, report.infoRight(), true);
    // The count must be complete before the first block is added: a block may report inside
    // addChild(), and a count still growing could reach zero too early.
    _waiting = static_cast<int>(_left.size() + _right.size());
    if (_waiting == 0) {
        // Nothing to list: it reports at once, with no height.
        raise(ReportEvent::VALIDATED);
        return;
    }
    for (auto* blocks : {&_left, &_right}) {
        for (const auto& block : *blocks) {
            listen(block, ReportEvent::VALIDATED, &DetailBattleSection::blockValidated);
            addChild(block)->setX(blocks == &_left ? LEFT_X : RIGHT_X);
        }
    }
}

void DetailBattleSection::blockValidated() {
    if (--_waiting == 0) layOut();
}

// Blocks of the same row share a y, and the taller one sets the step. With heights 200 and 260 in
// the first row, the separator stands at 264 and the next row starts at 268 plus the separator's
// height. The last row has no separator below it.
void DetailBattleSection::layOut() {
    double y = 0;
    const std::size_t rows = std::max(_left.size(), _right.size());
    for (std::size_t row = 0; row < rows; ++row) {
        double tallest = 0;
        for (const auto* blocks : {&_left, &_right}) {
            if (row >= blocks->size()) continue;
            (*blocks)[row]->setY(y);
            tallest = std::max(tallest, (*blocks)[row]->height());
        }
        y += tallest;
        if (row + 1 < rows) {
            auto separator = addImage("resource_helper_separator", {(768 - 720) / 2.0, y + SEPARATOR_GAP / 2});
            _separators.push_back(separator);
            y += separator->height() + SEPARATOR_GAP;
        }
    }
    raise(ReportEvent::VALIDATED);
}

} // namespace qm
