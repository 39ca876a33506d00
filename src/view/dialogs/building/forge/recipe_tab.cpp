/*
 * Lists the recipes of a slot and a class, opens the page of one, and keeps both in step with the
 * running craft. RecipeTab turns task events into _running and passes it to RecipeView and to
 * RecipeList, which marks the matching row. The list remembers slot and class but not the craft,
 * so its callers supply that. A request to show the running craft may come before the page is
 * built, and is then remembered until the end of visualize().
 */
#include "view/dialogs/building/forge/recipe_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/events/armor.hpp"
#include "game/core/events/building.hpp"
#include "game/core/events/task.hpp"
#include "game/core/game_constants.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"
#include "game/language/craft_dialog.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/armor_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/sound/sound_data.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr int BODY_ARMOUR_TAB = 1;

// 0 stands for no craft: there is no task, or its queue holds something else.
int armorOf(const std::shared_ptr<model::Task>& task) {
    const auto entry = task ? task->queueAs<model::QueueArmors>() : nullptr;
    return entry ? entry->armorId : 0;
}

} // namespace

void RecipeList::initialize() {
    _filter = addAt(make<CombineComboBox>(), {25, 0});
    _filter->setName("filter");
    _filter->addClasses();
    _separator = addImage("resource_helper_separator", {12.5, 0});
    _separator->setWidth(_width - 25);
    place(_separator).below(*_filter, 5);

    _rows = addAt(make<List<RecipeRowData>>(), {0, _separator->bottom()});
    _rows->setSize(_width, _height - _separator->bottom());
    _rows->scrollOnly(Axis::VERTICAL);
    _rows->setSelectable(false);
    _rows->setRenderer<RecipeTile>();
    listen(_rows, ListBase::ITEM_TRIGGERED, [this](int index) {
        if (const auto* row = _rows->itemAt(index)) raise(RECIPE_SELECTED, *row);
    });
    listen(_filter, SimpleComboBox::ITEM_CHANGE,
           [this](const ComboBoxRow& row) { updateItemsList(-1, row.id, UserProxy::getArmorTask()); });
    // _category is still -1, so a change raised here only stores the class and fills no rows.
    _filter->selectIndex(0);
    // The tiles read their counts while they are filled, so a change in the armours held has to
    // refill the rows.
    const auto refill = [this] { updateItemsList(-1, -1, UserProxy::getArmorTask()); };
    listen(ManagerStream::ARMOR_ARMORS_ADD, refill);
    listen(ManagerStream::ARMOR_ARMORS_DELETE, refill);
    bringToFront(_filter); // its list opens over the rows
}

// Category and class outlast the call, `running` does not: a call without it takes the mark from
// its row.
void RecipeList::updateItemsList(int category, int classFilter, std::shared_ptr<model::Task> running) {
    if (category != -1) _category = category;
    if (classFilter != -1) _classFilter = classFilter;
    // The values above are kept even when the rows cannot be filled yet.
    if (!_rows || _category < 0) return;

    std::vector<RecipeRowData> rows;
    const int progressed = armorOf(running);
    // Tabs count from 0 and slots from 1: tab 1 asks for slot 2.
    for (const auto& record : ForgeRules::recipes(_category + 1, _classFilter)) {
        rows.push_back({record, progressed != 0 && progressed == record->id});
    }
    const bool empty = rows.empty();
    _rows->setItems(std::move(rows));
    _rows->setVerticalScrollPosition(0);

    // The note is made anew each time, as its text depends on the class filter.
    discard(_plug);
    if (empty) {
        _plug = addAt(make<EmptyUI>(craftDialog::noRecept(_classFilter), _width, _height - _separator->bottom(),
                                    GuiConstants::EMPTY_SHOP_ITEM()),
                      {0, _separator->bottom()});
        // The new note would otherwise lie over the opened list of the filter.
        bringToFront(_filter);
    }
}

