/*
 * Builds the description page of the event dialog as one vertical scroll column and keeps its time
 * line, bonus bar and stage current. EventInfoTab makes the column, which reads the running event,
 * lays its parts out from top to bottom, each placed from the one above, and then lets update()
 * fill in the time. The bonus section follows the event on its own, through the clock and the
 * event update stream. The reward rows are made once from the kind of event. The column remembers
 * the kind and stage it has shown and closes the dialog when the running event no longer fits
 * them.
 */
#include "view/dialogs/event/info/event_info_tab.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/global_event.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/logger.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/quest.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/daily_quest_dialog.hpp"
#include "game/language/event_dialog.hpp"
#include "game/language/event_tab_description.hpp"
#include "game/language/global_event.hpp"
#include "game/language/rating_window.hpp"
#include "game/language/vip_dialog.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/event_info.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/achievement_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/global_event_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/containers.hpp"
#include "view/components/location_links.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/flow.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

namespace {

using model::BaseEventInfo;

constexpr double TOP_BACK_X = 24;
constexpr double PICTURE_INSET = 12;
constexpr Size PICTURE{695, 192};
constexpr double STRIP_GAP = 44;
constexpr double STRIP_INSET = 10;
constexpr double BAR_TOP = 4;
constexpr double BAR_HEIGHT = 26;
constexpr double LINE_TOP = 33;
constexpr double CAPTION_X = 40;
constexpr double CAPTION_Y = 40;
constexpr double PAIR_GAP = 4;
constexpr double BONUS_LABELS_Y = 2;
constexpr Color GOLD = 0xC69946;

double bonusOf(int bonusId) {
    return valueAt(DictionaryInfo::eventBonus().bonuses, bonusId);
}

/// The achievement that a place of this kind of event wins, or null; a gap in the tables is logged.
std::shared_ptr<const LegendaryAchievementData> placeReward(int eventType, int place) {
    // The table is found by the group of rankings together with the kind of event, then the place
    // picks an achievement id from it.
    const auto table =
        DictionaryInfo::legendaryPlaceItems()[LegendaryPlaceData::keyOf(LegendaryPlaceData::GLOBAL_EVENT, eventType)];
    if (!table) {
        Logger::addMsg("no place rewards for global events of kind " + std::to_string(eventType));
        return nullptr;
    }
    const int id = valueAt(table->places, place);
    // An id of zero or less means that the place wins nothing. That is a normal case and is not
    // logged, unlike an id without a record.
    if (id <= 0) return nullptr;
    const auto record = DictionaryInfo::legendaryAchievements()[id];
    if (!record)
        Logger::addMsg("place " + std::to_string(place) + " of event kind " + std::to_string(eventType) +
                       " names an unknown legendary achievement " + std::to_string(id));
    return record;
}

} // namespace

// The bonus section.

int EventInfoBonusSection::barWidth(int bonusId, double width) {
    // Levels outside 0 to 5 are clamped, so the bar cannot run out of its section.
    const int steps = std::clamp(bonusId, 0, MAX_PROGRESS_LENGTH);
    // The 4 leaves 2 units free at either end, matching the bar's x of 2. On a section 720 wide,
    // level 3 gives 3 * 716 / 5 = 429.6, floored to 429, and level 5 fills all 716.
    return toInt(std::floor(steps * (width - 4) / MAX_PROGRESS_LENGTH));
}

void EventInfoBonusSection::visualize() {
    _back = addStretched("buy_general_resources_back", {0, 0, _width, double(HEIGHT)});
    _line = addStretched("border_line_bottom_side_cn", {0, LINE_TOP, _width, 2});
    _bar = addStretched("progress_small_purple_ccc", {2, BAR_TOP, 0, BAR_HEIGHT});
    _caption = addLabel(Language::vipDialog::bonusCaption(),
                        TextStyle::of("titles_gold_narrow", 28, GOLD).wrapped(_width - 80), {CAPTION_X, CAPTION_Y});
    // The first refresh writes to the bar, so it follows the bar's creation. The labels over the
    // bar are not made here, because refresh() decides which of them exist.
    refresh();
    listen(ManagerStream::GLOBAL_EVENT_UPDATE, &EventInfoBonusSection::refresh);
    listen(ManagerStream::UPDATE_TIME, &EventInfoBonusSection::refresh);
}

