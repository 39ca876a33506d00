/*
 * Lists the city's captured locations, one row each, under a title with the limit that the
 * prefecture's level allows. A row draws its place, link, yield and squad count, sends the
 * reinforce and abandon orders to the user action stream, and leaves the jump to the map to the
 * tab through an event. The tab rebuilds its rows when a location is added or removed; for changes
 * of squads it only has them count again, once for a burst of messages. A rebuild replaces the
 * rows, so nothing should hold on to one across it.
 */
#include "view/dialogs/building/prefecture/location_tab.hpp"

#include "game/content/picture_paths.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/dialog.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/user.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/army.hpp"
#include "game/core/panels/building.hpp"
#include "game/core/panels/system.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_captions.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/location.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/location_view_dialog_mobile.hpp"
#include "game/language/notes.hpp"
#include "game/language/phrases.hpp"
#include "game/language/prefecture_dialog.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/city_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/distance_text.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/rules/building_data.hpp"
#include "game/rules/codes/building_codes.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "game/services/sound/sound_data.hpp"
#include "platform/base/numbers.hpp"
#include "platform/kit/scroll_container.hpp"
#include "platform/runtime/timer.hpp"
#include "view/components/location_links.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/image_url.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr double STRIP = 44;
constexpr double FRAME = 144;
constexpr double TEXT_X = 160;
constexpr double GAP = 10;
constexpr double TITLE_HEIGHT = 90;
constexpr Color LINK_BLUE = 0x0070D0;
constexpr Color PALE = 0xE8D3A2;

// Any other type gives an empty name, and the row then leaves out the picture and starts its text
// at the left edge.
std::string resourceIcon(int type) {
    switch (type) {
    case LocationData::TYPE_FOOD: return "food_icon";
    case LocationData::TYPE_METAL: return "iron_icon";
    case LocationData::TYPE_WOOD: return "wood_icon";
    case LocationData::TYPE_STONE: return "stone_icon";
    default: return {};
    }
}

} // namespace

// Levels count from 1 and the table from 0, so level 3 reads entry 2. A level of 0 or past the
// table gives an empty text, as does a kind that yields nothing.
std::string LocationTile::productionText(const LocationData& kind, int level) {
    if (level < 1 || level > std::ssize(kind.levels)) return {};
    const double rate = kind.levels[level - 1].r;
    // Written as a negation so that a rate that is not a number is turned away too, which a test
    // for <= 0 would let through.
    if (!(rate > 0)) return {};
    // Multiplied before rounding, so small rates survive: 0.05 becomes 180, while rounding first
    // would leave 0.
    const std::string amount = MathEX::numberToString(roundHalfUp(rate * 3600));
    // The sign stands against the amount, "+120", as every gain of the client is written.
    return countOf("+" + amount, StringUtils::format(locationViewDialogMobile::toProductionLabel(),
                                                     GameUtils::getResourseName(kind.type)));
}

