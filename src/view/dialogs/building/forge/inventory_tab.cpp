/*
 * Shows what the player holds for crafting, as a list of armours or materials and as a card for
 * one of them. InventoryTab owns the category: it has InventoryList rebuild its rows, and on a tap
 * it passes the row to InventoryView and swaps the two, so that one of them is visible at a time.
 * Holdings are read anew at each rebuild, and events about them start one when they concern the
 * category on display. The card's button only dispatches a request; the list changes when the
 * deletion event arrives.
 */
#include "view/dialogs/building/forge/inventory_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/events/armor.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/common.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/material_list.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/material_data.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr double MARGIN = 25;

} // namespace

// Builds the parts for a piece and those for a material once; update() then fills one set and
// hides the other. What stands below the description gets its height on the page in layOut(), as
// it depends on the texts.
void InventoryView::visualize() {
    scrollOnly(Axis::VERTICAL);
    setSize(_width, _height);

    _pictureBlock = addAt(make<ArmorPictureBlock>(), {MARGIN, 0});

    _info = add<View>();
    _title = _info->addLabel({}, TextStyle::white(42, INK));
    _classLabel = _info->addLabel({}, TextStyle::narrow(32, INK));
    _description = _info->addLabel({}, TextStyle::narrow(28, INK).wrapped(_width - 2 * MARGIN));

    _armorParts = add<View>();
    const auto flag = _armorParts->addImage("blue_flag_decoration");
    place(flag).alignRight(Rect(0, 0, _width, 0), MARGIN - 10).y(10);
    const auto question =
        _armorParts->addLabel(craftDialog::destroyAmmunition(), TextStyle::white(30).centered().wrapped(315));
    place(question).centerIn(flag);
    _destroy = onTrigger(_armorParts->add<RedRegularButton>(craftDialog::destroy()), &InventoryView::onDestroy);
    place(_destroy).centerHorizontally(flag).below(flag, 16);
    _bonusTitle = _armorParts->addLabel({}, TextStyle::white(30, INK).centered().boxed(_width));
    _bonusHolder = _armorParts->add<View>();

    _materialParts = add<View>();
    const auto plate = _materialParts->addImage("item_count_back");
    place(plate).alignRight(Rect(0, 0, _width, 0), MARGIN).y(96);
    _owned = _materialParts->addLabel({}, TextStyle::of("titles_gold", 34).centered().boxed(plate->width()));
    place(_owned).centerIn(plate).movedBy(0, -9);
    _adviceStrip = _materialParts->add<View>();
    _adviceBack = _adviceStrip->addImage("refuge_title_back");
    _adviceBack->setWidth(_width - 2 * MARGIN);
    _adviceIcon = _adviceStrip->addImage("ico_flag", {10, 0});
    _advice = _adviceStrip->addLabel({}, TextStyle::narrow(27).wrapped(_adviceBack->width() - 100).limitedTo(4));
    _adviceStrip->setX(MARGIN);

    _end = add<Spacer>(20);
    _built = true;
    // A row that came before the parts existed is shown now. The exchange empties _pending first,
    // so it is shown once.
    if (_pending) {
        const auto [category, item] = *std::exchange(_pending, std::nullopt);
        update(category, item);
    }
}