void EventInfoBonusSection::refresh() {
    // A new stage brings a new record; while none runs, the section keeps what it shows.
    const auto event = HelperUserInfo::runningEvent();
    if (!event) return;
    _bonusId = event->bonusId;
    _bar->setWidth(barWidth(_bonusId, _width));
    // Level 0 gives a width of 0, and the bar is then hidden instead of being drawn as an empty
    // picture.
    _bar->setVisible(_bar->width() > 0);
    const double bonus = bonusOf(_bonusId);
    if (bonus > 0) {
        // The no-bonus line and the pair of bonus and time exclude each other. Each branch
        // discards the other's labels before it makes its own, since shownText() and the add
        // methods go by which labels exist.
        discard(_noBonusLabel);
        addBonusLabel();
        _bonusLabel->setText(Language::common::bonus() + " " +
                             StringUtils::format(Language::eventDialog::produceOnyx(), MathEX::numberToString(bonus)));
        addTimeLabel();
        const auto task = UserProxy::isTaskForType(model::Task::EVENT_BONUS) ? UserProxy::getEventBonusTask() : nullptr;
        // The two countdowns come and go together; without the bonus's, its time reads nothing.
        _timeLabel->setText(task ? GameUtils::getTimeToStringUniversal(task->timeLeftSecond()) : std::string());
        // The time's text changes width as it counts down, so the pair is centred again on each
        // refresh, after both texts are set.
        centrePair();
    } else {
        discard(_bonusLabel);
        discard(_timeLabel);
        if (!_noBonusLabel) {
            _noBonusLabel = addLabel(Language::vipDialog::nonBonus(), TextStyle::white(24).centered().boxed(_width),
                                     {0, BONUS_LABELS_Y});
        }
    }
}

void EventInfoBonusSection::addBonusLabel() {
    // Refreshing comes with each clock tick, so the label is made at the first need and then
    // reused.
    if (!_bonusLabel) _bonusLabel = addLabel({}, TextStyle::white(26), {0, BONUS_LABELS_Y});
}

void EventInfoBonusSection::addTimeLabel() {
    if (!_timeLabel) _timeLabel = addLabel({}, TextStyle::white(26), {0, BONUS_LABELS_Y});
}

void EventInfoBonusSection::centrePair() {
    // On a section 720 wide, labels of 300 and 100 make a pair of 300 + 4 + 100 = 404, so the
    // bonus starts at 158 and the time at 158 + 300 + 4 = 462.
    const double pair = _bonusLabel->width() + PAIR_GAP + _timeLabel->width();
    _bonusLabel->setX((_width - pair) / 2);
    _timeLabel->setX(_bonusLabel->right() + PAIR_GAP);
}

std::string EventInfoBonusSection::shownText() const {
    // The no-bonus line exists only while the other two labels do not, so its presence alone
    // decides which text is read.
    if (_noBonusLabel) return _noBonusLabel->text();
    return (_bonusLabel ? _bonusLabel->text() : std::string()) + " " +
           (_timeLabel ? _timeLabel->text() : std::string());
}

// A reward row.

void EventInfoTabTile::addIcon() {
    // The picture has to be in _icon before the base step, which merely places what it finds
    // there. Without a record _icon stays null and the back and border are shown empty.
    if (_record) {
        _icon = make<ImageURLFitted>(_record->previewSource(), 116, 116,
                                     ImageURL::Options{.align = ImageURL::ALIGN_TOP_LEFT, .smoothing = true});
    }
    EventTabBaseTile::addIcon();
}

void EventInfoTabTile::addUnitNameLabel() {
    // The base step makes the label empty; the text can be set only after it.
    EventTabBaseTile::addUnitNameLabel();
    _unitNameLabel->setText(_place);
}

void EventInfoTabTile::addUnitDescriptionLabel() {
    EventTabBaseTile::addUnitDescriptionLabel();
    // Right under the place's name: its line box ends where its letters' descenders do, so a description set any
    // higher runs into them.
    _unitDescriptionLabel->setY(_unitNameLabel->bottom());
    _unitDescriptionLabel->setText(_record ? _record->description() : std::string());
}

void EventInfoTabTile::visualize() {
    // The base build comes first because the might line hangs from the icon back and the separator
    // moved below is made there.
    EventTabBaseTile::visualize();
    _mightIcon = addImage("might_icon", {_backgroundIcon->right() + 10, _backgroundIcon->bottom() + 6});
    // A place without a reward keeps the might icon but gets no words beside it.
    const bool shows = _record && _record->id > 0;
    _mightLabel = addLabel(shows ? Language::ratingWindow::might() + Language::common::doubleDot() + " " +
                                       MathEX::numberToString(_record->power)
                                 : std::string(),
                           TextStyle::white(32, INK));
    // Placed by its words: an empty label has no height to centre.
    place(_mightLabel).rightOf(*_mightIcon, 4).centerVertically(*_mightIcon);
    _mightLabel->setY(_mightLabel->y() + 4);
    // The base build puts the separator under the icon back. It moves down by the 58 units of the
    // might line, so that it closes the taller row of 165 + 58 = 223.
    if (_separator) _separator->setY(_separator->y() + POWER_HEIGHT);
}

