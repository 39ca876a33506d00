/*
 * Shows running work of four kinds as tiles on a panel that rises and sinks above the city's
 * bottom bars. Task events make the tiles read their queues again, and from the tiles' enabled
 * state the panel derives the rows, the active count and whether it stands open. After a removal
 * the tile slides out first, and its LEFT event then closes the gap and lowers the panel. Counting
 * must come before updatePanel(), which reads the count and the open flag.
 */
#include "view/hud/city_progress_panel.hpp"

#include "game/core/events/lifecycle.hpp"
#include "game/core/events/task.hpp"
#include "game/language/progress_panel_mobile.hpp"
#include "platform/base/containers.hpp"
#include "platform/display/frame_clip.hpp"
#include "view/hud/bottom_bars.hpp"
#include "view/hud/chat_panel.hpp"

namespace qm {

namespace {

using model::Task;

// onTaskRemove() takes a type's place here as its tile's place in _tiles, so the tiles must be
// made in this order.
constexpr std::array TILES_INDEXES{Task::BUILDING, Task::TRAINING, Task::RESEARCH, Task::ARMOR};
constexpr int TILE_HEIGHT = CityProgressTile::HEIGHT + CityProgressTile::SPACE;
constexpr int TAB_HEIGHT = 58;
constexpr int TILES_Y = TAB_HEIGHT + 12;
constexpr double SLIDE_TIME = 0.3;

} // namespace

void CityProgressPanel::visualize() {
    // Here only the tab stands above the chat strip: on a stage 1000 high, 1000 - 108 - 76 - 58 =
    // 758.
    _closedY = LogicalStage::height() - BottomBar::HEIGHT - ChatPanel::HEIGHT - TAB_HEIGHT;
    setY(_closedY);
    addImage("cityProgressPanelback", {0, TAB_HEIGHT});
    addTabs();

    const auto tiles = addChildAt(make<Sprite>(), childIndex(_tabCaption));
    tiles->setY(TILES_Y);
    for (const int type : TILES_INDEXES) {
        _tiles.push_back(tiles->add<CityProgressTile>(type));
        listen(_tiles.back(), CityProgressTile::LEFT, [this] {
            updatePosition();
            updatePanel();
        });
    }
    onTaskChange();

    using namespace ManagerStream;
    for (const auto& event : {TASK_ADD, TASK_COMPLETE}) listen(event, &CityProgressPanel::onTaskChange);
    // A new time for a countdown that has no tile here, a march's or the like, is nothing to the panel: a message of
    // many marches re-timed them one by one.
    listen(TASK_UPDATE, [this](const std::shared_ptr<Task>& task) {
        if (!task || qm::contains(TILES_INDEXES, task->type())) onTaskChange();
    });
    listen(TASK_REMOVE, &CityProgressPanel::onTaskRemove);
    listenToSecondsWhileSeen([this] {
        for (const auto& tile : _tiles) tile->updateProgress();
    });
    listen(PanelEvent::HIDE, [this] { tween(this, SLIDE_TIME, {.x = -500, .ease = Ease::LINEAR}); });
    listen(PanelEvent::SHOW, [this] { tween(this, SLIDE_TIME, {.x = 0, .ease = Ease::LINEAR}); });
}

void CityProgressPanel::onSeen() {
    BasePanel::onSeen();
    for (const auto& tile : _tiles) tile->updateProgress(true);
}

void CityProgressPanel::addTabs() {
    _closeButton = addButton("PanelProgressTab", {}, &CityProgressPanel::toggle);
    _openButton = addButton("PanelProgressTablong", {}, &CityProgressPanel::toggle);
    _closeButton->setName("progressTab");
    _openButton->setName("progressTab");

    _summary = add<Sprite>();
    _summary->setTouchable(false);
    _summary->add<FrameClip>(TextureManager::getGuiFrames("ProgressAnimation", 40), 30)->setPosition(168, 9);
    _countLabel = _summary->add<FittedText>(TextStyle::white(30).centered(), Rect(214, 4, 40, TAB_HEIGHT - 4));
    // The texts of the tab lie over the tiles' layer, after their labels.
    _tabCaption = add<FittedText>(TextStyle::white(26).centered(), Rect(10, 4, 146, TAB_HEIGHT - 4));
    _tabCaption->setTouchable(false);
}

void CityProgressPanel::onTaskChange() {
    for (const auto& tile : _tiles) tile->updateQueue();
    updatePosition();
    countActiveTiles(true);
    updatePanel();
}

// The list shrinks only once the tile has left.
void CityProgressPanel::onTaskRemove(const std::shared_ptr<Task>& task) {
    // A type without a tile finds none and changes nothing. finishProgress() goes before
    // updateQueue(), so that a tile whose queue holds another entry takes it up and turns back.
    const auto finished = elementAt(_tiles, indexOf(TILES_INDEXES, task->type()));
    if (!finished) return;
    finished->finishProgress();
    for (const auto& tile : _tiles) tile->updateQueue();
    countActiveTiles();
}

void CityProgressPanel::toggle() {
    if (_activeCount == 0) return;
    _open = !_open;
    updatePanel();
}

void CityProgressPanel::updatePosition() {
    int index = 0;
    for (const auto& tile : _tiles) {
        // Tiles that are off take no row: with only training and armor running, these two get rows
        // 0 and 1.
        if (tile->enable()) tile->setIndex(index++);
    }
}

void CityProgressPanel::countActiveTiles(bool setOpenIfNewEnable) {
    const auto count = static_cast<int>(std::ranges::count_if(_tiles, [](const auto& tile) { return tile->enable(); }));
    // A closed panel opens only when asked to and only if the count grew: 1 to 2 opens it, 2 to 2
    // leaves it as it was, and 0 closes it. The old count is needed here, so it is replaced
    // afterwards.
    _open = count > 0 && (_open || (setOpenIfNewEnable && count > _activeCount));
    _activeCount = count;
    _countLabel->show(std::to_string(count));
}

void CityProgressPanel::updatePanel() {
    _closeButton->setVisible(_open);
    _openButton->setVisible(!_open);
    _summary->setVisible(!_open);
    _tabCaption->show(_open ? Language::progressPanelMobile::btnHide() : Language::progressPanelMobile::btnShow());
    setVisible(_activeCount > 0);
    // Each active tile lifts the panel by one row, with a quarter row to spare: two tiles raise it
    // by 2.25 rows.
    tween(this, SLIDE_TIME, {.y = _closedY - (_open ? TILE_HEIGHT * (_activeCount + 0.25) : 0)});
}

} // namespace qm
