/*
 * Shows the places a radar search found as a scrolling list and turns taps on them into one
 * bubbling event. The container makes rows from the records when it first reaches the stage, and
 * the renderer picks a tile class by the row's type and hands that tile later rows of the same
 * kind. A tile works in two steps: `fill` writes level, texts and icon path into fields, then
 * `show` copies them to the widgets, so `fill` has to run first. Link and buttons both end in
 * `tapped`, which raises GOTO_CLICK.
 */
#include "view/dialogs/building/radar/radar_tiles.hpp"

#include "game/language/game_radar.hpp"
#include "game/model/distance_text.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "view/components/bookmark_toggle.hpp"
#include "view/components/location_links.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/widgets/labels.hpp"

namespace qm {

namespace {

constexpr double FRAME_TOP = 18;
constexpr double FRAME_SIZE = RadarBaseTile::WIDTH;
constexpr double PICTURE_SIZE = 120;
constexpr double TEXT_LEFT = FRAME_SIZE + 20;
constexpr double LINE_1 = 24;
constexpr double LINE_2 = 64;
constexpr double BUTTONS_TOP = 104;
constexpr double GAP = 10;
constexpr double FIRST_LINE_WIDTH = 300;
constexpr Color LINK_BLUE = 0x0070D0;
constexpr Color OWNER_RED = 0xC00B0B;
constexpr std::size_t KNOWN_ICONS = 8;

// A type without a record gives a reference to a static empty string, which stays valid after the
// call.
const std::string& typeName(int type) {
    static const std::string none;
    const auto& record = DictionaryInfo::locations()[type];
    return record ? record->name() : none;
}

std::string iconOf(const LocationDataObject& location, int level, LocationModifiers modifiers = {}) {
    const auto& record = DictionaryInfo::locations()[location.type];
    return record ? record->getIconSource(level, modifiers) : std::string();
}

// A record may carry a user whose id is 0; that counts as no owner, like a missing user.
bool owned(const LocationDataObject& location) {
    return location.user && location.user->id != 0;
}

} // namespace

void RadarBaseTile::update(std::shared_ptr<LocationDataObject> data) {
    // A null record leaves the row showing what it had.
    if (!data) return;
    _data = std::move(data);
    fill();
    show();
}

void RadarBaseTile::setSeparatorVisibility(bool visible) {
    // Remembered as well as applied, because the separator does not exist until `visualize`, which
    // reads the flag.
    _separatorVisible = visible;
    if (_separator) _separator->setVisible(visible);
}

bool RadarBaseTile::ownerIsAlly() const {
    // Most places found have no owner, or one without an alliance: the player's own is then not looked up.
    const auto& user = _data->user;
    if (!user || !user->alliance || user->alliance->id <= 0) return false;
    const auto mine = UserProxy::alliance();
    return mine && mine->id > 0 && user->alliance->id == mine->id;
}

void RadarBaseTile::pickIcon(int level, bool fire) {
    // The rows of one search share a few pictures, so a reused row mostly finds its path among those it has shown.
    const IconKey key{_data->type, level, fire};
    // The key holds everything that the path is worked out from here: type, level and fire. A hit
    // leaves the order of the list alone.
    if (const auto known = std::ranges::find(_knownIcons, key, &KnownIcon::key); known != _knownIcons.end()) {
        if (_source != known->source) _source = known->source;
        return;
    }
    _source = iconOf(*_data, level, {.fire = fire});
    // At eight paths the one worked out earliest goes, even if it was used a moment ago: a ninth
    // key pushes out the first.
    if (_knownIcons.size() >= KNOWN_ICONS) _knownIcons.erase(_knownIcons.begin());
    _knownIcons.push_back({key, _source});
}

void RadarBaseTile::visualize() {
    _separator = addStretched("resource_helper_separator", {0, 0, ROW_WIDTH, 6});
    setSeparatorVisibility(_separatorVisible);
    addStretched("outline_150_150_back", {0, FRAME_TOP, FRAME_SIZE, FRAME_SIZE});
    _level = addAt(make<LevelTextUI>(), {FRAME_SIZE - 32, FRAME_TOP - 10});
    _first = addLabel({}, TextStyle::white(28, INK).atMost(FIRST_LINE_WIDTH), {TEXT_LEFT, LINE_1});
    _link = addAt(make<HyperLinkEX>(Point(_data->x, _data->y), TextStyle::white(28, LINK_BLUE)), {0, LINE_1});
    listen(_link, HyperLinkEX::CLICKED, [this](const DisplayEvent& event) {
        // The link's own click stops here; what goes up instead is GOTO_CLICK with an empty type,
        // which asks for the map.
        event.stopPropagation();
        tapped({});
    });
    _distance = addLabel({}, TextStyle::white(28, INK), {0, LINE_1});
    addNameLabel();
    const auto button = [&](std::string_view icon, double x, std::string_view type) {
        auto made = addAt(platedButton(icon), {x, BUTTONS_TOP});
        // `type` is a view kept beyond this method. That holds because the names passed below are
        // static constants made from literals.
        onTrigger(made, [this, type] { tapped(std::string(type)); });
        return made;
    };
    _attack = button("ico_attack_btn", TEXT_LEFT, RadarTilesContainer::ATTACK);
    // Each button starts one button's width plus 20 after the one before. With buttons 100 wide
    // they stand at 164, 284 and 404.
    _spy = button("ico_spy_btn", TEXT_LEFT + _attack->width() + 2 * GAP, RadarTilesContainer::SPY);
    _reinforce =
        button("ico_send_help_btn", TEXT_LEFT + 2 * (_attack->width() + 2 * GAP), RadarTilesContainer::REINFORCE);
    // The badge was made before the other parts and overlaps the frame's corner, so it is raised
    // above them.
    bringToFront(_level);
    fill();
    show();
}

void RadarBaseTile::addNameLabel() {
    _second = addLabel({}, TextStyle::narrow(28, INK).atMost(ROW_WIDTH - TEXT_LEFT), {TEXT_LEFT, LINE_2});
}

void RadarBaseTile::show() {
    // An update can come before `visualize` has made the labels. The fields then wait, and
    // `visualize` ends with its own call to this method.
    if (!_first) return;
    _level->setText(std::to_string(_levelShown));
    _first->setText(_firstText);
    _second->setText(_secondText);
    // The link follows the first text, which must be set before it is measured. A text 180 wide
    // puts the link at 164 + 180 + 10 = 354, one measuring 400 counts as 300 and gives 474, and an
    // empty one leaves the link at 164 without a gap.
    double x = TEXT_LEFT + std::min(_first->textSize().width, FIRST_LINE_WIDTH) + (_firstText.empty() ? 0 : GAP);
    _link->updatePoint({static_cast<double>(_data->x), static_cast<double>(_data->y)});
    _link->setX(x);
    // Read after `updatePoint`, since the width depends on the coordinates shown.
    x += _link->width() + GAP;
    _distance->setText("(" + model::distanceText(_data->distance) + ")");
    _distance->setX(x);
    showPicture();
    const Enabled enabled = updateButtons();
    // Named by the place, so that a player's script can find a row's buttons.
    const std::string place = std::to_string(_data->x) + "," + std::to_string(_data->y);
    _attack->setName("attack" + place);
    _spy->setName("spy" + place);
    _reinforce->setName("reinforce" + place);
    _attack->setEnabled(enabled.attack);
    _spy->setEnabled(enabled.spy);
    _reinforce->setEnabled(enabled.reinforce);
}

// In the 144 frame the 120 picture has its right edge at 132 and its top at 30, which leaves 12 on
// every side.
void RadarBaseTile::showPicture() {
    // A row reused for another place keeps its picture object, which loads the other picture in its place.
    if (_picture) return _picture->setUrl(_source);
    // Mirrored, so that it reaches leftward from its right edge.
    _picture = addPicture(_source, {(FRAME_SIZE + PICTURE_SIZE) / 2, FRAME_TOP + (FRAME_SIZE - PICTURE_SIZE) / 2},
                          {.align = ImageURL::ALIGN_TOP_LEFT, .flip = true, .box = Size{PICTURE_SIZE, PICTURE_SIZE}});
    // The new picture was added on top of the badge, so the badge is raised again.
    bringToFront(_level);
}

void RadarBaseTile::tapped(std::string type) {
    RadarGoto click{.x = _data->x, .y = _data->y, .type = type, .analyticLocType = analyticLocationType()};
    // With an empty type, `location` stays null and the click carries just the coordinates and the
    // analytic type.
    if (!type.empty()) {
        const auto& user = _data->user;
        const bool owner = user != nullptr;
        click.location = GameUtils::createWorldLocation(
            {.x = _data->x,
             .y = _data->y,
             .level = _data->level,
             .name = _data->name,
             .type = _data->type,
             .firstName = owner ? user->firstName : std::string(),
             .lastName = owner ? user->lastName : std::string(),
             .photo = owner ? user->photo() : std::string(),
             .allianceId = owner && user->alliance && user->alliance->id > 0 ? user->alliance->id : -1});
        // Completes the new record with what the call above was not given. Both `location` and its
        // `user` are used unchecked, so `createWorldLocation` has to supply them.
        auto& record = *click.location->location;
        // Without an owner the id is 0, the value that `owned` reads as none.
        record.user->id = owner ? user->id : 0;
        record.user->alliance = owner ? user->alliance : nullptr;
        record.restore = _data->restore;
    }
    raise(RadarTilesContainer::GOTO_CLICK, click);
}

void RadarCityEnemyTile::fill() {
    const auto& location = *_data;
    _levelShown = location.level;
    // A city shows its owner and its own name, with the picture for level 0 whatever its real
    // level; the badge still shows that level. A camp shows its type's name and burns while
    // `restore` lies ahead: with 5000 it is on fire at server time 4999 and no longer at 5000.
    if (location.type == LocationData::TYPE_CITY) {
        pickIcon(0);
        _firstText = getOwnerName(location.user.get());
        _secondText = location.name;
    } else {
        // Most camps have never burnt, and need no reading of the clock.
        pickIcon(location.level, location.restore > 0 && location.restore > GameProxy::serverTime());
        _firstText = typeName(location.type);
        _secondText.clear();
    }
}

RadarBaseTile::Enabled RadarCityEnemyTile::updateButtons() const {
    // The test for 0 keeps an ownerless record from matching a player id that is itself 0.
    const bool own = _data->user && _data->user->id != 0 && _data->user->id == UserProxy::userId();
    const bool hostile = !ownerIsAlly() && !own;
    // A camp without a user is neither own nor allied, so it can be attacked and spied on but not
    // reinforced. A city can be reinforced whoever owns it.
    return {.attack = hostile, .spy = hostile, .reinforce = _data->type == LocationData::TYPE_CITY};
}

void RadarLocationTile::fill() {
    const auto& location = *_data;
    _levelShown = location.level;
    pickIcon(location.level);
    _firstText = typeName(location.type);
    if (owned(location)) {
        _secondText = getOwnerName(location.user.get());
        // Both branches set the style, because a reused row would otherwise keep the red of an
        // owned place. The label is missing when `fill` runs before `visualize`.
        if (_second) _second->setStyle(TextStyle::white(28, OWNER_RED).atMost(RadarBaseTile::ROW_WIDTH - TEXT_LEFT));
    } else {
        _secondText = Language::gameRadar::wildsNotConquered();
        if (_second) _second->setStyle(TextStyle::narrow(28, INK).atMost(RadarBaseTile::ROW_WIDTH - TEXT_LEFT));
    }
}

void RadarLocationTile::addNameLabel() {
    RadarBaseTile::addNameLabel();
    // The label exists from here on, so `fill` can now give it the style for this place.
    fill();
}

RadarBaseTile::Enabled RadarLocationTile::updateButtons() const {
    // `owned` comes first because it also proves that `user` is not null.
    const bool mine = owned(*_data) && _data->user->id == UserProxy::userId();
    const bool hostile = !mine && !ownerIsAlly();
    return {.attack = hostile, .spy = hostile, .reinforce = owned(*_data)};
}

void RadarBaseTileRenderer::setData(const RadarRow& row) {
    if (!row.model) return;
    // Types 3 and 9 give kind 0, types 5 to 8 give 1, and others give -1, which has no tile. The
    // range test relies on the four resource types being consecutive.
    const int kind = row.type == LocationData::TYPE_CITY || row.type == LocationData::TYPE_ENEMY   ? 0
                     : row.type >= LocationData::TYPE_FOOD && row.type <= LocationData::TYPE_STONE ? 1
                                                                                                   : -1;
    // A new tile takes the record through its constructor; `update` is for a tile that stays.
    if (kind != _kind) {
        discard(_tile);
        _kind = kind;
        if (kind == 0) _tile = add<RadarCityEnemyTile>(row.model);
        if (kind == 1) _tile = add<RadarLocationTile>(row.model);
    } else if (_tile) {
        _tile->update(row.model);
    }
    if (_tile) _tile->setSeparatorVisibility(row.separatorVisibility);
}

std::vector<RadarRow> RadarTilesContainer::rowsOf(const std::vector<std::shared_ptr<LocationDataObject>>& list,
                                                  int id) {
    // The limit counts list positions, not rows: if 2 of the first 100 entries are null, 98 rows
    // come out and later entries do not fill in.
    const int count = std::min(static_cast<int>(list.size()), MAX_ITEMS);
    // The first record's type stands for the whole list, so one list uses one kind of tile. `id`
    // takes its place when the first entry is null.
    const int type = list.empty() || !list.front() ? id : list.front()->type;
    std::vector<RadarRow> rows;
    for (int index = 0; index < count; ++index)
        if (list[index]) rows.push_back({.type = type, .model = list[index], .separatorVisibility = !rows.empty()});
    return rows;
}

void RadarTilesContainer::onAddedToStage() {
    Sprite::onAddedToStage();
    // A return to the stage keeps the list already built.
    if (_list) return;
    _list = add<List<RadarRow>>();
    _list->setSize(_size.width, _size.height);
    _list->scrollOnly(Axis::VERTICAL);
    _list->setVerticalScrollPolicy(ScrollPolicy::ON);
    _list->setRenderer<RadarBaseTileRenderer>();
    _list->setItems(rowsOf(_locations, _id));
}

void RadarTilesContainer::onDispose() {
    _locations.clear();
    discard(_list);
    Sprite::onDispose();
}

} // namespace qm
