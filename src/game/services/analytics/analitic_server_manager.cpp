/*
 * Forwards analytics reports raised inside the client to the game server. `initializeListener`
 * binds each of five stream events to one call of the server's analytics plugin, which is asked
 * for anew at each report. The handlers keep no state of their own but capture `this`, so they
 * must not be called once the manager is gone.
 */
#include "game/services/analytics/analitic_server_manager.hpp"

#include "game/core/events/server/analytics.hpp"
#include "game/protocol/server.hpp"

namespace qm {

void AnaliticServerManager::initializeListener() {
    listen(ServerStream::WINDOW_BANK_ANALYTIC_EVENT, [this](const BankWindowReport& report) {
        server().analyticsPlugin().bankWindowAtion(report.offerId, report.offerPosition, report.openSource,
                                                   report.internalId, std::to_string(report.location), report.actionId,
                                                   report.oldOfferId);
    });
    // Arguments go by position and their order differs between the calls: here the action precedes
    // the offer, while the bank window puts the offer first.
    listen(ServerStream::DEPOSIT_ANALYTIC_EVENT, [this](const DepositReport& report) {
        server().analyticsPlugin().depositCallback(report.groupType, report.triggerId, std::to_string(report.location),
                                                   report.actionId, report.offerId, report.oldOfferId);
    });
    listen(ServerStream::SEND_TRANSACTION_ANALYTIC_EVENT, [this](const TransactionReport& report) {
        server().analyticsPlugin().sendTransaction(report.offerId, report.internalId, report.transactionId,
                                                   report.offerPosition, report.status, report.oldOfferId,
                                                   report.sessionId);
    });
    listen(ServerStream::SOCIAL_PAYMENT_HELPER_EVENT, [this](const PaymentHelperReport& report) {
        server().analyticsPlugin().sendPaymentHelper(report.status, report.offerId, report.internalId,
                                                     report.transactionId, report.offerPosition, report.errCode);
    });
    // `AnaliticsManager::questWindowOpen` dispatches this event.
    listen(ServerStream::QUEST_WINDOW_OPEN_EVENT, [this](const QuestWindowReport& report) {
        server().analyticsPlugin().sendQuestOpen(report.questType, report.questKey);
    });
}

} // namespace qm
