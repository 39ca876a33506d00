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

/// The clips and effects of scenes/animations.tbl, and the clips of its walkers.
class Clips {
public:
    Clips(const Sources& sources, const Art& art);

    const Clip& operator()(const std::string& name, const Where& where) const;
    int effectId(const std::string& name) const;

    /// Adds animations.jex, effects.jex and an atlas for each clip.
    void addTo(Pack& pack) const;

    /// The keys of a walker's entry in config.chr that name and place its clips.
    Json walkerClips(const Row& walker) const;

private:
    void add(const std::string& name, Clip clip);
    void addWalker(const Row& row, const Art& art);

    std::map<std::string, Clip> _clips;
    Table _effects;
};

} // namespace qm::pack
