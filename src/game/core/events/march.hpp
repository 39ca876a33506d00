/*
 * Declares the events and payloads for armies on the move, from picking a target to following
 * marches, reinforcements and defences. A request begins with the target in MarchPreAttack and
 * goes on as a MarchComposition, which a joint attack hands through a further step before it is
 * sent. Most notices in ManagerStream pass the changed record as a shared pointer, so listeners
 * look at one object and not at copies. All but one of the empty confirmations stand in
 * UserActionStream beside the requests.
 */
#pragma once

#include "game/core/events/payloads.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// Until the sender fills it, the location is null and mType is 0, which is none of the kinds
// below.
struct MarchPreAttack {
    std::shared_ptr<model::WorldLocation> location;
    int mType = 0; ///< 1 attack, 2 spy, 3 reinforce, 4 joint attack, 5 temple attack.
};

/// An army ready to leave; also the joint attack dialog's open data.
struct MarchComposition {
    int cityId = 0;
    int generalId = 0;
    int typemarch = 0; ///< As MarchPreAttack::mType.
    int x = 0;
    int y = 0;
    // A unit that stays behind has no entry: five of unit 3 and none of unit 4 give {3: 5}. Read
    // with find or count, since operator[] on a missing id inserts a 0 and breaks that rule.
    std::map<int, int> units; ///< Counts above 0 by unit id.
    std::shared_ptr<model::WorldLocation> location;
    // The key is the defence, so an owner with two defences appears twice, under two keys with the
    // same user id.
    std::map<std::string, int> defenders; ///< A joint attack's last step: the owner's user id by defence key.
};

struct ReinforceReturn {
    int cityId = 0;
    std::string key;
};

// Names the defence by its key, where AllianceDefenceRemove has no key and relies on the general,
// the type and the coordinates.
struct DefenceRemove {
    std::string key;
    int locationX = 0;
    int locationY = 0;
};

struct AllianceDefenceRemove {
    int generalId = 0;
    int type = 0;
    int x = 0;
    int y = 0;
};

// Here x and y are not map coordinates but the two ends of a range of levels: x = 3 and y = 5 ask
// for levels 3, 4 and 5.
struct SearchLocations {
    int type = 0;
    int x = 0; ///< The lowest level.
    int y = 0; ///< The highest level.
};

/// The answer to a search, with what was asked.
struct FindedLocations {
    // Can be empty, so test it before taking the first entry. The fields after it still tell which
    // search this answers, with x and y again as levels.
    std::vector<std::shared_ptr<LocationDataObject>> list;
    int type = 0;
    int x = 0;
    int y = 0;
};

struct SelectDefences {
    bool selected = false;
};

struct MarshalClick {
    std::shared_ptr<model::MarshalInfo> info;
    std::shared_ptr<const MarshalData> data;
};

