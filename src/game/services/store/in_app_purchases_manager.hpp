#pragma once

#include "platform/base/object.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct BillingNotice;
struct HttpReply;
struct StorePurchase;

/// Buys premium money in the device's store. The validation service credits it, never the client; a purchase is
/// consumed only once that service has accepted it, so one that was interrupted is taken up at the next launch.
class InAppPurchasesManager : public Object {
public:
    /// The store's ids of the products of the player's network.
    std::vector<std::string> products;

    /// The wait dialog covers the purchase, however it ends.
    void buyProduct(const std::string& productId);

protected:
    void onCreate() override;

private:
    void onNotice(const BillingNotice& notice);
    void validate(const StorePurchase& purchase);
    void onValidated(const std::string& boughtId, const HttpReply& reply);
    void addToConsume(const std::string& productId);
    void onConsumed(const std::string& productId);
    void endPurchase(std::string_view status);
    /// Untimed while the platform's purchase screen shows; a timed one replaces an untimed one.
    void openWaitWindow(bool timed = true);
    void closeWaitWindow();

    /// Validated, and waiting to be consumed.
    std::vector<std::string> _consumeList;
    // Of the purchase started last, in this launch or an earlier one.
    std::string _oldSessionId;
    std::string _oldTransactionId;
    bool _waitWindowOpened = false;
    bool _waitWindowTimed = false;
};

} // namespace qm
