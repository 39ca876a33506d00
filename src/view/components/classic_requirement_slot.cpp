/*
 * Turns a requirement record into a picture and texts for the overlay. `initialize` does the work
 * in one pass: it makes the icon, greys it when the price is not met, looks up what the player
 * owns and only then writes the texts, because the item hint compares that amount with the one
 * asked for. The static text builders work from the record they are given, so they also serve
 * without a drawn slot. `finalise` drops the picture, button and texts but leaves the condition
 * type as it is.
 */
#include "view/components/classic_requirement_slot.hpp"

#include "game/core/math_ex.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alliance_shop_tab.hpp"
#include "game/language/buildings.hpp"
#include "game/language/common.hpp"
#include "game/language/explorings.hpp"
#include "game/language/info_tab.hpp"
#include "game/language/items_mr.hpp"
#include "game/language/location.hpp"
#include "game/language/phrases.hpp"
#include "game/language/shop_item_dialog.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/global_event_data.hpp"
#include "game/rules/item_data.hpp"
#include "game/rules/material_data.hpp"
#include "platform/base/containers.hpp"
#include "platform/base/numbers.hpp"
#include "platform/display/image.hpp"
#include "view/graphics/gui_constants.hpp"
#include "view/graphics/texture_manager.hpp"
#include "view/widgets/classic/requirement_icons.hpp"
#include "view/widgets/image_url.hpp"

