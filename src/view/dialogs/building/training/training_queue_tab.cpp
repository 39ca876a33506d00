/*
 * Shows the city's training queue, one row for each entry, with the free places in the caption.
 * rebuild reads the queue and the running task afresh and refills the whole list, on training
 * tasks and unit changes. Between rebuilds tick runs on the time notice and rewrites only the
 * first row from the running task. A row knows its place in the queue but not the task: its
 * buttons raise that index, and the page turns it into the intent to cancel or to speed up.
 */
#include "view/dialogs/building/training/training_queue_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/events/dialog.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/quest.hpp"
#include "game/core/events/task.hpp"
#include "game/core/events/unit.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/building.hpp"
#include "game/language/building_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/info_tab.hpp"
#include "game/language/queue_training_tab.hpp"
#include "game/language/training_tab.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/queue.hpp"
#include "game/model/task.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/unit_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/numbers.hpp"
#include "view/widgets/tile_renderers.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr double STRIP_X = 164;
constexpr double STRIP_WIDTH = 575;
constexpr Color STRIP_TEXT = 0xE8D3A2;

// Task notices come for other kinds of tasks too, and the check for null lets a notice without a
// task pass as not a training.
bool isTraining(const std::shared_ptr<model::Task>& task) {
    return task && task->type() == model::Task::TRAINING;
}

} // namespace

void TrainingQueueTile::visualize() {
    _frame = addImage("small_tile_template");
    _badge = add<LevelTile>();
    place(_badge).alignRight(_frame, 6).alignTop(_frame, 6);
    const auto strip = addImage("resource_border3", {STRIP_X, 4});
    _name = addLabel({}, TextStyle::white(28, STRIP_TEXT), {STRIP_X + 12, strip->y() + 7});
    _countText = addLabel({}, TextStyle::narrow(26, STRIP_TEXT), {0, strip->y() + 9});
    _progress =
        addAt(make<LabeledProgressBar>(slicedImage("marshal_progress_back"), slicedImage("progress_small_green_ccc")),
              {STRIP_X, strip->bottom() + 8});
    _progress->setWidth(STRIP_WIDTH);
    _progress->setPadding({3.55, 3.25, 3.55, 3.25});
    _speedUp = add<GreenRegularButton>(common::speedUp());
    _cancel = add<RedRegularButton>(common::btnCancel());
    // Cancel is placed first because the speed-up button is placed against its left side.
    place(_cancel).alignRight(strip).below(_progress, 10);
    place(_speedUp).leftOf(_cancel, 16).below(_progress, 10);
    onTrigger(_speedUp, [this] {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        // Raises the place in the queue as it is at the tap, since _item is read then and a reused
        // row may have been given another entry by that time.
        raise(TrainingQueueTab::ACCELETATE_QUEUE, _item.index);
    });
    onTrigger(_cancel, [this] {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        raise(TrainingQueueTab::REMOVE_QUEUE, _item.index);
    });
    _separator = addImage("resource_helper_separator");
    place(_separator).below(Rect(0, std::max(_cancel->bottom(), _frame->bottom()), 1, 1), 8);
    // The row ends 10 below the separator.
    addStretched("resource_helper_separator", {0, _separator->bottom() + 9, 1, 1})->setAlpha(0);
    // Fills the row with an item that was set before the parts existed, when update had returned
    // early.
    update();
}

void TrainingQueueTile::setData(const TrainingQueueItem& item) {
    _item = item;
    update();
}

void TrainingQueueTile::showSeparator(bool visible) {
    _item.showSeparator = visible;
    if (_separator) _separator->setVisible(visible);
}

