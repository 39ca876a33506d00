#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/geometry.hpp"
#include "platform/base/json.hpp"
#include "sandbox/pack/steps/steps.hpp"

namespace qm::pack {

/// One frame animation of the catalogue.
struct Clip {
    int id = 0;
    int width = 0;
    int height = 0;
    Point anchor; ///< the pixel that lies on the place where the clip is put
    int frames = 1;
    Json settings; ///< further keys of its entry in animations.jex
    std::function<void(Svg&, double time)> paint;
    Where where;

    Svg frame(int index) const;

    /// The entry of a scene, a model or an effect that puts the clip at `point`.
    Json placement(Point point) const;
};

/// A timeline of clips that the sources do not list as an effect, such as a world picture's.
struct Timeline {
    int id = 0;
    std::string name;
    Json placements; ///< entries of `Clip::placement`
    Where where;
};

/// The clips and effects of scenes/animations.tbl, and the clips of its walkers.
class Clips {
public:
    Clips(const Sources& sources, const Art& art);

    const Clip& operator()(const std::string& name, const Where& where) const;
    int effectId(const std::string& name) const;

    /// The clip drawn smaller or larger, as the world map's pictures need it; made on first use, with an id of its
    /// own. Ids follow the order of first uses, so whoever makes the same uses gets the same ids.
    const Clip& scaled(const std::string& name, double scale, const Where& where);

    /// One part of a clip drawn from several: another clip stretched over `box`, and mirrored within it.
    struct Part {
        const Clip* clip = nullptr;
        Box box;
        bool flip = false;
    };
    /// A clip that draws its parts at once, in their order, each at the same moment of its own frames: what they
    /// would show side by side, as one picture a frame. The parts run alike (frames, rate and passes); the first
    /// one's settings are its own. It has an id of its own, as a scaled one has.
    const Clip& composed(const std::string& name, std::vector<Part> parts, Point anchor, const Where& where);

    /// Adds animations.jex, effects.jex with `timelines` among the effects, and an atlas for each clip.
    void addTo(Pack& pack, const std::vector<Timeline>& timelines = {}) const;

    /// The keys of a walker's entry in config.chr that name and place its clips.
    Json walkerClips(const Row& walker) const;

private:
    void add(const std::string& name, Clip clip);
    void addWalker(const Row& row, const Art& art);

    std::map<std::string, Clip> _clips;
    Table _effects;
    int _nextScaledId;
};

} // namespace qm::pack
