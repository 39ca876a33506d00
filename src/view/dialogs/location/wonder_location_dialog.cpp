/*
 * Shows a wonder or an obelisk with its level, rows for owner, state and reinforcements, and
 * buttons that depend on who holds it. Level, state and time enter through take(): from the cell
 * at opening, later from requested info, a held place or a replaced cell. update() has to follow
 * take(), since it rebuilds the rows and sets the buttons from those values. A replaced cell, a
 * squad notice or the end of a period asks for the info again, and onInfo() draws the answer.
 */
#include "view/dialogs/location/wonder_location_dialog.hpp"

#include "game/content/file_list.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/events/lifecycle.hpp"
#include "game/core/events/march.hpp"
#include "game/language/common.hpp"
#include "game/language/location.hpp"
#include "game/language/location_view_dialog.hpp"
#include "game/language/tab_alliance_list.hpp"
#include "game/language/tab_alliance_member_city.hpp"
#include "game/language/world_wonder.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/model/world_location.hpp"
#include "game/model/world_proxy.hpp"
#include "game/protocol/records/alliance.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/rules/location_data.hpp"
#include "platform/base/numbers.hpp"
#include "view/dialogs/location/wonder_rules.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/fit_width.hpp"
#include "view/widgets/image_frames.hpp"
#include "view/widgets/labels.hpp"
#include "view/widgets/small_components.hpp"

