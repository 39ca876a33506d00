#pragma once

#include "game/protocol/records/present_data.hpp"

#include <string>

namespace qm {

/// A product of the bank.
struct PaymentData {
    static constexpr int TYPE_SIMPLE = 1;
    static constexpr int TYPE_PROMOTION = 2;
    static constexpr int TYPE_SEGMENT = 3;
    static constexpr int TYPE_FACEBOOK_SALE = 4;

    std::string id; ///< in the store
    int type = 0;
    int gameMoney = 0; ///< the premium money that it credits
    int payBonus = 0;  ///< credited on top
    std::string photoUrl;
    PresentData presents;
    double socialMoney = 0; ///< the price in real money

    PaymentData() = default;
    explicit PaymentData(const Json& entry);
};

/// While it runs, the product `newId` stands in for `oldId`.
struct PromotionData {
    int id = 0;
    int money = 0;
    std::string newId;
    std::string oldId;
    int percent = 0;

    PromotionData() = default;
    explicit PromotionData(const Json& entry);
};

/// An offer for the player's first purchase.
struct FirstBonusData {
    int id = 0;
    std::string productId;
    int sortId = 0;
    bool enabled = false;
    int callDown = 0;
    int percent = 0;

    FirstBonusData() = default;
    explicit FirstBonusData(const Json& entry);
};

} // namespace qm
