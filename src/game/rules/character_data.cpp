/*
 * Reads the city's walking figures, their paths and the daily bonus positions from JSON. A path
 * holds only the keys of its points, so a caller first gets the path with getPathForId and then
 * turns each key into a position with getXYForKey.
 */
#include "game/rules/character_data.hpp"

#include "game/rules/reading.hpp"
#include "platform/base/containers.hpp"

namespace qm {
namespace {

std::vector<std::string> readTexts(const Json& list) {
    std::vector<std::string> texts;
    for (const Json& text : list.items()) texts.push_back(text.toString());
    return texts;
}

} // namespace

CharacterData::CharacterData(const Json& entry)
    : id(entry["id"].toInt()),
      typeBuilding(entry["buildingType"].toInt()),
      type(entry["group"].toInt()),
      data(entry),
      sounds(readTexts(entry["sounds"])) {}

CharacterPathDataObject::CharacterPathDataObject(const Json& entry)
    : id(entry["id"].toInt()), typeBuilding(entry["bildingType"].toInt()), list(readTexts(entry["list"])) {}

CharacterPathData::CharacterPathData(const Json& config)
    : pathType1(rules::readMap<CharacterPathDataObject>(config["type1"], "id")),
      pathType2(rules::readMap<CharacterPathDataObject>(config["type2"], "id")),
      pathType3(rules::readMap<CharacterPathDataObject>(config["type3"], "id")) {
    // Ids are turned into text, so a point numbered 7 is found under the key "7". A repeated id
    // overwrites the earlier position.
    for (const Json& point : config["listPoint"].items()) {
        listPoint[point["id"].toString()] = {point["x"].toNumber(), point["y"].toNumber()};
    }
}

// Types 1 and 2 fall back to type 3 when their own map lacks the id; any other type goes there
// directly.
std::shared_ptr<const CharacterPathDataObject> CharacterPathData::getPathForId(int id, int type) const {
    if (type == 1 && pathType1.contains(id)) return pathType1[id];
    if (type == 2 && pathType2.contains(id)) return pathType2[id];
    return pathType3[id];
}

// Gives a copy of the point, or nullopt for an unknown key, so callers must test the result.
std::optional<Point> CharacterPathData::getXYForKey(std::string_view key) const {
    const Point* point = findValue(listPoint, key);
    return point ? std::optional(*point) : std::nullopt;
}

DailyBonusSkinData::DailyBonusSkinData(const Json& entry)
    : type(entry["type"].toInt()),
      skinNormalId(entry["skinNormalId"].toInt()),
      skinCompleteId(entry["skinCompleteId"].toInt()),
      x(entry["x"].toInt()),
      y(entry["y"].toInt()) {}

} // namespace qm
