/*
 * Keeps the city's slots with their zones and taken marks, and puts a tappable marker on each free
 * slot of one zone. The markers are made by show from the slots as they then stand, so a later
 * busy or setSlots is seen only after the next show. A tapped marker sends its position, which is
 * also what busy finds a slot by.
 */
#include "view/scenes/city/grid.hpp"

#include "game/core/events/building.hpp"

namespace qm {

void CeilMap::onCreate() {
    GameModeCursorSpriteSEX::onCreate();
    setName("slot");
    setUseHandCursor(true);

    const auto makeMarker = [this](int id) {
        return make<TimelineContainerNotStoped>(CollectionAnimation::configTimelineAnimation()[id], this, Point(),
                                                true);
    };
    _idleMarker = makeMarker(CollectionAnimation::ID_EFFECT_GRID_CEIL_NOT_LOAD);
    _hoverMarker = makeMarker(CollectionAnimation::ID_EFFECT_GRID_CEIL_OVER);
    _hoverMarker->hide();

    using namespace ManagerStream;
    listen(this, TouchEXEvent::TOUCH_DOWN, [this] { dispatch(BUILDING_GRID_SELECTED_CEIL, position()); });
    listen(this, TouchEXEvent::TOUCH_OVER, [this] {
        // Until the hover animation has loaded the idle marker stays, so the slot does not go
        // blank; the event is sent either way.
        if (_hoverMarker->isLoadAnimation()) setHovered(true);
        dispatch(BUILDING_GRID_OVER_CEIL, position());
    });
    listen(this, TouchEXEvent::TOUCH_OUT, [this] {
        setHovered(false);
        dispatch(BUILDING_GRID_OUT_CEIL);
    });
}

void CeilMap::onDispose() {
    _idleMarker.reset();
    _hoverMarker.reset();
    GameModeCursorSpriteSEX::onDispose();
}

void CeilMap::setHovered(bool hovered) {
    (hovered ? _hoverMarker : _idleMarker)->show();
    (hovered ? _idleMarker : _hoverMarker)->hide();
}

void Grid::setSlots(const std::vector<CitySlot>& slots) {
    _slots.clear();
    for (const auto& slot : slots) _slots.push_back({slot});
}

void Grid::busy(Point position, bool taken) {
    for (auto& slot : _slots) {
        // The position must match exactly; if no slot has it, nothing changes.
        if (slot.position == position) slot.taken = taken;
    }
}

void Grid::show(int zone) {
    _shownZone = zone;
    disposeChildren();
    for (const auto position : freeSlots(zone)) add<CeilMap>()->setPosition(position);
}

std::vector<Point> Grid::freeSlots(int zone) const {
    std::vector<Point> positions;
    for (const auto& slot : _slots) {
        // NO_ZONE matches no slot, so show with it just clears the markers.
        if (zone != NO_ZONE && slot.zone == zone && !slot.taken) positions.push_back(slot.position);
    }
    return positions;
}

Point Grid::findEmptyCeil(int zone) const {
    const auto positions = freeSlots(zone);
    // With no free slot the result is a default Point.
    return positions.empty() ? Point() : positions.front();
}

bool Grid::findCeilOnDisplay(int zone, const Rect& area) const {
    const auto positions = freeSlots(zone);
    // The left and top edges do not count: in an area starting at x 100, a slot at 100 is out.
    return std::any_of(positions.begin(), positions.end(),
                       [&](Point at) { return area.contains(at) && at.x > area.x && at.y > area.y; });
}

} // namespace qm
