/*
 * Tells the player why an action is refused and, where something can be bought or built, offers
 * the way there. showWarningObtains() tests the requirements again and sends control either to
 * them or to the price, so a price is not discussed while a requirement is unmet. The walk over
 * the price turns a shortage into an alert whose yes button runs one of the class's own handlers,
 * such as the bank or the item shop. The button runs later, so its handler carries the data it
 * needs with it.
 */
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/managers/action/user_action_manager.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/item_data.hpp"

namespace qm {

namespace {

namespace Texts = Language::alertDialogDescription;

/// From this many missing weathervanes on, the shop offers a sphere of them instead.
constexpr int FLUGERS_FOR_A_SPHERE = 5;

// Unlike a plain Alerts::ask, this question also has a close button.
void offer(const std::string& description, std::function<void()> onYes) {
    Alerts::ask(description, std::move(onYes), {.hasCloseButton = true});
}

// NOT_ENOUGH selects the text for something the player lacks altogether; any other state except
// SUCCESS counts as a level that is too low.
void tellUnmet(int state, const std::string& whenAbsent, const std::string& whenTooLow) {
    if (state != HelperUserInfo::SUCCESS) Alerts::tell(state == HelperUserInfo::NOT_ENOUGH ? whenAbsent : whenTooLow);
}

void offerItem(const BaseRequirement& price, int count) {
    const int owned = UserProxy::getItemValue(price.id);
    // With a price of 7 and 2 owned, 5 are missing and the sphere is shown; with 3 owned, 4 are
    // missing and the shop shows the weathervane itself. The price is widened to 64 bits before
    // the subtraction.
    const bool sphere = price.id == ItemData::FLUGER && std::int64_t{price.value} - owned >= FLUGERS_FOR_A_SPHERE;
    const ShopItemDialogData shop{.showedId = sphere ? ItemData::SPHERE_5 : price.id, .count = count};
    offer(owned == 0 ? Texts::noItemWithShopDescription() : Texts::notEnouthItemCount(),
          [shop] { UserActionManager::openItemShop(shop); });
}

// A material is not sold under its own id: the item to show is looked up from the price's class
// id.
void offerMaterial(const BaseRequirement& price, int count) {
    const ShopItemDialogData shop{.showedId = HelperUserInfo::getMaterialItemId(price.classId),
                                  .count = count,
                                  .fromInterface = true,
                                  .showItem = true};
    Alerts::ask(Texts::notEnoughMaterials(), [shop] { UserActionManager::openItemShop(shop); });
}

} // namespace

void UserActionManager::showWarningObtains(const SharedObtains& obtains, const PaymentTerms& terms) {
    if (HelperUserInfo::checkRequirement(*obtains, terms.real)) {
        showWorningPrice(obtains, terms);
    } else {
        showWorningReqirement(*obtains, terms.real);
    }
}

void UserActionManager::showWorningReqirement(const Obtains& obtains, bool real) {
    // There is no early exit here, in contrast to the walk over the price: a player who lacks both
    // a building and a research gets an alert for each.
    for (const auto& requirement : obtains.path(real).requirement) {
        switch (requirement.type) {
        case Condition::BUILDINGS:
            tellUnmet(HelperUserInfo::checkRequirementBuilding(requirement), Texts::noBuildingsBuyed(),
                      Texts::noEnouthLevelBuilding());
            break;
        case Condition::RESEARCH:
            tellUnmet(HelperUserInfo::checkRequirementResearch(requirement), Texts::noResearch(),
                      Texts::noEnouthLevelResearch());
            break;
        case Condition::USER_LEVEL:
            if (UserProxy::level() < requirement.value) Alerts::tell(Texts::playerLevelNotEnouth());
            break;
        default: break;
        }
    }
}

// The first shortage that the player can do something about ends the walk.
void UserActionManager::showWorningPrice(const SharedObtains& obtains, const PaymentTerms& terms) {
    const int count = terms.count;
    for (const auto& price : obtains->path(terms.real).price) {
        // The price is tested for the whole count, under the same terms that the failed check
        // used.
        if (HelperUserInfo::canPay(price, count, terms.boostIds, terms.eventMoney, terms.isUnit)) continue;
        switch (price.type) {
        case Condition::MONEY: return openBankAlert();
        // When no house can grow, the offer leads to the shop to build another; otherwise it leads
        // to the upgrade of an existing one.
        case Condition::POPULATION:
            return checkBuyHome() ? offer(Texts::nonePopulation2(), openShopPopulationHandler)
                                  : offer(Texts::nonePopulation(), addPopulationHandler);
        case Condition::ITEM: return offerItem(price, count);
        case Condition::RESOURCE:
            // The handler shares ownership of the record, which keeps it alive until the player
            // answers.
            return offer(obtains->real ? Texts::resoursesShortageDescription() : Texts::notMuchResources(),
                         [obtains, count] { addPriceHandler(obtains, count); });
        case Condition::MATERIAL: return offerMaterial(price, count);
        // These two kinds are only told of, with nothing to accept, so the walk goes on and a
        // later price can still bring its offer.
        case Condition::EVENT_MONEY: openEventMoneyAlert(); break;
        case Condition::ALLIANCE_MONEY: Alerts::tell(Texts::notEnoughRubin(), Language::common::btnClose()); break;
        default: break;
        }
    }
}

void UserActionManager::openBankAlert() {
    offer(Texts::crystalShortageDescription(), openBank);
}

void UserActionManager::openEventMoneyAlert() {
    // Not every kind of event has a text of its own, and the event may have just ended.
    const auto event = HelperUserInfo::runningEvent();
    const std::string text = event ? Texts::efirEventRecoursces(event->type) : "";
    Alerts::tell(text.empty() ? Texts::notMuchResources() : text, Language::common::btnClose());
}

} // namespace qm