void TrainingQueueTile::update() {
    // A row that isn't built yet, or whose item has no unit, is left as it is.
    if (!_frame || _item.unitId == 0) return;
    const auto& unit = DictionaryInfo::units().orEmpty(_item.unitId);
    // The first row is refilled each second, so the picture is made anew only when its address
    // differs from the one shown. A row reused for another unit gets a new one here.
    if (const auto url = unit.iconSource(); url != _pictureUrl) {
        _pictureUrl = url;
        discard(_picture);
        _picture = addPicture(url, _frame->bounds().center(), {.alphaEffect = false});
        // Index 0 is the frame. A picture left at the end of the children would cover the badge;
        // at 1 it lies above the frame and below the badge.
        setChildIndex(_picture, 1);
    }
    const auto level = HelperUserInfo::getUnitLevel(_item.unitId);
    _badge->value->setText(std::to_string(level ? level->id : 1));
    // Only the head of the queue can be sped up. The index is checked at each update because a row
    // moves up when the one before it leaves.
    _speedUp->setVisible(_item.index == 0);
    _speedUp->setName("speedUp");
    _cancel->setName("cancel" + std::to_string(_item.index));
    _name->setText(unit.name());
    const auto caption = _item.index == 0 ? infoTab::infoBlockOnTrain() + " "
                                          : queueTrainingTab::waitTrainCaption() + common::doubleDot() + " ";
    _countText->setText(caption + MathEX::numberToString(_item.count));
    // Has to follow setText, since the label's width changes with its text. Its right edge then
    // stays at 164 + 575 - 10 = 729.
    place(_countText).alignRight(Rect(STRIP_X, 4, STRIP_WIDTH, 47), 10);
    _separator->setVisible(_item.showSeparator);
    updateProgress();
}

void TrainingQueueTile::updateProgress(int, int) {
    // For a training of 60 seconds the maximum is 59, so 15 seconds left show as 45 of 59. The two
    // unnamed arguments play no part: the values come from _item alone.
    if (!_progress) return;
    // The bar is full with one second left. A training of a second still gives a maximum, which the bar needs above
    // 0, or a reused row would keep the one of its former training.
    _progress->update(secondsBetween(_item.timeLeft, _item.allTime),
                      GameUtils::getTimeToStringUniversal(_item.timeLeft),
                      std::max(1, secondsBetween(1, _item.allTime)), _item.quick);
}

void TrainingQueueTab::visualize() {
    setHorizontalScrollPolicy(ScrollPolicy::OFF);
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    const auto strip = addImage("refuge_title_back");
    const auto flag = addImage("ico_flag", {24, 0});
    place(flag).centerVertically(strip);
    // Centred as a line of text, which the count replaces at once.
    _title = addLabel("0", TextStyle::narrow(25), {flag->right() + 12, 0});
    place(_title).centerVertically(strip);

    _list = addAt(make<List<TrainingQueueItem>>(), {24, strip->bottom() + 5});
    _list->setSize(contentWidth() - 24, contentHeight() - strip->height() - 5);
    _list->setHorizontalScrollPolicy(ScrollPolicy::OFF);
    _list->setSelectable(false);
    // The item says whether its row has a separator below it: the plain filling would first hide it on the first
    // row and then show it again, and so redraw it at each second of the running training.
    const auto fill = [](TileRenderer<TrainingQueueTile>& row, const TrainingQueueItem& item) {
        row.tile()->setData(item);
        row.invalidate();
    };
    _list->setRendererFactory(
        [this] {
            // The listeners sit on the row, not on an entry, so a row that is reused needs no new
            // ones.
            auto row = make<TileRenderer<TrainingQueueTile>>();
            listen(row, REMOVE_QUEUE, [this](int index) {
                if (index != -1) removeFromQueue(index);
            });
            listen(row, ACCELETATE_QUEUE, [this](int) {
                // The index is ignored, as the button shows on the first row alone and the task to
                // speed up is the one that rebuild kept.
                if (_running) dispatch(UserActionStream::UNITS_CLICK_SPEED_UP_QUEUE, {.task = _running});
            });
            return row;
        },
        fill);

    using namespace ManagerStream;
    for (const auto& event : {TASK_ADD, TASK_UPDATE, TASK_REMOVE}) {
        listen(event, [this](const std::shared_ptr<model::Task>& task) {
            if (isTraining(task)) rebuild();
        });
    }
    listen(UNITS_UPDATE, &TrainingQueueTab::rebuild);
    listen(UPDATE_TIME, &TrainingQueueTab::tick);
    // The first filling, after the list and the title are made, because rebuild writes to both
    // without checking them.
    rebuild();
}

