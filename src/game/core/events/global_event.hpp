/*
 * Names the messages for the global event and the temple event, above all their rating lists. None
 * of them has a payload: a request names the list by its constant alone, and news only says that
 * something changed, so listeners must fetch the data themselves.
 */
#pragma once

#include "game/core/events/payloads.hpp"

namespace qm {

namespace ManagerStream {

inline constexpr Event<Bus> GLOBAL_EVENT_UPDATE{"globalEventUpdate"};
inline constexpr Event<Bus> EVENT_GET_LIST_RAITING_SUCCESS{"eventGetListRaitingSuccess"};
inline constexpr Event<Bus> EVENT_UPDATE_LIST_RAITING{"eventUpdateListRaiting"};

inline constexpr Event<Bus> TEMPLE_EVENT_ADD{"templeEventAdd"};
inline constexpr Event<Bus> TEMPLE_EVENT_UPDATE{"templeEventUpdate"};
inline constexpr Event<Bus> TEMPLE_EVENT_REMOVE{"templeEventRemove"};
// Its string lacks the word Members and is the beginning of the alliance event's string below, so
// a text search for it finds both.
inline constexpr Event<Bus> TEMPLE_EVENT_UPDATE_LIST_RATING_MEMBERS{"templeEventUpdateListRating"};
inline constexpr Event<Bus> TEMPLE_EVENT_UPDATE_LIST_RATING_ALLIANCE{"templeEventUpdateListRatingAlliance"};
inline constexpr Event<Bus> TEMPLE_EVENT_PLACE_CHANGE{"templeEventPlaseChange"};

} // namespace ManagerStream

namespace UserActionStream {

inline constexpr Event<Bus> GET_LIST_RATING_EVENT{"getListRatingEvent"};
inline constexpr Event<Bus> GET_TEMPLE_RATING_MEMBERS{"getTempleRatingMembers"};
inline constexpr Event<Bus> GET_TEMPLE_RATING_ALLIANCE{"getTempleRatingAlliance"};

} // namespace UserActionStream

} // namespace qm
