#pragma once

#include "platform/base/json.hpp"
#include "platform/runtime/device/billing.hpp"

namespace qm {

/// A store that sells anything for nothing. Like a real one it keeps a purchase, across runs, until it is consumed.
///
/// A receipt is JSON with "orderId", "productId", "purchaseTime" and "developerPayload". Its signature is the Base64 of
/// its HMAC-SHA256 under the text given to `setup`, which a test's validation service can check and no real one takes.
class DesktopBilling : public Billing {
public:
    enum class Outcome { SUCCEED, CANCEL, FAIL };

    bool supported = true;
    /// How purchases end from now on.
    Outcome outcome = Outcome::SUCCEED;
    Service service = Service::GOOGLE_PLAY;

    std::vector<StorePurchase> unconsumed() const;

    bool isSupported() const override { return supported; }
    void selectService(Service value) override { service = value; }
    void setup(const std::string& publicKey) override;
    void requestProducts(const std::vector<std::string>& ids) override;
    void restorePurchases() override;
    void purchase(const std::string& productId, const std::string& developerPayload) override;
    void consume(const std::string& productId) override;

private:
    StorePurchase purchaseOf(const Json& receipt) const;
    std::optional<StorePurchase> findUnconsumed(const std::string& productId) const;
    void answer(BillingNotice answer);

    std::string _key;
    Scope _scope;
};

} // namespace qm
