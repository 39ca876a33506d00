/*
 * Raises a server event for each step of a purchase, all drawing on one shared attempt: an id and
 * the offer last chosen. The window step and a continued deposit renew the id and store the offer.
 * The transaction and callback steps only read them, so they must follow the step that they belong
 * to. The open sources are read from AnaliticsManager and are not reset here.
 */
#include "game/services/analytics/bank_analytic_event.hpp"

#include "game/core/events/server/analytics.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/base/crypto.hpp"
#include "platform/runtime/clock.hpp"
#include "platform/runtime/random.hpp"

#include <fmt/format.h>

namespace qm::BankAnalyticEvent {
namespace {

struct Attempt {
    std::string id;
    std::string offerId;
    std::string oldOfferId;
    int offerPosition = -1;
};

Attempt attempt;

// The random part keeps ids apart when one user begins two attempts at the same uptime.
void renewId() {
    attempt.id = crypto::md5Hex(fmt::format("{}{}{}", UserProxy::userId(), uptimeMs(), Random::below(1'000'000)));
}

// The alliance world is tested first, so 3 wins over 2 when both worlds are open.
int location() {
    if (GameProxy::openAllianceWorld()) return 3;
    return GameProxy::openWorld() ? 2 : 1;
}

} // namespace

// Every call renews the id, whatever its type. Before any offer was chosen, the event carries an
// empty offer id at position -1.
void sendWindowEvent(int type, const std::optional<Offer>& data) {
    renewId();
    if (data) {
        attempt.offerId = data->selected_offer_id;
        attempt.oldOfferId = data->old_offer_id.value_or("");
        attempt.offerPosition = data->selected_offer_position;
    }
    dispatch(ServerStream::WINDOW_BANK_ANALYTIC_EVENT, {.offerId = attempt.offerId,
                                                        .offerPosition = attempt.offerPosition,
                                                        .openSource = AnaliticsManager::bankOpenSource == "ui" ? 1 : 2,
                                                        .internalId = attempt.id,
                                                        .location = location(),
                                                        .actionId = type,
                                                        .oldOfferId = attempt.oldOfferId});
}

// Only ACTION_CONTINUE touches the attempt; any other action fills in just the location and the
// action. A continue without an offer counts as one with an empty id.
void sendPaymentAction(int type, const std::optional<Offer>& data) {
    DepositReport report;
    report.location = location();
    report.actionId = type;
    if (type == ACTION_CONTINUE) {
        const Offer offer = data.value_or(Offer());
        renewId();
        attempt.offerId = offer.selected_offer_id;
        attempt.offerPosition = 0;
        report.triggerId = AnaliticsManager::paymentActionOpenSource;
        report.offerId = offer.selected_offer_id;
        report.oldOfferId = offer.old_offer_id;
    }
    dispatch(ServerStream::DEPOSIT_ANALYTIC_EVENT, std::move(report));
}

// The attempt's id goes out as both the internal and the transaction id, so the status can be
// matched with a window event of the same attempt.
void sendTransactionEvent(std::string_view status) {
    dispatch(ServerStream::SEND_TRANSACTION_ANALYTIC_EVENT, {.offerId = attempt.offerId,
                                                             .internalId = attempt.id,
                                                             .transactionId = attempt.id,
                                                             .offerPosition = attempt.offerPosition,
                                                             .status = std::string(status),
                                                             .oldOfferId = attempt.oldOfferId,
                                                             .sessionId = GameProxy::sessionId()});
}

void sendPaymetCallBack(std::string_view callbackType, int errorCode) {
    dispatch(ServerStream::SOCIAL_PAYMENT_HELPER_EVENT, {.status = std::string(callbackType),
                                                         .offerId = attempt.offerId,
                                                         .offerPosition = attempt.offerPosition,
                                                         .internalId = attempt.id,
                                                         .transactionId = attempt.id,
                                                         .errCode = callbackType == "failed" ? errorCode : -1});
}

// Gives a reference to the shared id, empty before the first attempt. The next attempt changes the
// text behind it, so a caller that needs this id later must copy it.
const std::string& internalTransactionId() {
    return attempt.id;
}

int getLastSelectedPosition() {
    return attempt.offerPosition;
}

void reset() {
    attempt = {};
}

} // namespace qm::BankAnalyticEvent