void RecipeTab::onCreate() {
    Section::onCreate();
    // The HUD opens the page and asks for the running craft at once, before the page has been built.
    listen(ManagerStream::CRAFT_ACTIVE_CHANGE,
           [this] { _list ? showRunningCraft() : void(_showRunningOnBuild = true); });
}

void RecipeTab::visualize() {
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    _tabs = addAt(make<DialogTabsBar>(std::vector{craftDialog::radioType(0), craftDialog::radioType(1),
                                                  craftDialog::headProtectWord()}),
                  {X_OFFSET, 0});
    listen(_tabs, TabBarEvent::TAB_SELECTED, &RecipeTab::onTab);

    _view = addAt(make<RecipeView>(contentWidth(), contentHeight() - VIEW_Y), {0, VIEW_Y});
    _list = addAt(make<RecipeList>(contentWidth(), contentHeight() - LIST_Y), {0, LIST_Y});
    _list->initialize();
    listen(_list, RecipeList::RECIPE_SELECTED, [this](const RecipeRowData& row) {
        _view->update(row.armorData);
        showView(true);
        SoundData::playSound("main_click");
    });

    using namespace ManagerStream;
    listen(TASK_ADD, [this](const std::shared_ptr<model::Task>& task) { onTask(task, false); });
    listen(TASK_UPDATE, [this](const std::shared_ptr<model::Task>& task) { onTask(task, false); });
    listen(TASK_REMOVE, [this](const std::shared_ptr<model::Task>& task) { onTask(task, true); });
    listen(BUILDING_UPDATE, [this] { _view->updateLockedState(); });

    // Sets the category first, so that onTab() finds it unchanged when the tab is selected below.
    _list->updateItemsList(BODY_ARMOUR_TAB, -1, nullptr);
    showView(false);
    SoundData::playSound("tab_switch");
    _tabs->selectTab(BODY_ARMOUR_TAB);
    // Every refill passes the running craft, so that its mark stays.
    if (const auto task = UserProxy::getArmorTask()) onTask(task, false);
    // Has to follow the task check above, which sets _running.
    if (std::exchange(_showRunningOnBuild, false)) showRunningCraft();
}

void RecipeTab::onActivate() {
    setCaption(craftDialog::tabNameRecept());
}

void RecipeTab::showView(bool shown) {
    _view->setVisible(shown);
    _list->setVisible(!shown);
    _tabs->setSeparatorVisibility(shown);
}

void RecipeTab::onTab(int index) {
    if (index == _list->currentCategory()) return;
    _list->updateItemsList(index, -1, _running);
    showView(false);
    SoundData::playSound("tab_switch");
}

void RecipeTab::onTask(const std::shared_ptr<model::Task>& task, bool removed) {
    if (!task || task->type() != model::Task::ARMOR) return;
    // A task with no time left counts as finished even before its removal is reported.
    _running = !removed && task->timeLeftSecond() > 0 ? task : nullptr;
    _view->updateTask(_running);
    _list->updateItemsList(-1, -1, _running);
}

void RecipeTab::showRunningCraft() {
    const int armorId = armorOf(_running);
    const auto& record = DictionaryInfo::armors()[armorId];
    // Slot 3 opens tab 2; without a craft the first tab opens, and the method ends below without
    // showing a recipe.
    const int category = record ? record->protectionId - 1 : 0;
    _tabs->selectTab(category);
    // Skipped when selecting the tab has already refilled the list through onTab().
    if (_list->currentCategory() != category) _list->updateItemsList(category, -1, _running);
    if (!_running || !record) return;
    _view->update(record);
    // Comes last, since onTab() may have hidden the page.
    showView(true);
}

void RecipeTab::clickBackHandler() {
    if (_view && _view->visible()) return showView(false);
    if (PanelManager::isOpen(Panels::MENU_DIALOG.name)) return closeDialog();
    applyTabHandler(-1);
}

} // namespace qm
