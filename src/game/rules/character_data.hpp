#pragma once

#include "game/rules/record_map.hpp"
#include "platform/base/geometry.hpp"
#include "platform/base/json.hpp"

namespace qm {

/// A kind of figure that walks through the city.
struct CharacterData {
    int id = 0;
    int typeBuilding = 0; ///< the type of building that it belongs to
    int type = 0;         ///< 1 resource, 2 civil, 3 homeless
    Json data;            ///< its whole entry, with the clips and the speed
    std::vector<std::string> sounds;

    CharacterData() = default;
    explicit CharacterData(const Json& entry);
};

struct CharacterPathDataObject {
    int id = 0;
    int typeBuilding = 0;
    std::vector<std::string> list; ///< keys of points, in walking order; nothing has checked that they exist

    CharacterPathDataObject() = default;
    explicit CharacterPathDataObject(const Json& entry);
};

/// The points of the city that walkers may stand on, and the paths of each type of walker.
struct CharacterPathData {
    /// In pixels of the city scene. The file may name a point by a number or by a text, so keys are texts.
    std::map<std::string, Point, std::less<>> listPoint;
    RecordMap<CharacterPathDataObject> pathType1;
    RecordMap<CharacterPathDataObject> pathType2;
    RecordMap<CharacterPathDataObject> pathType3;

    CharacterPathData() = default;
    explicit CharacterPathData(const Json& config);

    /// The path of the walker's own type, or else that of type 3, or null.
    std::shared_ptr<const CharacterPathDataObject> getPathForId(int id, int type) const;
    std::optional<Point> getXYForKey(std::string_view key) const;
};

/// Where a daily bonus stands in the city.
struct DailyBonusSkinData {
    int type = 0;
    int skinNormalId = 0;
    int skinCompleteId = 0;
    int x = 0;
    int y = 0;

    DailyBonusSkinData() = default;
    explicit DailyBonusSkinData(const Json& entry);
};

} // namespace qm
