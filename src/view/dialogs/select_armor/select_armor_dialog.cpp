/*
 * Fills a marshal's armour slot in two steps: a list of fitting armours, then one armour in full.
 * The tab builds its rows from the player's pieces; a triggered row is copied with the marshal's
 * id into the details view, which sends the request to put it on. The list, the notice and the
 * details lie over one another at the same place and are switched by visibility, so whether the
 * details are visible is the tab's only record of the step it is in. Inventory notices rebuild the
 * rows even while the details are open.
 */
#include "view/dialogs/select_armor/select_armor_dialog.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/armor.hpp"
#include "game/core/new_error.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/common.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/language/generals.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/holdings.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/empty_ui.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr double MARGIN = 24;
constexpr double GAP = 30;
constexpr double PICTURE_SIDE = 264;
constexpr Size BUTTON{260, 66};

std::string classSuffix(int classId) {
    return "(" + craftDialog::captionChangeTypeOne(classId) + ")";
}

} // namespace

// A row without a record leaves the tile as it was. The count comes from the holdings by armour id
// and not from `row.count`, so a change to how the rules count pieces does not show here.
void RecipeTabTile::setData(const SelectArmorRules::Row& row) {
    if (!row.armor) return;
    const ArmorData& record = *row.armor;
    show({.classId = record.classId(),
          .picture = record.iconSmallSource(),
          .caption = record.caption(),
          .description = record.description(),
          .count = HelperUserInfo::getArmorCount(record.id)});
}

void SelectedArmorView::onCreate() {
    ViewOf<ScrollContainer>::onCreate();
    setSize(_width, _height);
    scrollOnly(Axis::VERTICAL);
    setVerticalScrollPolicy(ScrollPolicy::ON);
    _picture = addAt(make<ArmorPictureBlock>(), {MARGIN, 10});
    // Centres the buttons in the space to the right of the picture. With a width of 700 the
    // picture ends at 288, the buttons start at 288 + (700 - 288 - 260) / 2 = 364 and end at 624,
    // which leaves 76 on either side.
    const double buttonsX = MARGIN + PICTURE_SIDE + (_width - MARGIN - PICTURE_SIDE - BUTTON.width) / 2;
    // The two buttons stand 10 above and 10 below the picture's middle line at 142: this one from
    // 66 to 132, the other from 152.
    _equip =
        addAt(make<GreenRegularButton>(generals::btnEquip()), {buttonsX, 10 + PICTURE_SIDE / 2 - BUTTON.height - 10});
    _cancel = addAt(make<RedRegularButton>(common::btnCancel()), {buttonsX, 10 + PICTURE_SIDE / 2 + 10});
    for (const auto& button : {_equip, _cancel}) button->setSize(BUTTON.width, BUTTON.height);
    onTrigger(_equip, &SelectedArmorView::equip);
    onTrigger(_cancel, &SelectedArmorView::cancel);

    _captionLine = add<View>();
    _caption = _captionLine->addLabel({}, TextStyle::white(40, INK));
    _classLabel = _captionLine->addLabel({}, TextStyle::narrow(32, INK));
    _description = addLabel({}, TextStyle::narrow(28, INK).wrapped(_width - 2 * MARGIN));
    _level = addLabel({}, TextStyle::white(30, INK).centered().boxed(_width - 2 * MARGIN));
    _bonusHolder = add<View>();
}

void SelectedArmorView::updateContent(const SelectArmorRules::Row& row, int marshalId) {
    // Nothing changes for a row without a record, so once an armour has been shown `_row.armor` is
    // never null again. The equip handler dereferences it without a check and depends on that.
    if (!row.armor) return;
    _row = row;
    _marshalId = marshalId;
    const ArmorData& armor = *row.armor;
    _picture->show(armor.iconSource(), armor.classId());
    _caption->setText(GameUtils::toUp(armor.caption()));
    _classLabel->setText(classSuffix(armor.classId()));
    _description->setText(StringUtils::format(armor.description()));
    _level->setText(StringUtils::format(craftDialog::labelNeedLevel(), armor.minGeneralLevel()));
    // The boosts differ from armour to armour, so the old blocks are discarded and new ones built.
    // The exchange empties the member first, so it never holds a discarded block.
    for (auto& block : std::exchange(_bonusRows, {})) discard(block);
    _bonusRows = addBonusRows(*_bonusHolder, armor.classData.boosts, 0, 0, (_width - 2 * MARGIN) / 2);
    // Only after all texts and boosts are set, since the places follow from the measured sizes.
    layOut();
    // The same view serves one armour after another; without this the next would open at the
    // scroll position of the last.
    setVerticalScrollPosition(0);
}

// Each block is placed below the one before it, so the order of these calls matters: a longer
// description pushes the level and the boosts down.
void SelectedArmorView::layOut() {
    // The name and the class stand centred together, as one line.
    place(_classLabel).rightOf(_caption, 5).alignBottom(*_caption, 3);
    // The right edge of the class label is the width of the whole line. A name 200 wide and a
    // class 90 wide give 200 + 5 + 90 = 295, and in a view 700 wide the line starts at 202.5.
    const double lineWidth = _classLabel->x() + _classLabel->width();
    _captionLine->setPosition({(_width - lineWidth) / 2, _picture->bounds().bottom() + 20});
    place(_description).x(MARGIN).below(_captionLine, 14);
    place(_level).x(MARGIN).below(_description, GAP);
    place(_bonusHolder).x(MARGIN).below(_level, GAP);
    invalidate();
}

