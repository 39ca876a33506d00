#pragma once

#include <string>
#include <vector>

namespace qm {

class Json;

struct DignityEffectData {
    int id = 0; ///< a code of `BoostData`
    int value = 0;

    explicit DignityEffectData(const Json& entry);
};

/// A title that an alliance bestows. A positive and a negative one may share an id.
struct DignityData {
    static constexpr int STATE_FREE = 1;
    static constexpr int STATE_APPLY = 2;
    static constexpr int STATE_NOT_FREE = 3;
    static constexpr int MAX_TITLE_COUNT = 1;

    int id = 0;
    std::vector<DignityEffectData> effects;
    bool positive = false;

    DignityData() = default;
    DignityData(const Json& entry, bool positive);

    const std::string& name() const;
    /// The name of its texture in the world map's atlas.
    std::string atlasIconSource() const;
    std::string iconSource() const;
};

} // namespace qm
