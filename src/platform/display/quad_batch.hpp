#pragma once

#include "platform/display/image.hpp"

namespace qm {

/// Many pictures that never move against each other, as one object. It is hit anywhere within its bounds.
class QuadBatch : public DisplayObject {
public:
    void add(Texture texture, Point position);
    /// Both copy how the object looks now (transform, colour, alpha), so that one can be stamped again and again.
    void addImage(const Image& image);
    void addQuad(const Quad& quad);
    void reset();

    int numQuads() const { return static_cast<int>(_stamps.size()); }
    Rect localBounds() const override { return _bounds; }

protected:
    void draw(Painter& painter) const override;

private:
    struct Stamp {
        Texture texture; ///< empty for a plain quad
        Size size;
        Matrix matrix;
        Color color = WHITE;
        double alpha = 1;
    };

    void append(Stamp stamp);

    std::vector<Stamp> _stamps;
    Rect _bounds;
};

} // namespace qm
