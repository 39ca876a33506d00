/*
 * Fills the bank's records (products, promotions and first-purchase offers) from one JSON entry
 * apiece. A doubtful price is logged, but it does not stop the product from being built.
 */
#include "game/rules/payment_data.hpp"

#include "game/core/logger.hpp"
#include "platform/base/json.hpp"

#include <fmt/format.h>

#include <cmath>

namespace qm {

// The price stays in socialMoney even when it is reported, so code that shows it has to test it
// again; 0 passes as a price. The message quotes the raw JSON value, because the converted number
// may no longer tell what was written.
PaymentData::PaymentData(const Json& entry)
    : id(entry["productId"].toString()),
      type(entry["bankPromotion"].toInt()),
      gameMoney(entry["gameMoney"].toInt()),
      payBonus(entry["payBonus"].toInt()),
      photoUrl(entry["photoUrl"].toString()),
      presents(entry["presents"], true),
      socialMoney(entry["socialMoney"].toNumber()) {
    // The bank shows no price that is no amount of money, rather than "$NaN" or "$-1": said here once.
    if (!std::isfinite(socialMoney) || socialMoney < 0)
        Logger::addMsg(
            fmt::format("ERROR: the product {} has no price that can be shown: {}", id, entry["socialMoney"].dump()));
}

PromotionData::PromotionData(const Json& entry)
    : id(entry["_id"].toInt()),
      money(entry["money"].toInt()),
      newId(entry["newProductId"].toString()),
      oldId(entry["oldProductId"].toString()),
      percent(entry["discountPercent"].toInt()) {}

FirstBonusData::FirstBonusData(const Json& entry)
    : id(entry["_id"].toInt()),
      productId(entry["productId"].toString()),
      sortId(entry["sortId"].toInt()),
      enabled(entry["enabled"].toBool()),
      callDown(entry["cooldown"].toInt()),
      percent(entry["profitPercent"].toInt()) {}

} // namespace qm