namespace qm {

namespace {

using namespace Language;

constexpr double PICTURE_TOP = 125;
constexpr double PICTURE_SIDE = 150;
constexpr double ROW_GAP = 10;
constexpr double BUTTON_GAP = 20;
constexpr double FOOT = 40;
constexpr double EMBLEM_SCALE = 0.6;
// Rows begin their contents at CONTENT_X - 24, which is 276 from the row's own left edge.
constexpr double CONTENT_X = 300;
constexpr double EMBLEM_ROOM = 60;
/// Of the captions and the time left from the row's ends, clear of the window's rim.
constexpr double ROW_INSET = 14;
constexpr double EMBLEM_GAP = 10;
/// Between a row's caption and what a long owner's name moves left to.
constexpr double CAPTION_GAP = 24;

/// Where the owner's emblem begins and how wide his name may be, `lead` being what stands before the name.
struct OwnerPlace {
    double x;
    double maxWidth;
};

/// Under the other rows' contents, unless the name would then run past the row's end: then as far left as it needs,
/// up to the caption. Only a name that the whole row cannot hold is cut.
OwnerPlace ownerPlace(double captionRight, double lead, double nameWidth) {
    // Say right is 600, captionRight 150 and lead 60. A name 200 wide starts at 276; one 300 wide
    // moves left to 600 - 60 - 300 = 240 and still fits whole; one 400 wide would need 140, stops
    // at 150 + 24 = 174 and is cut to 600 - 174 - 60 = 366.
    const double right = WonderLocationTile::WIDTH - ROW_INSET;
    const double x = std::max(captionRight + CAPTION_GAP, std::min(CONTENT_X - 24, right - lead - nameWidth));
    const double room = right - x - lead;
    return {x, nameWidth > room ? room : TextLayout::UNBOUNDED};
}

// Splits a key at its '#': "12#7" gives the point (12, 7). std::stoi throws on a part that does
// not start with a number and on one too large for int; both become nullopt, so a malformed key
// does not stop the loop in onAllianceCells().
std::optional<Point> pointOf(const std::string& key) {
    const auto hash = key.find('#');
    if (hash == std::string::npos) return std::nullopt;
    try {
        return Point(std::stoi(key.substr(0, hash)), std::stoi(key.substr(hash + 1)));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

void WonderLocationTile::visualize() {
    const auto line = addStretched("resource_helper_separator", Rect(0, HEIGHT - 12, WIDTH, 12));
    std::string text;
    switch (_kind) {
    case OWNER_TYPE:
    case NO_OWNER_TYPE: text = common::master(); break;
    case STATE_TYPE: text = tabAllianceList::activity(); break;
    case REINFORCEMENT_TYPE: text = tabAllianceMemberCity::btnReinforce(); break;
    }
    // Made before the contents, hence the two switches: the rows line up with the caption, and
    // addOwner() also needs its width.
    const auto caption = addLabel(text + common::doubleDot(), TextStyle::narrow(40, INK));
    // Centred in the part above the separator, not in the tile's full height.
    place(caption).x(ROW_INSET).centerVertically(Rect(0, 0, WIDTH, line->y()));
    switch (_kind) {
    case OWNER_TYPE: addOwner(caption); break;
    case NO_OWNER_TYPE: {
        const auto none = addLabel(worldWonder::otsutstvuet(), TextStyle::white(34, INK));
        place(none).x(CONTENT_X - 24).centerVertically(caption);
        break;
    }
    case STATE_TYPE: addState(caption); break;
    case REINFORCEMENT_TYPE: addReinforcements(caption); break;
    }
}

void WonderLocationTile::addOwner(const Ref<Label>& caption) {
    // update() picks OWNER_TYPE only when the cell has an alliance owner with an id above 0, which
    // is what allows the dereference here.
    const auto& owner = *_cell->location->allianceOwner;
    const auto name = addLabel("[" + owner.tag + "] " + owner.name, TextStyle::white(34, INK));
    // Measured before a limit is set, because the load handler needs the full width again, not
    // that of a name already cut.
    const double nameWidth = name->width();
    const double captionRight = caption->x() + caption->width();
    // Room for the emblem to its left once that is in.
    const OwnerPlace before = ownerPlace(captionRight, EMBLEM_ROOM, nameWidth);
    name->setMaxWidth(before.maxWidth);
    place(name).x(before.x).centerVertically(caption);
    // Hidden until it is in, then the name moves to its right.
    const auto emblem = addPicture(FileList::contentArmsPath() + owner.arms, {},
                                   {.scale = EMBLEM_SCALE, .align = ImageURL::ALIGN_TOP_LEFT});
    emblem->setVisible(false);
    // The handler takes plain pointers to parts of this same row; owning ones could make the parts
    // keep each other alive.
    listen(emblem, ImageURL::COMPLETE_LOAD,
           [emblem = emblem.get(), name = name.get(), caption = caption.get(), captionRight, nameWidth] {
               emblem->setVisible(true);
               // The real width replaces the 60 held free until now: an emblem 80 wide makes the
               // lead 90, so the limit on the name is worked out afresh and may tighten, loosen or
               // go.
               const OwnerPlace after = ownerPlace(captionRight, emblem->width() + EMBLEM_GAP, nameWidth);
               name->setMaxWidth(after.maxWidth);
               place(emblem).x(after.x).centerVertically(Rect(0, 0, WIDTH, HEIGHT - 12));
               place(name).rightOf(emblem, EMBLEM_GAP).centerVertically(caption);
           });
    // Copied, since the cell may be replaced before the tap comes.
    const int allianceId = owner.id;
    onTap(emblem, [allianceId] {
        if (allianceId <= 0) return;
        // The row does not know under which of the two names its pop-up was opened, so it closes
        // both.
        PanelManager::close(Panels::WONDER_LOCATION_DIALOG.name);
        PanelManager::close(Panels::OBELUS_LOCATION_DIALOG.name);
        dispatch(UserActionStream::ALLIANCE_GET_INFO_ALLIANCE, {allianceId});
    });
}

void WonderLocationTile::addState(const Ref<Label>& caption) {
    // The image's name ends in the state's number, so a new state needs an image of its own.
    const auto icon = addImage(std::string(WONDER_STATE_ICON) + std::to_string(_state.state));
    place(icon).x(CONTENT_X - 24).centerVertically(caption);
    const auto text = addLabel(wonder::stateText(_state.state), TextStyle::white(34, INK));
    place(text).rightOf(icon, 10).centerVertically(caption);
    // _timeLeft and its listener are made only past this point, so showTimeLeft() does not run
    // without a label.
    if (!wonder::showsTimeLeft(_state.state)) return;
    _timeLeft = addLabel({}, TextStyle::white(34, INK));
    const auto clock = addImage("time_icon");
    // The time is filled in and aligned first: the clock stands to its left, and the state's text
    // gets the room that remains up to the clock.
    showTimeLeft();
    place(clock).leftOf(_timeLeft, 8).centerVertically(caption);
    // A long state beside a countdown with its units set apart, «Перемирие 02 ч 32 мин», is drawn smaller rather
    // than running under the clock.
    fitWidth(*text, clock->x() - 10 - text->x());
    // Centred once more, as shrinking may have changed the text's height.
    place(text).rightOf(icon, 10).centerVertically(caption);
    listen(ManagerStream::UPDATE_TIME, &WonderLocationTile::showTimeLeft);
}

void WonderLocationTile::showTimeLeft() {
    // Counts down to _state.time: 100 now and 160 at the end show 60 seconds. Past the end it
    // stays at 0 instead of going negative.
    const int left = std::max(0, secondsBetween(GameProxy::serverTime(), _state.time));
    _timeLeft->setText(GameUtils::getTimeToStringUniversal(left));
    // Aligned on every tick, because the width of the text changes with its digits.
    place(_timeLeft).alignRight(Rect(0, 0, WIDTH - ROW_INSET, 0)).centerVertically(Rect(0, 0, WIDTH, HEIGHT - 12));
}

void WonderLocationTile::addReinforcements(const Ref<Label>& caption) {
    const auto icon = addImage("wonder_location_ico_reinforce");
    place(icon).x(CONTENT_X - 24).centerVertically(caption);
    // The trailing underscore matters: a variable named place would hide the place() function
    // called below.
    const auto& place_ = *_cell->location;
    // Counted once, when the row is made; a later change shows when update() builds a new row.
    const auto count = HelperUserInfo::getDefenceInAllianceLocation(place_.x, place_.y).size();
    const auto text = addLabel(locationViewDialog::countTroops() + std::to_string(count), TextStyle::white(34, INK));
    place(text).rightOf(icon, 10).centerVertically(caption);
}

const PopupRow& WonderLocationDialog::row() const {
    static const PopupRow row{
        .link = GoTo::OPEN_WORLD,
        .closing = Closing::ALL_BEFORE,
        .bookmark = BookmarkToggle::ONE_BUTTON,
        .marches = {{MARCH_ATTACK, {}}, {MARCH_SPY, {}}, {MARCH_REINFORCE, {}}, {MARCH_JOINT_ATTACK, {}}},
        .source = MarchSource::UNTOUCHED};
    return row;
}

std::string WonderLocationDialog::title() const {
    return GameUtils::toUp(location::name(record().type));
}

std::string_view WonderLocationDialog::openingSound() const {
    // Any type other than the wonder gets the obelisk's sound.
    return record().type == LocationData::TYPE_WONDER ? "world_wonder_click_v2" : "obelisk_click";
}

void WonderLocationDialog::addLevel(View& frame) {
    // Only the number's label is kept, so that update() can change the level without rebuilding
    // the picture block.
    _badgeValue = addBadge(frame, _level)->value;
}

void WonderLocationDialog::initializeContent() {
    // Must precede addLevel(), which reads _level for the badge, and update(), which reads all
    // three values.
    take(record().level, record().locationState, record().statusTime);
    auto block = window().add<View>();
    const auto frame = block->addImage("outline_150_150_back");
    const auto url =
        DictionaryInfo::locations().orEmpty(record().type).getIconSource(record().level, {}, -1, record().subtype);
    block->addPicture(url, frame->bounds().center(), {.box = Size(PICTURE_SIDE, PICTURE_SIDE)});
    addLevel(*block);
    place(block).x(MARGIN).y(PICTURE_TOP);

    _bookmark = addBookmarkToggle();
    place(_bookmark).rightOf(block, 30).centerVertically(block);
    const auto link = addPositionLink(32);
    place(link).rightOf(_bookmark, 24).centerVertically(block);
    // Kept because update() builds the rows anew each time and needs the height at which they
    // start.
    _rowsTop = addSeparator("resource_helper_separator", block->bottom() + 12)->bottom() + ROW_GAP;

    _view = addWindowButton<GreenRegularButton>(locationViewDialog::viewBtn(), [this] {
        // _info stays null until onInfo() has an answer for this place, and the panel opened here
        // needs it.
        if (!_info) return;
        PanelManager::open(Panels::MIRACLE_DIALOG, {.info = _info});
        close();
    });
    _reinforce = addMarchButton(MARCH_REINFORCE);
    _attack = addMarchButton(MARCH_ATTACK);
    _spy = addMarchButton(MARCH_SPY);
    _joint = addMarchButton(MARCH_JOINT_ATTACK);

    // Draws at once from what the cell knows, then asks for the info; the answer redraws the rows
    // through onInfo().
    update();
    requestInfo();
    listen(ManagerStream::ALLIANCE_LOCATION_INFO_ADD, &WonderLocationDialog::onInfo);
    listen(ManagerStream::ALLIANCE_LOCATION_INFO_UPDATE, &WonderLocationDialog::onHeldChanged);
    listen(ManagerStream::WORLD_UPDATE_LOCATION, &WonderLocationDialog::onWorldCells);
    listen(ManagerStream::ALLIANCE_UPDATE_LOCATION, &WonderLocationDialog::onAllianceCells);
    listen(ManagerStream::UPDATE_TIME, &WonderLocationDialog::onTick);
    listenToSquads([this] { requestInfo(); });
}

// Sets the three together so that they come from one source. It draws nothing; the caller runs
// update() afterwards.
void WonderLocationDialog::take(int level, int state, int time) {
    _level = level;
    _state = state;
    _time = time;
}

void WonderLocationDialog::update() {
    if (_badgeValue) _badgeValue->setText(std::to_string(_level));
    // The rows are replaced, not changed in place, while the picture, link and buttons stay.
    // Discarding also removes a reinforcement row that is no longer wanted, as it is built again
    // only when the reinforce button shows.
    discard(_ownerRow);
    discard(_stateRow);
    discard(_reinforceRow);

    const auto& owner = record().allianceOwner;
    // An owner record with id 0 counts as no owner, both for the row and for the buttons.
    const bool held = owner && owner->id > 0;
    _ownerRow = window().add<WonderLocationTile>(
        held ? WonderLocationTile::OWNER_TYPE : WonderLocationTile::NO_OWNER_TYPE, cell());
    place(_ownerRow).centerHorizontally(window().area()).y(_rowsTop);
    _stateRow = window().add<WonderLocationTile>(WonderLocationTile::STATE_TYPE, cell(),
                                                 WonderLocationTile::State{_state, _time});
    place(_stateRow).centerHorizontally(window().area()).below(_ownerRow, ROW_GAP);

    const auto alliance = UserProxy::alliance();
    const auto buttons = wonder::buttonsOf(held ? owner->id : 0, alliance ? alliance->id : 0, _state, _info != nullptr);
    _view->setEnabled(buttons.viewEnabled);
    _reinforce->setVisible(buttons.reinforce);
    // Attack, spy and joint attack go together: one flag decides whether they are there, the other
    // whether they can be pressed.
    for (const auto& each : {_attack, _spy, _joint}) {
        each->setVisible(buttons.attacks);
        each->setEnabled(buttons.attacksEnabled);
    }
    // The buttons start under the state row, or under the reinforcement row if there is one.
    double below = _stateRow->bottom();
    if (buttons.reinforce) {
        _reinforceRow = window().add<WonderLocationTile>(WonderLocationTile::REINFORCEMENT_TYPE, cell());
        place(_reinforceRow).centerHorizontally(window().area()).below(_stateRow, ROW_GAP);
        below = _reinforceRow->bottom();
    }
    layButtonsOut(below);
}

void WonderLocationDialog::layButtonsOut(double below) {
    const auto centreRow = [this](const std::vector<DisplayObject*>& row, double y) {
        // Starts at minus one gap, because a row has one gap fewer than buttons: two of 200 give
        // -20 + 220 + 220 = 420, and in a window 700 wide they begin at 140.
        double width = -BUTTON_GAP;
        for (auto* each : row) width += each->width() + BUTTON_GAP;
        double x = (window().area().width - width) / 2;
        for (auto* each : row) {
            each->setPosition({x, y});
            x += each->width() + BUTTON_GAP;
        }
    };
    const double first = below + 2 * ROW_GAP;
    double bottom = first + _view->height();
    // With reinforce shown, one row holds all the buttons. Otherwise the three attacks get a
    // second row, whose room is kept even when they are hidden. With below at 500 and buttons 80
    // high, the rows start at 520 and 610, and the height is 690 + 40 = 730.
    if (_reinforce->visible()) {
        centreRow({_view.get(), _reinforce.get()}, first);
    } else {
        centreRow({_view.get()}, first);
        const double second = bottom + ROW_GAP;
        centreRow({_attack.get(), _spy.get(), _joint.get()}, second);
        bottom = second + _attack->height();
    }
    fitTemplateHeight(bottom + FOOT);
}

void WonderLocationDialog::requestInfo() {
    dispatch(UserActionStream::ALLIANCE_GET_LOCATION_INFO, {record().type, record().x, record().y});
}

void WonderLocationDialog::onInfo(const std::shared_ptr<LocationInfoDataObject>& info) {
    // Another pop-up, the map or the alliance map may have asked about another place.
    if (!info || info->worldX != record().x || info->worldY != record().y) return;
    // Kept for the view button, which update() can now enable.
    _info = info;
    take(info->level, info->state, info->time);
    update();
}

void WonderLocationDialog::onHeldChanged() {
    const auto held = HelperUserInfo::getAllianceLocationInfoByXY(record().x, record().y);
    // Without a record for this place the earlier values stay, but update() still runs, so the
    // buttons and the squad count are read anew.
    if (held) take(held->level, held->state, held->time);
    update();
}

void WonderLocationDialog::onWorldCells(const WorldCells& cells) {
    const auto found = cells.find(cell()->keyXY);
    // An update without this place, or with a null cell for it, leaves the current cell alone.
    if (found != cells.end() && found->second) replaceCell(found->second);
}

void WonderLocationDialog::onAllianceCells(const AllianceMapChanges& changes) {
    for (const auto& [hexKey, worldKey] : changes) {
        // Each change carries two keys: the world key tells whether it is this place, the hex key
        // finds its entry on the alliance map.
        if (worldKey != cell()->keyXY) continue;
        const auto hex = pointOf(hexKey);
        if (!hex) continue;
        const auto entry = AllianceProxy::allianceMapGetData(int(hex->x), int(hex->y));
        const auto& alliance = entry->alliance;
        // The entry is turned into a world cell so that both kinds of update go through
        // replaceCell(). An entry without an alliance gets id 0, which update() shows as having no
        // owner.
        auto rebuilt = GameUtils::createWorldLocation({.x = entry->worldX,
                                                       .y = entry->worldY,
                                                       .level = entry->level,
                                                       .type = entry->type,
                                                       .allianceId = alliance ? alliance->id : 0,
                                                       .aName = alliance ? alliance->name : std::string(),
                                                       .aTag = alliance ? alliance->tag : std::string(),
                                                       .aArms = alliance ? alliance->arms : std::string(),
                                                       .locationState = entry->state,
                                                       .statusTime = entry->time,
                                                       .subtype = entry->subtype});
        // Both cell handlers find the place by this key, so the new cell has to carry the same
        // one.
        rebuilt->keyXY = worldKey;
        replaceCell(std::move(rebuilt));
    }
}

void WonderLocationDialog::replaceCell(std::shared_ptr<model::WorldLocation> cell) {
    setCell(std::move(cell));
    // Written with this-> because the parameter hides the method and has already been moved from.
    // The bookmark button is handed the new cell too.
    _bookmark->setLocation(this->cell());
    take(record().level, record().locationState, record().statusTime);
    // _info still holds the earlier answer until the new one arrives.
    requestInfo();
    update();
}

void WonderLocationDialog::onTick() {
    // Runs on every time notice and goes on only once the period is over. _time and _state are not
    // touched here; they change when an answer or a new cell brings new values.
    if (!wonder::periodEnded(_time, GameProxy::serverTime(), _state)) return;
    dispatch(ManagerStream::RESET_WORLD, {.x = record().x, .y = record().y, .reset = true});
    requestInfo();
}

} // namespace qm