void TrainingQueueTab::onActivate() {
    dispatch(EventDispatcherEX::HELP_UPDATE, {.text = queueTrainingTab::helpDescription(),
                                              .name = std::string(Panels::BUILDING_DIALOG.name),
                                              .type = BuildingCodes::TYPE_TRAINING_CAMP});
    dispatch(ManagerStream::QUEST_DIALOG_REMOVE_ARROW);
    setCaption(buildingDialog::trainingTab());
}

void TrainingQueueTab::removeFromQueue(int index) {
    const auto queue = CityProxy::queueUnits();
    // The queue is read again at the tap and may be shorter than when the row was filled, so an
    // index past its end is dropped. What goes out is the entry's key, which doesn't shift as
    // places do.
    if (index >= 0 && index < std::ssize(queue))
        dispatch(UserActionStream::UNITS_DELETE_QUEUE, {.key = queue[index]->key});
}

void TrainingQueueTab::rebuild() {
    const int places = HelperUserInfo::getMaxQueueLengthUnits(CityProxy::cityId());
    const auto queue = CityProxy::queueUnits();
    const auto tasks = CityProxy::getUnitsTasks();
    // The first of the city's unit tasks is taken as the running one, and null means that nothing
    // is being trained. tick and the speed-up button rely on this value until the next rebuild.
    _running = tasks.empty() ? nullptr : tasks.front();

    const int free = freePlaces(places, int(queue.size()));
    _title->setText(
        trainingTab::textWaitTrainCaption() + " " + std::to_string(free) + " " +
        MathEX::numeral(free, trainingTab::detachment(0), trainingTab::detachment(1), trainingTab::detachment(2)));

    std::vector<TrainingQueueItem> items;
    for (std::size_t index = 0; index < queue.size(); ++index) {
        const auto& entry = *queue[index];
        // The running entry is found by its key and takes its remaining time from the task. The
        // others show the time stored in the queue.
        const bool runs = _running && _running->key() == entry.key;
        items.push_back({.unitId = entry.unitId,
                         .count = entry.count,
                         .allTime = entry.allTime,
                         .timeLeft = runs ? _running->timeLeftSecond() : entry.timeLeft,
                         .index = int(index),
                         .showSeparator = index + 1 < queue.size(),
                         .quick = true});
    }
    _list->setItems(std::move(items));
    // Brings the first row up to the task's own times at once, rather than at the next time
    // notice.
    if (_running) tick();

    // Made at the first rebuild and kept. It shows when no training runs, which depends on the
    // task and not on the number of rows.
    if (!_placeholder) {
        _placeholder = addAt(make<EmptyListPlug>(trainingTab::noUnitsTrainCaption(), GuiConstants::EMPTY_CONTACT(),
                                                 ImageURL::ALIGN_CENTER),
                             {contentWidth() / 2.0, contentHeight() / 2.0});
    }
    _placeholder->setVisible(!_running);
}

void TrainingQueueTab::tick() {
    // A time notice can come while nothing is trained or the list is empty, and then there is no
    // first row to change.
    if (!_running || _list->length() == 0) return;
    // Works on a copy and hands it back to the list, which refills that one row. This counts on
    // the running training being first in the queue; the rows behind it wait, so their times stand
    // still.
    TrainingQueueItem first = *_list->itemAt(0);
    first.timeLeft = _running->timeLeftSecond();
    first.allTime = _running->totalTimeSecond();
    // rebuild sets this flag on its items and the running countdown clears it. The value reaches
    // the bar through updateProgress.
    first.quick = false;
    _list->refillItemAt(0, first);
}

} // namespace qm
