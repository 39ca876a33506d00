#pragma once

#include "platform/runtime/window.hpp"
#include "sandbox/driver/screen.hpp"
#include "view/components/tutorial_pointer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qm::test {

/// Where the tutorial's pointer points, if one is on the screen.
inline std::optional<Point> tutorialPointer() {
    for (const auto& sight : sandbox::Screen::sights()) {
        for (const DisplayObject* object = sight.object; object; object = object->parent())
            if (const auto* found = dynamic_cast<const TutorialPointer*>(object))
                return found->localToGlobal({TutorialPointer::RADIUS, TutorialPointer::RADIUS});
    }
    return std::nullopt;
}

/// The pointer lies over the area, or no farther beside it than `reach` pixels.
inline ::testing::AssertionResult pointerPointsAt(const Rect& area, double reach) {
    const auto spot = tutorialPointer();
    if (!spot) return ::testing::AssertionFailure() << "no pointer";
    const double dx = std::max({area.x - spot->x, 0.0, spot->x - area.right()});
    const double dy = std::max({area.y - spot->y, 0.0, spot->y - area.bottom()});
    if (std::hypot(dx, dy) <= reach) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the pointer at " << spot->x << ", " << spot->y << " is far from " << area.x
                                         << ", " << area.y << " " << area.width << "x" << area.height;
}

/// The pointer lies over the area, or just beside it: within a seventh of the screen's width.
inline ::testing::AssertionResult pointerPointsAt(const Rect& area, PixelSize screen) {
    return pointerPointsAt(area, 0.15 * screen.width);
}

/// Where the frontmost text that reads so is drawn; a text that is not on the screen fails the test.
inline Rect areaOf(std::string_view text) {
    const auto found = sandbox::Screen::findText(text);
    if (!found) throw std::runtime_error(std::string(text) + " is not on the screen");
    return found->area;
}

} // namespace qm::test
