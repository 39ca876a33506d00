/*
 * Turns a purchase request into the payment call of the current network or device store. The
 * product is looked up in the dictionary to supply a label and, for Facebook, a full JSON
 * description. Each back end wants different arguments, so `userAddFundsHandler` is a chain in
 * which the first matching kind handles the request. It reports no outcome itself: network
 * payments come back through `INCOMING_PAYMENT`.
 */
#include "game/core/app_settings.hpp"
#include "game/core/logger.hpp"
#include "game/core/new_error.hpp"
#include "game/core/string_utils.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/payment_data.hpp"
#include "game/services/social/social_manager.hpp"
#include "game/services/store/mobile_services_manager.hpp"

#include <fmt/format.h>

namespace qm {
namespace {

template <class Amount>
Json jsonOf(const std::map<int, Amount>& amounts) {
    Json json = Json::object();
    // JSON member names are text, so the numeric id is converted: an entry 3 with amount 10
    // becomes "3": 10.
    for (const auto& [id, amount] : amounts) json.add(std::to_string(id), amount);
    return json;
}

Json jsonOf(const PresentData& presents) {
    return Json::object({{"xp", presents.xp()},
                         {"money", presents.money()},
                         {"listResource", jsonOf(presents.listResource())},
                         {"listItem", jsonOf(presents.listItem())},
                         {"listUnit", jsonOf(presents.listUnit())},
                         {"listMaterial", jsonOf(presents.listMaterial())},
                         {"listMaterialClass", jsonOf(presents.listMaterialClass())}});
}

Json facebookPayment(const PaymentData& product) {
    // The page's name is the product id, so a page must exist under that id for each product sold
    // on Facebook.
    const auto page =
        fmt::format("{}/v1/zondrel/fb/live/products/v2/{}.html", AppSettings::file().storyUrl, product.id);
    return Json::object({{"id", product.id},
                         {"type", product.type},
                         {"gameMoney", product.gameMoney},
                         {"payBonus", product.payBonus},
                         {"photoUrl", product.photoUrl},
                         {"presents", jsonOf(product.presents)},
                         {"socialMoney", product.socialMoney},
                         {"url", page}});
}

std::string labelOf(const PaymentData& product) {
    // The label shows the total with the bonus included: 1000 with a bonus of 200 is labelled as
    // 1200. The addition is done in floating point and converted to a whole number afterwards.
    return StringUtils::delim(toInt(static_cast<double>(product.gameMoney) + product.payBonus)) + " Кристалов";
}

} // namespace

void SocialManager::userAddFundsHandler(double socialMoney, const std::string& productId) {
    // The lookup may find nothing. The label is then empty and most networks still get the request
    // by id, but Facebook needs the product itself.
    const auto product = DictionaryInfo::payment()[productId];
    const std::string label = product ? labelOf(*product) : "";
    const int price = toInt(socialMoney);

    if (auto* vkontakte = backend<VkontakteNetwork>()) {
        vkontakte->showPaymentBox(price, productId);
    } else if (auto* odnoklassniki = backend<OdnoklassnikiNetwork>()) {
        odnoklassniki->showPaymentBox(productId, label, "Игровая валюта", price);
    } else if (auto* mailru = backend<MailruNetwork>()) {
        // Mail.ru takes a numeric product id, so the text is parsed first.
        mailru->showPaymentBox(toInt(parseNumber(productId)), label, price);
    } else if (auto* facebook = backend<FacebookNetwork>(); facebook && product) {
        facebook->showPaymentBox(facebookPayment(*product));
    } else if (backend<Android>() || backend<IOS>()) {
        // The store pointer can be null, in which case the request is only logged and is not kept
        // for later.
        auto* store = MobileServicesManager::inAppPurchases();
        store ? store->buyProduct(productId) : Logger::addMsg("the store is not open yet");
    } else {
        // Reached with the local back end, before `initialize`, and on Facebook when the product
        // is unknown, since that branch requires both.
        NewError::add(fmt::format("socialMoney {}, productId {}", numberText(socialMoney), productId));
    }
}

} // namespace qm
