/*
 * Shows the leaders of the running or the last contest under two radio buttons, with the player's
 * own standing above a scrolling list. The lists sit in the contest record behind UserProxy; the
 * tab dispatches a request for them and rebuilds when a ManagerStream notice reports a list. Each
 * rebuild runs createTiles, updateCategory and updateControls in that order, since the last
 * decides from the rows just built whether the own standing is visible. The own row and the list
 * rows share one layout, filled from the player's proxies in one case and from a rating record in
 * the other.
 */
#include "view/dialogs/daily_quest/daily_quest_rating.hpp"

#include "game/content/file_list.hpp"
#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/dialog.hpp"
#include "game/core/events/rating.hpp"
#include "game/core/events/task.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/common.hpp"
#include "game/language/daily_quest_dialog.hpp"
#include "game/language/daily_quest_dialog_mobile.hpp"
#include "game/language/phrases.hpp"
#include "game/language/rating_mobile.hpp"
#include "game/language/rating_window.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/event_info.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/records/user.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/numbers.hpp"
#include "view/graphics/gui_constants.hpp"

namespace qm {
namespace {

constexpr double MARGIN = 24;
constexpr double FRAME_X = 100;
constexpr double FRAME_SIDE = 122;
// Texts start to the right of the emblem frame, at 100 + 122 + 16 = 238.
constexpr double TEXT_X = FRAME_X + FRAME_SIDE + 16;
constexpr double TOP = 80;
constexpr double RIBBON = 48;

std::string levelText(int level) {
    return Language::levelNumber(level);
}

} // namespace

void ItemCategory::onCreate() {
    View::onCreate();
    // The picture names run against the members: the "enabled" picture marks a button that is not
    // selected, the "pressed" one the selected button. Both are created once and setEnable shows
    // one of them.
    _disabledBtn = addImage("radio_btn_round_enabled_cn");
    _enabledBtn = addImage("radio_btn_round_pressed_cn");
    const auto text = addLabel(_text, TextStyle::white(30, INK));
    place(text).rightOf(*_disabledBtn, 10).centerVertically(*_disabledBtn);
    // Draws the state that setEnable may have stored before the pictures existed.
    setEnable(_selected);
    onTap(
        this,
        [this] {
            // The sound is kept for a real change, but the handler also runs for a tap on the
            // selected button, so it has to cope with getting the current category again.
            if (!_selected) SoundData::playSound(SoundData::BASE_CLICK_SOUND);
            if (clickHandler) clickHandler(*this);
        },
        Tap::STILL);
}

void ItemCategory::setEnable(bool selected) {
    _selected = selected;
    // Without pictures only the state is stored; onCreate applies it later.
    if (!_enabledBtn) return;
    _enabledBtn->setVisible(selected);
    _disabledBtn->setVisible(!selected);
}

void DailyQuestRowParts::onCreate() {
    View::onCreate();
    // Centres the frame in the row: (150 - 122) / 2 = 14, so the emblem spans 14 to 136 and the
    // place badge begins at 10.
    const double top = (HEIGHT - FRAME_SIDE) / 2;
    _place = addAt(make<PlaceBadge>(PlaceBadge::Style::TROPHY_NUMBER_UNDER, _placeNumber), {8, top - 4});
    addStretched("small_tile_template", Rect(FRAME_X, top, FRAME_SIDE, FRAME_SIDE));
    addImage("outline_120_120_cn", {FRAME_X, top});
    _emblem = addAt(make<EmblemSlot>(FRAME_SIDE), {FRAME_X, top});
    _userName = add<FittedLabel>(TextStyle::white(30, INK), Rect::fromEdges(TEXT_X, 14, 560, 52));
    const auto icon = addImage("level_icon", {TEXT_X, 58});
    _level = addLabel("", TextStyle::white(26, INK));
    place(_level).rightOf(*icon, 6).centerVertically(*icon);
    // The city gets 180 pixels, x 238 to 418, so that the link can begin at 428 on the same line.
    _city = add<FittedLabel>(TextStyle::narrow(26, INK), Rect::fromEdges(TEXT_X, 104, TEXT_X + 180, 138));
    _link = addAt(make<View>(), {TEXT_X + 190, 104});

    const auto back = addImage("round_dark_back_cn");
    place(back).x(WIDTH - back->width() - 8).centerVertically(Rect(0, 0, WIDTH, HEIGHT));
    place(addImage("quest_point_icon")).centerIn(*back);
    // Only the vertical place is fixed here; x depends on the width of the text and is set in
    // setPoints.
    _points = addLabel("", TextStyle::white(30, INK));
    place(_points).centerVertically(*back);
    addImage("quest_block_separator", {0, HEIGHT - 12});
}

// Needs the parts made in onCreate, so the row must be on the stage first. The old link is
// disposed before the new one is added, so a repeated call replaces it instead of stacking a
// second.
void DailyQuestRowParts::setLink(Point position) {
    _link->disposeChildren();
    _link->add<HyperLinkEX>(position, TextStyle::white(26, GuiConstants::LINK_COLOR));
}

void DailyQuestRowParts::setPoints(const std::string& text) {
    _points->setText(text);
    // Keeps the right edge at 720 - 56 - 8 - 10 = 646 whatever the text: a label 90 wide starts at
    // 556. The width is read after setText, as it belongs to the new text.
    _points->setX(WIDTH - 56 - 8 - 10 - _points->width());
}

void DailyQuestRatingTile::onCreate() {
    // The base call creates the labels and the emblem that the lines below fill.
    DailyQuestRowParts::onCreate();
    const UserDataObject& record = *_record;
    _emblem->setName("leaderEmblem");
    _emblem->show(record.alliance.get());
    _level->setText(levelText(record.userLevel));
    _userName->setText(
        taggedName(record.alliance.get(), TagRule::MEMBER, GameUtils::fullName(record.firstName, record.lastName)));
    _city->setText(record.location->name);
    setLink(record.location->position());
    // A rating record carries the contest points in its money field; previousPoints reads them
    // from there too.
    setPoints(MathEX::numberToString(record.money));
}

void DailyQuestRatingTab::visualize() {
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    namespace words = Language::dailyQuestDialogMobile;
    const double width = contentWidth() - 2 * MARGIN;

    const auto stored = GameProxy::settings().getParams(GameSettings::SHARED_DAILY_QUEST_RATING);
    _category = stored ? toInt(parseInt(*stored)) : RATING_CATEGORY_CURRENT;
    // A missing setting, or a stored value other than 2, ends as 1: a stored "7" opens the current
    // contest. This keeps _category a valid index into _buttons and _requested.
    if (_category != RATING_CATEGORY_LAST) _category = RATING_CATEGORY_CURRENT;

    // Fills index 0, so that each button is found under its category's own number, 1 or 2.
    _buttons.push_back(nullptr);
    for (const auto& [category, text] : {std::pair(RATING_CATEGORY_CURRENT, words::currentCompetition()),
                                         std::pair(RATING_CATEGORY_LAST, words::lastCompetition())}) {
        // Category 1 stands at 24 + 40 = 64 and category 2 half the width further right.
        const auto button = addAt(make<ItemCategory>(category, text), {MARGIN + 40 + (category - 1) * width / 2, 10});
        button->setName(category == RATING_CATEGORY_CURRENT ? "currentCompetition" : "lastCompetition");
        button->setEnable(category == _category);
        button->clickHandler = [this](ItemCategory& tapped) { categoryClickHandler(tapped); };
        _buttons.push_back(button);
    }

    _myRating = addAt(make<View>(), {MARGIN, TOP});
    const auto ribbon = _myRating->addStretched("rating_title_back_cn", Rect(0, 0, width, RIBBON));
    place(_myRating->addLabel(Language::ratingWindow::description(), TextStyle::white(28).centered()))
        .centerIn(*ribbon);
    _myRating->addAt(make<Quad>(width, DailyQuestRowParts::HEIGHT, 0xC69946), {0, RIBBON + 4})->setAlpha(0.35);
    // Starts with place 0; showOwnPlace puts in the place from the contest record.
    _own = _myRating->addAt(make<DailyQuestRowParts>(0), {0, RIBBON + 4});
    _myRating->setVisible(false);

    _emptyRating = addAt(make<View>(), {MARGIN, TOP});
    const auto over = _emptyRating->addStretched("rating_title_back_cn", Rect(0, 0, width, RIBBON));
    place(_emptyRating->addLabel(Language::dailyQuestDialog::tournamentOver(), TextStyle::white(28).centered()))
        .centerIn(*over);
    const auto lose = _emptyRating->addLabel(Language::dailyQuestDialog::loseCaption(),
                                             TextStyle::narrow(28, INK).centered().wrapped(width));
    place(lose).x(0).below(*over, 16);
    place(_emptyRating->addImage("quest_block_separator")).x(0).below(*lose, 16);
    _emptyRating->setVisible(false);

    // The list begins at 80 + 48 + 4 + 150 + 6 = 288, below the own row. That space stays reserved
    // while the own standing is hidden, so the list doesn't jump.
    const double listTop = TOP + RIBBON + 4 + DailyQuestRowParts::HEIGHT + 6;
    _scroll = addAt(make<ScrollContainer>(), {MARGIN, listTop});
    _scroll->setSize(width, contentHeight() - listTop);
    _scroll->scrollOnly(Axis::VERTICAL);
    _scroll->setLayout(ItemLayout::vertical(0));

    // Built once and left out of the list; createTiles adds it when there are no rows.
    _emptyList = make<View>();
    const auto plate = _emptyList->addImage("icon_back_190x190");
    _emptyList->addPictureIn(GuiConstants::EMPTY_EVENT_LEADERS(), plate, 20);
    const auto nobody = _emptyList->addLabel(Language::ratingMobile::noMembers(), TextStyle::white(28, INK).centered());
    place(plate).centerHorizontally(Rect(0, 0, width, 0)).y(20);
    place(nobody).centerHorizontally(*plate).below(*plate, 10);

    // The own row's fixed parts.
    _own->_level->setText(levelText(UserProxy::level()));
    _own->_city->setText(CityProxy::name());
    _own->setLink(CityProxy::position());
    // The position is read at the moment of the tap, not taken from the link, so the jump goes to
    // where the city is by then.
    listen(_own, HyperLinkEX::CLICKED, [this](const LinkClick&, const DisplayEvent& event) {
        event.stopPropagation();
        goTo(CityProxy::position());
    });
    listen(_scroll, HyperLinkEX::CLICKED, [this](const LinkClick& click, const DisplayEvent& event) {
        event.stopPropagation();
        // A link may come without a position; such a tap is swallowed and leads nowhere.
        if (click.position) goTo(*click.position);
    });

    // Shows whatever list the record already holds; the notices listened to below rebuild the
    // rows.
    createTiles();
    // Marks the opening category as asked for, so that updateCategory at the end doesn't request
    // it a second time.
    _requested[_category] = true;
    dispatch(_category == RATING_CATEGORY_CURRENT ? UserActionStream::GET_LIST_RATING_DAILY_QUEST
                                                  : UserActionStream::GET_LIST_RATING_PREVIOS_DAILY_QUEST);
    for (const auto& event :
         {ManagerStream::DAILY_QUEST_GET_LIST_RAITING_SUCCESS, ManagerStream::DAILY_QUEST_UPDATE_LIST_RAITING}) {
        listen(event, [this] { onListNotice(RATING_CATEGORY_CURRENT); });
    }
    for (const auto& event : {ManagerStream::DAILY_QUEST_GET_PREVOIS_LIST_RAITING_SUCCESS,
                              ManagerStream::DAILY_QUEST_UPDATE_LIST_PREVOIS_RAITING}) {
        listen(event, [this] { onListNotice(RATING_CATEGORY_LAST); });
    }
    for (const auto& event : {ManagerStream::TASK_ADD, ManagerStream::TASK_UPDATE, ManagerStream::TASK_REMOVE}) {
        // A task notice changes only the own points, and only for the running contest: those of
        // the last one come from its list. The rows wait for a list notice.
        listen(event, [this] {
            const auto record = UserProxy::dailyQuest();
            if (record && _category == RATING_CATEGORY_CURRENT) _own->setPoints(MathEX::numberToString(record->point));
        });
    }
    updateCategory();
    updateControls(ownRecord());
}

void DailyQuestRatingTab::onActivate() {
    dispatch(EventDispatcherEX::HELP_UPDATE, {.text = Language::dailyQuestDialog::helpDescriptionLiders(),
                                              .name = std::string(Panels::DAILY_QUEST_DIALOG)});
}

// Looks for the player in the list of the selected category; null without a contest record or when
// the player isn't listed. The pointer is borrowed from the record, so callers use it at once and
// don't keep it.
const UserDataObject* DailyQuestRatingTab::ownRecord() const {
    const auto record = UserProxy::dailyQuest();
    if (!record) return nullptr;
    const auto& list = _category == RATING_CATEGORY_CURRENT ? record->listRating : record->listPreviosRating;
    for (const auto& entry : list) {
        if (entry && entry->id == UserProxy::userId()) return entry.get();
    }
    return nullptr;
}

// Gives an empty text rather than a zero when the player isn't in the last list or the current
// category is selected.
std::string DailyQuestRatingTab::previousPoints() const {
    const auto* own = _category == RATING_CATEGORY_LAST ? ownRecord() : nullptr;
    return own ? MathEX::numberToString(own->money) : std::string();
}

void DailyQuestRatingTab::updateCategory() {
    // The contest may have been removed meanwhile: the page keeps what it shows.
    if (const auto record = UserProxy::dailyQuest()) {
        if (_category == RATING_CATEGORY_CURRENT) {
            showOwnPlace(record->place);
            _own->setPoints(MathEX::numberToString(record->point));
        } else {
            showOwnPlace(record->previosPlace);
            _own->setPoints(previousPoints());
        }
    }
    // The flags let each list be requested once in the life of the tab. Opened on the last
    // contest, the first call asks for nothing and a switch to the current one asks for its list.
    // Opened on the current contest, the first call already falls through to the request for the
    // last list.
    if (_category == RATING_CATEGORY_CURRENT && !_requested[RATING_CATEGORY_CURRENT]) {
        _requested[RATING_CATEGORY_CURRENT] = true;
        dispatch(UserActionStream::GET_LIST_RATING_DAILY_QUEST);
    } else if (!_requested[RATING_CATEGORY_LAST]) {
        _requested[RATING_CATEGORY_LAST] = true;
        dispatch(UserActionStream::GET_LIST_RATING_PREVIOS_DAILY_QUEST);
    }
}

void DailyQuestRatingTab::showOwnPlace(int place) {
    _own->_place->setPlace(place);
}

void DailyQuestRatingTab::createTiles() {
    _rows.clear();
    _scroll->disposeChildren();
    // Both headings stay hidden until updateControls chooses between them.
    _myRating->setVisible(false);
    _emptyRating->setVisible(false);
    const auto record = UserProxy::dailyQuest();
    if (record) {
        const auto& list = _category == RATING_CATEGORY_CURRENT ? record->listRating : record->listPreviosRating;
        for (const auto& entry : list) {
            if (!entry) continue;
            // The place is the count of rows so far plus one, so empty entries leave no gap: a
            // list of A, null, B gives places 1 and 2.
            _rows.push_back(_scroll->addChild(make<DailyQuestRatingTile>(entry, static_cast<int>(_rows.size()) + 1)));
        }
    }
    if (_rows.empty()) {
        _scroll->addChild(_emptyList);
        _scroll->setVerticalScrollPosition(0);
    }
    _scroll->setClipContent(!_rows.empty());
}

// `own` is the player's entry in the selected list, or null when there is none; the level and the
// emblem then come from the player's own data.
void DailyQuestRatingTab::updateControls(const UserDataObject* own) {
    const auto alliance = UserProxy::alliance();
    const bool member = alliance && alliance->id > 0;
    if (own && own->alliance && own->alliance->id > 0) {
        // The emblem of the list, but a tap asks for the player's own alliance, and for none without one.
        _own->_emblem->show(FileList::contentArmsPath() + own->alliance->arms, member ? alliance->id : 0);
    } else {
        _own->_emblem->show(member ? alliance->arms() : std::string(), member ? alliance->id : 0);
    }
    _own->_level->setText(levelText(own ? own->userLevel : UserProxy::level()));
    _own->_userName->setText((member ? "[" + alliance->tag + "] " : std::string()) + UserProxy::firstName());
    _own->_city->setText(CityProxy::name());

    const auto record = UserProxy::dailyQuest();
    const int previous = record ? record->previosPlace : 0;
    // A place counts only from 1 to 100. 0, 101 and a missing contest record all mean that the
    // player has no place in the last contest.
    const bool noPreviousPlace = previous > RATING_LENGTH || previous < 1;
    bool shown = !_rows.empty();
    // The last contest needs both rows and a valid place: place 57 with rows shows the own
    // standing, place 0 hides it in favour of the "over" text. With place 57 but no rows, both
    // headings stay hidden. The running contest needs rows only.
    if (_category == RATING_CATEGORY_LAST && noPreviousPlace) shown = false;
    _myRating->setVisible(shown);
    _emptyRating->setVisible(!shown && _category == RATING_CATEGORY_LAST && noPreviousPlace);
}

void DailyQuestRatingTab::categoryClickHandler(ItemCategory& button) {
    // The old button goes off before the tapped one goes on; for a tap on the selected button they
    // are the same, and this order leaves it lit.
    _buttons.at(static_cast<std::size_t>(_category))->setEnable(false);
    _category = button.label;
    button.setEnable(true);
    // Stored so that the next opening starts with the same category.
    GameProxy::settings().setParams(GameSettings::SHARED_DAILY_QUEST_RATING, std::to_string(_category));
    createTiles();
    updateCategory();
    updateControls(ownRecord());
}

void DailyQuestRatingTab::onListNotice(int category) {
    // A notice for the other list can be ignored, because switching to it builds the rows afresh
    // from the record.
    if (category != _category) return;
    const auto record = UserProxy::dailyQuest();
    // With the contest gone, the rows already shown are kept instead of being cleared.
    if (!record) return;
    createTiles();
    updateCategory();
    updateControls(ownRecord());
}

void DailyQuestRatingTab::goTo(Point position) {
    goToPositionFrom({Panels::DAILY_QUEST_DIALOG}, position);
}

} // namespace qm
