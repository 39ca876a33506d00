/*
 * Shows the leaders of the running event: the player's own row on top and the ranked list in a
 * scroll container below, or a picture and a line of text when there are no leaders. The view
 * first draws the list that the event record already holds, then asks for a fresh one, and the
 * answer comes back through the rating streams to update(). Each update disposes of all that was
 * drawn and builds it anew from the record. One row class serves both uses, and a null user marks
 * the player's own row.
 */
#include "view/dialogs/event/rating/event_rating_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/events/global_event.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panels/quest.hpp"
#include "game/language/event_tab_leaders.hpp"
#include "game/language/rating_mobile.hpp"
#include "game/language/rating_window.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/event_info.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/achievement_data.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/global_event_data.hpp"
#include "platform/base/containers.hpp"
#include "view/components/leader_parts.hpp"
#include "view/graphics/gui_constants.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

namespace {

constexpr double MARGIN = 24;
constexpr double NAME_Y = 16;
constexpr double LINK_Y = 70;
constexpr double GAP = 8;
constexpr Color OWN_ROW = 0xC69946;
constexpr Color DEFAULT_BACKGROUND = 0xFFFFFF;

} // namespace

void EventRatingTabTile::visualize() {
    // For the own row the name, level and position come from the player's proxies and the points
    // from _allMoney. The other rows take all of these from the user record.
    const bool own = !_user;
    const auto back = addAt(make<Quad>(_width, HEIGHT, _backgroundColor), {0, 0});
    // The default white is invisible but takes touches; any other colour is the row's own.
    if (_backgroundColor == DEFAULT_BACKGROUND) back->setAlpha(0.01);

    _badge = add<PlaceBadge>(own ? PlaceBadge::Style::NUMBER : PlaceBadge::Style::MEDAL, _place);
    place(_badge).centerIn(Rect(0, 0, OFFSET_X, HEIGHT));

    std::string name;
    int level = 0;
    Point position;
    if (own) {
        const auto alliance = UserProxy::alliance();
        // An alliance with id 0 counts as none, so the name then carries no tag.
        const bool member = alliance && alliance->id > 0;
        name = (member ? "[" + alliance->tag + "] " : std::string()) +
               GameUtils::fullName(UserProxy::firstName(), UserProxy::lastname());
        level = UserProxy::level();
        position = CityProxy::position();
    } else {
        name =
            taggedName(_user->alliance.get(), TagRule::MEMBER, GameUtils::fullName(_user->firstName, _user->lastName));
        level = _user->userLevel;
        position = _user->location->position();
    }
    // A long name is narrowed, never cut: all of it stays readable in the name's column.
    _name = addLabel(std::move(name), TextStyle::white(28, INK), {OFFSET_X, NAME_Y});
    // Only names wider than the column are scaled: one twice as wide is drawn at scale 0.5, a
    // shorter one keeps its natural width.
    if (_name->width() > TAG_LABEL_WMAX_WIDTH) _name->setScaleX(TAG_LABEL_WMAX_WIDTH / _name->width());
    _name->setName("leaderName");

    const auto levelBack = addImage("level_bar_cn");
    // The level plate stands after the full name column and not after the name itself, so the
    // levels line up from row to row.
    place(levelBack).x(OFFSET_X + TAG_LABEL_WMAX_WIDTH + GAP).y(NAME_Y - 2);
    const auto levelText = addLabel(std::to_string(level), TextStyle::white(24).centered().boxed(levelBack->width()));
    place(levelText).centerIn(*levelBack);

    addAt(make<HyperLinkEX>(position, TextStyle::white(26, GuiConstants::LINK_COLOR)), {OFFSET_X, LINK_Y});

    const auto pointsBack = addImage("round_dark_back_cn");
    place(pointsBack).x(_width - pointsBack->width() - GAP).centerVertically(*back);
    // An empty icon name, as iconName() gives for an event without looks, falls back to the
    // default currency picture.
    place(addImage(_iconURL.empty() ? "efir_icon" : _iconURL)).centerIn(*pointsBack);
    const auto points =
        addLabel(MathEX::numberToString(own ? _allMoney : _user->money), TextStyle::white(30, INK).rightAligned());
    // The label's own width is taken off its x, so numbers of any length end at the same distance
    // from the icon.
    place(points).x(pointsBack->x() - points->width() - GAP).centerVertically(*pointsBack);

    // An id of 0 stands for no reward, as rewardOf() returns it. An id without a record also
    // leaves the row without a reward plate.
    if (_legendAchieveId > 0) {
        if (const auto achievement = DictionaryInfo::legendaryAchievements()[_legendAchieveId]) {
            const auto rewardBack = addImage("round_dark_back_cn");
            place(rewardBack).x(levelBack->right() + 24).centerVertically(*back);
            addPicture(achievement->iconSource(), rewardBack->bounds().center(),
                       {.smoothing = true, .box = Size(48, 48)});
            _reward = rewardBack;
        }
    }
    // The separator lies within the row's last 12 units, so rows can be stacked at exactly HEIGHT
    // apart.
    if (_addSeparator) _separator = addStretched("resource_helper_separator", {0, HEIGHT - 12, double(_width), 12});
}

std::string EventRatingTabTile::placeShown() const {
    return _badge ? std::to_string(_badge->shownPlace()) : std::string();
}

double EventRatingTabTile::nameWidth() const {
    // Gives the width as drawn, after a long name has been narrowed.
    return _name ? _name->width() * _name->scaleX() : 0;
}

