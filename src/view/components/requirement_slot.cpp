/*
 * Describes a listed requirement in words and pictures and leads the player to where it can be
 * supplied. The text methods switch on the slot's kind and read its `subType` and amounts, which
 * were fixed when the slot was listed. openShop instead looks at the present state: it picks a
 * helper by kind, and the helper chooses between a building that can still be upgraded and the
 * building shop. Dialogs are opened or turned to a tab before a page update is sent, so that the
 * update finds them in place.
 */
#include "view/components/requirement_slot.hpp"

#include "game/core/events/dialog.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alliance_shop_tab.hpp"
#include "game/language/buildings.hpp"
#include "game/language/common.hpp"
#include "game/language/explorings.hpp"
#include "game/language/items_mr.hpp"
#include "game/language/location.hpp"
#include "game/language/material_list.hpp"
#include "game/language/phrases.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/global_event_data.hpp"
#include "game/rules/item_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/containers.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

// Tab indexes of the building dialog. The information page's index is also written to the
// settings, as text, when leadToBuilding opens another building.
constexpr int INFO_PAGE = 0;
constexpr int RESEARCH_PAGE = 1;

/// What is needed, owned and, if anything, missing. The owned line's blank stands inside its coloured caption, so that
/// the count follows the caption's end at once.
std::string stockHint(const RequirementSlot& slot, const std::string& name,
                      const std::string& unit = Language::common::shortcut()) {
    using namespace Language::common;
    std::string hint = name;
    // The line break comes before a line, not after it, so an empty name, as eventMoneyName can
    // give, leaves no blank first line.
    const auto addLine = [&](const std::string& caption, std::string_view gap, double count) {
        hint += fmt::format("{}<font color='#24C0F7'>{}</font>{}{}", hint.empty() ? "" : "\n", caption, gap,
                            Language::countOf(MathEX::numberToString(count, false), unit));
    };
    addLine(Language::captionOnly(necessary()), " ", slot.amount);
    addLine(owned() + " ", "", slot.owned);
    // The subtraction is done in double: amounts can stand at the 32-bit limit and `owned` is -1
    // when unset, and 2147483647 - (-1) would overflow an int. With 500 needed and 120 owned the
    // line shows 380.
    if (slot.amount > slot.owned) addLine(resourseShortageHint(), " ", double(slot.amount) - slot.owned);
    return hint;
}

// Gives an empty name when the running event's type has no entry, as when the event has ended
// since the slot was listed.
std::string eventMoneyName() {
    const auto& event = DictionaryInfo::baseGlobalEvent()[HelperUserInfo::runningEventType()];
    return event ? event->moneyName() : std::string();
}

// Does nothing if topPanel finds no such dialog, so callers need not check that it is open.
void applyTab(std::string_view dialog, int index) {
    if (auto* panel = PanelManager::topPanel(dialog)) panel->applyTab(index);
}

// Shop tabs are numbered from CATEGORY_COMMAND, which is tab 0; a category two above it is tab 2.
int shopTabOf(const BuildingData& building) {
    return building.category - BuildingData::CATEGORY_COMMAND;
}

// False for a building that is not there, so callers can pass a failed lookup straight in. A
// building at its highest level cannot grow either.
bool canGrow(const std::shared_ptr<model::BuildingInfo>& building) {
    return building && building->level < DictionaryInfo::buildings().orEmpty(building->id).maxLevelUpgrade;
}

