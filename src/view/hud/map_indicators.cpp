/*
 * Draws the pointer that leads back to the player's city and the wheel shown while the map loads.
 * The map sends coordinates by event; setPointerCoords() stores them, places the pointer, and then
 * turns the arrow, writes the distance and pushes the pointer off the HUD's icons. Coordinates may
 * come before the pictures exist, in which case visualize() shows the stored ones.
 */
#include "view/hud/map_indicators.hpp"

#include "game/core/events/scene.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/hud.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/distance_text.hpp"
#include "view/hud/hud_actions.hpp"

namespace qm {

namespace {

constexpr double NEAREST_DISTANCE = 1.5;
// Also a mark: keepClearOfIcons() compares the position with it and leaves such a pointer alone.
constexpr Point OFF_SCREEN{-1000, -1000};

struct ArrowPosition {
    Point offset;
    double degrees;
};

// The order must match directionIndex(): left, upper left, up and so on clockwise, with y growing
// downward. Offsets are from the pointer's center.
constexpr std::array<ArrowPosition, 8> ARROW_POSITIONS{{
    {{-87, 0}, 180},
    {{-80, -28}, 225},
    {{0, -48}, -90},
    {{80, -28}, -45},
    {{87, 0}, 0},
    {{80, 28}, 45},
    {{0, 48}, 90},
    {{-80, 28}, 135},
}};

/// The HUD's icons that stand in the columns at both sides of the map, and above its bottom bar.
constexpr std::array<PanelKey<>, 8> ICON_PANELS{
    Panels::QUEST_PANEL,       Panels::CHEST_PANEL, Panels::FIRST_DEPOSIT_PANEL, Panels::EVENTS_PANEL,
    Panels::DAILY_QUEST_PANEL, Panels::BOOST_PANEL, Panels::CHIP_PANEL,          Panels::ATTACK_PANEL};

} // namespace

int WorldHomePointerPanel::directionIndex(double angle) {
    if (angle < 0) angle += 360;
    const int quarter = toInt(angle / 90);
    const double rest = angle - 90.0 * quarter;
    // The last diagonal alone keeps both of its edges.
    const bool pastDiagonal = quarter == 3 ? rest > 57.5 : rest >= 57.5;
    // Each quarter holds an axis and a diagonal, hence two indices. 45 gives 0 + 1 = 1, the upper
    // left; 60 is past the diagonal and gives 2, up; -10 becomes 350, quarter 3 with rest 80, so 6
    // + 1 + 1 = 8, which wraps to 0, left.
    return (2 * (quarter & 3) + (rest >= 32.5) + pastDiagonal) % 8;
}

void WorldHomePointerPanel::initialize() {
    setVisible(false);
    listen(ManagerStream::HOME_POINTER_PLACE, &WorldHomePointerPanel::setPointerCoords);
    listen(ManagerStream::HOME_POINTER_HIDE, [this] { setVisible(false); });
    listen(this, Events::TOUCH, &WorldHomePointerPanel::onHomeTouch);
}

void WorldHomePointerPanel::visualize() {
    const auto back = addImage("home_pointer_back");
    back->centerPivot();
    _arrow = addImage("home_pointer_arrow");
    _arrow->centerPivot();
    _distance = add<FittedText>(TextStyle::narrow(30).centered(), back->bounds().inflated(-14, 0));
    showCoords();
}

void WorldHomePointerPanel::setPointerCoords(const HomePointerCoords& coords) {
    // At a distance of 1.4 the pointer hides and keeps its former coordinates.
    setVisible(coords.distance >= NEAREST_DISTANCE);
    if (!visible()) return;
    _coords = coords;
    const auto [x, y] = coords.point;
    // A point that is not a number cannot be rounded to a pixel, so the pointer is parked far
    // outside.
    setPosition(std::isnan(x) || std::isnan(y) ? OFF_SCREEN : Point(toInt(x), toInt(y)));
    // showCoords() uses the arrow and the distance text, which do not exist before visualize().
    if (_arrow) {
        showCoords();
        keepClearOfIcons();
    }
}

void WorldHomePointerPanel::keepClearOfIcons() {
    if (!parent() || position() == OFF_SCREEN) return;
    // Toward the middle of the screen, where the map has no icons; never back onto one passed already.
    const double middle = panelWidth() / 2.0;
    // Chosen once, from where the pointer starts. Changing sides midway could send it back and
    // forth between two icons.
    const double toward = x() < middle ? 1 : -1;
    for (const auto key : ICON_PANELS) {
        for (IPanel* panel : PanelManager::getPanel(key)) {
            const auto* icon = dynamic_cast<const DisplayObject*>(panel);
            if (!icon || !icon->visible() || !icon->stage()) continue;
            const Rect taken = icon->boundsIn(parent());
            // Measured again for each icon, since an earlier one may have moved the pointer.
            const Rect mine = boundsIn(parent());
            if (!mine.intersects(taken)) continue;
            // Moving right, an icon that ends at 130 and a pointer that starts at 90 give 40;
            // moving left, an icon from 900 and a pointer up to 960 give -60. The two then just
            // touch.
            const double by = toward > 0 ? taken.right() - mine.x : taken.x - mine.right();
            setX(x() + by);
        }
    }
}

void WorldHomePointerPanel::showCoords() {
    const auto& arrow = ARROW_POSITIONS[directionIndex(_coords.angle)];
    _arrow->setPosition(arrow.offset);
    _arrow->setRotation(toRadians(arrow.degrees));
    _distance->show(model::distanceText(_coords.distance));
}

void WorldHomePointerPanel::onHomeTouch(const TouchEvent& event) {
    // Whatever is not a still tap is passed on to the camera, so a drag that begins on the pointer
    // still moves the map.
    if (!isTap(event, this, Tap::STILL)) return dispatch(ManagerStream::POINTER_MOVE_CAMERA, &event);
    dispatch(ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON, {.position = CityProxy::position()});
    Hud::playClick();
}

void LoadingMapPanel::visualize() {
    setTouchable(false);
    _picture = addImage("map_loader");
    // Without the centered pivot the picture would swing around its corner instead of turning in
    // place.
    _picture->centerPivot();
    tweenStart();
}

void LoadingMapPanel::tweenStart() {
    _picture->setRotation(0);
    // Each turn starts the next when it completes. The jump from 360 back to 0 does not show, as
    // both look the same.
    tween(_picture, 1, {.rotation = toRadians(360), .ease = Ease::LINEAR, .onComplete = [this] { tweenStart(); }});
}

} // namespace qm
