#pragma once

#include "platform/display/quad_batch.hpp"

namespace qm {

/// The ground that lies fixed under a map and fills the screen however the map pans, as one batch of copies of one
/// picture. Both maps have one under their scene: the world map's heather, the alliance map's parchment.
///
///     _ground = world.addChildAt(make<ViewBackground>(MapTile::getTexture("main_tail")), 0);
///     _ground->updateSise(screen.width, screen.height, scale);
class ViewBackground : public QuadBatch {
public:
    explicit ViewBackground(Texture texture) : _texture(std::move(texture)) {}

    /// Covers width x height device pixels with the picture drawn at `scale`, from the top left. It lays the copies
    /// again only when their number or their scale has changed. A scale that is not a positive number, or a picture
    /// without size, leaves the screen bare.
    void updateSise(double width, double height, double scale);
    void finalise();

    int columns() const { return _columns; }
    int rows() const { return _rows; }

protected:
    void onCreate() override;

private:
    Texture _texture;
    int _columns = 0;
    int _rows = 0;
    double _scale = 0;
};

} // namespace qm
