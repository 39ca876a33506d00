#pragma once

#include "game/model/shared_lists.hpp"
#include "game/rules/payment_data.hpp"

/// What the bank sells to this player now.
namespace qm::BankOffers {

/// The ordinary packs, cheapest first; but the one that a promotion replaces leads.
SharedList<const PaymentData> packs();

/// While it runs, the product `newId` is sold in place of `oldId`.
struct Swap {
    std::string oldId;
    std::string newId;
};
/// Of the promotion, the first deposit and the payment action. Where two name one pack, the later holds.
std::vector<Swap> swaps();

/// The pack with presents of the running first bonus, or null.
std::shared_ptr<const PaymentData> superOffer();

struct Present {
    std::string icon; ///< a content path, or empty
    std::string name; ///< with its count: "Crystals: 1 500", "5 × Speed-up: 1 hour"
};
std::vector<Present> presentsOf(const PresentData& presents);

/// How a price is worded.
enum class PriceForm {
    FIGURE_FIRST, ///< the bank's: "$4.99" on a device or Facebook, "7 votes" on VKontakte
    NAME_FIRST,   ///< the first-deposit offer's: the money's name straight before the figure, "$4.99", "votes7"
};

/// A price in the player's network's money, its cents in two digits where it has any, "$0.50", "$5"; nothing for a
/// price that is no amount of money.
std::string priceText(double price, PriceForm form = PriceForm::FIGURE_FIRST);

/// Hands the product to the device's store, which reports the outcome itself, or to the network whose page hosts the
/// client.
void buy(const std::string& storeProductId);

} // namespace qm::BankOffers
