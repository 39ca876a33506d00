#pragma once

#include "game/core/fwd.hpp"
#include "platform/display/sprite.hpp"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm {

class BaseScene;

/// The three layers that a march figure draws into, from the bottom: lines, walking armies, markers.
struct MarchLayers {
    Weak<Sprite> line;
    Weak<Sprite> clip;
    Weak<Sprite> marker;
};

/// One of the player's marches as a map draws it. The world map's `WorldMarsh` and the alliance map's
/// `AllianceMarsh` are the two kinds; the manager makes them through the maker it is given.
class MarchFigure : public Object {
public:
    /// The march's key in the queue.
    virtual const std::string& key() const = 0;
    /// Its direction or time changed.
    virtual void update() = 0;
    /// Draws the part of the line that lies in the visible rectangle, in unscaled map pixels.
    virtual void updateLine(const Rect& visible) = 0;
    /// Takes away all it drew.
    virtual void finalise() = 0;
};

using MarchFigureMaker = Ref<MarchFigure> (*)(std::shared_ptr<model::QueueMarch> march, const MarchLayers& layers);

/// Draws every running march of the player on a map, from the queue at its making and then from the march manager's
/// notices, and redraws the lines in view whenever the view has moved or changed size by `REDRAW_STEP` pixels.
class WorldMarshManager : public Object {
public:
    static constexpr double REDRAW_STEP = 30;

    /// The layers go on top of the scene's top layer.
    WorldMarshManager(Weak<BaseScene> scene, MarchFigureMaker maker) : _scene(std::move(scene)), _maker(maker) {}

    /// Redraws the lines now; the map calls it after it has moved the map.
    void updateLine();
    void finalise();

    const std::vector<Ref<MarchFigure>>& figures() const { return _figures; }
    const MarchLayers& layers() const { return _layers; }

protected:
    void onCreate() override;
    void onDispose() override;

private:
    void add(const std::shared_ptr<model::QueueMarch>& march);
    MarchFigure* find(const std::string& key) const;
    void redrawTest(bool always);

    Weak<BaseScene> _scene;
    MarchFigureMaker _maker;
    Ref<Sprite> _lineLayer;
    Ref<Sprite> _clipLayer;
    Ref<Sprite> _markerLayer;
    MarchLayers _layers;
    std::vector<Ref<MarchFigure>> _figures;
    /// The same figures by their march's key, so that a message of many marches does not walk them for each.
    std::unordered_map<std::string, MarchFigure*> _byKey;
    Rect _visible; ///< as last seen
    Rect _redrawn; ///< as at the last redraw
    bool _everRedrawn = false;
    bool _finalised = false;
};

} // namespace qm