// Tries the nearest place first: the dialog already open for this building type, then the dialog
// of a building that can grow, then an open shop, and at last a newly opened shop. A building that
// is absent or at its highest level falls through to the shop, unless its own dialog is the one
// open and the tap did not come from the shop.
void leadToBuilding(const BuildingData& record, bool fromShop, int openType, RequirementSlot::ShopUpdate update) {
    const auto built = HelperUserInfo::getCityBuildingInfoMaxLevel(0, record.type);
    if (record.type == openType && (canGrow(built) || !fromShop)) {
        SoundData::playSound("tab_switch");
        applyTab(Panels::BUILDING_DIALOG, INFO_PAGE);
    } else if (canGrow(built)) {
        // Recorded before the dialog opens, so that the page is already set under this building's
        // key by then.
        GameProxy::settings().setParams(GameSettings::keyFor(GameSettings::SHARED_BUILDING, built->id),
                                        std::to_string(INFO_PAGE));
        PanelManager::open(Panels::BUILDING_DIALOG, built);
    } else if (!fromShop && PanelManager::isOpen(Panels::SHOP_BUILDING_DIALOG)) {
        // Leaves before the tab is touched, and sends the record's id where the other way sends
        // the building type. Listeners of the update must match the identifier to the mode.
        if (update == RequirementSlot::KEEP_TAB) return dispatch(ManagerStream::PAGE_UPDATE, {record.id});
        applyTab(Panels::SHOP_BUILDING_DIALOG, shopTabOf(record));
        dispatch(ManagerStream::PAGE_UPDATE, {record.type});
    } else {
        PanelManager::open(Panels::SHOP_BUILDING_DIALOG, {.tabId = shopTabOf(record), .showedId = record.id});
    }
}

// Research is shown in the academy's dialog. If another building's dialog or none is open, the
// academy is opened first, since applyTab needs a panel to act on; without an academy nothing
// happens.
void leadToResearch(int id, int openType) {
    if (openType != BuildingData::TYPE_ACADEMY) {
        const auto academy = HelperUserInfo::getCityBuildingInfoMaxLevel(0, BuildingData::TYPE_ACADEMY);
        if (!academy) return;
        PanelManager::open(Panels::BUILDING_DIALOG, academy);
    }
    applyTab(Panels::BUILDING_DIALOG, RESEARCH_PAGE);
    dispatch(ManagerStream::PAGE_UPDATE, {id});
}

/// The highest house if it can grow, or else the first that can.
std::shared_ptr<model::BuildingInfo> houseToUpgrade() {
    // If the highest house stands at its limit, say 30 of 30, a lower one at level 12 of 30 can
    // still be chosen below.
    if (auto highest = HelperUserInfo::getCityBuildingInfoMaxLevel(0, BuildingData::TYPE_HOME); canGrow(highest))
        return highest;
    const auto houses = HelperUserInfo::getCityBuildingsForType(0, BuildingData::TYPE_HOME);
    const auto* house = findIf(houses, canGrow);
    // The shared pointer is copied out, because `house` points into the local list and would
    // dangle after the return.
    return house ? *house : nullptr;
}

// Upgrading a house comes before building a new one. The shop is the way out only when no house
// can grow, and a missing house record ends the search quietly.
void leadToHouse(bool fromShop, RequirementSlot::ShopUpdate update) {
    if (const auto house = houseToUpgrade()) return PanelManager::open(Panels::BUILDING_DIALOG, house);

    const auto record = GameUtils::getBuildingByType(0, BuildingData::TYPE_HOME);
    if (!record) return;
    if (!fromShop) return PanelManager::open(Panels::SHOP_BUILDING_DIALOG, {.showedId = record->id});
    if (update == RequirementSlot::TURN_TAB) applyTab(Panels::SHOP_BUILDING_DIALOG, shopTabOf(*record));
    dispatch(ManagerStream::PAGE_UPDATE, {record->id});
}

} // namespace

int RequirementSlot::condType() const {
    switch (type) {
    case RESOURCE: return Condition::RESOURCE;
    case BUILDING: return Condition::BUILDINGS;
    case RESEARCH: return Condition::RESEARCH;
    // An item without an entry in the dictionary has no condition code and gives 0, like a kind
    // outside the enum.
    case ITEM: return DictionaryInfo::items()[subType] ? Condition::ITEM : 0;
    case POPULATION: return Condition::POPULATION;
    case LEVEL: return Condition::USER_LEVEL;
    case EVENT_MONEY: return Condition::EVENT_MONEY;
    case ALLIANCE_MONEY: return Condition::ALLIANCE_MONEY;
    case LOCATION: return Condition::LOCATION;
    case MATERIAL: return Condition::MATERIAL;
    }
    return 0;
}

