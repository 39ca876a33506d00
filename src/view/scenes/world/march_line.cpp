/*
 * Works out where a march's line runs and keeps just the arrow tiles of it that the view needs.
 * marchLineEnds pulls the two ends in from the anchors; a MarchLine places and turns itself by
 * them once at creation, so its tiles lie along its own x axis by index. On updateLine,
 * visibleTiles turns the view into an index range and show brings the kept tiles in line with it.
 * armyDistance stands apart and shares no state with the line.
 */
#include "view/scenes/world/march_line.hpp"

#include "game/core/math_ex.hpp"
#include "platform/base/numbers.hpp"

#include <array>
#include <cmath>
#include <vector>

namespace qm {

std::optional<MarchLineEnds> marchLineEnds(Point home, Point target, double pullIn) {
    const double apart = distance(home, target);
    // Written as a negation so that a NaN distance is turned away together with zero, before the
    // division below.
    if (!(apart > 0) || !std::isfinite(apart)) return std::nullopt;
    const double share = pullIn / apart;
    MarchLineEnds ends;
    ends.start = home + (target - home) * share;
    ends.end = target + (home - target) * share;
    ends.length = toInt(distance(ends.start, ends.end));
    ends.angle = std::atan2(target.y - home.y, target.x - home.x);
    return ends;
}

std::optional<TileSpan> visibleTiles(Point start, Point end, int length, const Rect& visible,
                                     const MarchLineMetrics& metrics) {
    std::vector<Point> points;
    if (length < metrics.wholeBelow) {
        points = {start, end};
    } else {
        const Rect grown = visible.inflated(metrics.clipMargin, metrics.clipMargin);
        const std::array<Point, 4> corners{grown.origin(), Point(grown.right(), grown.y),
                                           Point(grown.right(), grown.bottom()), Point(grown.x, grown.bottom())};
        for (std::size_t edge = 0; edge < corners.size(); ++edge) {
            const auto from = corners[edge];
            const auto to = corners[(edge + 1) % corners.size()];
            if (MathEX::lineCross(start, end, from, to)) points.push_back(MathEX::lineIntersect(start, end, from, to));
        }
        const double tolerance = metrics.endTolerance;
        const auto inView = [&](Point p) {
            return p.x >= grown.x - tolerance && p.x < grown.right() + tolerance && p.y >= grown.y - tolerance &&
                   p.y < grown.bottom() + tolerance;
        };
        // With one crossing, an end inside the grown view completes the pair; with none, both ends
        // inside mean that the whole line is in view.
        if (points.size() == 1) {
            if (inView(start)) points.push_back(start);
            if (inView(end)) points.push_back(end);
        } else if (points.empty() && inView(start) && inView(end)) {
            points = {start, end};
        }
    }
    // A single point comes only from rounding at a corner of the grown view, and spans nothing.
    if (points.size() < 2) return std::nullopt;
    // The crossings come in the order of the edges, not along the line, so the one nearer the
    // start goes first to give a rising range.
    if (distance(points[0], start) > distance(points[1], start)) std::swap(points[0], points[1]);

    const int from = toInt(distance(points[0], start));
    const int to = toInt(distance(points[1], start));
    // Rounding inward keeps whole tiles only: 130 to 400 pixels with tiles of 60 give [3, 6),
    // which covers 180 to 360.
    return TileSpan{toInt(std::ceil(double(from) / metrics.tileLength)),
                    toInt(std::floor(double(to) / metrics.tileLength))};
}

int armyDistance(int total, int left, int length) {
    if (total <= 0) return 0;
    const int spent = total - std::clamp(left, 0, total);
    // With 200 seconds in total, 50 left and a length of 1000, 150 are spent and the army stands
    // at 750.
    return std::clamp(toInt(double(spent) / total * length), 0, std::max(length, 0));
}

void MarchLine::onCreate() {
    Sprite::onCreate();
    setTouchable(false);
    setPosition(_ends.start);
    setRotation(_ends.angle);
    // Its tiles change only when the view has moved far: until then they are drawn from their kept quads.
    flatten();
}

void MarchLine::updateLine(const Rect& visible) {
    show(visibleTiles(_ends.start, _ends.end, _ends.length, visible, _metrics));
}

void MarchLine::show(std::optional<TileSpan> span) {
    // No span becomes [0, 0), which drops every tile and adds none.
    const TileSpan kept = span.value_or(TileSpan{});
    for (auto it = _tiles.begin(); it != _tiles.end();) {
        if (it->first >= kept.first && it->first < kept.end) {
            ++it;
            continue;
        }
        it->second->dispose();
        it = _tiles.erase(it);
    }
    for (int index = kept.first; index < kept.end; ++index) {
        if (_tiles.contains(index)) continue;
        _tiles.emplace(index, addImage(_arrow, Point(double(index) * _metrics.tileLength, _metrics.tileOffset)));
    }
}

} // namespace qm
