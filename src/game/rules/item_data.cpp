/*
 * Reads an item from its JSON entry and derives its texts and pictures from the item's id. Texts
 * are looked up at each call and are not kept in the record. Shop and chest pictures follow a
 * naming pattern, while the icons for prices come from a fixed table, where a missing item is
 * reported through `NewError`.
 */
#include "game/rules/item_data.hpp"

#include "game/content/file_list.hpp"
#include "game/core/new_error.hpp"
#include "game/language/items_mr.hpp"
#include "game/rules/reading.hpp"

namespace qm {
namespace {

constexpr std::string_view NO_ICON = "no litle Icon";

// Pairs an item code with the name of its texture. An item that is to appear in a price needs a
// row here, as the name cannot be worked out from the id.
constexpr std::pair<int, std::string_view> REQUIREMENT_ICONS[] = {
    {ItemData::CHASTENER_ELIXIR, "eleksir_karatelya_2"},
    {ItemData::GOLEM_ELIXIR, "eleksir_golema"},
    {ItemData::FLUGER, "fluger"},
    {ItemData::REAPER_ELIXIR, "ico_elixir_reaper"},
    {ItemData::HEIM_ELIXIR, "ico_elixir_heim"},
    {ItemData::KEEPER_ELIXIR, "ico_elixir_keeper"},
};

} // namespace

// The price goes through `realOrNaN`, so that a missing one stays distinct from a configured price
// of 0. Test it with isnan, since NaN compares unequal even to itself.
ItemData::ItemData(const Json& entry)
    : id(entry["id"].toInt()),
      type(entry["type"].toInt()),
      subType(entry["subType"].toInt()),
      sellType(entry["accessType"].toInt()),
      hit(entry["hit"].toBool()),
      money(rules::realOrNaN(entry["realMoney"])),
      time(entry["time"].toInt()),
      value(entry["value"].toInt()),
      isUseShop(entry["isUseShop"].toBool()),
      itemGroup(entry["itemGroup"].toInt()),
      sortId(entry["sortId"].toInt()),
      isUseEventShop(entry["isUseEventShop"].toBool()),
      eventMoney(entry["eventMoney"].toInt()),
      skinId(entry["skinId"].toInt()),
      obtains(Obtains::creatFromJSON(entry["obtains"])),
      level(entry["ilv"].toInt()),
      unitId(entry["uid"].toInt()),
      boost(entry["boost"]),
      boostId(entry["bid"].toInt()),
      requrementUnitId(entry["requrementUnitId"].toInt()) {
    const Json& contents = entry["chestItems"];
    // Without the key the optional stays unset, which marks the item as no chest. A key with an
    // empty list still gives a chest, one with no contents.
    if (contents.isNull()) return;
    chestItems.emplace();
    // The first `id` is this chest's own, set in the initializer list above; the "id" of the inner
    // entry is the item inside.
    for (const Json& item : contents.items()) chestItems->push_back({id, item["id"].toInt(), item["count"].toInt()});
}

const std::string& ItemData::name() const {
    return Language::itemsMR::name(id);
}

const std::string& ItemData::description() const {
    return Language::itemsMR::description(id);
}

const std::string& ItemData::smallDescription() const {
    return Language::itemsMR::smallDescription(id);
}

const std::string& ItemData::shortDescription() const {
    return Language::itemsMR::shortDescription(id);
}

const std::string& ItemData::howGetDescription() const {
    return Language::itemsMR::dropped(id);
}

std::string ItemData::previewSource() const {
    return rules::picture(FileList::itemsPath(), "icon_240x240_", id);
}

std::string ItemData::getIconSourceById(int id) {
    return rules::picture(FileList::itemsPath(), "icon_120x120_", id);
}

std::string ItemData::getIconRequirensTexture(int id) {
    for (const auto& [item, texture] : REQUIREMENT_ICONS) {
        if (item == id) return std::string(texture);
    }
    // Reached only when no row matched; the caller then gets an empty name and must cope with it.
    NewError::add(NO_ICON);
    return {};
}

void ItemData::getIconRequirements(int) {
    NewError::add(NO_ICON);
}

} // namespace qm