// The switch names every kind and has no default, so a compiler that checks enum switches can
// point out a newly added kind. Level and location have no hint and give an empty string.
std::string RequirementSlot::hintText() const {
    using namespace Language;
    switch (type) {
    case BUILDING: return thingLevel(buildings::name(subType), fmt::format("<b>{}</b>", amount));
    case RESEARCH: return thingLevel(explorings::names(subType), fmt::format("<b>{}</b>", amount));
    case ITEM: return thingCount(itemsMR::name(subType), fmt::format("<b>{}</b>", amount), common::thingcut(amount));
    case RESOURCE:
    // nameItem gives the bare name for these two kinds, without an amount, so it can head the
    // stock lines.
    case MATERIAL: return stockHint(*this, nameItem());
    case POPULATION: return stockHint(*this, common::workers());
    case EVENT_MONEY: return stockHint(*this, eventMoneyName());
    case ALLIANCE_MONEY: return stockHint(*this, common::rubins(), common::thingcut(amount));
    case LEVEL:
    case LOCATION: break;
    }
    return {};
}

std::string RequirementSlot::nameItem() const {
    using namespace Language;
    switch (type) {
    case RESOURCE: return GameUtils::getResourceName(subType);
    case BUILDING: return thingLevel(buildings::name(subType), amount);
    case RESEARCH: return thingLevel(explorings::names(subType), amount);
    case ITEM: return thingCount(itemsMR::name(subType), amount, common::thingcut(amount));
    case POPULATION:
    case EVENT_MONEY: return captionValue(common::owned(), countOf(amount, common::shortcut()));
    case LEVEL: return captionValue(common::requireHelp(), shortLevel(amount));
    case ALLIANCE_MONEY: return captionValue(common::owned(), countOf(amount, common::thingcut(amount)));
    case LOCATION:
        return StringUtils::format(allianceShopTab::locationLevelRequirement(), location::name(subType), amount);
    case MATERIAL: return materialList::name(subType);
    }
    return {};
}

std::string RequirementSlot::iconTexture() const {
    switch (type) {
    case RESOURCE: return GameUtils::getResourseTexture(subType);
    case ITEM: return ItemData::getIconRequirensTexture(subType);
    case POPULATION: return "population";
    default: return {};
    }
}

// Level, event money, alliance money, location and material lead nowhere: a tap on them does
// nothing.
void RequirementSlot::openShop(std::string_view caller, const std::shared_ptr<const Obtains>& obtains, int buildingType,
                               int count, ShopUpdate update) const {
    const bool fromShop = Panels::SHOP_BUILDING_DIALOG == caller;
    switch (type) {
    case RESOURCE:
        // A range check on the ids from FOOD to STONE, both included; any other resource opens no
        // dialog. `count` goes along, so that the dialog gets the same multiplier as the order.
        if (subType >= GameConstants::FOOD && subType <= GameConstants::STONE)
            PanelManager::open(Panels::FAST_ITEMS_DIALOG, {.obtains = obtains, .multiplier = count});
        break;
    case BUILDING:
        // `subType` is a record id here, not a building type; an id without a record is passed
        // over.
        if (const auto record = DictionaryInfo::buildings()[subType])
            leadToBuilding(*record, fromShop, buildingType, update);
        break;
    case RESEARCH: leadToResearch(subType, buildingType); break;
    case ITEM: PanelManager::open(Panels::SHOP_ITEM_DIALOG, {.showedId = subType}); break;
    case POPULATION: leadToHouse(fromShop, update); break;
    default: break;
    }
}

// Works on a copy, so the caller's list stays as it is.
RequirementSlots slotsOfKind(const RequirementSlots& slots, RequirementSlot::Kind kind) {
    RequirementSlots found = slots;
    std::erase_if(found, [&](const RequirementSlot& slot) { return slot.type != kind; });
    return found;
}

} // namespace qm
