#pragma once

#include "game/model/mail.hpp"

namespace qm::model {

/// A message of the game. The server sends a subtype and a payload; caption, text and sender are worded from them
/// once, in the language of the moment.
struct SystemMail : Mail {
    static constexpr int SUBTYPE_SIMPLE = 1;
    static constexpr int SUBTYPE_BAN = 2;
    static constexpr int SUBTYPE_ALLIANCE_DELETE_BY_LEADER = 3;
    static constexpr int SUBTYPE_ALLIANCE_DELETE_BY_ADMIN = 4;
    static constexpr int SUBTYPE_ALLIANCE_JOIN_CONFIRM = 5;
    static constexpr int SUBTYPE_ALLIANCE_JOIN_DECLINE = 6;
    static constexpr int SUBTYPE_PORTAL_RESOUCES_RECEIVED = 7;
    static constexpr int SUBTYPE_REQUEST_BY_ALLIANCE = 8;
    static constexpr int SUBTYPE_USER_DELETE_BY_LEADER = 9;
    static constexpr int SUBTYPE_ALLIANCE_CHANGE_LEADER = 10;
    static constexpr int SUBTYPE_REQUEST_RECEIVED = 11;
    static constexpr int SUBTYPE_DAILY_QUEST_WINNER = 12;
    static constexpr int SUBTYPE_RATING_WINNER = 13;
    static constexpr int SUBTYPE_ALLIANCE_WALL = 14;
    static constexpr int SUBTYPE_NEW_LEGENDARY = 15;
    static constexpr int SUBTYPE_NEW_USER_CAN_TRANSFER = 16;
    static constexpr int SUBTYPE_UPDATE_CHANGES = 17;
    static constexpr int SUBTYPE_ALLIANCE_CHANGE_ROLE = 18;
    static constexpr int SUBTYPE_WISH_ACCEPT = 19;
    static constexpr int SUBTYPE_WISH_DECLINE = 20;
    static constexpr int SUBTYPE_TITLE_NEGATIVE = 21;
    static constexpr int SUBTYPE_TITLE_POSITIVE = 22;
    static constexpr int SUBTYPE_TITLE_REMOVE = 23;
    static constexpr int SUBTYPE_ALLIANCE_LOCATION_LEVEL_UP = 24;
    static constexpr int SUBTYPE_ALLIANCE_LOCATION_BATTLE_START = 25;
    static constexpr int SUBTYPE_ALLIANCE_LOCATION_LOST = 26;
    static constexpr int SUBTYPE_ALLIANCE_FRIEND_INVITE = 27;
    static constexpr int SUBTYPE_TEMPLE_EVENT_WIN_1 = 28;
    static constexpr int SUBTYPE_TEMPLE_EVENT_WIN_2 = 29;
    static constexpr int SUBTYPE_TEMPLE_EVENT_WIN_3 = 30;
    static constexpr int SUBTYPE_TEMPLE_REINFORCE_REACHED = 31;

    /// A mail whose subtype is unknown (reported) or whose payload is broken (logged) keeps the server's caption
    /// and has no text.
    explicit SystemMail(const MailDataObject& data);

    std::string msg;
    std::string name;       ///< the sender: an alliance, a player or the game
    std::string imageUrl;   ///< the sender's emblem or photo
    std::string tag;        ///< the alliance's, without brackets
    std::string requestKey; ///< of an invitation, to accept it with
    int allianceId = 0;
    Point cityPosition; ///< of a player who applies to the alliance
    std::string cityName;
    int uid = 0; ///< the player concerned
};

} // namespace qm::model
