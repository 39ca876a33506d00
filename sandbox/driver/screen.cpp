/*
 * Reads the display tree the way a player sees the screen: what is drawn and where, what the texts
 * say, which panel holds an object and where a press would reach it. The searches share
 * walkScreen, which goes back to front, so a search that keeps its last match returns the
 * frontmost one. Areas are reckoned in screen coordinates, and cover is judged by a hit test at a
 * point. Nothing is kept between calls.
 */
#include "sandbox/driver/screen.hpp"

#include "game/core/window_system.hpp"
#include "platform/base/text.hpp"
#include "platform/display/display.hpp"
#include "platform/kit/scroller.hpp"

namespace qm::sandbox::Screen {

namespace {

/// A no-break space reads as a blank, and is typed as one.
std::string plainSpaces(std::string text) {
    constexpr std::string_view NO_BREAK = "\u00A0";
    // The no-break space takes two bytes in UTF-8 and the blank one, so the search resumes on the
    // byte right after the blank and finds a run of them too.
    for (auto at = text.find(NO_BREAK); at != std::string::npos; at = text.find(NO_BREAK, at + 1)) {
        text.replace(at, NO_BREAK.size(), " ");
    }
    return text;
}

/// Back to front. `visit` tells whether to go on to the object's children.
void walk(DisplayObject& object, const std::function<bool(DisplayObject&)>& visit) {
    if (!visit(object)) return;
    if (const auto* sprite = dynamic_cast<Sprite*>(&object)) {
        for (const auto& child : sprite->children()) walk(*child, visit);
    }
}

void walkScreen(const std::function<bool(DisplayObject&)>& visit) {
    walk(display().stage(), visit);
    walk(display().overlay(), visit);
}

// Looks at the object alone. A hidden ancestor counts only because the walks that call this do not
// descend into it.
bool isShown(const DisplayObject& object) {
    return object.visible() && object.alpha() > 0;
}

/// Its panel, or else the layer of a root that holds it.
const DisplayObject& ownerOf(const DisplayObject& object) {
    // The climb stops at a panel, at a root, or at a direct child of a root, so a button in a
    // scene yields the layer under the stage that holds it.
    const bool isOwner = dynamic_cast<const IPanel*>(&object) || !object.parent() || !object.parent()->parent();
    return isOwner ? object : ownerOf(*object.parent());
}

/// Compares as the order of drawing does.
std::vector<int> depthOf(const DisplayObject& object) {
    // The path from the root: 0 for the stage or 1 for the overlay, then the child index at each
    // level. Vectors compare number by number, so {0, 2} comes before its child {0, 2, 1}, that
    // before {0, 3}, and {1} after all of the stage.
    if (!object.parent()) return {&object == &display().overlay()};
    auto depth = depthOf(*object.parent());
    depth.push_back(object.parent()->childIndex(const_cast<DisplayObject*>(&object)));
    return depth;
}

bool isCoveredAt(const DisplayObject& object, Point point) {
    const DisplayObject& hit = display().hitTest(point);
    // Both tests are needed: a neighbour in the same panel does not count as cover, and what is
    // hit may lie behind an object that lets touches through.
    return &ownerOf(hit) != &ownerOf(object) && depthOf(hit) > depthOf(object);
}

bool isWithin(const DisplayObject* object, const DisplayObject& ancestor) {
    return object && (object == &ancestor || isWithin(object->parent(), ancestor));
}

bool takesTouches(const DisplayObject* object) {
    return !object || (object->touchable() && takesTouches(object->parent()));
}

/// A grid over the area, from its centre outward.
std::vector<Point> probes(const Rect& area) {
    constexpr int REACH = 4;
    std::vector<Point> points;
    for (int row = -REACH; row <= REACH; ++row) {
        for (int column = -REACH; column <= REACH; ++column) {
            // Nine by nine points that stay off the edges: on an area 90 wide the columns stand 10
            // apart, from 40 left of the centre to 40 right of it.
            points.push_back(area.center() + Point(column * area.width, row * area.height) / (2 * REACH + 1));
        }
    }
    // A stable sort keeps points at equal distance in row order, so the same area is always probed
    // in the same order.
    std::ranges::stable_sort(points, {}, [&](Point point) { return distance(point, area.center()); });
    return points;
}

/// The letters alone, which may fill little of their box.
Rect letteredArea(const TextBlock& block) {
    return lettersOf(block).intersection(visibleArea(block));
}

} // namespace

Rect lettersOf(const TextBlock& block) {
    const auto lines = block.selectionRects(0, text::toUtf32(block.shownText()).size());
    if (lines.empty()) return {};
    Rect area = lines.front();
    for (const Rect& line : lines) area = area.united(line);
    // The lines are united in the block's own coordinates and only then carried over to the
    // screen's.
    return block.transformTo(nullptr).apply(area);
}

Rect visibleArea(const DisplayObject& object) {
    // A target that is nothing but a hit area has no bounds of its own.
    const Rect own = object.boundsIn(nullptr);
    const Rect reach = own.empty() ? object.transformTo(nullptr).apply(object.hitAreaBounds()) : own;
    Rect area = reach.intersection(display().stage().localBounds());
    for (const DisplayObject* holder = object.parent(); holder; holder = holder->parent()) {
        // A clip is given in its holder's coordinates, so it is transformed before it cuts the
        // area. Clips of all ancestors add up.
        if (const auto clip = holder->clipRect()) area = area.intersection(holder->transformTo(nullptr).apply(*clip));
    }
    return area;
}

std::vector<Sight> sights() {
    return sights([](DisplayObject&) { return true; });
}

std::vector<Sight> sights(const std::function<bool(DisplayObject&)>& wanted) {
    std::vector<Sight> found;
    walkScreen([&](DisplayObject& object) {
        if (!isShown(object)) return false;
        // An unwanted object is only left out itself; its children are still asked about. A hidden
        // one, above, takes its children with it.
        if (!wanted(object)) return true;
        if (const Rect area = visibleArea(object); !area.empty()) found.push_back({&object, area});
        return true;
    });
    return found;
}

std::vector<Text> texts() {
    std::vector<Text> found;
    walkScreen([&](DisplayObject& object) {
        const auto* block = dynamic_cast<const TextBlock*>(&object);
        if (!block || !isShown(object)) return isShown(object);
        const Rect area = letteredArea(*block);
        // Cover is tested at one point, the middle of the letters still visible, so a text with
        // only its edge under another panel is still listed.
        if (!area.empty() && !isCoveredAt(object, area.center()))
            found.push_back({{&object, area}, plainSpaces(block->shownText())});
        return false;
    });
    return found;
}

std::optional<Text> findText(std::string_view text) {
    // Sought as the screen's texts are read, so that a table's no-break space finds its word.
    const std::string wanted = plainSpaces(std::string(text));
    std::optional<Text> exact, partial;
    for (const Text& candidate : texts()) {
        // No early exit: later candidates lie further in front and replace earlier ones. Only the
        // candidate is trimmed, so " OK " on the screen is an exact match for "OK".
        if (text::trim(candidate.text) == wanted) exact = candidate;
        if (text::contains(candidate.text, wanted)) partial = candidate;
    }
    return exact ? exact : partial;
}

std::optional<Point> pressPoint(const Sight& sight) {
    const DisplayObject& object = *sight.object;
    if (sight.area.empty()) return {};
    for (const Point point : probes(sight.area)) {
        const DisplayObject& hit = display().hitTest(point);
        // A touch group answers for its children.
        const bool reached = isWithin(&hit, object) || (hit.parent() && isWithin(&object, hit));
        // A hit on an ancestor counts as reaching the object, except on a root: that holds
        // everything, so a press that fell through to the stage would otherwise pass for a hit.
        if (takesTouches(&object) ? reached : !isCoveredAt(object, point)) return point;
    }
    return {};
}

DisplayObject* findNamed(std::string_view name) {
    DisplayObject* frontmost = nullptr;
    DisplayObject* reachable = nullptr;
    walkScreen([&](DisplayObject& object) {
        // Only visibility is asked here, not alpha, so an object that is fully transparent can
        // still be found by its name.
        if (!object.visible()) return false;
        if (object.name() == name) {
            frontmost = &object;
            if (pressPoint({&object, visibleArea(object)})) reachable = &object;
        }
        return true;
    });
    return reachable ? reachable : frontmost;
}

std::vector<std::string> panels() {
    std::vector<std::string> names;
    walkScreen([&](DisplayObject& object) {
        if (const auto* panel = dynamic_cast<const IPanel*>(&object)) names.emplace_back(panel->panelName());
        // Goes on into panels and hidden objects alike, so a panel counts as long as it is in the
        // tree.
        return true;
    });
    return names;
}

std::string ownerName(const DisplayObject& object) {
    const std::string& name = ownerOf(object).name();
    return name.empty() ? "scene" : name;
}

bool isScrolling() {
    bool scrolling = false;
    walkScreen([&](DisplayObject& object) {
        const auto* scroller = dynamic_cast<const Scroller*>(&object);
        scrolling = scrolling || (scroller && scroller->isScrolling());
        // Once a moving scroller is found the walk descends no further, and the remaining siblings
        // leave the result as it is.
        return !scrolling && object.visible();
    });
    return scrolling;
}

} // namespace qm::sandbox::Screen