void LocationTile::visualize() {
    const auto& info = *_info;
    const auto& kind = DictionaryInfo::locations().orEmpty(info.type);
    const auto strip = addStretched("location_tile_background", {0, 0, WIDTH, STRIP});
    // Made empty here and filled by updateReinforce at the end, which also serves the later
    // refreshes.
    _squads = addLabel({}, TextStyle::narrow(26, PALE), {16, 0});
    place(_squads).centerVertically(strip);

    // The frame runs from 56 to 200 down the row. The buttons are aligned to its bottom edge, and
    // the separator starts 12 below it, at 212.
    const Rect frame(0, STRIP + 12, FRAME, FRAME);
    addStretched("small_tile_template", frame);
    // The box of 128 leaves 8 free on each side of the frame. The border is added afterwards so
    // that it lies over the picture.
    addPicture(kind.getIconSource(0), frame.center(), {.alphaEffect = false, .box = Size{FRAME - 16, FRAME - 16}});
    addStretched("small_tile_border", frame);
    auto level = add<LevelTextUI>();
    level->setText(std::to_string(info.level));
    place(level).alignRight(frame, 4).alignTop(frame, 4);

    _caption = addLabel(location::name(info.type), TextStyle::white(30, INK), {TEXT_X, frame.y - 2});
    // Starts where the caption ends, so a longer name pushes the link, and the distance after it,
    // to the right.
    _link = addAt(make<HyperLinkEX>(Point(info.x, info.y), TextStyle::white(28, LINK_BLUE)),
                  {_caption->right() + GAP, frame.y});
    listen(_link, HyperLinkEX::CLICKED, &LocationTile::onLink);
    // Notes whether the finger moved since it came down, so that onLink can tell a click from a
    // drag of the list that began on the link.
    listen(_link, Events::TOUCH, [this](const TouchEvent& event) {
        if (const Touch* touch = event.touch(_link)) {
            if (touch->phase == TouchPhase::BEGAN) _linkMoved = false;
            if (touch->moved) _linkMoved = true;
        }
    });
    // The qualifier is needed: inside its own initializer the plain name already means the
    // variable and not the function.
    const double distance = qm::distance(Point(info.x, info.y), CityProxy::position());
    _distance = addLabel("(" + model::distanceText(distance) + ")", TextStyle::white(28, INK));
    place(_distance).rightOf(_link, GAP).alignTop(_caption, 2);

    const std::string production = productionText(kind, info.level);
    double plusX = TEXT_X;
    if (const auto icon = resourceIcon(info.type); !production.empty() && !icon.empty()) {
        const auto image = addImage(icon, {TEXT_X, frame.y + 34});
        plusX = image->right() + 8;
    }
    _plus = addLabel(production, TextStyle::white(28, INK), {plusX, frame.y + 38});

    _reinforce = add<GreenRegularButton>(locationViewDialog::reinforcementBtn());
    const std::string at = std::to_string(info.x) + "," + std::to_string(info.y);
    // The coordinates tell one row's buttons from another's, as in "reinforce 12,34".
    _reinforce->setName("reinforce " + at);
    _delete = add<RedRegularButton>(locationViewDialog::abandoneBtn());
    _delete->setName("abandon " + at);
    // The first button is placed before the second, which takes its position from the first one's
    // right edge.
    place(_reinforce).x(TEXT_X).alignBottom(frame);
    place(_delete).rightOf(_reinforce, 20).alignBottom(frame);
    onTrigger(_reinforce, &LocationTile::reinforce);
    onTrigger(_delete, &LocationTile::askRemove);

    const auto arrow = addImage("ico_back_btn");
    // Mirrored, the arrow is drawn to the left of its x, so an x of WIDTH keeps it inside the row.
    arrow->setScaleX(-1);
    arrow->setPosition(WIDTH, 0);
    place(arrow).centerVertically(frame);
    arrow->setX(WIDTH);

    _separator = addStretched("quest_block_separator", {0, frame.bottom() + 12, WIDTH, 12});
    _separator->setVisible(_showSeparator);
    listen(this, Events::TOUCH, &LocationTile::onTouch);
    updateReinforce();
}

// Works before and after the row is built: the value is stored for visualize and applied at once
// if the line already exists.
void LocationTile::setShowSeparator(bool visible) {
    _showSeparator = visible;
    if (_separator) _separator->setVisible(visible);
}

void LocationTile::updateReinforce() {
    if (!_squads) return;
    const auto squads = HelperUserInfo::getDefenceInLocation(_info->x, _info->y);
    int army = 0;
    // The sum stops at the limit of int instead of overflowing, so a huge garrison cannot turn
    // into a negative count.
    for (const auto& squad : squads) army = saturatingSum(army, GameUtils::countUnits(squad->units->listUnits));
    // The two counts are parted by the language's semicolon, as a cell's two coordinates are: "2 ; Troupes : 100".
    _squads->setText(
        Language::coordinatePair(locationViewDialogMobile::allSquadLabelDD() + " " + std::to_string(squads.size()),
                                 locationViewDialogMobile::allArmyLabelDD() + " " + MathEX::numberToString(army)));
    // Centred again because the new text may change the label's height. Only the vertical extent
    // of the rectangle matters here, so its width of 1 is arbitrary.
    place(_squads).centerVertically(Rect(0, 0, 1, STRIP));
}