void InventoryView::update(int category, const InventoryRowData& item) {
    // The labels do not exist yet: the row waits for visualize(), and a later one replaces it.
    if (!_built) return void(_pending = std::pair(category, item));
    // Category 0 without a piece is handled as a material, so item.armor is not null in the first
    // branch.
    _isArmor = category == 0 && item.armor;
    std::string picture;
    if (_isArmor) {
        const ArmorData& record = DictionaryInfo::armors().orEmpty(item.armor->id);
        _id = record.id;
        // Has to be set before updateInfo(), which writes the class beside the title.
        _classId = record.classId();
        _key = item.armor->key;
        // A piece has no count on its card; -1 says so, where 0 would read as none held.
        _count = -1;
        updateInfo(record.caption(), record.description());
        updateBonuses(record);
        picture = record.iconSource();
    } else {
        const MaterialData& record = DictionaryInfo::materials().orEmpty(item.material.id);
        _id = record.id;
        _classId = item.material.classId;
        // A material has no key; clearing it keeps the last piece's key from staying behind.
        _key.clear();
        _count = item.material.count;
        updateInfo(record.caption(), record.description());
        _owned->setText(common::owned() + " " + std::to_string(_count));
        _advice->setText(materialList::shortDescription(_id));
        // The strip grows with the advice.
        _adviceBack->setHeight(std::max(_adviceBack->texture().height(), _advice->height() + 24));
        // Centred only after the strip has its height: advice 90 high asks for 114, while short
        // advice leaves the texture's own height.
        place(_adviceIcon).centerVertically(*_adviceBack);
        place(_advice).x(_adviceIcon->right() + 14).centerVertically(*_adviceBack);
        picture = record.previewSource();
    }
    _armorParts->setVisible(_isArmor);
    _materialParts->setVisible(!_isArmor);
    _pictureBlock->show(picture, _classId);
    layOut();
    setVerticalScrollPosition(0);
}

void InventoryView::updateInfo(const std::string& caption, const std::string& description) {
    _title->setText(GameUtils::toUp(caption));
    _classLabel->setText(" (" + craftDialog::captionChangeTypeOne(_classId) + ")");
    place(_classLabel).rightOf(_title).alignBottom(*_title, 3);
    // A placeholder that the text holds stays as it stands.
    _description->setText(StringUtils::format(description));
    place(_description).x(0).below(_title, 6);
}

void InventoryView::updateBonuses(const ArmorData& armor) {
    _bonusTitle->setText(StringUtils::format(craftDialog::labelNeedLevel(), armor.minGeneralLevel()));
    for (auto& row : std::exchange(_bonusBlocks, {})) discard(row);
    _bonusBlocks = addBonusRows(*_bonusHolder, armor.classData.boosts, 0, MARGIN, _width / 2);
}

// Stacks the parts from the top down, each from the bottom of the one before, so the order of the
// lines matters. _armorParts stays at its origin, which lets its children use the view's own
// coordinates.
void InventoryView::layOut() {
    _info->setPosition({MARGIN, _pictureBlock->bounds().bottom() + 16});
    if (_isArmor) {
        place(_bonusTitle).x(0).y(_info->bounds().bottom() + 20);
        place(_bonusHolder).x(0).below(*_bonusTitle, 10);
        // Without boosts the holder is empty, and the title is the last thing shown.
        _end->setY(_bonusBlocks.empty() ? _bonusTitle->bounds().bottom() : _bonusHolder->bounds().bottom());
    } else {
        _adviceStrip->setY(_info->bounds().bottom() + 16);
        _end->setY(_adviceStrip->bounds().bottom());
    }
}

void InventoryView::onDestroy() {
    SoundData::playSound("destroy_thing_alert");
    // The field takes the key of this one piece, not the id of its armour record, which several
    // pieces may share.
    dispatch(UserActionStream::ARMOR_DESTROY, {.armorId = _key});
    SoundData::stopSounds("allert_dialog");
}

void InventoryList::initialize() {
    _rows = add<List<InventoryRowData>>();
    _rows->setSize(_width, _height);
    _rows->scrollOnly(Axis::VERTICAL);
    _rows->setSelectable(false);
    _rows->setRenderer<InventoryTile>();
    listen(_rows, ListBase::ITEM_TRIGGERED, [this](int index) {
        if (const auto* row = _rows->itemAt(index)) raise(ITEM_SELECTED, *row);
    });
}

