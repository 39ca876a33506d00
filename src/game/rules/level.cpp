/*
 * Reads the fields shared by all levels; the caller names the key that holds the level's number.
 */
#include "game/rules/level.hpp"

#include "platform/base/json.hpp"

namespace qm {

Level::Level(const Json& entry, std::string_view idKey)
    : id(entry[idKey].toInt()),
      xp(entry["xp"].toInt()),
      obtains(Obtains::creatFromJSON(entry["obtains"])),
      power(entry["power"].toInt()) {}

} // namespace qm
