#include "view/dialogs/bank/bank_offers.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/game.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/managers/item/shop_manager.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/social_proxy.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/material_data.hpp"
#include "game/rules/payment_data.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/store/mobile_services_manager.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"

#include <fmt/format.h>

#include <cmath>

namespace qm::BankOffers {

namespace {

using model::Task;

/// The entry of the player's task of that type, or null.
template <class Entry>
std::shared_ptr<Entry> running(int taskType, std::shared_ptr<Task> (*getTask)()) {
    const auto task = UserProxy::isTaskForType(taskType) ? getTask() : nullptr;
    return task ? task->queueAs<Entry>() : nullptr;
}

std::shared_ptr<const PromotionData> promotion() {
    const auto entry = running<model::QueuePromotion>(Task::PROMOTION, UserProxy::getPromotionTask);
    return entry ? DictionaryInfo::promotion()[entry->dictId] : nullptr;
}

/// The whole units of a price and, where it has any, its cents in two digits after a point: "5", "0.50", "4.99";
/// `grouped`, its thousands set apart as every other figure's are, "1 500".
std::string priceFigure(double price, bool grouped) {
    const std::int64_t cents = toInt64(std::round(price * 100));
    const std::int64_t whole = cents / 100;
    std::string figure = grouped ? MathEX::delim(static_cast<double>(whole)) : std::to_string(whole);
    if (cents % 100 != 0) figure += fmt::format(".{:02}", cents % 100);
    return figure;
}

} // namespace

SharedList<const PaymentData> packs() {
    const auto promoted = promotion();
    auto packs = HelperUserInfo::getBankPayments(PaymentData::TYPE_SIMPLE);
    std::ranges::stable_sort(packs, {}, [&](const auto& pack) {
        return std::pair(!promoted || pack->id != promoted->oldId, pack->socialMoney);
    });
    return packs;
}

std::vector<Swap> swaps() {
    std::vector<Swap> swaps;
    if (const auto promoted = promotion()) swaps.push_back({promoted->oldId, promoted->newId});
    const auto deposit = running<model::QueueFirstDeposit>(Task::FIRST_DEPOSIT, UserProxy::getFirstDepositTask);
    const auto action = running<model::QueueFirstDeposit>(Task::PAYMANT_ACTIONS, UserProxy::getPaymantActionTask);
    if (deposit && !(action && action->depositOld == deposit->depositOld))
        swaps.push_back({deposit->depositOld, deposit->depositNew});
    if (action) swaps.push_back({action->depositOld, action->depositNew});
    return swaps;
}

std::shared_ptr<const PaymentData> superOffer() {
    const auto entry = running<model::QueueFirstBonus>(Task::FIRST_BONUS, UserProxy::getBonusQuestTask);
    if (!entry) return nullptr;
    const auto* bonus =
        findIf(DictionaryInfo::firstBonus(), [&](const auto& record) { return record.second->id == entry->promoId; });
    return bonus ? DictionaryInfo::payment()[bonus->second->productId] : nullptr;
}

std::vector<Present> presentsOf(const PresentData& presents) {
    namespace common = Language::common;
    using Language::RewardKind;
    // The things are counted as a reward's lines count them, "5 × Speed-up: 1 hour", "Food: 1 000".
    const auto award = [](RewardKind kind, std::string_view name, double count) {
        return Language::awardLine(Language::RewardList::TOAST, kind, name, count);
    };

    std::vector<Present> list;
    // Crystals and experience are amounts that their name says what of, not pieces or units ("Kristalle: 25 Stk."):
    // the number stands alone, its digit groups on one line.
    const auto amount = [](const std::string& name, double value) {
        return Language::captionValue(name, text::replaceAll(MathEX::numberToString(value), " ", "\u00a0"));
    };
    if (presents.money() > 0)
        list.push_back({FileList::miniIconMoney(), amount(common::realMoney(), presents.money())});
    if (presents.xp() > 0) list.push_back({FileList::miniIconXp(), amount(common::hintXP(), presents.xp())});

    ShopManager::Items items;
    for (const auto& [id, count] : presents.listItem())
        if (const auto& item = DictionaryInfo::items()[id]) items.push_back(item);
    for (const auto& item : ShopManager::sortItemsBySortId(std::move(items)))
        list.push_back(
            {item->miniIconSource(), award(RewardKind::ITEM, item->name(), presents.listItem().at(item->id))});

    for (const auto& [id, amount] : presents.listResource())
        list.push_back(
            {GameUtils::getResourceMiniIcon(id), award(RewardKind::RESOURCE, GameUtils::getResourceName(id), amount)});
    for (const auto& [id, count] : presents.listUnit())
        if (const auto& unit = DictionaryInfo::units()[id])
            list.push_back({unit->miniIconSource(), award(RewardKind::UNIT, unit->name(), count)});
    for (const auto& [id, count] : presents.listMaterial())
        if (const auto& material = DictionaryInfo::materials()[id])
            list.push_back({material->iconMediumSource(valueAt(presents.listMaterialClass(), id)),
                            award(RewardKind::MATERIAL, material->caption(), count)});
    return list;
}

std::string priceText(double price, PriceForm form) {
    const auto forms = HelperUserInfo::socialMoneyName();
    const std::string money =
        StringUtils::numeral(toInt(price), elementAt(forms, 0), elementAt(forms, 1), elementAt(forms, 2));
    // The rules said so when they were read.
    if (!std::isfinite(price) || price < 0) return {};
    // A price has cents, "4,99" in the languages that write a decimal comma, and a price in dollars is written as the
    // language writes one: "$4.99", "4,99 $".
    const std::string figure = priceFigure(price, form == PriceForm::NAME_FIRST);
    if (money == "$") return Language::dollarPrice(figure);
    const std::string amount = Language::decimalNumber(figure);
    return form == PriceForm::NAME_FIRST ? money + amount : amount + "\u00a0" + money;
}

void buy(const std::string& storeProductId) {
    const int network = SocialProxy::networkId();
    if (network < NetworkId::VKONTAKTE_ID || network > NetworkId::FACEBOOK_ID) {
        if (auto* store = MobileServicesManager::inAppPurchases()) store->buyProduct(storeProductId);
        return;
    }
    // A network that hosts the client in its page sells through its own box, at its own price.
    const std::string productId = storeProductId.substr(storeProductId.find_last_not_of("0123456789") + 1);
    if (const auto product = DictionaryInfo::payment()[productId]) {
        dispatch(UserActionStream::ADD_MONEY, {.socialMoney = product->socialMoney, .productId = productId});
    }
}

} // namespace qm::BankOffers
