#pragma once

#include "game/protocol/decoders/fwd.hpp"
#include "game/protocol/records/user.hpp"

namespace qm {

struct GlobalEventDataPlugin {
    int type = 0; ///< the event's id in the rules
    int money = 0;
    int status = 0; ///< at 3 the world map shows `location`
    int time = 0;   ///< left
    std::shared_ptr<LocationDataObject> location;
    Maybe<SharedList<UserDataObject>> listRating;
    int place = 0;
    int allMoney = 0; ///< all the event money that the player has earned
    int bonusId = 0;  ///< 0 for none
    int bonusTime = 0;
    Maybe<std::vector<int>> listUnit;

    static GlobalEventDataPlugin parse(const Json& message, const DecodeContext& context);
};

struct TempleEventDataPlugin {
    int type = 0;
    int status = 0;
    int time = 0;  ///< left
    int count = 0; ///< how many of the event's unit the player holds
    int sent = 0;
    Maybe<SharedList<UserDataObject>> listMembers;
    Maybe<SharedList<AllianceDataObject>> listAlliance;
    Maybe<SharedList<AllianceDataObject>> winers;

    static TempleEventDataPlugin parse(const Json& message, const DecodeContext& context);
};

} // namespace qm
