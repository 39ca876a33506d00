#pragma once

#include "game/protocol/decoders/fwd.hpp"
#include "game/protocol/records/march.hpp"

namespace qm {

struct MarchDataPlugin {
    int cityId = 0;
    std::vector<MarchDataObject> listMarchs;
    std::vector<NotesDataObject> listNotes;
    std::vector<ReinforceDataObject> listReinforces;
    std::vector<DefenceDataObject> listDefence;
    /// What the radar found, and the location type and range of levels that it searched for.
    Maybe<SharedList<LocationDataObject>> listFindedLocation;
    int findedLocationType = 0;
    int findedLocationMin = 0;
    int findedLocationMax = 0;

    static MarchDataPlugin parse(const Json& message, const DecodeContext& context);
};

struct WorldDataPlugin {
    SharedList<LocationDataObject> listLocations;
    std::shared_ptr<UserDataObject> playerInfo; ///< another player's card

    static WorldDataPlugin parse(const Json& message, const DecodeContext& context);
};

} // namespace qm
