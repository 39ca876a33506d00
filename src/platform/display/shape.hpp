#pragma once

#include "platform/display/display_object.hpp"

namespace qm {

struct Fill {
    Color color = WHITE;
    double alpha = 1;
    std::optional<Color> bottom{}; ///< makes it a vertical gradient
};

/// Smooth-edged figures drawn in code, later ones on top, for screens that must show before any content has loaded.
/// It is hit only where a figure is. A border is a figure with a smaller one on it.
class Shape : public DisplayObject {
public:
    /// It must be convex.
    Shape& addPolygon(std::vector<Point> corners, const Fill& fill);
    Shape& addRect(const Rect& area, const Fill& fill, double cornerRadius = 0);
    Shape& addCircle(Point center, double radius, const Fill& fill);
    Shape& addLine(Point from, Point to, double thickness, const Fill& fill);
    void clear();

    Rect localBounds() const override { return _bounds; }

protected:
    void draw(Painter& painter) const override;
    DisplayObject* hitContent(Point point, bool forTouch) override;

private:
    struct Figure {
        std::vector<Point> corners;
        std::vector<Color> colors; ///< one a corner
        double alpha;
    };

    std::vector<Figure> _figures;
    Rect _bounds;
};

} // namespace qm