namespace qm::classic {

namespace {

using Slot = RequirementSlot;

// The tag is left open on purpose: each hint closes it with its own `</font>`, so that the heading
// is coloured and the value after it is not.
const std::string OPEN = "<font color='#24C0F7'>";

std::string full(double number) {
    return MathEX::numberToString(number, false);
}

/// The requirement's heading, a line, and what is asked for: "Requirements / Build: Farm 3 level".
std::string requirementHint(const std::string& action, const std::string& name, int amount) {
    using namespace Language::common;
    // One tag spans both the heading and the action, across the line break; the name and level
    // follow in the plain colour.
    return OPEN + requirementsHint() + "\n" + action + "</font> " + Language::thingLevel(name, amount);
}

// Gives two lines, what is asked for and what is owned, and a third with the difference only while
// too little is owned. Asking for 5 with 2 owned adds a shortage of 3; owning 5 or more adds
// nothing.
std::string itemHint(const Slot& slot) {
    using namespace Language;
    // The unit word is chosen anew for the count of each line, so the lines of one hint may take
    // different forms of it.
    const auto unit = [](double count) { return common::thingcut(count); };
    const auto counted = [&](double count) { return countOf(full(count), unit(count)); };
    std::string hint = OPEN + common::itemRequiredHint() + "</font> " +
                       thingCount(itemsMR::name(slot.subType), full(slot.amount), unit(slot.amount)) + "\n" + OPEN +
                       captionOnly(shopItemDialog::ownedHint()) + "</font> " + counted(slot.owned);
    // The difference is taken in `double`, so it cannot overflow an integer.
    if (slot.amount > slot.owned)
        hint += "\n" + OPEN + common::resourseShortageHint() + "</font> " + counted(double(slot.amount) - slot.owned);
    return hint;
}

// Indexed by the resource's subtype less one, so subtype 3 takes "Metal". `makeIcon` checks the
// range 1 to 4 before it reads here.
const char* RESOURCE_CLIPS[] = {"Food", "Wood", "Metal", "Stone"};

} // namespace

// For an item, `owned` must be filled in beforehand, as the second and third lines are made from
// it.
std::string RequirementIconSlot::hintOf(const Slot& slot) {
    using namespace Language;
    switch (slot.type) {
    case Slot::BUILDING: return requirementHint(common::buildHint(), buildings::name(slot.subType), slot.amount);
    case Slot::RESEARCH: return requirementHint(common::exploreHint(), explorings::names(slot.subType), slot.amount);
    case Slot::ITEM: return itemHint(slot);
    // The others read as the dialogs' slots do.
    default: return slot.hintText();
    }
}

std::string RequirementIconSlot::nameOf(const Slot& slot) {
    using namespace Language;
    switch (slot.type) {
    case Slot::BUILDING:
        return StringUtils::format(infoTab::buildingLevelRequirement(), buildings::name(slot.subType), slot.amount);
    case Slot::RESEARCH: return thingLevel(explorings::names(slot.subType), slot.amount);
    case Slot::ITEM: return thingCount(itemsMR::name(slot.subType), slot.amount, common::thingcut(slot.amount));
    // A resource outside 1 to 4 gets an empty name, in step with `makeIcon`, which has no picture
    // for it.
    case Slot::RESOURCE: return slot.subType >= 1 && slot.subType <= 4 ? slot.nameItem() : std::string();
    default: return slot.nameItem();
    }
}

// Overwrites the record's `owned` with what the player has now. Kinds that are not listed,
// buildings and research among them, keep the value that the record was made with.
void RequirementIconSlot::fillOwned() {
    switch (_slot.type) {
    case Slot::RESOURCE: _slot.owned = toInt(CityProxy::getResourceValue(_slot.subType)); break;
    case Slot::ITEM: _slot.owned = valueAt(UserProxy::items(), _slot.subType); break;
    case Slot::POPULATION: _slot.owned = CityProxy::idle(); break;
    case Slot::EVENT_MONEY:
        // With no event running, the earlier value stays.
        if (const auto event = HelperUserInfo::runningEvent()) _slot.owned = event->money;
        break;
    case Slot::ALLIANCE_MONEY: {
        const auto alliance = UserProxy::alliance();
        // A player without an alliance counts as having none of its money.
        _slot.owned = alliance ? alliance->allianceMoney : 0;
        break;
    }
    default: break;
    }
}

// Gives null for a kind without a picture, such as a building or research, and `initialize` then
// adds no child for it.
Ref<DisplayObject> RequirementIconSlot::makeIcon() const {
    const auto image = [](const std::string& texture) -> Ref<DisplayObject> {
        // An empty texture name means no picture, so the texture manager is not asked for one.
        if (texture.empty()) return nullptr;
        return make<Image>(TextureManager::getGuiTexture(texture));
    };
    switch (_slot.type) {
    case Slot::RESOURCE:
        return _slot.subType >= 1 && _slot.subType <= 4 ? requirementIconTemplate(RESOURCE_CLIPS[_slot.subType - 1])
                                                        : nullptr;
    // Every item has a picture for requirements, which its requirement icon is not.
    case Slot::ITEM: return image(ItemData::getIconRequirensTexture(_slot.subType));
    case Slot::POPULATION: return requirementIconTemplate("Population");
    // An empty sprite: nothing is seen, yet `icon()` is not null for this kind.
    case Slot::LEVEL: return make<Sprite>();
    case Slot::EVENT_MONEY: {
        const auto& event = DictionaryInfo::baseGlobalEvent()[HelperUserInfo::runningEventType()];
        // Needs both a record for the event's type and an event that is running; otherwise the
        // slot has no icon.
        return event && HelperUserInfo::runningEvent() ? image(event->icon) : nullptr;
    }
    case Slot::ALLIANCE_MONEY: return requirementIconTemplate("RubinIcon");
    case Slot::LOCATION: return requirementIconTemplate("IconBuild");
    default: return nullptr;
    }
}

void RequirementIconSlot::initialize(bool newIcons) {
    // One sign of an earlier run is enough to stop here, so a repeated call changes nothing, even
    // with another `newIcons`. As `finalise` keeps `_condType`, a slot whose type is not 0 is not
    // drawn again after it.
    if (_condType != 0 || !_hintText.empty() || _icon || _iconButton) return;
    if (_slot.type == Slot::BUILDING && newIcons) {
        _iconButton = addChild(make<ButtonSkin>(requirementIconTemplate("BtnBuildingRequirementTemplate")));
    }
    if ((_icon = makeIcon())) {
        const Rect bounds = _icon->bounds();
        // Centres the picture on the slot's origin. The halves are cut to whole pixels, so a width
        // of 51 moves it by -25 and not by -25.5.
        _icon->setPosition(-std::trunc(bounds.width / 2), -std::trunc(bounds.height / 2));
        addChild(_icon);
        // Only the kinds that are paid or held as an amount are greyed when they fall short; a
        // location's or level's icon stays as it is.
        const bool marked = _slot.type == Slot::RESOURCE || _slot.type == Slot::ITEM ||
                            _slot.type == Slot::POPULATION || _slot.type == Slot::EVENT_MONEY ||
                            _slot.type == Slot::ALLIANCE_MONEY;
        if (marked && !_slot.allowed) GuiConstants::applyDisableFilter(_icon);
    }
    // Must come before the texts, which read `owned`.
    fillOwned();
    _condType = _slot.condType();
    // Without a running event both texts stay empty, though the condition type is already set.
    if (_slot.type == Slot::EVENT_MONEY && !HelperUserInfo::runningEvent()) return;
    _hintText = hintOf(_slot);
    _nameItem = nameOf(_slot);
}

void RequirementIconSlot::openShop(std::string_view caller, const std::shared_ptr<const Obtains>& obtains,
                                   int buildingType, int count) const {
    _slot.openShop(caller, obtains, buildingType, count, Slot::KEEP_TAB);
}

Ref<ImageURL> RequirementIconSlot::getMaterialIcon() const {
    return make<ImageURL>(MaterialData::iconSmallSourceStatic(_slot.subType, _slot.classId),
                          ImageURL::Options{.alphaEffect = false});
}

// The references are cleared after the release, so a second call finds nothing to release.
void RequirementIconSlot::finalise() {
    if (_icon) _icon->dispose();
    _icon = nullptr;
    if (_iconButton) _iconButton->destroy();
    _iconButton = nullptr;
    _hintText.clear();
    _nameItem.clear();
}

} // namespace qm::classic
