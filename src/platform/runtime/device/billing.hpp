#pragma once

#include "platform/base/signal.hpp"

#include <string>
#include <vector>

namespace qm {

struct StoreProduct {
    std::string id;
    std::string title;
    std::string priceText;
};

struct StorePurchase {
    std::string productId{};
    /// The store's receipt, and its signature of it.
    std::string message{};
    std::string signature{};
    std::string developerPayload{};
};

struct BillingNotice {
    enum class Kind {
        SETUP_SUCCEEDED,
        SETUP_FAILED,
        PRODUCTS_LOADED,
        PRODUCTS_FAILED,
        PRODUCT_INVALID,
        PURCHASING,
        PURCHASE_SUCCEEDED,
        PURCHASE_CANCELLED,
        PURCHASE_FAILED,
        PURCHASE_REFUNDED,
        PURCHASE_RESTORED,
        RESTORE_FINISHED,
        RESTORE_FAILED,
        CONSUME_SUCCEEDED,
        CONSUME_FAILED,
    };

    Kind kind;
    /// Notices about one product carry at least its id here.
    StorePurchase purchase{};
    std::vector<StoreProduct> products{};
};

/// The device's store. Every request is answered by `notice`, never inside the call.
class Billing {
public:
    enum class Service { APPLE, GOOGLE_PLAY };

    virtual ~Billing() = default;

    Signal<BillingNotice> notice;

    virtual bool isSupported() const = 0;
    virtual void selectService(Service service) = 0;
    virtual void setup(const std::string& publicKey) = 0;
    virtual void requestProducts(const std::vector<std::string>& ids) = 0;

    /// Reports each purchase that has not been consumed as PURCHASE_SUCCEEDED once more, then RESTORE_FINISHED.
    virtual void restorePurchases() = 0;
    virtual void purchase(const std::string& productId, const std::string& developerPayload) = 0;

    /// A product cannot be bought again until its last purchase has been consumed.
    virtual void consume(const std::string& productId) = 0;
};

} // namespace qm