void EventInfoTabTilesContainer::addTexturizedChildren() {
    for (int place = 1; place <= 3; ++place) {
        // A separator stands between rows, so the third place has none. The rows are not clickable
        // and therefore get no arrow.
        auto row = make<EventInfoTabTile>(Language::dailyQuestDialog::places(place), placeReward(_eventType, place), 24,
                                          false, place < 3);
        // The rows start at 0, 223 and 446.
        _rows.push_back(addAt(row, {0, double((place - 1) * ROW_HEIGHT)}));
    }
}

// The column.

void EventInfoTabUI::visualize() {
    // The build still completes without a running event: the kind falls back to 0, the name and
    // description to empty texts, and the picture is left out. The update() at the end then
    // decides whether the dialog stays open.
    _record = HelperUserInfo::runningEvent();
    const auto data = _record ? _record->data() : nullptr;
    const int type = _record ? _record->type : 0;
    // The kind and stage are kept from the start, because update() compares each later record with
    // them.
    _shownType = type;
    _shownStatus = _record ? _record->status : 0;

    _column = addAt(make<TexturizedScrollContainer>(), {0, 0});
    // A content height below 260 gives a column of height 0 and not a negative one.
    _column->setSize(_width, std::max(0, _height - 260));
    _column->scrollOnly(Axis::VERTICAL);
    _column->setName("eventInfoColumn");

    _topBack = _column->addImage("quest_info_top_background", {TOP_BACK_X, 0});
    if (data) {
        _illustration = _column->addPicture(FileList::illustrationPath() + data->illustration,
                                            {_topBack->x() + PICTURE_INSET, _topBack->y() + PICTURE_INSET},
                                            {.align = ImageURL::ALIGN_TOP_LEFT, .box = PICTURE});
        // The picture is hidden until it has loaded; onIllustration() shows it and adds its frame.
        _illustration->setVisible(false);
        listen(_illustration, ImageURL::COMPLETE_LOAD, &EventInfoTabUI::onIllustration);
    }

    _timeIcon = _column->addImage("time_icon", {TOP_BACK_X, _topBack->bottom() + 6});
    _timeLabel = _column->addLabel({}, TextStyle::white(31, INK).centered());
    _timeLabel->setName("eventTime");
    place(_timeLabel).centerVertically(*_timeIcon);

    // The strip takes its place once, 44 + 20 = 64 below the top of the time label. Later ticks
    // move just the icon and the label, so the rest of the column stays still while the time
    // counts down.
    const double stripTop = _timeLabel->y() + STRIP_GAP + 20;
    const auto strip = _column->addStretched("refuge_title_back", {0, stripTop, double(_width), 90});
    _missionLabel = _column->addLabel(Language::globalEvent::labelToBtnGo(type) + " " +
                                          GameUtils::toUp(data ? data->name() : std::string()),
                                      TextStyle::narrow(26).wrapped(_width - 220), {STRIP_INSET, 0});
    place(_missionLabel).x(STRIP_INSET).centerVertically(*strip);
    const auto go = _column->add<GreenRegularButton>(Language::eventTabDescription::btnCaption());
    go->setName("eventGoButton");
    place(go).alignRight(*strip, STRIP_INSET).centerVertically(*strip);
    go->setY(go->y() + 4);
    listen(go, Events::TRIGGERED, &EventInfoTabUI::goHandler);
    _goButton = go;

    _description = _column->addLabel(data ? data->description() : std::string(),
                                     TextStyle::narrow(28, INK).wrapped(_topBack->width()));
    // The description wraps to as many lines as it needs, so everything from here down is placed
    // from its bottom edge and has to be added after it.
    place(_description).x(TOP_BACK_X).below(*strip, 6);

    _bonus = _column->addAt(make<EventInfoBonusSection>(_width), {0, _description->bottom() + 10});
    _rewardsCaption = _column->addAt(make<BlueTitleBorderComponent>(Language::dailyQuestDialog::rewards(), _width),
                                     {0, _bonus->y() + EventInfoBonusSection::HEIGHT});
    _rows = _column->addAt(make<EventInfoTabTilesContainer>(type),
                           {TOP_BACK_X, _rewardsCaption->y() + BlueTitleBorderComponent::HEIGHT + 6});
    // Three rows of 223 put the note 3 * 223 + 4 = 673 below the first row's top. The 3 has to
    // match the number of rows that EventInfoTabTilesContainer builds.
    const double noteTop = _rows->y() + 3 * EventInfoTabTilesContainer::ROW_HEIGHT + 4;
    const auto note = _column->addStretched("refuge_title_back", {0, noteTop, double(_width), 90});
    _shopNote = _column->addLabel(Language::globalEvent::captionShop(type),
                                  TextStyle::narrow(22).wrapped(_width - 20 - 2 * STRIP_INSET));
    place(_shopNote).x(STRIP_INSET).centerVertically(*note);
    // The spacer lengthens the content, so the note can be scrolled clear of the column's lower
    // edge.
    _column->add<Spacer>(20)->setY(note->bottom());

    // The first update comes last because it writes the time label and centres it with the icon
    // under the top back, all of which have to exist.
    update();
    listen(ManagerStream::UPDATE_TIME, &EventInfoTabUI::update);
}

