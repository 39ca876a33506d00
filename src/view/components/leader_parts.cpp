/*
 * Supplies the small parts of leaderboard rows: a badge for the place, a slot for the alliance's
 * emblem, a tagged name and a jump to a map position. The badge and the slot each rebuild their
 * content on a change, discarding the old pictures first. A tap on an emblem asks for that
 * alliance's information through the action stream.
 */
#include "view/components/leader_parts.hpp"

#include "game/content/file_list.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/panel_manager.hpp"
#include "game/protocol/records/user.hpp"
#include "view/components/location_links.hpp"

#include <array>

namespace qm {
namespace {

// Both lists run from the first place down and are indexed by the place less one.
constexpr std::array TROPHIES{"rating_icon_gold", "rating_icon_silver", "rating_icon_bronze"};
constexpr std::array MEDALS{"rating_gold", "rating_silver", "rating_bronze"};
constexpr double NUMBER_GAP = 2;

} // namespace

void PlaceBadge::onCreate() {
    View::onCreate();
    show();
}

void PlaceBadge::setPlace(int place) {
    _place = place;
    show();
}

void PlaceBadge::show() {
    discard(_back);
    discard(_medal);
    discard(_number);
    const bool medalled = _place >= 1 && _place <= LAST_MEDAL;
    // Clamped so that the index is valid for any place; 0 gives 0. Whether a medal is really shown
    // is decided by `medalled`.
    const auto index = static_cast<std::size_t>(std::clamp(_place, 1, LAST_MEDAL) - 1);
    const std::string number = std::to_string(_place);
    // These two styles share the back plate. The medal style falls back to the number for places
    // that have no medal.
    if (_style == Style::MEDAL || _style == Style::NUMBER) {
        _back = addImage("level_location_back");
        if (medalled && _style == Style::MEDAL) {
            _medal = addImage(MEDALS.at(index));
            place(_medal).centerIn(*_back);
        } else {
            _number = addLabel(number, TextStyle::white(30).centered());
            place(_number).centerIn(*_back);
        }
        return;
    }
    // The trophy's place is kept without one, so that the number stands where it does on the other rows.
    // The picture before the text, so that a list's pictures of one atlas draw together.
    _medal = addImage(medalled ? TROPHIES.at(index) : TROPHIES.front());
    _number = addLabel(number, TextStyle::white(28, INK).centered());
    _medal->setVisible(_place >= 1);
    // Past the last medal the first trophy stands in, dimmed. Below place 1 it is hidden but still
    // serves to position the number.
    if (_place > LAST_MEDAL) _medal->setAlpha(DIMMED);
    if (_style == Style::TROPHY_NUMBER_UNDER) {
        place(_number).centerHorizontally(*_medal).below(*_medal, NUMBER_GAP);
    } else {
        // The number goes on top here, so the trophy moves down by the number's height and the gap
        // of 2.
        place(_medal).y(_number->height() + NUMBER_GAP);
        place(_number).centerHorizontally(*_medal).y(0);
    }
}

void EmblemSlot::onCreate() {
    View::onCreate();
    // The slot keeps its size whatever it shows.
    addStretched("small_tile_template", Rect(0, 0, _side, _side))->setAlpha(0);
    // Starts with the default icon until an alliance is given.
    show(std::string(), 0);
}

// A `tapped` of 0 or less makes a picture that does not react. With empty `arms` the default icon
// is shown and takes no tap either, whatever the id.
void EmblemSlot::show(const std::string& arms, int tapped) {
    discard(_picture);
    const Point centre(_side / 2, _side / 2);
    if (arms.empty()) {
        const auto icon = addImage("default_alliance_icon");
        place(icon).centerIn(Rect(0, 0, _side, _side));
        _picture = icon;
        return;
    }
    const auto emblem = addPicture(arms, centre, {.scale = EMBLEM_SCALE});
    _picture = emblem;
    // The listener goes with the picture.
    if (tapped > 0) {
        // The id is captured by value, so the alliance's record need not outlive the call.
        onTap(
            emblem, [tapped] { dispatch(UserActionStream::ALLIANCE_GET_INFO_ALLIANCE, {.id = tapped}); }, Tap::STILL);
    }
}

void EmblemSlot::show(const AllianceDataObject* alliance) {
    // No alliance, or one without a positive id, shows as the default icon.
    if (!alliance || alliance->id <= 0) return show(std::string(), 0);
    show(FileList::contentArmsPath() + alliance->arms, alliance->id);
}

// `MEMBER` goes by the alliance's id, any other rule by its name not being empty. Tag "AB" and
// name "Max" give "[AB] Max"; without an alliance the name is returned unchanged.
std::string taggedName(const AllianceDataObject* alliance, TagRule rule, const std::string& name) {
    const bool tagged = alliance && (rule == TagRule::MEMBER ? alliance->id > 0 : !alliance->name.empty());
    return tagged ? "[" + alliance->tag + "] " + name : name;
}

void goToPositionFrom(std::initializer_list<std::string_view> dialogs, Point position) {
    // The dialogs are closed in the order given, before the move starts.
    for (const std::string_view dialog : dialogs) PanelManager::close(dialog);
    goToPosition(position, GoTo::BY_SCREEN);
}

} // namespace qm
