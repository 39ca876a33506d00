#pragma once

#include "platform/display/image.hpp"
#include "platform/display/sprite.hpp"

#include <map>
#include <optional>

namespace qm {

/// The measures in which the two maps draw a march line.
struct MarchLineMetrics {
    int tileLength = 60;   ///< along the line
    int tileOffset = -6;   ///< the tiles' top edge, across the line
    int clipMargin = 180;  ///< around the view, within which a long line is drawn
    int endTolerance = 10; ///< beyond the margin, within which an end of the line still counts as in view
    int wholeBelow = 5000; ///< a shorter line is drawn whole
};

/// The tiles [first, end) of a line that lie in view.
struct TileSpan {
    int first = 0;
    int end = 0;
    bool operator==(const TileSpan&) const = default;
};

/// Where the ends of a line stand: each pulled `pullIn` pixels toward the other from the two anchors. None when the
/// anchors coincide (a march whose target is its home), which has no direction and so no line.
struct MarchLineEnds {
    Point start;
    Point end;
    int length = 0;   ///< whole pixels
    double angle = 0; ///< radians, from home toward the target
};
std::optional<MarchLineEnds> marchLineEnds(Point home, Point target, double pullIn);

/// The whole tiles of the line from `start` to `end` (`length` pixels) that a view of `visible` map pixels needs:
/// all of a line shorter than `wholeBelow`, else those within the view grown by the margin. None when no part is in
/// view.
std::optional<TileSpan> visibleTiles(Point start, Point end, int length, const Rect& visible,
                                     const MarchLineMetrics& metrics);

/// How far along a line of `length` an army stands after `total - left` of `total` seconds: never before the start or
/// beyond the end, and at the start for a march of no time.
int armyDistance(int total, int left, int length);

/// A line of arrow tiles, standing at its start and turned toward its end. Only the tiles in view exist; a redraw adds
/// and removes only those that changed.
class MarchLine : public Sprite {
public:
    MarchLine(const MarchLineEnds& ends, Texture arrow, MarchLineMetrics metrics)
        : _ends(ends), _arrow(std::move(arrow)), _metrics(metrics) {}

    void updateLine(const Rect& visible);
    /// By tile index.
    const std::map<int, Ref<Image>>& tiles() const { return _tiles; }

protected:
    void onCreate() override;

private:
    void show(std::optional<TileSpan> span);

    MarchLineEnds _ends;
    Texture _arrow;
    MarchLineMetrics _metrics;
    std::map<int, Ref<Image>> _tiles;
};

} // namespace qm