// The request is copied out of the members before the panel closes, so the dispatch needs nothing
// from a view that may be gone by then.
void SelectedArmorView::equip() {
    // Closed first: the armour manager's alert or wait dialog shows over what the chain brings back.
    const GeneralAddArmor request{.generalId = _marshalId, .armorKey = _row.key, .armorId = _row.armor->id};
    PanelManager::close(Panels::SELECT_ARMOR_DIALOG);
    dispatch(UserActionStream::ARMOR_GENERAL_ADD_ARMOR, request);
}

// Closes the whole dialog, unlike the back button, which goes from the details to the list.
void SelectedArmorView::cancel() {
    PanelManager::close(Panels::SELECT_ARMOR_DIALOG);
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

SelectArmorTab::SelectArmorTab(const SelectArmorDialogData& data) : _slot(data.type), _marshalId(data.marshalId) {
    // Reported as a fault, not only logged; the page goes on with what it has and shows the notice.
    if (_slot == 0 || _marshalId == 0) NewError::add("incorrect data");
    // The level is read once, here; later rebuilds of the rows go on using it.
    if (const auto marshal = HelperUserInfo::getMashalInfoById(_marshalId)) {
        _marshalLevel = marshal->level;
    } else {
        // No marshal fits nothing: the notice shows.
        _slot = 0;
    }
}

// The section itself does not scroll, because the list and the details each scroll on their own.
void SelectArmorTab::visualize() {
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    _list = addAt(make<List<SelectArmorRules::Row>>(), {0, 0});
    _list->setSize(contentWidth(), contentHeight());
    _list->scrollOnly(Axis::VERTICAL);
    _list->setSelectable(false);
    _list->setRenderer<RecipeTabTile>();
    listen(_list, ListBase::ITEM_TRIGGERED, &SelectArmorTab::openRow);
    _empty = addAt(make<EmptyUI>(craftDialog::noArmorOnMarchalLevel(), contentWidth(), contentHeight(),
                                 GuiConstants::EMPTY_SHOP_ITEM()),
                   {0, 0});
    _details = addAt(make<SelectedArmorView>(contentWidth(), contentHeight()), {0, 0});
    _details->setVisible(false);
    // Needs the list and the notice, which it writes to without a check, so it comes after both
    // are made.
    createTiles();
    listen(ManagerStream::ARMOR_ARMORS_ADD, &SelectArmorTab::onArmorsChange);
    listen(ManagerStream::ARMOR_ARMORS_DELETE, &SelectArmorTab::onArmorsChange);
}

// Rebuilds everything from the holdings, with no attempt to patch single rows. `_rows` stays as a
// copy because the switch between list and details asks it whether to show the notice.
void SelectArmorTab::createTiles() {
    _rows = SelectArmorRules::rows(UserProxy::listArmors(), DictionaryInfo::armors(), _slot, _marshalLevel);
    _list->setItems(_rows);
    const bool empty = _rows.empty();
    // With the details open the notice waits; it shows when they close, if there are still no
    // rows.
    _empty->setVisible(empty && !showsDetails());
    if (empty) _list->setVerticalScrollPosition(0);
}

// Suppose the details show a piece with key A and a second piece of that armour has key B. When A
// goes, the key becomes B and the equip button still works; when B goes too, the key is empty and
// the tab falls back to the list or the notice.
void SelectArmorTab::onArmorsChange() {
    createTiles();
    if (!showsDetails()) return;
    // The details stay while a piece of their armour is held, standing for that piece.
    const std::string key = SelectArmorRules::keyOf(UserProxy::listArmors(), _details->row().armor->id);
    if (key.empty()) return showArmorDetails(false);
    _details->setKey(key);
    _list->setVisible(false);
    _empty->setVisible(false);
}

// The details are filled before they are shown. An index without an item does nothing, not even
// the click sound.
void SelectArmorTab::openRow(int index) {
    const auto* row = _list->itemAt(index);
    if (!row) return;
    _details->updateContent(*row, _marshalId);
    showArmorDetails(true);
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

// The one switch between the two steps. The notice belongs to the list's step, so it needs both
// hidden details and no rows.
void SelectArmorTab::showArmorDetails(bool shown) {
    _details->setVisible(shown);
    _list->setVisible(!shown);
    _empty->setVisible(!shown && _rows.empty());
}

// Goes back one step at a time: from the details to the list, from the list out of the dialog.
void SelectArmorTab::clickBackHandler() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    if (showsDetails()) return showArmorDetails(false);
    closeDialog();
}

void SelectArmorDialog::initialize() {
    drawImageBackground();
    _page = addTab(make<SelectArmorTab>(data()), 0, PAGE_TOP);
    setCaption(GameUtils::capitalizeFirst(craftDialog::itemSelect()));
    applyTab(0);
    // There is a single page, so the tab buttons would offer no choice.
    hideTabsButtons();
    showResources();
}

} // namespace qm
