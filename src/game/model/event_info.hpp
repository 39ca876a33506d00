#pragma once

#include "game/protocol/records/present_data.hpp"
#include "game/protocol/records/user.hpp"
#include "game/rules/fwd.hpp"

/// Timed events, contests and errands. A running event lives in the entry of its countdown, not in `UserInfo`.
namespace qm::model {

struct BaseEventInfo {
    static constexpr int STATUS_INACTIVATE = 2;
    static constexpr int STATUS_ACTIVATE = 3;
    static constexpr int STATUS_COMPLETE = 4;

    BaseEventInfo(int type, int status) : type(type), status(status) {}

    // A change of either arrives as a new event.
    const int type;
    const int status;
};

struct BaseGlobalEventInfo : BaseEventInfo {
    BaseGlobalEventInfo(int type, int status, int money, std::shared_ptr<LocationDataObject> location, int bonusId,
                        std::vector<int> listUnit);

    void update(std::shared_ptr<LocationDataObject> newLocation, int newMoney, int newBonusId);
    void updateRating(SharedList<UserDataObject> rows, int newPlace, int newAllMoney);

    /// Null for a kind of event that the rules lack.
    std::shared_ptr<const BaseGlobalEventData> data() const;
    std::shared_ptr<const BaseGlobalEventDataTrelliq> dataTrelliq() const;

    int money = 0; ///< the player's balance of the event's currency
    std::shared_ptr<LocationDataObject> location;
    int place = 0;
    int allMoney = 0; ///< the player's total in the rating
    int bonusId = 0;  ///< 0 for none
    std::vector<int> listUnit;
    SharedList<UserDataObject> listRating;
};

struct TempleEventInfo : BaseEventInfo {
    TempleEventInfo(int type, int status, int count) : BaseEventInfo(type, status), count(count) {}

    void update(int newCount) { count = newCount; }
    void updateRatingMembers(SharedList<UserDataObject> rows);
    void updateRatingAlliance(SharedList<AllianceDataObject> rows) { listAlliance = std::move(rows); }
    void updateWinners(SharedList<AllianceDataObject> rows) { listWinners = std::move(rows); }

    int count = 0;      ///< the player's temple units
    int totalCount = 0; ///< the units of all `listMembers`
    Maybe<SharedList<UserDataObject>> listMembers;
    Maybe<SharedList<AllianceDataObject>> listAlliance;
    Maybe<SharedList<AllianceDataObject>> listWinners;
};

/// The running daily contest.
struct DailyQuestInfo {
    void update(int newPoint, int newTime);
    void updatelistRating(SharedList<UserDataObject> rows, int newPlace);
    void updatelistPreviosRating(SharedList<UserDataObject> rows, int newPlace);

    int type = 0; ///< its id in the rules
    int point = 0;
    int time = 0; ///< seconds left when last sent
    int place = 0;
    int previosPlace = 0;
    Maybe<SharedList<UserDataObject>> listRating;
    Maybe<SharedList<UserDataObject>> listPreviosRating;
};

/// An errand that rewards waiting. Its class, type and status take the constants of `UserTaskDataObject`.
struct UserTaskInfo {
    /// The key of its countdown.
    std::string getIdString() const { return std::to_string(id); }
    /// Blanks a record that a view may still hold.
    void destroy() { *this = {}; }

    int id = -1;
    int taskType = -1;
    int taskClass = -1;
    int time = -1; ///< seconds left when last sent
    int totalTime = -1;
    int status = -1;
    std::shared_ptr<const PresentData> present;
    int textId = -1;
};

using IBaseGlobalEventInfo = const BaseGlobalEventInfo;
using ITempleEventInfo = const TempleEventInfo;
using IDailyQuestInfo = const DailyQuestInfo;

} // namespace qm::model
