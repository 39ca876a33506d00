/*
 * Runs the academy's research page: the list, the card of the research opened, and the actions
 * that start, hasten or cancel the work. ResearchTabUI holds the list and at most one card, while
 * ResearchTab listens to it and to the game's streams. Most changes lead to updateRequirements,
 * which rereads the queue, marks the running tiles and, for an open card, works out what stands in
 * the way of the next level. It leaves _task, _obtains and _icons for the tick and the button
 * handlers, so it has to run after a card is made or the models change.
 */
#include "view/dialogs/building/research/research_tab.hpp"

#include "game/core/events/building.hpp"
#include "game/core/events/city.hpp"
#include "game/core/events/dialog.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/research.hpp"
#include "game/core/events/task.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/shop.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/holdings.hpp"
#include "game/model/quest_guide.hpp"
#include "game/model/quest_info.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/codes/quest_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/research_data.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/numbers.hpp"
#include "view/components/requirement_manager.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/dialogs/building/research/research_figures.hpp"
#include "view/dialogs/building/research/research_guidance.hpp"

namespace qm {

namespace {

constexpr double LIST_RISE = 10;

int playerLevel(int researchId) {
    const auto research = UserProxy::getResearchForType(researchId);
    return research ? research->level : 0;
}

bool isResearchTask(const std::shared_ptr<model::Task>& task) {
    return task && task->type() == model::Task::RESEARCH;
}

} // namespace

void ResearchTabUI::visualize() {
    scrollOnly(Axis::VERTICAL);
    setSize(_width, _height);
    // Raised by 10 and made 10 taller, so that the lower edge stays at the page's height.
    _list = addAt(make<ResearchItemsList>(_width, _height + LIST_RISE, _records, _levels), {0, -LIST_RISE});
}

// The old card goes before the new one is made, so there is never more than one. The new card
// looks up the player's level itself, but gets its prices only when the caller goes on to
// updateRequirements.
void ResearchTabUI::createTileView(std::shared_ptr<const ResearchData> record, int) {
    discard(_card);
    _card = add<ResearchItemView>(_width, _height, std::move(record));
    _card->createView();
    setVerticalScrollPosition(0);
    raise(COMPLETE);
}

void ResearchTabUI::displayTilesList(bool visible) {
    _list->setVisible(visible);
}

void ResearchTabUI::updateResearchesLevel(const std::vector<int>& levels) {
    if (_card) _card->updateResearchesLevel();
    _list->updateResearchesLevel(levels);
}

// Steps back one stage: from a card to the list, and from the list out of the dialog.
void ResearchTabUI::backHandler() {
    if (!_card) return _closeHandler();
    discard(_card);
    displayTilesList(true);
    setVerticalScrollPosition(0);
    SoundData::playSound("main_click");
}

ResearchTab::ResearchTab() {
    _showResourcesesSeparator = false;
    _showTabsSeparator = true;
}

// Goes through the researches with the same order and filter as visualize, because the list
// matches levels to tiles by index. A change to one loop has to be made in the other, or tiles get
// their neighbours' levels.
std::vector<int> ResearchTab::currentLevels() const {
    std::vector<int> levels;
    for (const auto& [id, record] : DictionaryInfo::research()) {
        if (record->enabled) levels.push_back(playerLevel(id));
    }
    return levels;
}

void ResearchTab::visualize() {
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    // In the order of their ids, which the tiles and their levels share.
    std::vector<std::shared_ptr<const ResearchData>> records;
    for (const auto& [id, record] : DictionaryInfo::research()) {
        if (record->enabled) records.push_back(record);
    }
    _ui = add<ResearchTabUI>(contentWidth(), contentHeight(), std::move(records), currentLevels());
    _ui->setCloseHandler({scope(), [this] { closeDialog(); }});
    // Sets _task and the tiles' borders once at the start; no card is open yet, so it stops there.
    updateRequirements();

    listen(_ui, ResearchEvent::TILE_CLICK, &ResearchTab::openCard);
    listen(_ui, ResearchEvent::RESEARCH_CLICK, [this] { start(false); });
    listen(_ui, ResearchEvent::BUY_CLICK, [this] { start(true); });
    listen(_ui, ResearchEvent::SPEED_UP_CLICK, [this] {
        if (!_ui->card()) return;
        const int id = _ui->card()->researchData()->id;
        if (UserProxy::getResearchForType(id)) dispatch(UserActionStream::RESEARCH_CLICK_SPEED_UP_QUEUE);
    });
    listen(_ui, ResearchEvent::FREE_SPEED_UP_CLICK, [this] {
        if (_task) dispatch(UserActionStream::RESEARCH_COMPLETE_QUEUE, {.task = _task});
    });
    listen(_ui, ResearchEvent::CANCEL_CLICK, [] { dispatch(UserActionStream::RESEARCH_CANCEL_QUEUE); });
    listen(_ui, ResearchEvent::NEED_RESOURCES_CLICK, [this] {
        PanelManager::open(Panels::FAST_ITEMS_DIALOG, {.obtains = _obtains});
        AnaliticsManager::uiWindow("research_dialog", "need_resources");
    });
    listen(_ui, ResearchEvent::OBTAIN_CLICK, &ResearchTab::goToObtain);

    using namespace ManagerStream;
    // A change of stock only refreshes the prices, while buildings, researches and tasks can
    // change what is required and go through updateRequirements.
    listen(CITY_UPDATE_RESOURCE, &ResearchTab::updateResources);
    listen(BUILDING_UPDATE, &ResearchTab::updateRequirements);
    listen(RESEARCH_UPDATE, &ResearchTab::onResearchChanged);
    listen(RESEARCH_ADD, &ResearchTab::onResearchChanged);
    listen(TASK_ADD, &ResearchTab::onTaskChanged);
    listen(TASK_REMOVE, &ResearchTab::onTaskChanged);
    listen(TASK_UPDATE, &ResearchTab::onTaskChanged);
    listen(UPDATE_TIME, &ResearchTab::onTick);
    // The building shop raises it too, with building types: it concerns this page only while the page shows.
    listen(PAGE_UPDATE, [this](const ById& request) {
        if (activate() && !_ui->card()) showResearch(request.id);
    });
    listen(RESEARCH_ACTIVE_CHANGE, [this](const ResearchActiveChange& change) {
        if (!_ui->card()) showResearch(change.id);
    });
    listen(QUEST_UPDATE, [] {
        const auto* help = GameProxy::questHelp();
        if (!help || help->status() == model::QuestInfo::STATUS_COMPLETE) TutorialPointer::remove();
    });

    // A page opened while a research runs goes straight to that research.
    if (const int running = ResearchGuidance::runningResearchId(); running != -1) showResearch(running);
}

void ResearchTab::onActivate() {
    if (_ui) _ui->updateTutorial();
}

void ResearchTab::clickBackHandler() {
    _ui ? _ui->backHandler() : closeDialog();
}

void ResearchTab::updateRequirements() {
    const auto& queue = UserProxy::queueResearch();
    _ui->updateActive(queue);
    const bool hasTask = UserProxy::isTaskForType(model::Task::RESEARCH);
    // Only the first queue entry is followed. Without a task for it runningId is -1, so no card
    // counts as running.
    _task = queue.empty() ? nullptr : UserProxy::getResearchTask(queue.front()->key);
    const int runningId = _task ? ResearchGuidance::runningResearchId() : -1;

    ResearchItemView* card = _ui->card();
    if (!card) return;
    const ResearchData& record = *card->researchData();
    const int level = playerLevel(record.id);
    card->updateBaseInfo(queue.empty() ? nullptr : queue.front(), hasTask, runningId,
                         ResearchTexts::nextExperience(record, level));
    // A level missing from the rules is treated as the top, as the card treats it.
    const auto& next = ResearchTexts::nextLevel(record, level);
    if (level >= record.maxLevelUpgrade || !next) {
        // Cleared so that updateResources and goToObtain find nothing left over from the level
        // before.
        _obtains = nullptr;
        _icons.clear();
        return card->updateLabel();
    }

    _obtains = next->obtains;
    _icons = RequirementManager::getIconsRequirements(*_obtains, ResearchRules());
    // Drops the requirements already met from the front, up to the first unmet one or the price. A
    // met building, an unmet research and a resource leave the research in front, so the card
    // names it; if the research is met too, the resource comes to the front and the price shows.
    while (!_icons.empty() && _icons.front().type != RequirementSlot::RESOURCE &&
           _icons.front().type != RequirementSlot::ITEM && _icons.front().allowed) {
        _icons.erase(_icons.begin());
    }
    // A level without a price in resources or items has nothing in the way once its requirements are met.
    const bool showPrice = _icons.empty() || _icons.front().type == RequirementSlot::RESOURCE ||
                           _icons.front().type == RequirementSlot::ITEM;
    card->updateGraphics(hasTask, showPrice, runningId);
    // The page shows no item's price; the manager's check answers for a missing item.
    if (!_icons.empty() && _icons.front().type == RequirementSlot::ITEM) _icons.erase(_icons.begin());

    _premiumPrice = _obtains->premiumPrice();
    card->resetResourcesInfo(_premiumPrice);
    std::vector<int> cells;
    for (const RequirementSlot& icon : _icons) {
        if (icon.type != RequirementSlot::RESOURCE) continue;
        // The cell is the type less one, so type 3 fills cell 2; updateResources has to follow the
        // same rule to reach the same cells.
        cells.push_back(icon.subType - 1);
        card->initResource(icon.subType - 1, icon.amount, icon.subType,
                           toInt(CityProxy::getResourceValue(icon.subType)));
    }
    // The cells follow the price of the level now shown.
    card->keepResources(showPrice ? cells : std::vector<int>{});
    if (!showPrice) card->updateObtainsInfo(_icons);
    updateResources();
}

// Does nothing without an open card or a next level, so it can be called on each tick while only
// the list shows.
void ResearchTab::updateResources() {
    ResearchItemView* card = _ui ? _ui->card() : nullptr;
    if (!_obtains || !card) return;
    const auto& prices = _obtains->path(false).price;
    for (const auto& price : prices) {
        if (price.type != Condition::RESOURCE) continue;
        card->updateResources(price.id - 1, price.value, static_cast<int>(prices.size()),
                              toInt(CityProxy::getResourceValue(price.id)));
    }
}

void ResearchTab::onTick() {
    updateResources();
    ResearchItemView* card = _ui->card();
    if (!card || !_task || !UserProxy::isTaskForType(model::Task::RESEARCH)) return;
    const auto& queue = UserProxy::queueResearch();
    if (queue.empty()) return;
    // The last argument is true only while the whole time is still left: a task of 60 seconds
    // gives true at 60 and false from 59 on.
    card->updateProgress(queue.front(), _task->timeLeftSecond() == _task->totalTimeSecond());
}

void ResearchTab::onResearchChanged() {
    updateRequirements();
    _ui->updateResearchesLevel(currentLevels());

    const auto* help = GameProxy::questHelp();
    if (!help || help->type() != QuestCodes::TYPE_TUTORIAL_SERVER_RESEARCH_FOOD_1_LVL ||
        help->status() != model::QuestInfo::STATUS_ACTIVE)
        return;
    // Once the wanted research runs, both the pointer and the building's arrow go; otherwise the
    // arrow is asked for on the academy again, for instance after the work was cancelled.
    if (ResearchGuidance::runningResearchId() == help->subType1()) {
        TutorialPointer::remove();
        dispatch(ManagerStream::GAME_BUILDING_HIDE_ARROW);
    } else {
        dispatch(ManagerStream::GAME_BUILDING_SHOW_ARROW, {.id = BuildingData::TYPE_ACADEMY});
    }
}

void ResearchTab::onTaskChanged(const std::shared_ptr<model::Task>& task) {
    if (isResearchTask(task)) onResearchChanged();
}

void ResearchTab::openCard() {
    const auto& record = _ui->list().selectedResearchData();
    if (!record) return;
    _ui->createTileView(record, _ui->list().selectedLevel());
    _ui->displayTilesList(false);
    // Comes after the card is made, since without a card it returns once the tiles are marked.
    updateRequirements();
}

void ResearchTab::showResearch(int id) {
    const auto& record = DictionaryInfo::research()[id];
    // An id that the rules do not know is ignored, which matters because page updates also carry
    // building types.
    if (!record) return;
    _ui->createActiveItemView(record, playerLevel(id));
    updateRequirements();
}

void ResearchTab::start(bool real) {
    ResearchItemView* card = _ui->card();
    if (!card) return;
    const int id = card->researchData()->id;
    // A research the player already holds is upgraded by its key; one without a record is added by
    // its id.
    if (const auto research = UserProxy::getResearchForType(id)) {
        dispatch(UserActionStream::RESEARCH_UPGRADE, {.key = research->key, .real = real});
    } else {
        dispatch(UserActionStream::RESEARCH_ADD, {.id = id, .real = real});
    }
    SoundData::playSound(real ? "buy_real" : "start_investigation");

    // From here on only the tutorial is concerned: the dialog closes whatever the quest, while the
    // pointer and arrow go only for the research quest.
    if (GameProxy::tutorialComplete()) return;
    const auto* help = GameProxy::questHelp();
    if (help && help->type() == QuestCodes::TYPE_TUTORIAL_SERVER_RESEARCH_FOOD_1_LVL) {
        TutorialPointer::remove();
        dispatch(ManagerStream::GAME_BUILDING_HIDE_ARROW);
    }
    PanelManager::close(Panels::BUILDING_DIALOG);
}

/// A missing research opens its own card here; a missing building leads to it.
void ResearchTab::goToObtain() {
    if (_icons.empty()) return;
    const RequirementSlot& first = _icons.front();
    // showResearch can reach updateRequirements, which fills _icons anew and leaves the reference
    // dangling, so nothing may use it after this call.
    if (first.type == RequirementSlot::RESEARCH) return showResearch(first.subType);
    first.openShop("", _obtains, BuildingData::TYPE_ACADEMY);
}

} // namespace qm
