/*
 * Turns a test's wishes into raw input: taps, drags, pinches, wheel turns, typed text and keys. A
 * target given as a string goes through aim, which pans the city or the world map where needed and
 * asks locate for a point that can be pressed. Strokes are made by touch, which runs frames but
 * does not settle, so that panning can string several together; the public gestures settle at
 * their end. What cannot be done ends in fail, which throws.
 */
#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/kit/scroller.hpp"
#include "sandbox/driver/driver.hpp"
#include "sandbox/driver/screen.hpp"
#include "view/scenes/world/map_tile.hpp"

namespace qm::sandbox {

namespace {

constexpr int MOVES = 8;
constexpr int RESTING_FRAMES = 6;

// Names are in lower case, because parseKey lowers its input before comparing.
constexpr std::pair<std::string_view, int> KEYS[]{
    {"back", Key::BACK},   {"menu", Key::MENU},           {"search", Key::SEARCH}, {"escape", Key::ESCAPE},
    {"enter", Key::ENTER}, {"backspace", Key::BACKSPACE}, {"delete", Key::DELETE}, {"tab", Key::TAB},
    {"space", Key::SPACE}, {"left", Key::LEFT},           {"right", Key::RIGHT},   {"up", Key::UP},
    {"down", Key::DOWN},   {"home", Key::HOME},           {"end", Key::END},       {"`", Key::BACKQUOTE},
};

// The last word is the key and modifiers may stand in any order before it: "Ctrl+S" gives the code
// of a capital S with ctrl set. A single letter or digit is its own code; longer names come from
// KEYS. An unknown name, or a modifier alone, gives nothing.
std::optional<KeyInput> parseKey(std::string_view name) {
    const auto words = text::split(text::toLower(name), "+");
    const auto has = [&](std::string_view modifier) { return std::ranges::count(words, modifier) > 0; };
    const std::string& last = words.back();
    int code = last.size() == 1 && std::isalnum(last[0]) ? std::toupper(last[0]) : 0;
    for (const auto& [keyName, keyCode] : KEYS) {
        if (keyName == last) code = keyCode;
    }
    if (code == 0) return {};
    return KeyInput{code, has("ctrl"), has("alt"), has("shift")};
}

Rect screenArea() {
    return display().stage().localBounds();
}

/// The frontmost one that is in reach and has more to show.
std::optional<Screen::Sight> findScroller() {
    std::optional<Screen::Sight> found;
    for (const auto& sight : Screen::sights([](DisplayObject& object) {
             auto* scroller = dynamic_cast<Scroller*>(&object);
             return scroller && scroller->maxScrollPosition() != Point();
         })) {
        // Later sights overwrite earlier ones, so the last that can be pressed wins.
        if (Screen::pressPoint(sight)) found = sight;
    }
    return found;
}

/// "@X,Y", a cell of the world map; nothing for "@TYPE" or any other target.
std::optional<Point> cellOf(std::string_view target) {
    if (!target.starts_with('@')) return std::nullopt;
    const auto parts = text::split(target.substr(1), ",");
    if (parts.size() != 2) return std::nullopt;
    const double x = parseNumber(text::trim(parts[0]));
    const double y = parseNumber(text::trim(parts[1]));
    // Whole numbers only: "@12, 7" is the cell 12, 7, while "@1.5,2" is no cell and is then
    // treated as a name.
    if (!std::isfinite(x) || !std::isfinite(y) || x != std::floor(x) || y != std::floor(y)) return std::nullopt;
    return Point(x, y);
}

/// The name of the world map's object for that cell.
std::string locationName(Point cell) {
    // The cell 12, 7 gives "location 12#7". aim puts another # in front, and locate strips just
    // that first one.
    return fmt::format("location {}#{}", toInt(cell.x), toInt(cell.y));
}

} // namespace

std::optional<Point> Driver::locate(std::string_view target) const {
    const bool isBuilding = target.starts_with('@');
    if (isBuilding || target.starts_with('#')) {
        // A building's name includes its @, while the # merely marks a name and is cut off. An
        // object that is found but covered gives nothing; if none has the name, the whole target
        // is looked for as a text.
        if (auto* object = Screen::findNamed(target.substr(isBuilding ? 0 : 1))) {
            return Screen::pressPoint({object, Screen::visibleArea(*object)});
        }
    }
    const auto found = Screen::findText(target);
    return found ? std::optional(found->area.center()) : std::nullopt;
}

Point Driver::aim(std::string_view target) {
    // Cells are tried first, since they share the @ with buildings.
    if (const auto cell = cellOf(target)) {
        panToCell(*cell);
        const auto point = locate("#" + locationName(*cell));
        if (!point) fail(fmt::format("the world map shows no place at {}, {}", cell->x, cell->y));
        return *point;
    }
    if (target.starts_with('@')) panTo(std::string(target));
    const auto point = locate(target);
    if (!point) fail(fmt::format("\"{}\" is not on the screen, or is covered", target));
    return *point;
}

void Driver::tap(std::string_view target) {
    tap(aim(target));
}

void Driver::tap(Point point) {
    input().press(point);
    // Gives the press a frame of its own before the finger lifts.
    frame();
    input().release(point);
    settle();
}

void Driver::doubleTap(std::string_view target, Milliseconds gap) {
    doubleTap(aim(target), gap);
}

void Driver::doubleTap(Point point, Milliseconds gap) {
    if (gap < Milliseconds(0)) fail("a double tap's gap cannot be negative");
    input().press(point);
    frame();
    input().release(point);
    // Every frame of the gap runs, as on a device, but nothing waits for calm: the blink goes on.
    runFrames(gap);
    input().press(point);
    frame();
    input().release(point);
    settle();
}

// Drags the city until the building lies in the middle zone, stops moving, or 12 drags are spent.
// It reports no failure, not even for an unknown name: aim looks for the target afterwards and
// fails there.
void Driver::panTo(const std::string& name) {
    constexpr int MOST_DRAGS = 12;
    const Rect middle = screenArea().inflated(-screenArea().width / 4, -screenArea().height / 3);
    std::optional<Point> former;
    for (int drags = 0; drags < MOST_DRAGS; ++drags) {
        const auto* building = Screen::findNamed(name);
        if (!building) return;
        const Point place = building->boundsIn(nullptr).center();
        // One near the city's edge never gets to the middle.
        if (middle.contains(place) || (former && distance(place, *former) < 1)) return;
        former = place;
        const Point way = middle.center() - place;
        // The stroke is as long as the way left, but at most the zone's width, and is centred on
        // the screen. With a zone 400 wide, a way of 1000 is cut to 400 and a way of 100 is made
        // whole.
        const Point stroke = way * std::min(1.0, middle.width / way.length());
        touch(middle.center() - stroke / 2, middle.center() + stroke / 2);
    }
}

// Works like panTo, but fails when the map is closed, stands still or stays too far off after the
// last drag.
void Driver::panToCell(Point cell) {
    // A drag moves the map by a cell or two: enough to reach the wonders from a home near the middle.
    constexpr int MOST_DRAGS = 1000;
    const Rect middle = screenArea().inflated(-screenArea().width / 4, -screenArea().height / 3);
    std::optional<Point> former;
    for (int drags = 0;; ++drags) {
        // Looked up again for each drag, since frames run in between and the object may have been
        // replaced.
        const auto* map = Screen::findNamed("worldMap");
        if (!map) fail("the world map is not open");
        const Point place = map->localToGlobal(MapTile::getTilePosition(cell));
        if (middle.contains(place)) break;
        if (drags == MOST_DRAGS) {
            fail(fmt::format("{} drags left the cell {}, {} still {} px away: use the coordinates dialog", MOST_DRAGS,
                             cell.x, cell.y, toInt(distance(place, middle.center()))));
        }
        if (former && distance(place, *former) < 1) fail("the world map does not move");
        former = place;
        const Point way = middle.center() - place;
        const Point stroke = way * std::min(1.0, middle.width / way.length());
        touch(middle.center() - stroke / 2, middle.center() + stroke / 2);
    }
    // Lets the loading panel open, if it is going to, before its absence is taken to mean that the
    // cells are there.
    settle();
    // The sector's cells come from the server.
    waitUntil("the world map's cells", [this] { return !isOpen("LoadingMapPanel"); });
}

void Driver::hover(Point point) {
    input().move(point);
    settle();
}

// Presses, moves in 8 equal steps with a frame for each, rests for 6 frames at the end and lets
// go: 16 frames in all. From 0 to 80 the finger passes 10, 20 and so on up to 80. Without the
// rest, a list could take the last speed for a fling.
void Driver::touch(Point from, Point to) {
    input().press(from);
    frame();
    for (int move = 1; move <= MOVES; ++move) {
        input().move(lerp(from, to, double(move) / MOVES));
        frame();
    }
    for (int rest = 0; rest < RESTING_FRAMES; ++rest) {
        input().move(to);
        frame();
    }
    input().release(to);
    frame();
}

void Driver::drag(Point from, Point to) {
    touch(from, to);
    settle();
}

void Driver::pinch(double factor) {
    // Written this way round so that it refuses NaN too.
    if (!(factor > 0)) fail("a pinch needs a factor above 0");
    const Point middle = screenArea().center();
    // The wider of the two reaches is a third of the screen's width, which keeps both fingers on
    // it. At a width of 768, a factor of 2 goes from 128 to 256 and a factor of 0.5 from 256 to
    // 128.
    const double from = screenArea().width / 3 / std::max(factor, 1.0);
    // Both fingers act before the frame runs, so the client sees them move together.
    const auto fingers = [&](void (Input::*action)(Point, int), double reach) {
        (input().*action)(middle - Point(reach, 0), 1);
        (input().*action)(middle + Point(reach, 0), 2);
        frame();
    };
    fingers(&Input::press, from);
    for (int move = 1; move <= MOVES; ++move)
        fingers(&Input::move, std::lerp(from, from * factor, double(move) / MOVES));
    fingers(&Input::release, from * factor);
    settle();
}

void Driver::wheel(int notches, std::optional<Point> at) {
    input().wheel.emit({at.value_or(screenArea().center()), notches});
    settle();
}

void Driver::scrollTo(std::string_view target) {
    constexpr int MOST_DRAGS = 1000;
    const auto sight = findScroller();
    // Held weakly, as the frames of a drag can destroy the list; hence the tests before and after
    // each drag.
    const Weak<Scroller> scroller = sight ? static_cast<Scroller*>(sight->object) : nullptr;
    const auto isInView = [&] {
        const auto point = locate(target);
        // The margin of 12 keeps the target off the list's edge. Without a list, being on the
        // screen is enough.
        return point && (!sight || sight->area.inflated(-12, -12).contains(*point));
    };
    // To the end first, and then back to the beginning.
    for (const double direction : {-1, 1}) {
        for (int drags = 0; scroller && drags < MOST_DRAGS && !isInView(); ++drags) {
            const Point before = scroller.get()->scrollPosition();
            const bool upright = scroller.get()->maxVerticalScrollPosition() > 0;
            // A drag covers half of the list, centred on it. With a height of 400 and direction -1
            // the finger goes from 100 below the centre to 100 above, which moves towards the end.
            // A list scrolls sideways here only if it cannot scroll vertically.
            const Point half = (upright ? Point(0, sight->area.height) : Point(sight->area.width, 0)) * direction / 4;
            drag(sight->area.center() - half, sight->area.center() + half);
            // A shift of less than 1 means that this end is reached. If the list is gone, the
            // loop's own condition ends it.
            if (!scroller || distance(scroller.get()->scrollPosition(), before) >= 1) continue;
            // At the end of the list, as close to its edge as the list brings it, which on a small screen lies within
            // the margin.
            if (locate(target)) return;
            break;
        }
    }
    if (!locate(target)) fail(fmt::format("no scrolling brings \"{}\" into view", target));
}

void Driver::type(const std::string& text) {
    // Text goes to whatever has the focus, so a test taps the field first.
    if (!window().takesText()) fail("no text field has the focus");
    input().text.emit(text);
    settle();
}

void Driver::key(std::string_view name) {
    const auto key = parseKey(name);
    if (!key) fail(fmt::format("there is no key \"{}\"", name));
    // Press and release go out together, with no frame between them, so the key is never held down
    // over a frame.
    input().pressKey(*key);
    input().releaseKey(*key);
    settle();
}

} // namespace qm::sandbox
