/*
 * Fills a scrolling list with a block on top and one tile for each pack, and keeps the offers on
 * them current as tasks come and go. The tiles are built once, in visualize(); later notices pass
 * through onTaskNotice(), which renews the top block and, for the task types behind the swaps,
 * sets or clears each tile's replacement product.
 */
#include "view/dialogs/bank/bank_dialog.hpp"

#include "game/core/events/task.hpp"
#include "game/core/new_error.hpp"
#include "game/language/user_panel.hpp"
#include "game/model/task.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/analytics/bank_analytic_event.hpp"
#include "view/dialogs/bank/bank_offers.hpp"

namespace qm {

void BankDialog::initialize() {
    drawColorBackground(contentWidth(), contentHeight(), 0x402210, 1);
    setCaption(Language::userPanel::btnBank());
}

void BankDialog::visualize() {
    constexpr int TOP = 100;
    _list = addAt(make<ScrollContainer>(), {0, TOP});
    _list->setSize(contentWidth(), contentHeight() - TOP);
    _list->scrollOnly(Axis::VERTICAL);
    _list->setLayout(ItemLayout::vertical().aligned(HorizontalAlign::CENTER).padded({.top = 14, .bottom = 10}));
    // The list was added after the header and would otherwise cover it.
    bringToFront(_header);

    for (const auto& pack : BankOffers::packs())
        _tiles.push_back(_list->add<BankItemTile>(pack, static_cast<int>(_tiles.size())));
    showTopBlock();

    listen(ManagerStream::TASK_ADD, &BankDialog::onTaskNotice);
    listen(ManagerStream::TASK_REMOVE, &BankDialog::onTaskNotice);
    applySwaps();
}

void BankDialog::onTaskNotice(const std::shared_ptr<model::Task>& task) {
    using model::Task;
    showTopBlock();
    if (qm::contains(std::array{Task::FIRST_DEPOSIT, Task::PAYMANT_ACTIONS, Task::PROMOTION}, task->type()))
        applySwaps();
}

void BankDialog::showTopBlock() {
    const auto offer = BankOffers::superOffer();
    // Two null offers are equal as well, so the block without an offer is kept too; only the first
    // call always builds one.
    if (_topBlock && _topBlock->offer() == offer) return;
    discard(_topBlock);
    _topBlock = _list->addChildAt(make<BankBonusBlock>(offer), 0);
}

void BankDialog::applySwaps() {
    const auto swaps = BankOffers::swaps();
    _list->invalidate();
    for (const auto& tile : _tiles) {
        // Stays null when no swap names this pack, and setAction() then restores the ordinary
        // tile. The inner loop does not stop at a match, so a later swap overrides an earlier one.
        std::shared_ptr<const PaymentData> action;
        for (const auto& swap : swaps) {
            if (swap.oldId != tile->productId()) continue;
            if (const auto& product = DictionaryInfo::payment()[swap.newId]) {
                action = product;
            } else {
                NewError::add("unknown action payment");
            }
        }
        tile->setAction(action);
    }
}

void BankDialog::header_dialogCloseHandler() {
    BaseDialog::header_dialogCloseHandler();
    BankAnalyticEvent::sendWindowEvent(BankAnalyticEvent::ACTION_CLOSE);
}

} // namespace qm
