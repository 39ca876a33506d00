#pragma once

#include "game/protocol/decoders/fwd.hpp"
#include "game/protocol/records/alliance.hpp"
#include "game/protocol/records/mail.hpp"

namespace qm {

struct AllianceDataPlugin {
    int userId = 0; ///< a member
    std::shared_ptr<AllianceDataObject> alliance;
    Maybe<SharedList<AllianceDataObject>> list;
    Maybe<std::vector<int>> myListSendRequest; ///< the alliances that the player has applied to
    Maybe<std::vector<AllianceRequestDataObject>> listRequest;
    Maybe<SharedList<UserDataObject>> listMembers;
    Maybe<std::vector<WallDataObject>> listWall;
    Maybe<std::vector<MailDataObject>> listReports;
    Maybe<SharedList<AllianceLocationDataObject>> listLocations;
    Maybe<SharedList<AllianceWantDataObject>> listWants; ///< open requests or their history
    int maxCountList = 0;                                ///< the whole length of the list of which this is a page
    std::shared_ptr<LocationInfoDataObject> locationInfo;
    Maybe<SharedList<LocationHistoryDataObject>> listHistory; ///< of money or of upgrades
    Maybe<SharedList<LocationInfoDataObject>> listPrefecturelocations;

    static AllianceDataPlugin parse(const Json& message, const DecodeContext& context);
};

} // namespace qm
