/*
 * Builds the contest's description page and keeps its time, points and reached marks current. The
 * contest's type is read once, when the page is built, and selects the rules, the check points and
 * the winners' prizes. The parts are then stacked down a scrolling page, with missing data leaving
 * gaps rather than stopping the build. Later task events and clock ticks change only the labels,
 * the bar and the marks, and points are taken only from a record of the type the page was built
 * for.
 */
#include "view/dialogs/daily_quest/daily_quest_info.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/dialog.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/task.hpp"
#include "game/core/logger.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/common.hpp"
#include "game/language/daily_quest_dialog.hpp"
#include "game/language/daily_quest_dialog_mobile.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/task.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/item_data.hpp"
#include "view/components/award_row.hpp"
#include "view/widgets/flow.hpp"

namespace qm {
namespace {

constexpr double MARGIN = 24;
constexpr double PAGE = 720;
constexpr int CHECK_POINTS = 3;
// Running sums of the three widths: each entry is where a segment of the bar ends and the next
// begins.
constexpr std::array<int, CHECK_POINTS> ENDS{
    DailyQuestProgress::WIDTH_0, DailyQuestProgress::WIDTH_0 + DailyQuestProgress::WIDTH_1,
    DailyQuestProgress::WIDTH_0 + DailyQuestProgress::WIDTH_1 + DailyQuestProgress::WIDTH_2};
// Centres the whole bar on the page.
constexpr double BAR_X = (PAGE - ENDS.back()) / 2;
constexpr double TILE_HEIGHT = 150;
constexpr double PLACE_TILES_X = 270;
// Prize tiles in a row therefore start at 270, 431 and 592.
constexpr double PLACE_TILE_STEP = 161;

std::string pointsWord(int points) {
    namespace words = Language::dailyQuestDialog;
    return MathEX::numberToString(points) + " " +
           StringUtils::numeral(points, words::points(1), words::points(2), words::points(3));
}

} // namespace

// Each segment has its own scale, so equal gains in points can move the bar by different lengths.
// With check points at 100, 300 and 1000, a value of 200 fills the first segment and half of the
// second.
int DailyQuestProgress::fillLength(const std::vector<CheckPointData>& checkPoints, int value) {
    const int count = std::min<int>(std::ssize(checkPoints), CHECK_POINTS);
    if (count == 0) return 0;
    // Capped at the last check point in use, so extra points can't push the fill past the end of
    // the bar.
    const double shown = std::min(value, checkPoints[static_cast<std::size_t>(count - 1)].points);
    double from = 0;
    int start = 0;
    for (int index = 0; index < count; ++index) {
        const double to = checkPoints[static_cast<std::size_t>(index)].points;
        const int end = ENDS.at(static_cast<std::size_t>(index));
        if (shown <= to || index + 1 == count) {
            // Two check points with equal points would divide by zero, so such a segment counts as
            // full.
            const double share = to > from ? (shown - from) / (to - from) : 1;
            // A value below 0 gives a negative share, which is raised to 0. The cast drops the
            // fraction of a pixel.
            return static_cast<int>(start + (end - start) * std::max(0.0, share));
        }
        from = to;
        start = end;
    }
    return 0;
}

void DailyQuestProgress::onCreate() {
    View::onCreate();
    addStretched("quest_progress_back", Rect(BAR_X - 4, 0, ENDS.back() + 8, HEIGHT));
    _fill = addSliced("quest_progress_fill", Rect(BAR_X, 4, 16, HEIGHT - 8));
    // Marks stop at the third check point, as the bar has only three segments to put them on.
    for (std::size_t index = 0; index < _checkPoints.size() && index < ENDS.size(); ++index) {
        const auto mark = addImage("quest_progress_mark");
        place(mark).x(BAR_X + ENDS[index] - mark->width() / 2).y((HEIGHT - mark->height()) / 2);
        const auto value = addLabel(MathEX::numberToString(_checkPoints[index].points), TextStyle::white(26, INK));
        place(value).centerHorizontally(*mark).below(*mark, 2);
        // The last one's value keeps inside the page.
        if (value->right() > PAGE) value->setX(PAGE - value->width());
    }
    update(_firstValue);
}

void DailyQuestProgress::update(int value) {
    if (value == _value) return;
    _value = value;
    _length = fillLength(_checkPoints, value);
    // A length of 0 hides the fill instead of squeezing the image to nothing; it keeps its last
    // width until there is something to show.
    _fill->setVisible(_length >= 1);
    if (_length >= 1) _fill->setWidth(_length);
}

void DailyQuestInfoTab::visualize() {
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    namespace words = Language::dailyQuestDialog;
    const auto record = UserProxy::dailyQuest();
    // Kept for the life of the page: updatePoint() compares later records with it. Without a
    // record the type is 0.
    _type = record ? record->type : 0;
    _rules = DictionaryInfo::dailyQuests()[_type];
    const auto winners = DictionaryInfo::dailyQuestWinners()[_type];
    if (_rules) _checkPoints = HelperUserInfo::sortCheckPoints(_rules->checkPoints);
    // This is only logged. The page is still built, with an empty description, blank check point
    // tiles or prize rows without prizes.
    if (!_rules || !winners || _checkPoints.size() < CHECK_POINTS) {
        Logger::addMsg("daily mission " + std::to_string(_type) + ": its rules, check points or prizes are missing");
    }
    // The task is fetched here once, and updateTime() goes on reading the time left from it.
    _task = UserProxy::getDailyQuestTask();

    const auto strip = addStretched("refuge_title_back", Rect(0, 0, contentWidth(), 90));
    const auto sandglass = addImage("icon_sandwatch");
    _time = addLabel("", TextStyle::white(30));
    place(sandglass).x(MARGIN).centerVertically(*strip);

    const auto scroll = addAt(make<ScrollContainer>(), {0, 90});
    scroll->setSize(contentWidth(), contentHeight() - 95);
    scroll->scrollOnly(Axis::VERTICAL);
    const auto page = scroll->addChild(make<View>());
    page->setTouchable(false);
    Flow flow(10);
    const auto title = page->addLabel(Language::dailyQuestDialogMobile::missionCaptions(_type),
                                      TextStyle::white(32, INK).centered().wrapped(PAGE));
    flow.next(title).x(MARGIN);
    const auto description = page->addLabel(_rules ? _rules->description() : std::string(),
                                            TextStyle::narrow(26, INK).centered().wrapped(PAGE));
    flow.next(description, 5).x(MARGIN);

    const auto points = page->add<View>();
    const auto icon = points->addImage("quest_point_icon");
    _pointCaption = points->addLabel(words::pointCaption() + Language::common::doubleDot(), TextStyle::white(30, INK));
    // Stays at 0 when there is no record, because updatePoint() then returns early.
    _pointValue = points->addLabel("0", TextStyle::white(30, INK));
    // The order matters: the caption is placed against the icon, and the value against the
    // caption.
    place(_pointCaption).rightOf(*icon, 8).centerVertically(*icon);
    place(_pointValue).rightOf(*_pointCaption, 8).centerVertically(*icon);
    flow.next(points, 14).x(MARGIN);

    _progress = page->addAt(make<DailyQuestProgress>(_checkPoints), {MARGIN, 0});
    flow.next(_progress, 12).x(MARGIN);
    const auto prizes = page->addLabel(Language::dailyQuestDialogMobile::missionDescription(),
                                       TextStyle::narrow(26, INK).centered().wrapped(PAGE));
    flow.next(prizes, 12).x(MARGIN);

    const auto tiles = page->add<View>();
    // Two gaps of 10 leave 700 for three tiles, about 233.3 each, so they start at 0, 243.3 and
    // 486.7.
    const double tileWidth = (PAGE - 2 * 10) / CHECK_POINTS;
    for (std::size_t index = 0; index < CHECK_POINTS; ++index) {
        // Must run in index order, since each call adds one entry to _ready, which is later read
        // by check point index.
        tiles->addAt(addCheckPoint(index, tileWidth), {index * (tileWidth + 10), 0});
    }
    flow.next(tiles, 12).x(MARGIN);

    const auto ribbon = page->addStretched("rating_title_back_cn", Rect(0, 0, PAGE, 48));
    const auto heading = page->addLabel(words::rewards(), TextStyle::white(28).centered());
    flow.next(ribbon, 20).x(MARGIN);
    place(heading).centerIn(*ribbon);
    flow.next(page->addLabel(words::downCaption(), TextStyle::narrow(26, INK).centered().wrapped(PAGE)), 8).x(MARGIN);

    // Stands in for the prizes when there are no winners' data. The array below holds pointers to
    // it, so it has to live as long as they are used.
    const std::vector<PresentData> none;
    const std::array<const std::vector<PresentData>*, CHECK_POINTS> places{
        winners ? &winners->firstPlacePresent : &none, winners ? &winners->secondPlacePresent : &none,
        winners ? &winners->thirdPlacePresent : &none};
    for (int place = 1; place <= CHECK_POINTS; ++place) {
        const auto row = page->addChild(addPlaceRow(place, *places.at(static_cast<std::size_t>(place - 1))));
        flow.next(row, 10).x(MARGIN);
        if (place < CHECK_POINTS) flow.next(page->addImage("quest_block_separator"), 4).x(MARGIN);
    }
    // Leaves 24 free under the last row when the page is scrolled to its end.
    flow.next(page->add<Spacer>(24));

    updateTime();
    updatePoint();
    // The first fill is done by the two calls above; from here on, any change of tasks refreshes
    // both the time and the points.
    for (const auto& event : {ManagerStream::TASK_ADD, ManagerStream::TASK_UPDATE, ManagerStream::TASK_REMOVE}) {
        listen(event, [this] {
            updateTime();
            updatePoint();
        });
    }
    listen(ManagerStream::UPDATE_TIME, &DailyQuestInfoTab::updateTime);
}

Ref<View> DailyQuestInfoTab::addCheckPoint(std::size_t index, double width) {
    auto tile = make<View>();
    tile->addStretched("icon_back_190x190", Rect(0, 0, width, TILE_HEIGHT));
    // Added before the early return, so a tile without a check point still takes its place and the
    // indexes keep matching. The mark replaces the null at the end.
    _ready.push_back(nullptr);
    if (index >= _checkPoints.size()) return tile;
    const CheckPointData& point = _checkPoints[index];
    const auto name = tile->addLabel(pointsWord(point.points), TextStyle::white(28, INK).centered());
    place(name).centerHorizontally(Rect(0, 0, width, 0)).y(10);
    const auto ready = tile->addImage("quest_prize_ready_icon");
    const double readyX = width - ready->width() - 6;
    place(ready).x(readyX).y(TILE_HEIGHT - ready->height() - 6);
    ready->setVisible(false);
    const auto awards = awardsOf(point.presentData, AwardIcons::MINI);
    if (!awards.empty()) {
        // The tile has room for one award, so further ones in the same present aren't shown.
        const Award& award = awards.front();
        const auto amount = tile->addLabel(award.amount, TextStyle::white(28, INK));
        const double iconSide = 48;
        // With a width of 233.3 and a mark 40 wide, the mark starts at 187.3. An amount 60 wide
        // makes a row of 116, centred at 58.7. One 100 wide makes 156, which would centre at 38.7
        // but is moved left to 27.3.
        const double rowWidth = iconSide + 8 + amount->width();
        // In the middle, or as far to the left as keeps a long amount ("2 000 units") clear of the reached mark.
        const double left = std::max(8.0, std::min((width - rowWidth) / 2, readyX - 4 - rowWidth));
        if (!award.icon.empty()) tile->addPictureIn(award.icon, Rect(left, 70, iconSide, iconSide));
        place(amount).x(left + iconSide + 8).y(70 + (iconSide - amount->height()) / 2);
    }
    _ready.back() = ready;
    return tile;
}

Ref<View> DailyQuestInfoTab::addPlaceRow(int place, const std::vector<PresentData>& presents) {
    auto row = make<View>();
    const auto badge = row->addAt(make<PlaceBadge>(PlaceBadge::Style::MEDAL, place), {8, 20});
    const auto label = row->addLabel(Language::dailyQuestDialog::places(place), TextStyle::white(24, INK).centered());
    // Qualified because the parameter named place hides the function here.
    qm::place(label).centerHorizontally(*badge).below(*badge, 4);
    double x = PLACE_TILES_X;
    for (const PresentData& present : presents) {
        // A present's components each take a tile, in the order rewards take elsewhere; an item keeps its name as it
        // stands, blanks and all.
        for (const Award& award : awardsOf(present)) {
            row->addAt(make<AwardTile>(award, INK), {x, 0});
            // Runs on across presents, so a present with two components followed by one with a
            // single component fills three tiles in a row. An empty list leaves just the badge and
            // its label.
            x += PLACE_TILE_STEP;
        }
    }
    return row;
}

void DailyQuestInfoTab::onActivate() {
    dispatch(EventDispatcherEX::HELP_UPDATE, {.text = Language::dailyQuestDialog::helpDescriptionInfo(),
                                              .name = std::string(Panels::DAILY_QUEST_DIALOG)});
}

void DailyQuestInfoTab::updateTime() {
    // Without a task the page shows a time of 0.
    const int left = _task ? _task->timeLeftSecond() : 0;
    _time->setText(Language::dailyQuestDialog::caption() + " " + GameUtils::getTimeToStringUniversal(left));
    // Centred again each time, because the new text may be wider or narrower than the last.
    place(_time).centerIn(Rect(0, 0, contentWidth(), 90));
}

void DailyQuestInfoTab::updatePoint() {
    // Once the server has ended the contest the page keeps what it shows; the next opening shows the next one.
    const auto record = UserProxy::dailyQuest();
    // _progress is null until the page has been built. A record of another type has its own check
    // points, so its points would be measured against the wrong ones here.
    if (!_progress || !record || record->type != _type) return;
    _pointValue->setText(MathEX::numberToString(record->point));
    _pointValue->setY(_pointCaption->y());
    _progress->update(record->point);
    for (std::size_t index = 0; index < _ready.size() && index < _checkPoints.size(); ++index) {
        // Reaching a check point exactly counts: 100 points show the mark of one set at 100. Null
        // entries belong to tiles built without a check point.
        if (_ready[index]) _ready[index]->setVisible(record->point >= _checkPoints[index].points);
    }
}

} // namespace qm
