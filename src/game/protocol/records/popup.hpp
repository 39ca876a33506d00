#pragma once

#include "game/protocol/records/present_data.hpp"

#include <string>

namespace qm {

/// One pop-up notice. Its `type` decides which of the other fields it carries.
struct PopupDataObject {
    int type = 0;
    int buildingId = 0;
    int buildingLevel = 0;
    int cityId = 0;
    int researchId = 0;
    int researchLevel = 0;
    int unitId = 0;
    int count = 0;
    int itemId = 0;
    int x = 0;
    int y = 0;
    int generalId = 0;
    int generalType = 0;
    int userId = 0; ///< the other player, as are the two names
    std::string firstName;
    std::string lastName;
    std::shared_ptr<const PresentData> present;
    int level = 0;
    std::string cityName;
    bool outcome = false; ///< the player succeeded
    int locationId = 0;   ///< a location type
    int money = 0;
    std::string allianceName;
    int role = 0;
    int eventId = 0;
    int materialId = 0;
    int armorId = 0;
    int vipTypeId = 0; ///< in the notice of a finished user task, that task's id
    int vipTimeId = 0;

    void parse(const Json& data, const DecodeContext& context);
};

} // namespace qm
