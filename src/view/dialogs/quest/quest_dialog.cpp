/*
 * Runs the quest dialog as two exclusive views: the scrolling list of grouped quests and the page
 * of a single quest. The list is rebuilt from scratch whenever a quest is added or updated,
 * whereas removals are handled by the groups themselves. While _page is set, the list stays
 * hidden, the empty plate is suppressed and the tutorial pointer is left alone; closePage restores
 * all three. The header's close button goes through clickBackHandler, so it leaves a page first
 * and closes the dialog only from the list.
 */
#include "view/dialogs/quest/quest_dialog.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/quest_dialog_mobile.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/base/containers.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/dialogs/quest/quest_kinds.hpp"

namespace qm {

namespace {

constexpr int LIST_TOP = 105;
constexpr int MARGIN = 24;
constexpr int EMPTY_SIDE = 240;

} // namespace

void QuestsListUI::visualize() {
    // The inner container does the scrolling, so the section's own is turned off.
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    _scroll = add<ScrollContainer>();
    _scroll->setSize(contentWidth(), contentHeight());
    _scroll->scrollOnly(Axis::VERTICAL);
    _scroll->setLayout(ItemLayout::vertical(1).padded({.top = 8, .left = MARGIN}));

    listen(_scroll, QuestBlockEvent::BLOCK_SHOW_QUEST_CLICK,
           [this](const QuestBlockEvent& event) { openPage(event.info); });
    listen(_scroll, QuestBlockEvent::BLOCK_REMOVE, &QuestsListUI::onBlockRemoved);
    listen(_scroll, QuestBlockEvent::BLOCK_EXPAND, [this] { _scroll->invalidate(); });
    listen(_scroll, QuestBlockEvent::BLOCK_UNEXPAND, [this] { _scroll->invalidate(); });
    listen(ManagerStream::QUEST_ADD, &QuestsListUI::rebuild);
    listen(ManagerStream::QUEST_UPDATE, &QuestsListUI::rebuild);

    rebuild();
    // Comes after the rebuild, so the list is ready behind the page when the player goes back.
    if (_firstPage) openPage(std::move(_firstPage));
}

void QuestsListUI::rebuild() {
    // The references are dropped along with the views, so no later step can reach a disposed
    // group.
    _groups.clear();
    _scroll->disposeChildren();

    // Taking the new quests also empties the shared list, so the "new" label lasts for one build:
    // a rebuild after the next QUEST_UPDATE shows the same quest without it.
    const auto fresh = std::exchange(UserProxy::newQuests(), {});
    for (const auto& quest : HelperUserInfo::getQuests()) {
        const int globalType = kindOf(recordOf(*quest)).globalType;
        // The pointer leads into _groups, which may move its elements when it grows, so it is
        // looked up afresh for each quest and replaced when a group is added.
        const auto* group = findIf(_groups, [&](const auto& each) { return each->globalType() == globalType; });
        if (!group) {
            group =
                &_groups.emplace_back(_scroll->add<QuestsAccessoryBlock>(static_cast<int>(_groups.size()), globalType));
        }
        (*group)->addQuest(quest, std::ranges::any_of(fresh, [&](const auto& each) { return each->id == quest->id; }));
    }
    showWhetherEmpty();
    updateTutorial();
}

void QuestsListUI::onBlockRemoved(const QuestBlockEvent& event) {
    // The block is set only when a group has lost its last quest. Otherwise the group stays and
    // just the layout is refreshed.
    if (auto* gone = event.block.get()) {
        gone->dispose();
        std::erase_if(_groups, [](const auto& group) { return group->disposed(); });
    }
    _scroll->invalidate();
    showWhetherEmpty();
}

void QuestsListUI::showWhetherEmpty() {
    // An open page counts as content, so the plate never appears over it. The plate is made once
    // and kept until there is something to show.
    if (!_groups.empty() || _page) return discard(_empty);
    if (_empty) return;
    _empty = add<View>();
    const auto plate = _empty->addSliced("quest_award_background", {0, 0, EMPTY_SIDE, EMPTY_SIDE});
    _empty->addPictureIn(GuiConstants::EMPTY_EVENT_LEADERS(), plate, 30);
    place(_empty).centerIn(contentArea());
}

void QuestsListUI::openPage(std::shared_ptr<model::QuestInfo> quest) {
    // One page at a time: a request that comes while one is open is ignored.
    if (_page) return;
    SoundData::playSound("tab_switch");
    _scroll->setVisible(false);
    _page = make<QuestSection>(std::move(quest));
    _page->setContentWidth(contentWidth());
    _page->setContentHeight(contentHeight());
    listen(_page, QuestSection::DONE, &QuestsListUI::closePage);
    addChild(_page);
    showWhetherEmpty();
}

void QuestsListUI::closePage() {
    discard(_page);
    _scroll->setVisible(true);
    showWhetherEmpty();
    // Has to follow the discard, since updateTutorial returns early while a page is set.
    updateTutorial();
}

void QuestsListUI::updateTutorial() {
    // A hidden row must not take the pointer from the page.
    if (_page) return;
    for (const auto& group : _groups) group->updateTutorial();
}

void QuestsListUI::clickBackHandler() {
    _page ? closePage() : closeDialog();
}

void QuestDialog::initialize() {
    _panelQueueAllowed = false;
    setCaption(Language::questDialogMobile::captionQuest());
    drawImageBackground();

    _list = addAt(make<QuestsListUI>(data()), {0, LIST_TOP});
    _list->setContentWidth(contentWidth());
    _list->setContentHeight(contentHeight() - LIST_TOP);
    _list->setCloseHandler({scope(), [this] { closeDialog(); }});
    // The list was added after the header, so the header is raised again to stay on top.
    bringToFront(_header);
}

void QuestDialog::header_dialogCloseHandler() {
    SoundData::playSound("minimize");
    _list->clickBackHandler();
}

void QuestDialog::closeDialog() {
    SoundData::playSound("minimize");
    close();
    AnaliticsManager::uiWindow("all", "close_background");
}

void QuestDialog::onDispose() {
    // The list goes first, so none of its rows can ask for the pointer again after it is removed.
    discard(_list);
    TutorialPointer::remove();
    dispatch(UserActionStream::CLICK_CLOSE_BOTTOM_PANEL);
    // A guided quest's help takes down the overlay that a finished row opened; without one nobody else would.
    if (!GameProxy::questHelp()) PanelManager::close(Panels::QUEST_WINDOW_HELP_DIALOG);
    BaseDialog::onDispose();
}

} // namespace qm
