/*
 * Plays a store on the desktop by keeping receipts as a JSON array in shared storage. A purchase
 * appends a receipt, consuming erases it, and what is left counts as unconsumed. Results go
 * through `answer`, which hands them to `soon` to be emitted as notices, rather than returned.
 * Purchases are rebuilt from their receipts on each read and signed with the key from `setup`, so
 * that call belongs first.
 */
#include "platform/runtime/desktop/desktop_billing.hpp"

#include "platform/base/crypto.hpp"
#include "platform/runtime/storage.hpp"
#include "platform/runtime/timer.hpp"

#include <cctype>

namespace qm {
using Kind = BillingNotice::Kind;

namespace {

constexpr std::string_view STORE = "desktopBilling";
constexpr std::string_view RECEIPTS = "receipts";

// A store without receipts reads as an empty array, and text that does not parse falls back to a
// default `Json`.
Json::Items loadReceipts() {
    return Json::tryParse(storage().sharedObject(STORE).get(RECEIPTS).value_or("[]")).value_or(Json()).items();
}

bool saveReceipts(Json::Items receipts) {
    return storage().sharedObject(STORE).set(RECEIPTS, Json(std::move(receipts)).dump());
}

/// A product goes by its bare id and by that id behind a prefix: "7" and "com.example.product7", but not "17".
bool sameProduct(std::string_view a, std::string_view b) {
    // From here on `a` is the longer id, so the order of the arguments does not matter.
    if (a.size() < b.size()) std::swap(a, b);
    // Each string ends with the empty one, so an empty id has to be refused here.
    if (b.empty() || !a.ends_with(b)) return false;
    // Equality comes first: with equal lengths the index would wrap below zero. For
    // "com.example.product7" and "7" it is 18, a "t", so they match; for "17" and "7" it is 0, a
    // digit, so they do not.
    return a == b || !std::isdigit(static_cast<unsigned char>(a[a.size() - b.size() - 1]));
}

} // namespace

std::vector<StorePurchase> DesktopBilling::unconsumed() const {
    std::vector<StorePurchase> purchases;
    for (const Json& receipt : loadReceipts()) purchases.push_back(purchaseOf(receipt));
    return purchases;
}

void DesktopBilling::setup(const std::string& publicKey) {
    _key = publicKey;
    answer({Kind::SETUP_SUCCEEDED});
}

void DesktopBilling::requestProducts(const std::vector<std::string>& ids) {
    BillingNotice loaded{Kind::PRODUCTS_LOADED};
    for (const std::string& id : ids) loaded.products.push_back({id, id, "0.00"});
    answer(std::move(loaded));
}

void DesktopBilling::restorePurchases() {
    // One notice for each receipt still held, queued ahead of the one that ends the restore.
    for (const StorePurchase& purchase : unconsumed()) answer({Kind::PURCHASE_SUCCEEDED, purchase});
    answer({Kind::RESTORE_FINISHED});
}

void DesktopBilling::purchase(const std::string& productId, const std::string& developerPayload) {
    answer({Kind::PURCHASING, {productId}});
    if (outcome == Outcome::CANCEL) return answer({Kind::PURCHASE_CANCELLED, {productId}});
    // Either form of the id counts as held: "7" fails while "com.example.product7" waits to be
    // consumed.
    if (outcome == Outcome::FAIL || productId.empty() || findUnconsumed(productId)) {
        return answer({Kind::PURCHASE_FAILED, {productId}});
    }
    const Json receipt = Json::object({{"orderId", toHex(crypto::randomBytes(12))},
                                       {"productId", productId},
                                       {"purchaseTime", unixTimeMs()},
                                       {"developerPayload", developerPayload}});
    Json::Items receipts = loadReceipts();
    receipts.push_back(receipt);
    saveReceipts(std::move(receipts));
    answer({Kind::PURCHASE_SUCCEEDED, purchaseOf(receipt)});
}

void DesktopBilling::consume(const std::string& productId) {
    auto purchase = findUnconsumed(productId);
    if (!purchase) return answer({Kind::CONSUME_FAILED, {productId}});

    Json::Items receipts = loadReceipts();
    // Compares with the id on the receipt, since the caller may have asked by the other form.
    std::erase_if(receipts, [&](const Json& receipt) { return receipt["productId"].text() == purchase->productId; });
    const bool saved = saveReceipts(std::move(receipts));
    purchase->productId = productId; // The caller knows it by the form that it asked with.
    answer({saved ? Kind::CONSUME_SUCCEEDED : Kind::CONSUME_FAILED, *purchase});
}

StorePurchase DesktopBilling::purchaseOf(const Json& receipt) const {
    // The signature covers exactly this text, which goes out with it; a check must use it
    // unchanged.
    const std::string message = receipt.dump();
    return {receipt["productId"].text(), message, toBase64(crypto::hmacSha256(_key, message)),
            receipt["developerPayload"].text()};
}

std::optional<StorePurchase> DesktopBilling::findUnconsumed(const std::string& productId) const {
    for (const StorePurchase& purchase : unconsumed()) {
        if (sameProduct(purchase.productId, productId)) return purchase;
    }
    return std::nullopt;
}

void DesktopBilling::answer(BillingNotice answer) {
    soon(_scope, [this, answer = std::move(answer)] { notice.emit(answer); });
}

} // namespace qm
