/*
 * Shows a building's info page and the pages of its type, starting from a page index kept in the
 * settings for that building's record. The record has to be known before the tabs are made, and
 * the tabs made before the first page is applied. Each page change then goes through applyTab,
 * which brings the caption, resource bar and separators in line with the page and lets the guided
 * quest point at the tab it needs. Training tasks that come and go can switch the page or start
 * that quest check again.
 */
#include "view/dialogs/building/building_dialog.hpp"

#include "game/core/events/building.hpp"
#include "game/core/events/task.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/logger.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/language/building_dialog.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/quest_info.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/codes/quest_codes.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/dialogs/building/info/info_tab.hpp"

namespace qm {

namespace {

// These types get a vertical menu instead of a row of tabs, and their dialog can stand open with
// no page chosen, at index -1.
constexpr std::array MENU_TYPES{BuildingData::TYPE_COMMAND_CENTER, BuildingData::TYPE_TRAINING_CAMP,
                                BuildingData::TYPE_FORGE};

// The training camp's pages.
constexpr int TRAIN_PAGE = 1;
// Tab indices: the info page takes 0, so a type's own pages count from 1 in the order of _pages.
// Reordering them there means changing these numbers and those in pageOfQuest.
constexpr int QUEUE_PAGE = 2;
constexpr int RECOVERY_PAGE = 3;

std::string savedPageKey(int recordId) {
    return GameSettings::keyFor(GameSettings::SHARED_BUILDING, recordId);
}

/// The page of that building on which the guided quest goes on, if any.
std::optional<int> pageOfQuest(const model::IQuestHelp& help, int recordId) {
    using Q = QuestCodes;
    using B = BuildingData;
    // Gives the page only if this dialog shows the quest's building and the extra condition holds.
    const auto in = [&](int questRecordId, int page, bool condition = true) {
        return recordId == questRecordId && condition ? std::optional(page) : std::nullopt;
    };
    // The castle upgrade quest names its building in its subtype, while the other cases are tied
    // to a fixed record. Quests that place units give no page while the city has none.
    switch (help.type()) {
    case Q::TYPE_TUTORIAL_SERVER_BUILDING_BUILD_UPGRADE_CASTLE:
        return in(help.subType1(), 0, !HelperUserInfo::getBuildingUpgradeQuestRunning() && GameProxy::openCity());
    case Q::TYPE_TUTORIAL_SERVER_RESEARCH_FOOD_1_LVL:
        return in(B::ACADEMY, 1, !HelperUserInfo::getResearchQuestRunning());
    case Q::TYPE_TUTORIAL_SERVER_FORPOST_ADD: return in(B::WALL_1, 1, !CityProxy::listUnits().empty());
    case Q::TYPE_TUTORIAL_SERVER_STASH_UNITS_ADD: return in(B::STASH_1, 1, !CityProxy::listUnits().empty());
    case Q::TYPE_TUTORIAL_SERVER_MARCHAL_BUY: return in(B::MARSHAL_STAFF, 1);
    case Q::TYPE_TUTORIAL_SERVER_UNITS_BUY_GOBLIN: return in(B::TRAINING_CAMP_1, TRAIN_PAGE);
    case Q::TYPE_TUTORIAL_SERVER_UNITS_RECOVERY: return in(B::TRAINING_CAMP_1, RECOVERY_PAGE);
    default: return {};
    }
}

} // namespace

void BuildingDialog::initialize() {
    _record = data() ? data()->data() : nullptr;
    // Everything below reads _record, so the dialog closes before any tab is made. Code that runs
    // on disposal must therefore not count on a record or on tabs.
    if (!_record) {
        Logger::addMsg("the building dialog was opened without a known building");
        return close();
    }
    drawImageBackground();
    createTabs();
    applyTab(firstTab());

    listen(ManagerStream::BUILDING_SUCCESS_DELETE, [] { PanelManager::close(Panels::BUILDING_DIALOG); });
    listen(ManagerStream::TASK_ADD, &BuildingDialog::onTaskAdded);
    listen(ManagerStream::TASK_REMOVE, &BuildingDialog::onTaskRemoved);
}

void BuildingDialog::createTabs() {
    if (qm::contains(MENU_TYPES, _record->type)) {
        addVerticalTabsBar({25, 105}, contentHeight())->setTabFontSize(60);
    } else {
        addTabsBar({25, 155});
    }
    // Added before the others so that it gets index 0, the page a row of tabs falls back on.
    addTab(make<InfoTab>(data()), 0, _verticalTabs ? 185 : 250, Language::buildingDialog::infoTab());
    for (const auto& page : _pages)
        if (page.buildingType == _record->type) addTab(page.create(), page.x, page.y, page.title());
}

// The saved index counts only if such a page exists. A missing or empty setting becomes -1, and a
// saved 5 in a building with three pages is dropped too; a row of tabs then starts on page 0, a
// menu on no page.
int BuildingDialog::firstTab() const {
    const auto saved = GameProxy::settings().getParams(savedPageKey(_record->id));
    const int index = saved && !saved->empty() ? toInt(parseInt(*saved)) : -1;
    if (pageAt(index)) return index;
    return _verticalTabs ? -1 : 0;
}

void BuildingDialog::applyTab(int index) {
    setCaption(_record->name());
    BaseDialogTab::applyTab(index);
    // Applying a page can leave the dialog disposed, and the steps below use its tabs and resource
    // bar.
    if (disposed()) return;

    const Section* page = currentPage();
    if (_verticalTabs) {
        page && page->showResources() ? showResources() : hideResources();
        _resourceHelper->showSeparator(page && page->showResourcesesSeparator());
    }
    if (page) _tabs->setSeparatorVisibility(page->showTabsSeparator());
    checkQuest();
}

void BuildingDialog::rememberTab(int index) {
    // A dialog with a menu starts on that menu, unless the back chain or the opener names a page.
    const auto value = _verticalTabs ? std::nullopt : std::optional(std::to_string(index));
    GameProxy::settings().setParams(savedPageKey(_record->id), value);
}

// Writes the page for a dialog with a menu too, where rememberTab keeps none, so that firstTab
// finds it when the chain opens the building again. Chain data of another kind or an empty pointer
// writes nothing.
void BuildingDialog::saveTabForChain(const PanelData& chainData) {
    if (const auto* building = chainData.get<Data>(); building && *building)
        GameProxy::settings().setParams(savedPageKey((*building)->id), std::to_string(currentTab()));
}

void BuildingDialog::header_dialogCloseHandler() {
    // The picker lies over this dialog, and the back key is then meant for it alone.
    if (!PanelManager::isOpen(Panels::MARKET_RESOURCE_SELECT_DIALOG)) BaseDialogTab::header_dialogCloseHandler();
}

// Nothing is pointed at once the wanted page is open. The tabs are given the index plus one: the
// recovery page, 3, is passed as 4.
void BuildingDialog::checkQuest() {
    const auto* help = GameProxy::questHelp();
    if (!help || help->status() != model::QuestInfo::STATUS_ACTIVE) return;
    if (const auto page = pageOfQuest(*help, _record->id); page && *page != currentTab())
        _tabs->checkTutorialQuest(*page + 1);
}

void BuildingDialog::onTaskAdded(const std::shared_ptr<model::Task>& task) {
    const bool training = _record->type == BuildingData::TYPE_TRAINING_CAMP && task->type() == model::Task::TRAINING;
    if (training && currentTab() == TRAIN_PAGE) applyTab(QUEUE_PAGE);
}

// The end of training can bring the units that some quests wait for, so a quest without a page
// before may have one now.
void BuildingDialog::onTaskRemoved(const std::shared_ptr<model::Task>& task) {
    if (task->type() == model::Task::TRAINING) checkQuest();
}

// The pointer is shared with other panels. With this dialog struck from the list, one other
// building dialog does not keep the pointer, but two do, and so does an open building shop while
// no building is queued.
void BuildingDialog::onDispose() {
    auto others = PanelManager::getPanel(Panels::BUILDING_DIALOG);
    std::erase(others, this);
    const bool shopGuides = PanelManager::isOpen(Panels::SHOP_BUILDING_DIALOG) && CityProxy::queueBuildings().empty();
    if (others.size() < 2 && !shopGuides) TutorialPointer::remove();
    BaseDialogTab::onDispose();
}

} // namespace qm