namespace ManagerStream {

// The four march notices have the same payload type, so the compiler does not catch a handler put
// on the wrong one.
inline constexpr Event<Bus, std::shared_ptr<model::QueueMarch>> UNITS_MARCH_ADD_QUEUE{"unitsMarchAddQueue"};
inline constexpr Event<Bus, std::shared_ptr<model::QueueMarch>> UNITS_MARCH_UPDATE_QUEUE{"unitsMarchUpdateQueue"};
inline constexpr Event<Bus, std::shared_ptr<model::QueueMarch>> UNITS_MARCH_DELETE_QUEUE{"unitsMarchDeleteQueue"};
inline constexpr Event<Bus, std::shared_ptr<model::QueueMarch>> UNITS_UPDATE_ATTACKED_INFO{"unitsUpdateAttackedInfo"};

inline constexpr Event<Bus, std::shared_ptr<model::QueueNotes>> UNITS_NOTES_ADD_QUEUE{"unitsNotesAddQueue"};
inline constexpr Event<Bus, std::shared_ptr<model::QueueNotes>> UNITS_NOTES_UPDATE_QUEUE{"unitsNotesUpdateQueue"};
inline constexpr Event<Bus, std::shared_ptr<model::QueueNotes>> UNITS_NOTES_DELETE_QUEUE{"unitsNotesDeleteQueue"};

inline constexpr Event<Bus, std::shared_ptr<model::ReinforceInfo>> UNITS_REINFORCE_ADD{"unitsReinforceAdd"};
inline constexpr Event<Bus, std::shared_ptr<model::ReinforceInfo>> UNITS_REINFORCE_UPDATE{"unitsReinforceUpdate"};
inline constexpr Event<Bus, std::shared_ptr<model::ReinforceInfo>> UNITS_REINFORCE_REMOVE{"unitsReinforceRemove"};

inline constexpr Event<Bus, std::shared_ptr<model::DefenceInfo>> UNITS_DEFENCE_ADD{"unitsDefenceAdd"};
inline constexpr Event<Bus, std::shared_ptr<model::DefenceInfo>> UNITS_DEFENCE_UPDATE{"unitsDefenceUpdate"};
inline constexpr Event<Bus, std::shared_ptr<model::DefenceInfo>> UNITS_DEFENCE_REMOVE{"unitsDefenceRemove"};
inline constexpr Event<Bus, std::shared_ptr<model::DefenceInfo>> UNITS_DEFENCE_CITY_NAME_UPDATE{
    "unitsDefenceCityNameUpdate"};
// Tells only that the removal went through, not which defence it was. It is the one march
// confirmation in ManagerStream.
inline constexpr Event<Bus> MARCH_SUCCESS_DEFENCE_ALLIANCE_LOCATIONS_REMOVE{
    "marchSuccessDefenceAllianceLocationsRemove"};

/// With a composition, the player's own army changed.
inline constexpr Event<Bus, std::optional<MarchComposition>> COOPERATIVE_UPDATE_UNIT_COUNT{
    "cooperativeUpdateUnitCount"};
inline constexpr Event<Bus, SelectDefences> COOPERATIVE_UPDATE_SELECT_DEFENCES{"cooperativeUpdateSelectDefences"};
inline constexpr Event<Bus> ATTACK_PANEL_TILE_CLICK{"attackPanelTileClick"};
// The texts of this event and of RADIO_CLICK begin with a capital letter, unlike the others here.
inline constexpr Event<Bus, MarshalClick> MARSHAL_CLICK{"MarshalClick"};
/// The marshal's tile.
inline constexpr Event<Bus, Weak<DisplayObject>> RADIO_CLICK{"RadioClick"};
inline constexpr Event<Bus> GENERAL_SELECTED{"generalSelected"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus, MarchPreAttack> MARCH_PRE_ATTACK{"marchPreAttack"};
inline constexpr Event<Bus, MarchComposition> MARCH_SEND_MARCH{"marchSendMarch"};
inline constexpr Event<Bus, MarchComposition> MARCH_COOPERATIVE_NEXT_STEP{"marchCooperativeNextStep"};
inline constexpr Event<Bus, MarchComposition> MARCH_COOPERATIVE_SEND{"marchCooperativeSend"};
inline constexpr Event<Bus, TaskSpeedUp> MARCH_SPEED_UP_MARCH{"marchSpeedUpMarch"};
inline constexpr Event<Bus, ByTask> MARCH_RECOVERY_MARCH{"marchRecoveryMarch"};
inline constexpr Event<Bus, ReinforceReturn> MARCH_REINFORCE_RETURN{"marchReinforceReturn"};
inline constexpr Event<Bus, DefenceRemove> MARCH_DEFENCE_REMOVE{"marchDefenceRemove"};
inline constexpr Event<Bus, AllianceDefenceRemove> ALIIANCE_MARCH_DEFENCE_LOCATIONS_REMOVE{
    "marchDefenceAliianceLocationsRemove"};
inline constexpr Event<Bus> MARCH_REMOVE_FROM_LOCATION{"marchRemoveFromLocation"};
inline constexpr Event<Bus, SearchLocations> MARCH_SEARCH_LOCATIONS{"marchSearchLocations"};
// Brings the results themselves, whereas MARCH_SUCCESS_SEARCH_LOCATION carries nothing.
inline constexpr Event<Bus, FindedLocations> MARCH_FINDED_LOCATIONS{"marchFindedLocations"};

// The server accepted the request.
inline constexpr Event<Bus> MARCH_SUCCESS_SEARCH_LOCATION{"marchSuccessSearchLocation"};
inline constexpr Event<Bus> UNITS_SUCCESS_SEND_UNITS{"unitsSuccessSendUnits"};
inline constexpr Event<Bus> UNITS_SUCCESS_SPEED_UP_MARCH{"unitsSuccessSpeedUpMarch"};
inline constexpr Event<Bus> UNITS_SUCCESS_RETURN_REINFORCE{"unitsSuccessReturnReinforce"};
inline constexpr Event<Bus> UNITS_SUCCESS_DEFENCE_REMOVE{"unitsSuccessDefenceRemove"};
inline constexpr Event<Bus> UNITS_SUCCESS_CANCEL_MARCH{"unitsSuccessCancelMarch"};
inline constexpr Event<Bus> UNITS_SUCCESS_COOPERATIVE_SEND{"unitsSuccessCooperativeSend"};

} // namespace UserActionStream

} // namespace qm
