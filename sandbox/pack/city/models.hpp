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

    /// Names of materials and colours that one drawing takes in place of others: {"royal", "crimson"}.
    using Swaps = std::map<std::string, std::string, std::less<>>;

    /// Draws one model at a stage, 0 to `STAGES`, together with whatever `iso` has queued, and finishes it.
    void draw(Iso& iso, const std::string& name, int stage, const Where& where, const Swaps& swaps = {}) const;

    /// Changes a material for all that is drawn afterwards, as a season does to leaves.
    void recolor(const std::string& material, Color color, const Where& where);

private:
    const Art& _art;
    Materials _materials;
    std::map<std::string, Table> _models;
};

/// Sky, hills and a meadow over the whole square, behind a model's portrait.
void paintCountryside(Svg& svg);

} // namespace qm::pack
