#pragma once

namespace qm::sandbox {

/// The codes of "act.err". From 1001 on they are warnings, worded by `errors.warningList` in
/// sandbox/content/texts/alerts.tbl; the lower ones end the client's run.
enum class Refusal {
    BAD_LOGIN = 101,
    NOT_LOGGED_IN = 102,
    BANNED = 147,
    SERVER_FAULT = 500,

    NO_RESOURCES = 1001,
    NO_MONEY = 1002,
    NO_WORKERS = 1003,
    NO_ITEM = 1004,
    REQUIREMENTS = 1005,
    LEVEL_TOO_LOW = 1006,
    BUILDERS_BUSY = 1007,
    TOP_LEVEL = 1008,
    BAD_PLOT = 1009,
    TOO_MANY_BUILDINGS = 1010,
    NO_BUILDING = 1011,
    BUILDING_BUSY = 1012,
    BUILDING_FIXED = 1013,
    WORK_FINISHED = 1014,
    RESEARCH_BUSY = 1015,
    RESEARCH_TOP_LEVEL = 1016,
    QUEUE_FULL = 1017,
    BARRACKS_FULL = 1018,
    UNITS_LOCKED = 1019,
    TOO_FEW_TROOPS = 1020,
    NO_WOUNDED = 1021,
    STASH_FULL = 1022,
    ARMY_TOO_LARGE = 1025,
    NOTHING_THERE = 1026,
    PACT = 1027,
    OWN_OR_ALLY = 1028,
    TOO_LATE = 1029,
    NO_ROOM = 1030,
    NOT_YOUR_LAND = 1031,
    PREFECTURE_FULL = 1032,
    BAD_SITE = 1033,
    ARMIES_AWAY = 1034,
    CANNOT_USE = 1036,
    NOT_FOR_SALE = 1037,
    ALREADY_OWNED = 1038,
    QUEST_UNFINISHED = 1039,
    REWARD_TAKEN = 1040,
    REWARD_NOT_READY = 1041,
    TOO_MANY_MARSHALS = 1023,
    MARSHAL_BUSY = 1024,
    NAME_TAKEN = 1042,
    BAD_NAME = 1043,
    PAYMENT_REFUSED = 1087,
    CHAT_BANNED = 1046,
    LIST_FULL = 1048,
    ALREADY_LISTED = 1049,
    NO_SUCH_PLAYER = 1044,
    NO_SUCH_LETTER = 1047,
    ALLIANCE_NAME_TAKEN = 1050,
    ALLIANCE_TAG_TAKEN = 1051,
    NO_SUCH_ALLIANCE = 1052,
    ALLIANCE_FULL = 1053,
    IN_AN_ALLIANCE = 1054,
    PLAYER_IN_AN_ALLIANCE = 1055,
    ALREADY_REQUESTED = 1056,
    REQUEST_WITHDRAWN = 1057,
    NO_ALLIANCE = 1058,
    RANK_TOO_LOW = 1059,
    NOT_A_MEMBER = 1060,
    LEADER_CANNOT_LEAVE = 1061,
    NO_EVENT = 1062,
    NO_EVENT_MONEY = 1063,
    NO_CHIPS = 1064,
    MARKET_CLOSED = 1065,
    MARKET_LIMIT = 1066,
    NO_MATERIALS = 1067,
    FORGE_BUSY = 1068,
    MATERIAL_TOP_CLASS = 1077,
    MARSHAL_LEVEL_TOO_LOW = 1078,
    ARMOR_WORN = 1079,
    SLOT_TAKEN = 1080,
    TITLE_GIVEN = 1074,
    BEARS_A_TITLE = 1075,
    CAMP_IN_RUINS = 1082,
    CAMP_TOO_WEAK = 1083,
    NO_VIP_POINTS = 1084,
    OFFER_ENDED = 1086,
    BAD_RECEIPT = 1087,
    NO_MORE_BUILDERS = 1088,
    NO_MORE_CITIES = 1089,
    /// Also for a request that is unknown or makes no sense.
    NOT_NOW = 1090,
    /// Help for a place that is neither the player's nor his alliance's.
    NOT_ALLIED = 1091,
};

/// Ends a turn, and with it undoes all that the turn has changed.
struct Refused {
    Refusal reason;
};

inline void require(bool condition, Refusal otherwise = Refusal::NOT_NOW) {
    if (!condition) throw Refused{otherwise};
}

/// What a look-up found.
template <class T>
T& found(T* pointer, Refusal otherwise = Refusal::NOT_NOW) {
    require(pointer != nullptr, otherwise);
    return *pointer;
}

} // namespace qm::sandbox