// A tap on the row opens the list of squads at this place. The tile hears touches on its children
// as well, so without the check below a press on the abandon button would open that panel too.
void LocationTile::onTouch(const TouchEvent& event) {
    if (!isTap(event, this, Tap::STILL)) return;
    const Touch* touch = event.touch(this, TouchPhase::ENDED);
    // The buttons and the link act on their own.
    for (DisplayObject* own : {static_cast<DisplayObject*>(_reinforce.get()),
                               static_cast<DisplayObject*>(_delete.get()), static_cast<DisplayObject*>(_link.get())}) {
        if (touch->isTouching(own)) return;
    }
    PanelManager::open(Panels::SQVAD_IN_REIFOTCE_DIALOG, {.position = Point(_info->x, _info->y)});
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void LocationTile::onLink() {
    if (_linkMoved) return;
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // The tab's listener moves the map and closes the dialog; the row itself knows nothing of
    // either.
    raise(MOVE_TO_LOCATION, _info);
}

void LocationTile::askRemove() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // Copied into the callback by value, so the answer still works if a rebuild has removed this
    // row while the question was open.
    const LocationRemove request{.key = _info->key, .cityId = _info->cityId};
    PanelManager::open(Panels::ALERT_DIALOG,
                       {.caption = alertDialogCaptions::notification(),
                        .description = alertDialogDescription::deleteLocationDescription(),
                        .yes = {common::btnYes(), [request] { dispatch(UserActionStream::LOCATION_REMOVE, request); }},
                        .no = {common::btnNo()}});
}

void LocationTile::reinforce() {
    const auto mine = HelperUserInfo::getReinforceInLocation(_info->x, _info->y);
    // Reaching the limit is enough to refuse: with a limit of 1 and one squad already there, the
    // player gets the notice and no march is prepared.
    if (std::ssize(mine) >= DictionaryInfo::maxWildReinforces()) {
        SoundData::playSound(SoundData::BASE_CLICK_SOUND);
        PanelManager::open(Panels::ALERT_DIALOG, {.caption = alertDialogCaptions::notification(),
                                                  .description = alertDialogDescription::maxReinforceInLocation(),
                                                  .no = {common::close()}});
        return;
    }
    // The march event carries a world location, so one is put together from the city's own record,
    // with the player as its owner.
    auto target = std::make_shared<model::WorldLocation>();
    auto& place = *target->location;
    place.type = _info->type;
    place.x = _info->x;
    place.y = _info->y;
    place.level = _info->level;
    place.user = std::make_shared<UserDataObject>();
    place.user->id = UserProxy::userId();
    place.user->firstName = UserProxy::firstName();
    place.user->lastName = UserProxy::lastname();
    // Made even for a player without an alliance, so a reader finds an object with its initial
    // values and not a null.
    place.user->alliance = std::make_shared<AllianceDataObject>();
    if (const auto alliance = UserProxy::alliance(); alliance && alliance->id > 0) {
        place.user->alliance->id = alliance->id;
        place.user->alliance->tag = alliance->tag;
        place.user->alliance->name = alliance->name;
        place.user->alliance->arms = alliance->armsName;
    }
    dispatch(UserActionStream::MARCH_PRE_ATTACK, {.location = target, .mType = 3});
}

// Reads the limit from the first prefecture of the current city. No prefecture, one at level 0, or
// a missing record or level gives 0.
int LocationTab::captureLimit() {
    const auto prefectures =
        HelperUserInfo::getCityBuildingsForType(CityProxy::cityId(), BuildingCodes::TYPE_PREFECTURE);
    if (prefectures.empty() || prefectures.front()->level == 0) return 0;
    const auto& building = *prefectures.front();
    const auto record = DictionaryInfo::buildings()[building.id];
    // Looked up by the level itself, unlike the table in productionText, which is read at one
    // less.
    const auto level = record ? record->levels[building.level] : nullptr;
    return level ? level->maxWilds : 0;
}

// The limit is used twice: as the figure in the sentence and to pick one of the three forms of the
// word after it.
std::string LocationTab::titleText(int limit) {
    const std::string word = StringUtils::numeral(limit, location::wildsSklonenie(0), location::wildsSklonenie(1),
                                                  location::wildsSklonenie(2));
    return StringUtils::format(notes::prefectureCanCapture(), limit, word);
}

