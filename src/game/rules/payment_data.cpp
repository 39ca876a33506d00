#include "game/rules/payment_data.hpp"

#include "platform/base/json.hpp"

namespace qm {

PaymentData::PaymentData(const Json& entry)
    : id(entry["productId"].toString()),
      type(entry["bankPromotion"].toInt()),
      gameMoney(entry["gameMoney"].toInt()),
      payBonus(entry["payBonus"].toInt()),
      photoUrl(entry["photoUrl"].toString()),
      presents(entry["presents"], true),
      socialMoney(entry["socialMoney"].toNumber()) {}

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
