/*
 * Takes a purchase from the store's screen through the validation service to its consumption.
 * Billing notices drive it: a finished setup asks for the products, their arrival starts the
 * restore, and a successful purchase is posted to the service. Once accepted, its product id waits
 * in `_consumeList` until the store has answered the request to consume it. The wait dialog is
 * shared by all these steps, so each way out has to close it or leave that to a later step.
 */
#include "game/services/store/in_app_purchases_manager.hpp"

#include "game/core/app_settings.hpp"
#include "game/core/events/game.hpp"
#include "game/core/logger.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/analytics/bank_analytic_event.hpp"
#include "game/services/store/mobile_services_manager.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/device/billing.hpp"
#include "platform/runtime/http.hpp"
#include "platform/runtime/storage.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

constexpr const char* VALIDATION_PATH = "/payment_ios/googlepayment.ashx";
constexpr std::string_view ACCEPTED = "google.pms";
constexpr std::string_view REFUSED = "google.pme";
constexpr std::string_view SESSION_KEY = "sid";
constexpr std::string_view TRANSACTION_KEY = "iti";

/// The value behind a key, or "". The reply is searched, not parsed: with a bare decimal comma it is no JSON.
std::string_view valueOf(std::string_view reply, std::string_view key) {
    // The quoted key is tried first, so that a short key is not found inside some other word; the
    // bare key is for replies such as `mny=5`. The step past the opening quote makes both cases
    // point at the key's first letter.
    auto at = reply.find(fmt::format("\"{}\"", key));
    at = at != reply.npos ? at + 1 : reply.find(key);
    if (at != reply.npos) at = reply.find_first_of(":=", at + key.size());
    if (at == reply.npos) return {};

    const std::string_view rest = text::trim(reply.substr(at + 1));
    // Without a closing quote the length becomes huge, and `substr` cuts it down to all that is
    // left.
    if (rest.starts_with('"')) return rest.substr(1, rest.find('"', 1) - 1);
    const auto isDigitAt = [&](std::size_t i) { return i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; };
    constexpr std::string_view ENDS = ",}]&; \r\n";
    auto end = rest.find_first_of(ENDS);
    // A comma right before a digit is taken for a decimal comma, once. In `4,99,"pid"` the search
    // stops at the first comma, sees the 9, goes on to the second comma and gives `4,99`; in
    // `4,"pid"` it gives `4`.
    if (end != rest.npos && rest[end] == ',' && isDigitAt(end + 1)) end = rest.find_first_of(ENDS, end + 1);
    return rest.substr(0, end);
}

void note(std::string_view what, std::string_view subject = "") {
    Logger::addMsg(fmt::format("store: {} {}", what, subject));
}

} // namespace

// The product ids are gathered before the setup begins, because the notice of its success asks the
// store for just these.
void InAppPurchasesManager::onCreate() {
    for (const Json& payment : DictionaryInfo::getListPayments().items()) {
        products.push_back(payment["productId"].toString());
    }
    _oldSessionId = storage().encrypted().get(SESSION_KEY).value_or("");
    _oldTransactionId = storage().encrypted().get(TRANSACTION_KEY).value_or("");

    Billing& billing = device().billing();
    if (!billing.isSupported()) return;
    // Each platform passes over the service that it has not.
    billing.selectService(Billing::Service::APPLE);
    billing.selectService(Billing::Service::GOOGLE_PLAY);
    // Listening starts before the setup, so that no notice raised during it is missed.
    listen(billing.notice, &InAppPurchasesManager::onNotice);
    billing.setup(AppSettings::file().storePublicKey);
}

void InAppPurchasesManager::buyProduct(const std::string& productId) {
    openWaitWindow(false);
    _oldSessionId = GameProxy::sessionId();
    _oldTransactionId = BankAnalyticEvent::internalTransactionId();
    // Stored before the store is asked, so that both ids outlast a process that ends in the middle
    // of the purchase.
    storage().encrypted().set(SESSION_KEY, _oldSessionId);
    storage().encrypted().set(TRANSACTION_KEY, _oldTransactionId);

    if (device().billing().isSupported()) return device().billing().purchase(productId, _oldSessionId);
    note("this device cannot buy", productId);
    // Goes through the common end, which also closes the dialog opened above.
    endPurchase("fail");
}