void LocationTab::visualize() {
    setVerticalScrollPolicy(ScrollPolicy::OFF);
    const double width = contentWidth();
    const auto strip = addStretched("refuge_title_back", {0, 0, width, TITLE_HEIGHT});
    const auto flag = addImage("ico_flag", {24, 0});
    place(flag).centerVertically(strip);
    // The figure only holds the place until rebuild, at the end of this method, sets the real
    // title.
    _title = addLabel("0", TextStyle::narrow(28), {flag->right() + 12, 0});
    place(_title).centerVertically(strip);

    _list = addAt(make<ScrollContainer>(), {24, TITLE_HEIGHT + 8});
    // The list takes what the title leaves: with a content height of 900 it starts at 98 and is
    // 802 high.
    _list->setSize({width - 24, contentHeight() - TITLE_HEIGHT - 8});
    _list->setLayout(ItemLayout::vertical(12));
    _list->setHorizontalScrollPolicy(ScrollPolicy::OFF);

    _empty = add<Sprite>();
    const auto back = _empty->addChild(make<Image>(guiTexture("empty_dialog_tile_back")));
    _empty->addChild(make<ImageURL>(GuiConstants::EMPTY_WILD_LANDS(), ImageURL::Options{.scale = 0.9}))
        ->setPosition(back->bounds().center());
    auto label = _empty->addChild(
        make<Label>(prefectureDialog::noLocations(), TextStyle::white(32, INK).centered().wrapped(width - 60)));
    // The text is wider than the picture and centred on it, so its x is usually negative. With a
    // content width of 700 and a picture of 400 it is 200 - 320 = -120; the block stands at 150,
    // so the text begins at 30 and leaves 30 free on both sides.
    label->setPosition(back->width() / 2 - (width - 60) / 2, back->bottom() + 30);
    _empty->setPosition(width / 2 - back->width() / 2, TITLE_HEIGHT + (contentHeight() - TITLE_HEIGHT) / 2 - 160);

    using namespace ManagerStream;
    // A change in the set of locations needs new rows; the squad events below change only the
    // counts inside the rows.
    listen(USER_LOCATION_ADD, &LocationTab::rebuild);
    listen(USER_LOCATION_REMOVE, &LocationTab::rebuild);
    for (const auto& event : {UNITS_REINFORCE_ADD, UNITS_REINFORCE_REMOVE, UNITS_REINFORCE_UPDATE}) {
        listen(event, &LocationTab::refreshSquadsSoon);
    }
    for (const auto& event : {UNITS_DEFENCE_ADD, UNITS_DEFENCE_REMOVE, UNITS_DEFENCE_UPDATE}) {
        listen(event, &LocationTab::refreshSquadsSoon);
    }
    // Comes last, since it uses the list, the empty notice and the title made above.
    rebuild();
}

void LocationTab::onActivate() {
    dispatch(EventDispatcherEX::HELP_UPDATE, {.text = prefectureDialog::helpDescription(),
                                              .name = std::string(Panels::BUILDING_DIALOG.name),
                                              .type = BuildingCodes::TYPE_PREFECTURE});
    // None of the listeners above follows the prefecture's level, so the limit is read again
    // whenever the tab is activated. The title may not exist yet at that moment.
    if (_title) _title->setText(titleText(captureLimit()));
}

void LocationTab::rebuild() {
    // The old rows are disposed of and their references cleared together, so a pending refresh
    // cannot reach a row that has gone.
    _list->disposeChildren();
    _tiles.clear();
    const auto locations = CityProxy::listLocation();
    for (const auto& info : locations) {
        auto tile = _list->addChild(make<LocationTile>(info));
        // Captures nothing and takes the place from the event, so it does not depend on the row or
        // the tab.
        listen(tile, LocationTile::MOVE_TO_LOCATION, [](const std::shared_ptr<model::LocationInfo>& at) {
            goToPosition(Point(at->x, at->y), GoTo::BY_SCREEN);
            PanelManager::close(Panels::BUILDING_DIALOG.name);
        });
        _tiles.push_back(tile);
    }
    // Done once the number of rows is known: of three rows the first two get a line and the last
    // has none.
    for (std::size_t index = 0; index < _tiles.size(); ++index)
        _tiles[index]->setShowSeparator(index + 1 < _tiles.size());
    // An old offset could lie past the end of a shorter list, so the view returns to the top.
    _list->setVerticalScrollPosition(0);
    _empty->setVisible(_tiles.empty());
    _title->setText(titleText(captureLimit()));
}

void LocationTab::refreshSquadsSoon() {
    // A message of many squads counts them once, when it has been handled.
    if (_pending.active()) return;
    // The rows are read when the call runs, not when it is ordered, so a rebuild in between leaves
    // it with the new ones. Twenty squad events before then still cause one recount.
    _pending = soon(scope(), [this] {
        for (const auto& tile : _tiles) tile->updateReinforce();
    });
}

void LocationTab::clickBackHandler() {
    SoundData::playSound(SoundData::CLOSE_DIALOG);
    PanelManager::close(Panels::BUILDING_DIALOG.name);
}

} // namespace qm
