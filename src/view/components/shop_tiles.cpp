/*
 * Fills the rows of the item shop and the building shop. ShopTile::build lays out the shared
 * parts, and each tile's visualize calls it, adds its own parts and shows the data. Data may
 * arrive before or after that: setData and visualize both end in showData, which waits until both
 * the data and the frame exist. Afterwards events refresh an item's count or a building's tutorial
 * pointer without rebuilding the row.
 */
#include "view/components/shop_tiles.hpp"

#include "game/core/events/item.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/speed_up_dialog.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "platform/base/containers.hpp"
#include "view/components/requirement_manager.hpp"
#include "view/components/tutorial_pointer.hpp"

namespace qm {

namespace {

// Left edge and greatest width of the texts. The caption uses the full width, while the
// description may get less because of the arrow.
constexpr int TEXT_X = 153;
constexpr int TEXT_WIDTH = 528;
constexpr double ARROW_RIGHT = 745;
/// What a description keeps clear of the arrow beside it.
constexpr double ARROW_GAP = 8;

} // namespace

// Must run before a tile shows data: showData takes a null `_frame` as the sign that the layout is
// not there yet.
void ShopTile::build(const TextStyle& descriptionStyle) {
    _separator = addStretched("resource_helper_separator", {-14, 0, 748, 12});
    _separator->setVisible(_showSeparator);

    _frame = addImage("small_tile_template", {0, 13});
    _picture = addAt(make<PictureHolder>(), _frame->bounds().center());
    place(addImage("small_tile_border")).centerIn(_frame);

    _caption = addLabel({}, TextStyle::white(36, INK).boxed(TEXT_WIDTH), {TEXT_X, 7});
    const auto arrow = addImage("ico_back_btn", {ARROW_RIGHT, 49});
    // Mirrored about its own origin, the image reaches leftwards from ARROW_RIGHT. An arrow 80
    // wide leaves the description 745 - 80 - 8 - 153 = 504, while one 40 wide would leave 544,
    // which is held to 528.
    arrow->setScaleX(-1);
    // Its lines wrap short of the arrow at the right end.
    _description = addLabel(
        {}, descriptionStyle.wrapped(std::min<double>(TEXT_WIDTH, ARROW_RIGHT - arrow->width() - ARROW_GAP - TEXT_X)),
        {TEXT_X, 51});
}

// The wish is stored as well as applied, so a call before build still takes effect when the
// separator is made.
void ShopTile::showSeparator(bool visible) {
    _showSeparator = visible;
    if (_separator) _separator->setVisible(visible);
}

// Tells whether the row shows how many the player owns. Chests, city skins, arsenal items and the
// two id ranges show none, but the default skin is not treated as a skin here, nor the three
// elixirs as arsenal items. The ranges include both ends, so an id added between them is covered
// too.
bool ItemTile::isCounted(const ItemData& item) {
    constexpr std::array ELIXIRS{ItemData::CHASTENER_ELIXIR, ItemData::REAPER_ELIXIR, ItemData::GOLEM_ELIXIR};
    const int id = item.id;
    const bool chest = item.itemGroup == ItemData::GROUP_CHEST || item.type == ItemData::TYPE_CHEST;
    const bool skin = id != ItemData::DEFAULT_SKIN_ID && qm::contains(ItemData::CITY_SKINS, id);
    const bool arsenal = item.itemGroup == ItemData::GROUP_ARSENAL && !qm::contains(ELIXIRS, id);
    const bool pack = (id >= ItemData::FISHKA_PACK_1 && id <= ItemData::FISHKA_PACK_3) ||
                      (id >= ItemData::SPHERE_1 && id <= ItemData::SPHERE_9);
    return !(chest || skin || arsenal || pack);
}

void ItemTile::visualize() {
    const auto style = TextStyle::narrow(26, INK);
    build(style.withBold(style).withLeading(-4).limitedTo(2));
    // Must be made before showData, which checks `_frame` but uses `_count` unchecked.
    _count = addLabel({}, TextStyle::white(27, INK), {TEXT_X, 120});
    showData();

    listen(ManagerStream::ITEM_UPDATE, &ItemTile::showCount);
    listen(ManagerStream::ITEM_DELETE, &ItemTile::showCount);
}

// A null item is ignored, and the row keeps what it showed.
void ItemTile::setData(std::shared_ptr<const ItemData> item) {
    if (!item) return;
    _data = std::move(item);
    showData();
}

void ItemTile::showData() {
    if (!_data || !_frame) return;
    _caption->setText(_data->name());
    _description->setText(StringUtils::format(_data->shortDescription(), _data->value));
    _picture->setUrl(_data->iconSource());
    _count->setVisible(isCounted(*_data));
    showCount();
}

void ItemTile::showCount() {
    // An item event can arrive before the tile has been given any data.
    if (!_data) return;
    _count->setText(Language::speedUpDialog::totalAmountCaption() + " " +
                    MathEX::numberToString(HelperUserInfo::getItemCount(_data->id)));
}

// True when the city allows no building of this type now and its castle can still be upgraded. A
// single building never waits, and neither does one whose castle is absent or at its highest
// level.
bool BuildingTile::waitsForCastle(const BuildingData& building) {
    const int cityId = CityProxy::cityId();
    if (building.single || HelperUserInfo::maxBuildingsNowBuildForTypeInCity(cityId, building.type) > 0) return false;
    const auto castle = HelperUserInfo::getCastleBuildingForCity(cityId);
    return castle && castle->level < DictionaryInfo::buildings().orEmpty(castle->id).maxLevelUpgrade;
}

bool BuildingTile::isLocked(const BuildingData& building) {
    if (waitsForCastle(building)) return true;
    auto slots = RequirementManager::getIconsRequirements(*building.levels.orEmpty(1).obtains, BuildingRules());
    // Population comes first even when met, and would pass for a lock. With it removed,
    // {population met, wood short} becomes {wood} and stays unlocked; with population unmet it
    // stays in front and locks the tile.
    std::erase_if(slots, [](const auto& slot) { return slot.type == RequirementSlot::POPULATION && slot.allowed; });
    // These rules list anything but resources only when something is missing, and always ahead of the resources.
    return !slots.empty() && slots.front().type != RequirementSlot::RESOURCE;
}

void BuildingTile::visualize() {
    build(TextStyle::narrow(29, INK).withLeading(-3).limitedTo(3));
    _lock = addAt(make<PictureHolder>(), _frame->bounds().center());
    // Puts the lock directly above the picture, so that it covers the picture but not the parts
    // drawn later.
    setChildIndex(_lock, childIndex(_picture) + 1);
    showData();

    listen(ManagerStream::CHECK_TUTORIAL, &BuildingTile::updateTutorials);
}

void BuildingTile::setData(std::shared_ptr<const BuildingData> building) {
    if (!building) return;
    _data = std::move(building);
    showData();
}

void BuildingTile::showData() {
    if (!_data || !_frame) return;
    _caption->setText(_data->name());
    _description->setText(_data->descriptionShop());
    _picture->setUrl(_data->iconSource());
    // Set in both cases, so that a tile given another building does not keep the earlier one's
    // lock.
    _lock->setUrl(isLocked(*_data) ? _data->iconLockSmall() : std::string());
    updateTutorials();
}

bool BuildingTile::isGuidedTo(int buildingId) {
    // Opening it again would replace it, and with it a pointer that another row or a tab has asked for.
    if (!PanelManager::isOpen(Panels::QUEST_WINDOW_HELP_DIALOG)) PanelManager::open(Panels::QUEST_WINDOW_HELP_DIALOG);
    // While a building's dialog is open, no shop row is pointed at.
    if (PanelManager::isOpen(Panels::BUILDING_DIALOG)) return false;

    const auto* help = GameProxy::questHelp();
    const auto hint = help ? help->dialogData() : std::nullopt;
    return hint && hint->id == buildingId;
}

void BuildingTile::updateTutorials() {
    // The order of the tests matters: isGuidedTo may open the quest help window, so it runs only
    // for a tile with data and while the tutorial is unfinished.
    if (_data && !GameProxy::tutorialComplete() && isGuidedTo(_data->id)) TutorialPointer::showIn(this, {500, 0}, 145);
}

} // namespace qm