void EventInfoTabUI::onIllustration() {
    _illustration->setVisible(true);
    _illustrationFrame = _column->addImage("news_image_outline");
    // The frame is 702 x 198 around a picture box of 695 x 192 and starts 3 units up and left of
    // it, so it shows on all four sides.
    _illustrationFrame->setSize(PICTURE.width + 7, PICTURE.height + 6);
    _illustrationFrame->setPosition({_illustration->x() - 3, _illustration->y() - 3});
}

void EventInfoTabUI::update() {
    // The task carries the countdown. Without an event or without its task there is no time to
    // show, and the dialog closes.
    _task = HelperUserInfo::isGlobalEvent() ? UserProxy::getGlobalEventTask() : nullptr;
    if (!HelperUserInfo::isGlobalEvent() || !_task) {
        PanelManager::close(Panels::EVENTS_DIALOG);
        return;
    }
    _record = HelperUserInfo::runningEvent();
    if (!_record) return;
    // The server ends one event and announces the next in one batch, so no second passes without an event: the
    // dialog of an event that is over closes when another kind, or an earlier stage, stands in its place.
    if (_record->type != _shownType || _record->status < _shownStatus) {
        PanelManager::close(Panels::EVENTS_DIALOG);
        return;
    }
    // Remembering the latest stage, not the first, is what lets a later step back be noticed.
    _shownStatus = _record->status;
    std::string caption;
    switch (_record->status) {
    case BaseEventInfo::STATUS_INACTIVATE: caption = Language::eventDialog::captionSoon(); break;
    case BaseEventInfo::STATUS_ACTIVATE: caption = Language::eventDialog::captionTimeLimit(); break;
    case BaseEventInfo::STATUS_COMPLETE: caption = Language::eventDialog::captionShopClose(); break;
    // For any other status the label keeps the text it had.
    default: return;
    }
    _timeLabel->setText(GameUtils::toUp(caption) + " " + GameUtils::getTimeToStringUniversal(_task->timeLeftSecond()));
    centreTime();
}

void EventInfoTabUI::centreTime() {
    // A longer or shorter time keeps the pair centred under the picture.
    const double pair = _timeIcon->width() + 2 + _timeLabel->width();
    // The icon moves first, since the label is placed from its right edge.
    _timeIcon->setX(_topBack->x() + (_topBack->width() - pair) / 2);
    place(_timeLabel).rightOf(*_timeIcon, 2).centerVertically(*_timeIcon);
}

std::string EventInfoTabUI::timeText() const {
    return _timeLabel ? _timeLabel->text() : std::string();
}

void EventInfoTabUI::goHandler() {
    if (!_record) return;
    const auto& location = _record->location;
    // Travel needs both an active event and a known location. In the other cases the dialog stays
    // open and the click sound is played here.
    if (_record->status == BaseEventInfo::STATUS_ACTIVATE && location) {
        // The click plays on the way there. The map hears of the place while the dialog still stands; the dialog
        // closes after.
        goToPosition(location->position(), GoTo::BY_SCREEN);
        PanelManager::close(Panels::EVENTS_DIALOG);
        return;
    }
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // Before the start and after the end the player is told why there is nowhere to go; other
    // statuses bring no message.
    if (_record->status == BaseEventInfo::STATUS_INACTIVATE) {
        Alerts::tell(Language::alertDialogDescription::eventMissionNotBegin());
    } else if (_record->status == BaseEventInfo::STATUS_COMPLETE) {
        Alerts::tell(Language::alertDialogDescription::eventMissionIsOver());
    }
}

void EventInfoTab::initialize(int contentWidth, int contentHeight) {
    // A repeated call ends here, so the page gets one column with one set of listeners.
    if (initialized()) return;
    BaseItemTab::initialize(contentWidth, contentHeight);
    _view = addAt(make<EventInfoTabUI>(contentWidth, contentHeight), {0, 10});
}

} // namespace qm