void InventoryList::updateItemsList(int category) {
    std::vector<InventoryRowData> rows;
    if (category == InventoryTab::ARMORS) {
        for (const auto& piece : ForgeRules::armorRows(UserProxy::listArmors())) rows.push_back({.armor = piece});
    } else {
        for (const auto& tile : ForgeRules::materialTiles(UserProxy::listMaterials(), 0)) {
            rows.push_back({.material = tile});
        }
    }
    // Asked before the move below, after which the content of `rows` can no longer be relied on.
    const bool empty = rows.empty();
    _rows->setItems(std::move(rows));
    _rows->setVerticalScrollPosition(0);
    if (!empty) return discard(_plug);
    const auto& text = category == InventoryTab::ARMORS ? craftDialog::noAmmunitionOnInventory()
                                                        : craftDialog::noMaterialsOnInventory();
    // A note already on display only changes its text, for instance when the player goes from no
    // armour to no materials.
    if (!_plug) {
        _plug = add<EmptyUI>(text, _width, _height, GuiConstants::EMPTY_SHOP_ITEM());
    } else {
        _plug->update(text);
    }
}

void InventoryTab::visualize() {
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    _tabs = addAt(make<DialogTabsBar>(std::vector{craftDialog::things(), craftDialog::labelMaterial()},
                                      DialogTabsBar::HORIZONTAL, 100),
                  {X_OFFSET, 0});
    if (_tabs->separator()) _tabs->separator()->setY(_tabs->separator()->y() - 4);
    listen(_tabs, TabBarEvent::TAB_SELECTED, &InventoryTab::setCategory);
    _list = addAt(make<InventoryList>(contentWidth(), contentHeight() - RECIPIES_LIST_POS_Y), {0, RECIPIES_LIST_POS_Y});
    _list->initialize();
    listen(_list, InventoryList::ITEM_SELECTED, [this](const InventoryRowData& row) {
        _view->update(_category, row);
        showRecipeInfoView(true);
        SoundData::playSound("main_click");
    });
    _view = addAt(make<InventoryView>(contentWidth(), contentHeight() - RECIPIE_VIEW_POS_Y), {0, RECIPIE_VIEW_POS_Y});
    _view->setVisible(false);
    // _category starts at -1, so this call passes the guard and fills the list. The tab is
    // selected afterwards; a selection event that comes of it finds the category unchanged and
    // does nothing.
    setCategory(ARMORS);
    _tabs->selectTab(ARMORS);

    using namespace ManagerStream;
    listen(ARMOR_ARMORS_ADD, [this] {
        // A change to the category not on display needs no work here, because setCategory()
        // rebuilds the list on the way back.
        if (_category == ARMORS) _list->updateItemsList(ARMORS);
    });
    // A piece destroyed from its card closes the card; while the list shows, the list is only rebuilt.
    listen(ARMOR_ARMORS_DELETE, [this] {
        if (_category != ARMORS) return;
        _list->updateItemsList(ARMORS);
        if (showsCard()) showRecipeInfoView(false);
    });
    const auto materials = [this] {
        if (_category == MATERIALS) _list->updateItemsList(MATERIALS);
    };
    listen(ARMOR_MATERIALS_ADD, materials);
    listen(ARMOR_MATERIALS_UPDATE, materials);
}

void InventoryTab::onActivate() {
    setCaption(craftDialog::tabNameInventory());
}

void InventoryTab::setCategory(int category) {
    // Choosing the open tab again leaves its card and scroll position alone.
    if (category == _category) return;
    _category = category;
    _list->updateItemsList(category);
    showRecipeInfoView(false);
    SoundData::playSound("tab_switch");
}

void InventoryTab::showRecipeInfoView(bool shown) {
    _view->setVisible(shown);
    _list->setVisible(!shown);
}

void InventoryTab::clickBackHandler() {
    // Goes back one step at a time: first the card closes, then the dialog if the menu is open;
    // otherwise the section gets -1. _view is null until visualize() has made it.
    if (_view && _view->visible()) return showRecipeInfoView(false);
    if (PanelManager::isOpen(Panels::MENU_DIALOG.name)) return closeDialog();
    applyTabHandler(-1);
}

} // namespace qm
