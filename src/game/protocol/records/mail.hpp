#pragma once

#include "game/protocol/records/present_data.hpp"
#include "game/protocol/records/user.hpp"

namespace qm {

/// One side of a battle or spy report: the attacker, the defender, a reinforcing or a joint-attacking player.
struct MailAttackerDataObject {
    struct UnitEntry {
        int id = 0;
        int total = 0;
        int died = 0;
        int survivors = 0;
        int recovery = 0;
        int level = 0;
    };

    double wallDefence = std::numeric_limits<double>::quiet_NaN();
    Maybe<std::map<int, UnitEntry>> unit; ///< by unit id
    int xpPlus = 0;
    int rating = 0;                       ///< points gained
    std::shared_ptr<UserDataObject> user; ///< with the location fought at
    std::shared_ptr<AllianceDataObject> alliance;
    int generalId = 0;
    int generalLevel = 0;
    int generalXp = 0;
    int generalXpPlus = 0;
    Maybe<std::map<int, int>> armors; ///< protection slot to armour id; absent without a marshal

    static std::shared_ptr<MailAttackerDataObject> create(const Json& data, const DecodeContext& context);
    void parse(const Json& data, const DecodeContext& context);
};

/// A mail, a report or one message of a private conversation. Names, picture and city are the other player's.
struct MailDataObject {
    std::string firstName;
    std::string lastName;
    int userId = 0;
    std::string key; ///< identifies the mail together with `groupId`
    int groupId = 0;
    int type = 0;
    bool read = false;
    int dateTime = 0;
    std::string caption;
    std::string text;
    std::string imageUrl;
    int subtype = 0;
    int cityY = 0;
    int cityX = 0;
    std::string cityName;
    int result = 0;    ///< 1 won, 2 lost
    int direction = 0; ///< 1 sent, 2 received
    std::shared_ptr<MailAttackerDataObject> attacker;
    std::shared_ptr<MailAttackerDataObject> defender;
    Maybe<SharedList<MailAttackerDataObject>> reinforce;
    Maybe<std::map<int, double>> resources; ///< resource id to amount
    int reasonFail = 0;
    Maybe<std::map<int, int>> items; ///< item id to count
    int eventMoney = 0;
    int eventType = 0;
    int grabPercent = 0;
    int allianceMoney = 0;
    std::shared_ptr<const PresentData> presents;
    Maybe<SharedList<MailAttackerDataObject>> attackers; ///< the players of a joint attack

    void parse(const Json& data, const DecodeContext& context);
};

/// The head of one private conversation.
struct PrivateMailHeaderDataObject {
    std::shared_ptr<UserDataObject> user; ///< the other player
    std::string key;
    int groupId = 0;
    int type = 0;
    int dateTime = 0;
    bool read = false;

    void parse(const Json& data, const DecodeContext& context);
};

/// A chat ban.
struct BanDataObject {
    std::string firstName;
    std::string lastName;
    int userId = 0;
    int type = 0;
    int time = 0; ///< how long it lasts

    void parse(const Json& data, const DecodeContext& context);
};

} // namespace qm