void InAppPurchasesManager::onNotice(const BillingNotice& notice) {
    using enum BillingNotice::Kind;
    const std::string& productId = notice.purchase.productId;
    switch (notice.kind) {
    case SETUP_SUCCEEDED: return device().billing().requestProducts(products);
    case PRODUCTS_LOADED:
        for (const StoreProduct& product : notice.products) note(product.title, product.priceText);
        // Covers the restore. The notice of its end closes the dialog, unless accepted purchases
        // still wait to be consumed; then `onConsumed` does.
        openWaitWindow();
        return device().billing().restorePurchases();
    case RESTORE_FINISHED:
    case RESTORE_FAILED:
        if (_consumeList.empty()) closeWaitWindow();
        return;
    case PURCHASE_SUCCEEDED: openWaitWindow(); return validate(notice.purchase);
    case PURCHASE_CANCELLED: return endPurchase("cancel");
    case PURCHASE_FAILED: return endPurchase("fail");
    case CONSUME_SUCCEEDED:
    // A failed consumption leaves the queue like a successful one, so that it does not hold up the
    // products behind it.
    case CONSUME_FAILED: return onConsumed(productId);
    case SETUP_FAILED: return note("the setup failed");
    case PRODUCTS_FAILED: return note("the products failed to load");
    case PRODUCT_INVALID: return note("invalid product", productId);
    case PURCHASING: return note("purchasing", productId);
    case PURCHASE_REFUNDED: return note("refunded", productId);
    case PURCHASE_RESTORED: return note("restored", productId);
    }
}

void InAppPurchasesManager::validate(const StorePurchase& purchase) {
    const Json request = Json::object({{"loginId", UserProxy::loginId()},
                                       {"receipt", toBase64(purchase.message)},
                                       {"signature", purchase.signature}});
    // The callback keeps its own copy of the product id, since the notice that holds the purchase
    // need not live until the reply comes.
    Http::post(AppSettings::file().purchaseValidationUrl + VALIDATION_PATH, request.dump(),
               {scope(), [this, id = purchase.productId](const HttpReply& reply) { onValidated(id, reply); }});
}

void InAppPurchasesManager::onValidated(const std::string& boughtId, const HttpReply& reply) {
    const std::string_view answer = reply.text();
    // The marker in the text alone decides; whether the request itself went well only chooses what
    // is logged. Without the marker nothing is consumed, whichever status is sent.
    if (!text::contains(answer, ACCEPTED)) {
        Logger::addMsg(fmt::format("In-app purchase fail. ec={}", reply.ok() ? answer : reply.errorText));
        // To the game server a refusal is a validation that was completed.
        return endPurchase(text::contains(answer, REFUSED) ? "complete" : "validation_fail");
    }
    openWaitWindow(); // The end of the restore may have closed it.
    BankAnalyticEvent::sendTransactionEvent("complete");

    // The decimal comma becomes a point, so `4,99` is read as 4.99. An amount of zero or less, or
    // one that is not a number, is not reported as a deposit, but the purchase is consumed all the
    // same.
    const double amount = parseNumber(text::replaceFirst(valueOf(answer, "mny"), ",", "."));
    if (amount > 0) MobileServicesManager::submitAdXStatistic(AdXManager::DEPOSIT, amount);
    dispatch(ManagerStream::CHECK_MONEY);

    // The id named in the reply goes before the one that the store gave, which serves when the
    // reply has none.
    const std::string productId(valueOf(answer, "pid"));
    addToConsume(productId.empty() ? boughtId : productId);
}

void InAppPurchasesManager::addToConsume(const std::string& productId) {
    // A product that already waits is not queued twice; the dialog stays open until the answer for
    // the first entry comes.
    if (std::ranges::count(_consumeList, productId) > 0) return;
    _consumeList.push_back(productId);
    device().billing().consume(_consumeList.front());
}

// Works the queue off one by one: with `a` and `b` waiting, the answer for `a` leaves `b` and asks
// for its consumption, and the answer for `b` empties the list and closes the dialog.
void InAppPurchasesManager::onConsumed(const std::string& productId) {
    std::erase(_consumeList, productId);
    _consumeList.empty() ? closeWaitWindow() : device().billing().consume(_consumeList.front());
}

// The end of a purchase that will not be consumed now: cancelled, failed, refused or not
// validated.
void InAppPurchasesManager::endPurchase(std::string_view status) {
    BankAnalyticEvent::sendTransactionEvent(status);
    closeWaitWindow();
}

void InAppPurchasesManager::openWaitWindow(bool timed) {
    // An open timed dialog stays whatever is asked for, and an open untimed one stays for another
    // untimed request. Only the change from untimed to timed closes the dialog and opens it anew.
    if (_waitWindowOpened && (_waitWindowTimed || !timed)) return;
    closeWaitWindow();
    _waitWindowOpened = true;
    _waitWindowTimed = timed;
    PanelManager::open(Panels::WAIT_RESPONSE_DIALOG, {.timed = timed});
}

void InAppPurchasesManager::closeWaitWindow() {
    // The flag falls before the panel is closed, so a repeated call does nothing, and a dialog
    // that this manager did not open is left alone.
    if (std::exchange(_waitWindowOpened, false)) PanelManager::close(Panels::WAIT_RESPONSE_DIALOG);
}

} // namespace qm
