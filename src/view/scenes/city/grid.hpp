#pragma once

#include "view/graphics/animation/scene_skins.hpp"
#include "view/graphics/animation/timeline_container.hpp"
#include "view/graphics/sprite_sex.hpp"

namespace qm {

/// A free slot on show. It reports on the manager bus: a hovering pointer, and the choice as soon as a touch begins.
class CeilMap : public GameModeCursorSpriteSEX {
protected:
    void onCreate() override;
    void onDispose() override;

private:
    void setHovered(bool hovered);

    Ref<TimelineContainer> _idleMarker;
    Ref<TimelineContainer> _hoverMarker;
};

/// The building slots of a city. Its children are the free slots of one zone, while a building is being placed.
class Grid : public Sprite {
public:
    static constexpr int NO_ZONE = -1;

    /// All are free again; what is on show does not change.
    void setSlots(const std::vector<CitySlot>& slots);
    /// Of the slots exactly there. One on show stays until the next `show` or `hide`.
    void busy(Point position, bool taken);

    void show(int zone);
    void hide() { show(NO_ZONE); }
    /// The zone on show.
    int isShow() const { return _shownZone; }

    /// The first free slot of the zone, or (0, 0).
    Point findEmptyCeil(int zone) const;
    /// Whether one lies strictly inside the area.
    bool findCeilOnDisplay(int zone, const Rect& area) const;

private:
    struct Slot : CitySlot {
        bool taken = false;
    };

    std::vector<Point> freeSlots(int zone) const;

    std::vector<Slot> _slots;
    int _shownZone = NO_ZONE;
};

} // namespace qm
