/*
 * Decides whether the player can meet the requirements and pay the prices of something, how many
 * of it are affordable, and where to send the player when a building is lacking. It also holds the
 * game that these helpers work on, which initialize binds and finalize releases. An Obtains has a
 * real and a virtual path, and a check follows the one asked for: requirements are conditions to
 * have reached, prices are amounts to spend. The building check tells a missing building from one
 * that is too low, and openShopReqirement picks the panel by that difference.
 */
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/model/binding.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/shared_lists.hpp"
#include "game/rules/building_data.hpp"

namespace qm {

namespace {
// A weak reference, so that these helpers do not keep the game alive.
Weak<model::Game> bound;
}

model::Game& model::helperGame() {
    return gameOrBlank(bound);
}

} // namespace qm

namespace qm::HelperUserInfo {

using namespace model;

namespace {

// The path may be absent, so callers must test it before use. The checks below treat an absent
// path as a failure.
const std::optional<Condition>& chosenPath(const Obtains& obtains, bool real) {
    return real ? obtains.real : obtains.virtual_;
}

// FAIL and NOT_ENOUGH are alike here: only SUCCESS meets a building or research requirement.
bool isMet(const BaseRequirement& requirement) {
    switch (requirement.type) {
    case Condition::USER_LEVEL: return helperUser().level >= requirement.value;
    case Condition::BUILDINGS: return checkRequirementBuilding(requirement) == SUCCESS;
    case Condition::RESEARCH: return checkRequirementResearch(requirement) == SUCCESS;
    default: return true; // only the server knows about locations
    }
}

/// What the player has toward a price that can limit a count.
std::optional<double> stockFor(const BaseRequirement& price) {
    // Money has no case here, because getMaxCountRequirement counts it separately. An empty result
    // means that the price sets no limit, which is different from a stock of 0.
    switch (price.type) {
    case Condition::RESOURCE: return CityProxy::getResourceValue(price.id);
    case Condition::ITEM: return valueAt(helperUser().items, price.id);
    case Condition::POPULATION: return CityProxy::idle();
    case Condition::EVENT_MONEY:
        if (const auto event = runningEvent()) return event->money;
        return std::nullopt;
    default: return std::nullopt;
    }
}

/// The highest that can still grow, unless one of level 1 is met first: that is the quickest to raise.
std::shared_ptr<BuildingInfo> buildingToUpgrade(const BuildingData& record) {
    std::shared_ptr<BuildingInfo> chosen;
    for (const auto& building : getCityBuildingsForType(helperGame().activeCity, record.type)) {
        // Only a strictly higher level replaces the choice, so the first of equals stays. With a
        // maximum of 10, levels 3, 7 and 10 give 7, but 1, 7 and 10 give 1, as the loop ends
        // there.
        if (building->level >= record.maxLevelUpgrade || (chosen && building->level <= chosen->level)) continue;
        chosen = building;
        if (chosen->level == 1) break;
    }
    return chosen;
}

/// False unless the building dialog on top is that of a building of this type.
bool showFirstTabOf(int buildingType) {
    auto* dialog = PanelManager::topPanel(Panels::BUILDING_DIALOG);
    const auto* shown = dialog ? dialog->dataAs(Panels::BUILDING_DIALOG) : nullptr;
    // A dialog can be on top and still hold no building, hence a test for the data and another for
    // the pointer in it.
    if (!shown || !*shown || (*shown)->type() != buildingType) return false;
    if (playSound) playSound("tab_switch");
    dialog->applyTab(0);
    return true;
}

} // namespace

// While a game is bound, further calls change nothing; finalize has to come before another game
// can be bound.
void initialize(const Ref<Game>& game) {
    if (!bound) bound = game;
}

void finalize() {
    bound.reset();
}

bool checkObtains(const Obtains& obtains, bool real, int count, const std::vector<int>& boostIds, bool eventMoney,
                  bool isUnit) {
    return checkRequirement(obtains, real) && checkPrice(obtains, real, count, boostIds, eventMoney, isUnit);
}

// An empty list of requirements is met, whereas a missing path is not.
bool checkRequirement(const Obtains& obtains, bool real) {
    const auto& path = chosenPath(obtains, real);
    return path && std::ranges::all_of(path->requirement, isMet);
}

bool checkPrice(const Obtains& obtains, bool real, int count, const std::vector<int>& boostIds, bool eventMoney,
                bool isUnit) {
    const auto& path = chosenPath(obtains, real);
    return path && std::ranges::all_of(path->price, [&](const BaseRequirement& price) {
               return canPay(price, count, boostIds, eventMoney, isUnit);
           });
}

// Prices of a type without a case count as payable. `eventMoney` says that the purchase is made
// with the event's currency, which waives the ordinary money price.
bool canPay(const BaseRequirement& price, int count, const std::vector<int>& boostIds, bool eventMoney, bool isUnit) {
    const auto& user = helperUser();
    // Multiplied as a double, since a large price times a large count could overflow an int.
    const double need = static_cast<double>(price.value) * count;
    switch (price.type) {
    // Only resource prices are lowered by the boosts: 3 at 100 each with boosts of 0.25 need 225
    // instead of 300.
    case Condition::RESOURCE: return CityProxy::getResourceValue(price.id) >= need * (1 - boostSum(boostIds));
    case Condition::ITEM: return checkPriseItems(price, count) == SUCCESS;
    case Condition::MONEY: return eventMoney || user.money >= need;
    case Condition::MATERIAL: return getMaterialValue(price.id, price.classId) >= need;
    // A player without an alliance passes this check, so it cannot be used to tell whether there
    // is one.
    case Condition::ALLIANCE_MONEY: return !user.alliance || user.alliance->allianceMoney >= need;
    case Condition::POPULATION: {
        const auto city = user.city(CityProxy::cityId());
        return (city ? city->idle : 0) >= need;
    }
    case Condition::EVENT_MONEY: {
        const auto event = runningEvent();
        // The event price is checked only while an event is running, and for units only when they
        // are bought with event money. In the other cases it passes.
        return (isUnit && !eventMoney) || !event || event->money >= need;
    }
    default: return true;
    }
}

// NOT_ENOUGH means that there is no building of the type at all, and FAIL that there are some but
// none is high enough. Keep the two apart, because openShopReqirement opens the shop for the first
// and tries an upgrade for the second.
int checkRequirementBuilding(const BaseRequirement& requirement) {
    const auto buildings = getCityBuildingsForType(requirement.cityId, requirement.id);
    if (buildings.empty()) return NOT_ENOUGH;
    const auto highEnough = [&](const BuildingInfo& building) { return building.level >= requirement.value; };
    return firstWhere(buildings, highEnough) ? SUCCESS : FAIL;
}

int checkRequirementResearch(const BaseRequirement& requirement) {
    const auto research = firstWith(helperUser().listResearches, &ResearchInfo::id, requirement.id);
    if (!research) return NOT_ENOUGH;
    return research->level >= requirement.value ? SUCCESS : FAIL;
}

// Owning none gives NOT_ENOUGH, and owning too few gives FAIL.
int checkPriseItems(const BaseRequirement& price, int count) {
    const int owned = valueAt(helperUser().items, price.id);
    if (owned == 0) return NOT_ENOUGH;
    return owned >= static_cast<double>(price.value) * count ? SUCCESS : FAIL;
}

// Starts from the unlimited count and lets each price lower it: 500 food at 20 each allow 25, and
// 3 items at 1 each bring that down to 3. Prices of types that stockFor does not know set no
// limit.
int getMaxCountRequirement(const Obtains& obtains, bool real, bool checkReal) {
    int most = UNLIMITED_COUNT;
    for (const auto& price : obtains.path(real).price) {
        const auto stock = stockFor(price);
        // Prices below 1 are skipped, which also avoids a division by zero. The running minimum is
        // the upper bound of the clamp, so the count can only fall.
        if (stock && price.value >= 1) most = toInt(clampTo(*stock / price.value, 0, most));
    }
    if (checkReal) {
        int byMoney = 0;
        for (const auto& price : obtains.path(true).price) {
            if (price.type == Condition::MONEY)
                byMoney = price.value >= 1 ? toInt(helperUser().money) / price.value : 0;
        }
        // Paying with money is an alternative, not a further limit, so the larger count wins: 100
        // money at 30 each allow 3, which replaces a 2 but not a 5. If nothing else set a limit,
        // money alone decides.
        if (byMoney > most || most == UNLIMITED_COUNT) most = byMoney;
    }
    return std::max(most, 0);
}

// Boost values are whole percentages and the sum is a fraction: 10 and 5 give 0.15. Several active
// boosts with the same id all count.
double boostSum(const std::vector<int>& boostIds) {
    double sum = 0;
    for (const auto& boost : helperUser().listBoosts) {
        if (contains(boostIds, boost->id)) sum += boost->valueBoost * 0.01;
    }
    return sum;
}

int getMaterialValue(int id, int classId) {
    const auto material = firstWith(helperUser().listMaterials, &MaterialInfo::id, id);
    return material ? valueAt(material->classes, classId) : 0;
}

// Leads the player to the place where a missing building requirement can be met; other
// requirements, and those already met, do nothing. A building that is too low leads to its own
// dialog, and a missing one to the shop.
void openShopReqirement(const BaseRequirement& requirement, std::string_view panelNamel) {
    if (requirement.type != Condition::BUILDINGS) return;
    const int state = checkRequirementBuilding(requirement);
    if (state == SUCCESS) return;
    // If the player is already in the dialog of such a building, switching to its first tab is
    // enough and no second dialog is opened.
    if (state == FAIL && Panels::BUILDING_DIALOG == panelNamel && showFirstTabOf(requirement.id)) return;

    // "Any city" is best served by the one on screen.
    const auto record = GameUtils::getBuildingByType(std::max(requirement.cityId, 0), requirement.id);
    if (!record) return;
    // Even when a building exists, the active city may have none that can still grow; the shop is
    // then opened instead.
    if (const auto building = state == FAIL ? buildingToUpgrade(*record) : nullptr) {
        // Stored before the panel opens, so that the setting is already in place when the dialog
        // is built.
        helperGame().settings->setParams(GameSettings::keyFor(GameSettings::SHARED_BUILDING, building->id), "0");
        PanelManager::open(Panels::BUILDING_DIALOG, building);
    } else {
        PanelManager::open(Panels::SHOP_BUILDING_DIALOG, {.tabId = record->type, .showedId = record->id});
    }
}

} // namespace qm::HelperUserInfo