void EventRatingTabUI::visualize() {
    _record = HelperUserInfo::runningEvent();
    update();
    listen(ManagerStream::EVENT_GET_LIST_RAITING_SUCCESS, &EventRatingTabUI::update);
    listen(ManagerStream::EVENT_UPDATE_LIST_RAITING, &EventRatingTabUI::update);
    // The rows' link clicks are handled once here, on the view, so the handler outlasts the rows
    // that each update replaces. The click stops here and is not passed on to the parents.
    listen(this, HyperLinkEX::CLICKED, [](const LinkClick& click, const DisplayEvent& event) {
        event.stopPropagation();
        if (click.position) goToPositionFrom({Panels::EVENTS_DIALOG}, *click.position);
    });
    // The request goes out after the listeners are set, so an answer that comes at once is not
    // missed.
    dispatch(UserActionStream::GET_LIST_RATING_EVENT);
}

int EventRatingTabUI::rewardOf(int place) const {
    if (!_record) return 0;
    const auto table = DictionaryInfo::legendaryPlaceItems()[LegendaryPlaceData::keyOf(LegendaryPlaceData::GLOBAL_EVENT,
                                                                                       _record->type)];
    // A missing record or table gives 0, which a row reads as no reward.
    return table ? valueAt(table->places, place) : 0;
}

std::string EventRatingTabUI::iconName() const {
    const auto looks = _record ? _record->dataTrelliq() : nullptr;
    return looks ? looks->icon : std::string();
}

void EventRatingTabUI::clear() {
    // _parts holds what update() added to the view itself. The rows are not in it: they are
    // children of _scroll, which is, so here their references are just dropped.
    for (auto& part : _parts) part->dispose();
    _parts.clear();
    _rows.clear();
    _own = nullptr;
    _scroll = nullptr;
    _emptyBack = nullptr;
}

void EventRatingTabUI::update() {
    // A new stage is a new record: the list is read from the event that runs now, and kept while none runs.
    if (const auto running = HelperUserInfo::runningEvent()) _record = running;
    // The old parts go before anything is added; otherwise two lists would lie over each other.
    clear();
    const double width = _width - 2 * MARGIN;
    const auto list = _record ? _record->listRating : SharedList<UserDataObject>{};
    // A list that holds nothing but null entries counts as empty too.
    const bool empty = std::ranges::none_of(list, [](const auto& entry) { return entry != nullptr; });
    if (empty) {
        // The back is centred by its own width: on a page 720 wide it starts at (720 - 240) / 2 =
        // 240.
        _emptyBack = addStretched("quest_award_background", {(_width - 240) / 2.0, 20, 240, 240});
        _parts.push_back(_emptyBack);
        _parts.push_back(addPictureIn(GuiConstants::EMPTY_EVENT_LEADERS(), _emptyBack, 30));
        const auto text =
            addLabel(Language::eventTabLeaders::noLeaders(), TextStyle::white(30, INK).centered().wrapped(width));
        place(text).x(MARGIN).below(*_emptyBack, 16);
        _parts.push_back(text);
        return;
    }
    // Past this point _record is not null, because without a record the list is empty and the
    // branch above has returned.
    const auto own = addAt(make<BlueTitleBorderComponent>(Language::ratingWindow::description(), width), {MARGIN, 0});
    _parts.push_back(own);
    const std::string icon = iconName();
    // The null user makes this the player's row. It takes the total money and the place from the
    // event record, has no separator, and its colour differs from the default white, so its back
    // is drawn solid.
    _own = addAt(make<EventRatingTabTile>(nullptr, icon, _record->allMoney, _record->place, _record->type,
                                          rewardOf(_record->place), false, toInt(width), OWN_ROW),
                 {MARGIN, BlueTitleBorderComponent::HEIGHT + 4});
    _own->setName("ownRow");
    _parts.push_back(_own);
    const double generalTop = _own->y() + EventRatingTabTile::HEIGHT + 6;
    _parts.push_back(
        addAt(make<BlueTitleBorderComponent>(Language::ratingMobile::generalRating(), width), {MARGIN, generalTop}));

    const double listTop = generalTop + BlueTitleBorderComponent::HEIGHT + 4;
    _scroll = addAt(make<ScrollContainer>(), {MARGIN, listTop});
    // The list gets the height left under the headings, or 0 when they already fill the page.
    _scroll->setSize(width, std::max(0.0, _height - listTop));
    _scroll->setVerticalScrollPolicy(ScrollPolicy::ON);
    _scroll->setHorizontalScrollPolicy(ScrollPolicy::OFF);
    _parts.push_back(_scroll);
    std::vector<std::shared_ptr<UserDataObject>> entries;
    for (const auto& entry : list) {
        // Null entries are dropped before the places are counted. A list of A, null and B gives A
        // place 1 and B place 2, with no gap in between, and the last remaining row is the one
        // without a separator.
        if (entry) entries.push_back(entry);
    }
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const int place = static_cast<int>(index) + 1;
        // The 0 is the own-money argument, which a row with a user does not read.
        auto row = make<EventRatingTabTile>(entries[index], icon, 0, place, _record->type, rewardOf(place),
                                            index + 1 < entries.size(), toInt(width));
        row->setPosition({0, double(index * EventRatingTabTile::HEIGHT)});
        _rows.push_back(_scroll->addChild(std::move(row)));
    }
}

void EventRatingTab::initialize(int contentWidth, int contentHeight) {
    // A repeated call ends here, so the view is built and the list requested once for each page.
    if (initialized()) return;
    BaseItemTab::initialize(contentWidth, contentHeight);
    // The view starts 10 lower and is 10 shorter, so its lower edge still meets that of the
    // content.
    _view = addAt(make<EventRatingTabUI>(contentWidth, contentHeight - 10), {0, 10});
}

} // namespace qm
