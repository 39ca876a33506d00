/*
 * Works out which buildings the shop can sell in the city on screen, and on what terms.
 * buildingsOnSale filters the rule records for one category. A BuildingOffer reads the first
 * level's requirements once, in its constructor, and locked, obstacleText and neededItem then
 * answer from that copy, where the first slot decides. The castle text is worked out from the city
 * when it is asked for.
 */
#include "view/dialogs/building_shop/building_offers.hpp"

#include "game/core/string_utils.hpp"
#include "game/language/building_shop_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/phrases.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/research_data.hpp"
#include "view/components/requirement_manager.hpp"
#include "view/components/shop_tiles.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

std::string castleUpgradeText() {
    using namespace Language::buildingShopDialog;
    const auto castle = HelperUserInfo::getCastleBuildingForCity(CityProxy::cityId());
    const int places = HelperUserInfo::getNextLevelCivilBuildings(CityProxy::cityId());
    return StringUtils::format(upgradeDescription(), DictionaryInfo::buildings().orEmpty(castle->id).name(), places,
                               StringUtils::numeral(places, buildingCase1(), buildingCase2(), buildingCase2()));
}

} // namespace

SharedList<const BuildingData> buildingsOnSale(int category) {
    const int cityId = CityProxy::cityId();
    SharedList<const BuildingData> buildings;
    for (int type = 1; type <= BuildingData::TYPES_LENGTH; ++type) {
        const auto building = GameUtils::getBuildingByType(cityId, type);
        if (!building || !building->sell || building->category != category) continue;
        const bool hasPlace = HelperUserInfo::maxBuildingsNowBuildForTypeInCity(cityId, type) > 0;
        // A type without a free place stays on sale if it waits for the castle; its card then
        // comes up locked.
        if (hasPlace || BuildingTile::waitsForCastle(*building)) buildings.push_back(building);
    }
    // Stable, so two buildings with the same sortId keep the rising type order of the loop above.
    std::ranges::stable_sort(buildings, {}, &BuildingData::sortId);
    return buildings;
}

// Members are set in the order of their declaration, so obtains must stay declared before slots,
// which is read from it.
BuildingOffer::BuildingOffer(const BuildingData& building)
    : obtains(building.levels.orEmpty(1).obtains),
      slots(RequirementManager::getIconsRequirements(*obtains, BuildingRules())),
      needCastleLevel(BuildingTile::waitsForCastle(building)) {}

bool BuildingOffer::locked() const {
    if (needCastleLevel) return true;
    if (slots.empty()) return false;
    return slots.front().type == RequirementSlot::BUILDING || slots.front().type == RequirementSlot::RESEARCH;
}

// Call it for a locked offer: without needCastleLevel it reads the first slot untested and takes a
// type other than BUILDING for research.
std::string BuildingOffer::obstacleText() const {
    if (needCastleLevel) return castleUpgradeText();
    const auto& slot = slots.front();
    const auto name =
        slot.type == RequirementSlot::BUILDING
            ? DictionaryInfo::buildings().orEmpty(slot.subType).name()
            : Language::common::requiredCaption() + " " + DictionaryInfo::research().orEmpty(slot.subType).name();
    return Language::nameWithLevel(name, slot.amount);
}

const RequirementSlot* BuildingOffer::neededItem() const {
    return !slots.empty() && slots.front().type == RequirementSlot::ITEM ? &slots.front() : nullptr;
}

} // namespace qm
