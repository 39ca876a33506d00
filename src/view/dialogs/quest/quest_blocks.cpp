/*
 * Builds the quest list's rows and the groups that hold them. A row reads its quest's status once,
 * when it is drawn, and shows an award button or progress accordingly. Taps and removals leave as
 * bubbling events, so the list above can open a page or drop an empty group without the rows
 * knowing it. Taking an award only dispatches an action; the row itself goes when its group hears
 * QUEST_REMOVE.
 */
#include "view/dialogs/quest/quest_blocks.hpp"

#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/phrases.hpp"
#include "game/language/quest_dialog.hpp"
#include "game/language/quest_dialog_mobile.hpp"
#include "game/model/game_proxy.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/containers.hpp"
#include "view/components/tutorial_pointer.hpp"
#include "view/dialogs/quest/quest_kinds.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

using model::QuestInfo;

namespace {

// Width of the bar's fill at 100 percent.
constexpr int BAR_FILL_WIDTH = 176;
constexpr int TITLE_WIDTH = 406;
constexpr Rect ICON_AREA{4, 22, 56, 56};
constexpr Rect STATE_AREA{470, 0, 203, 100};
/// The tutorial pointer's corner in the row: its circle on the award button and its arrow below.
constexpr Point ARROW_CORNER{510, -30};

struct Heading {
    int globalType;
    std::string_view icon;
    std::string title;
};

std::vector<Heading> headings() {
    namespace words = Language::questDialogMobile;
    return {{QuestData::GLOBAL_TYPE_BUILDING, "quest_building_icon", words::buildings()},
            {QuestData::GLOBAL_TYPE_SYSTEM, "quest_functionality_icon", words::systemQuest()},
            {QuestData::GLOBAL_TYPE_TRAINING, "quest_train_icon", words::training()},
            {QuestData::GLOBAL_TYPE_ATTACK, "quest_attack_icon", words::attack()}};
}

} // namespace

void QuestProgressBar::onCreate() {
    View::onCreate();
    addImage("quest_block_progressBar_back_cn");
    _line = addImage("quest_block_progressBar_line_cn", {12, 1});
    _label = addLabel({}, TextStyle::of("titles_white_narrow", 24).centered().boxed(174), {12, 3});
}

void QuestProgressBar::update(int progress, std::string text) {
    // Dividing by 100.0 keeps the fraction: 50 percent gives 88 and 33 percent gives 58.08.
    _line->setWidth(progress * BAR_FILL_WIDTH / 100.0);
    _label->setText(std::move(text));
}

void QuestBlock::visualize() {
    const QuestData& record = recordOf(*_quest);
    const bool complete = _quest->status == QuestInfo::STATUS_COMPLETE;
    // A finished quest shows no count or bar, even if its kind has them; the button takes that
    // place.
    const bool counts = !complete && isProgressQuest(record);

    const auto area = addQuad(localBounds(), BLACK, 0);
    _separator = addImage("quest_block_separator");
    place(_separator).alignBottom(area, -4);

    const auto icon = kindOf(record).icon;
    if (!icon.empty()) place(addImage(icon)).centerIn(ICON_AREA);
    const auto title = addLabel(record.name() + (counts ? " (" + countText(*_quest) + ")" : ""),
                                TextStyle::white(29, INK).wrapped(TITLE_WIDTH).withLeading(-5).limitedTo(3));
    // Beside an icon the title starts at 4 + 56 + 4 = 64; without one it moves to the row's left
    // edge.
    place(title).x(icon.empty() ? 0 : ICON_AREA.right() + 4).centerVertically(area);
    place(addImage("quest_block_show_quest_btn")).alignRight(area, -18).centerVertically(area);

    if (complete) {
        // Set only for a finished quest; updateTutorial relies on a null button to skip the other
        // rows.
        _award = addButton<GreenRegularButton>(Language::questDialog::getAwardBtn(), &QuestBlock::takeAward);
        place(_award).centerIn(STATE_AREA);
    } else {
        if (counts) addProgress(STATE_AREA);
        // Over a bar it takes the corner, and leaves the figure to be read.
        if (_isNew)
            place(addImage("quest_block_newlabel")).alignRight(STATE_AREA, -8).centerVertically(area, counts ? -20 : 0);
    }

    // Once takeAward has set the flag, a tap on the row no longer opens the quest's page, so
    // claiming an award does not also lead there.
    onTap(this, [this] {
        if (!_awardPressed) raise(QuestBlockEvent::BLOCK_SHOW_QUEST_CLICK, {.index = index(), .info = _quest});
    });
}

void QuestBlock::addProgress(const Rect& area) {
    const int percent = percentDone(*_quest);
    const auto bar = add<QuestProgressBar>();
    bar->update(percent, Language::percentOf(percent));
    place(bar).centerIn(area);
}

void QuestBlock::updateTutorial() {
    if (visible() && _award && _quest->status == QuestInfo::STATUS_COMPLETE)
        TutorialPointer::showIn(this, ARROW_CORNER, 90);
}

void QuestBlock::takeAward() {
    // Set before the dispatch, so the row already ignores taps while the action is handled. It is
    // never reset.
    _awardPressed = true;
    dispatch(UserActionStream::GAME_QUEST_CLOSE_DIALOG, {_quest});
    SoundData::playSound("main_click");
    // During the tutorial, claiming an award also closes the whole quest dialog; afterwards the
    // dialog stays open for further awards.
    if (GameProxy::tutorialComplete()) return;
    SoundData::playSound("minimize");
    PanelManager::close(Panels::QUEST_DIALOG);
}

void QuestsAccessoryBlock::onCreate() {
    View::onCreate();
    const auto back = addSliced("resource_big_border", {0, 0, WIDTH, HEIGHT});
    for (const auto& heading : headings()) {
        // A type not listed in headings() leaves the group with a plain bar, but its rows still
        // work.
        if (heading.globalType != _globalType) continue;
        const auto roundel = addImage("round_dark_back_cn", {ICON_AREA.x, 2});
        place(addImage(heading.icon)).centerIn(roundel);
        place(addLabel(heading.title, TextStyle::of("titles_light_yellow", 32)))
            .rightOf(roundel, 12)
            .centerVertically(back);
    }
    listen(ManagerStream::QUEST_REMOVE, &QuestsAccessoryBlock::removeQuest);
}

void QuestsAccessoryBlock::addQuest(const std::shared_ptr<QuestInfo>& quest, bool isNew) {
    if (findIf(_rows, [&](const auto& row) { return row->index() == quest->id; })) return;
    _rows.push_back(add<QuestBlock>(quest, isNew));
    stackRows();
}

// Each group hears every removal, so the quest may belong to another one; this group then keeps
// its rows and still raises the event, with a null block.
void QuestsAccessoryBlock::removeQuest(const std::shared_ptr<QuestInfo>& quest) {
    const auto gone = std::ranges::find_if(_rows, [&](const auto& row) { return row->index() == quest->id; });
    if (gone != _rows.end()) {
        (*gone)->dispose();
        _rows.erase(gone);
    }
    stackRows();
    // Raised last, because with an empty group the listener may dispose this very object. The
    // block is named only when no rows remain.
    raise(QuestBlockEvent::BLOCK_REMOVE, {.block = _rows.empty() ? this : nullptr, .index = _index});
}

void QuestsAccessoryBlock::stackRows() {
    stackDown({_rows.begin(), _rows.end()}, HEIGHT, 0);
}

void QuestsAccessoryBlock::updateTutorial() {
    for (const auto& row : _rows) row->updateTutorial();
}

} // namespace qm
