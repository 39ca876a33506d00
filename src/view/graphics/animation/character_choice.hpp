#pragma once

#include "view/graphics/animation/character.hpp"

// Which walker comes out next, and along which path. Both choices favour what is least in use, break ties by chance,
// and give `CharacterConstants::NOT_FOUND` when nothing fits.

namespace qm {

struct CharacterBuildingData {
    std::string key;
    int type = 0;
    Point position;
};

namespace CharacterBalancer {

/// A building sends out one walker at a time.
int getCharacterId(const std::vector<CharacterBuildingData>& listBuilding, const CharacterList& listCharacter,
                   int needType);

} // namespace CharacterBalancer

namespace CharacterFindPath {

/// Among the paths of the walker's type that begin at a building of that type; a homeless walker takes any.
int getPathId(const std::vector<CharacterBuildingData>& listBuilding, int typeBuilding, int typeCharacter,
              const CharacterList& listCharacter);

} // namespace CharacterFindPath
} // namespace qm
