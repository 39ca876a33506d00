#pragma once

#include "game/model/world_location.hpp"
#include "platform/display/sprite.hpp"

namespace qm {

class Image;
class LoaderBaseEX;
class VectorText;

/// What a hovered place of the alliance map is: its name, its position and who holds it, with the holder's emblem.
/// It stands above its point and takes no touches.
class GexagoneHint : public Sprite {
public:
    static constexpr double LOCATION_WIDTH = 240;
    static constexpr double ALLIANCE_WIDTH = 120;
    static constexpr int EMBLEM_SIZE = 32;

    GexagoneHint(std::shared_ptr<model::AllianceLocation> cell, Callback<> onClose, Point position)
        : _cell(std::move(cell)), _onClose(std::move(onClose)), _position(position) {}

    /// Calls the close callback.
    void close() { _onClose(); }
    void destroy() { dispose(); }

    // Its lines, for its tests.
    std::string locationText() const;
    std::string positionText() const;
    std::string ownerText() const;
    std::string allianceText() const;
    const Image* emblem() const { return _emblem.get(); }

protected:
    void onCreate() override;

private:
    Ref<VectorText> addLine(const std::string& text, double width);
    void layOut();
    void loadEmblem(const std::string& armsName);

    std::shared_ptr<model::AllianceLocation> _cell;
    Callback<> _onClose;
    Point _position;
    Ref<Sprite> _content;
    Ref<Image> _background;
    Ref<VectorText> _location;
    Ref<VectorText> _coordinates;
    Ref<VectorText> _owner;
    Ref<VectorText> _alliance;
    Ref<Image> _emblem;
    Ref<LoaderBaseEX> _loader;
};

} // namespace qm
