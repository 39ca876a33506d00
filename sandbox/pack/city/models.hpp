#pragma once

#include <map>
#include <string>

#include "sandbox/pack/city/part.hpp"

namespace qm::pack {

/// The isometric drawings of scenes/models/, each a table named after its building, and their materials.
class Models {
public:
    /// A building passes through this many looks on the way to its highest level.
    static constexpr int STAGES = 5;

    Models(const Sources& sources, const Art& art);

    /// Draws one model at a stage, 0 to `STAGES`, together with whatever `iso` has queued, and finishes it.
    void draw(Iso& iso, const std::string& name, int stage, const Where& where) const;

    /// Changes a material for all that is drawn afterwards, as a season does to leaves.
    void recolor(const std::string& material, Color color, const Where& where);

private:
    const Art& _art;
    Materials _materials;
    std::map<std::string, Table> _models;
};

} // namespace qm::pack
