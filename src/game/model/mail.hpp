#pragma once

#include "game/model/chat_message_info.hpp"
#include "game/protocol/records/mail.hpp"

namespace qm::model {

/// What every record of the mailbox has. `key` and `groupId` together identify it.
struct Mail {
    static constexpr int GROPE_BATTLE = 1;
    static constexpr int GROPE_HELP = 2;
    static constexpr int GROPE_PRIVATE = 3;
    static constexpr int GROPE_SYSTEM = 4;

    static constexpr int TYPE_SYSTEM = 1;
    static constexpr int TYPE_PRIVATE = 2;
    static constexpr int TYPE_BATTLE = 3;
    static constexpr int TYPE_REINFORCE = 4;
    static constexpr int TYPE_RESOURCES = 5;
    static constexpr int TYPE_FAIL_SPY = 6;
    static constexpr int TYPE_FAIL_REINFORCE = 7;
    static constexpr int TYPE_FAIL_ATTACK = 8;

    static constexpr int SUBTYPE_BATTLE_ATTACK = 1;
    static constexpr int SUBTYPE_BATTLE_DEFENCE = 2;
    static constexpr int SUBTYPE_SPY_ATTACK = 3;
    static constexpr int SUBTYPE_SPY_DEFENCE = 4;
    static constexpr int SUBTYPE_COOPERATIVE_ATTACK = 5;
    static constexpr int SUBTYPE_COOPERATIVE_DEFENCE = 6;

    static constexpr int DIRECTION_SENT = 1;
    static constexpr int DIRECTION_RECIEVED = 2;

    // The directions of a reinforcement mail.
    static constexpr int REINFORCE_INCOME = 1;
    static constexpr int REINFORCE_LEAVE = 2;
    static constexpr int REINFORCE_REACHED = 3;

    static constexpr int REASON_FAIL_SPY_NOT_LOCATION = 1;
    static constexpr int REASON_FAIL_SPY_NON_AGRESSION = 2;
    static constexpr int REASON_FAIL_SPY_SAME_ALLIANCE = 3;
    static constexpr int REASON_FAIL_SPY_END_EVENT = 4;
    static constexpr int REASON_FAIL_SPY_NOT_ALLIANCE = 5;
    static constexpr int REASON_FAIL_SPY_WONDER_PAKT = 6;
    static constexpr int REASON_FAIL_SPY_FIRE_DETRIT = 7;

    static constexpr int REASON_FAIL_REINFORCE_OWNED_CHANGED = 1;
    static constexpr int REASON_FAIL_REINFORCE_ARMY_FULL = 2;

    static constexpr int REASON_FAIL_ATTACK_SAME_ALLIANCE = 1;
    static constexpr int REASON_FAIL_ATTACK_END_EVENT = 2;
    static constexpr int REASON_FAIL_ATTACK_NOT_LOCATION = 3;
    static constexpr int REASON_FAIL_ATTACK_NOT_ALLIANCE = 4;
    static constexpr int REASON_FAIL_ATTACK_WONDER_PAKT = 5;
    static constexpr int REASON_FAIL_ATTACK_FIRE_DETRIT = 6;
    static constexpr int REASON_FAIL_ATTACK_TEMPLE_END = 7;

    /// The `SystemMail`, `PrivateMail` or `BattleMail` that the type asks for. Any other type is reported and
    /// gives null.
    static std::shared_ptr<Mail> create(const MailDataObject& data);

    virtual ~Mail() = default;

    std::string caption;
    int date = 0; ///< seconds since the epoch
    int type = 0;
    int subtype = 0;
    bool read = false;
    int direction = 0;
    std::string key;
    std::string firstName; ///< the other player's
    std::string lastName;
    int groupId = 0;
    bool loaded = false; ///< the full content of a report has arrived

    void update(bool isRead) { read = isRead; }

protected:
    Mail() = default;
    /// Takes all but the names.
    explicit Mail(const MailDataObject& data);
};

/// A battle, spy, reinforcement or resources report, or the report of a mission that failed. A failure names
/// nobody and has only the defending side.
struct BattleMail : Mail {
    static constexpr int BATTLE_WON = 1;
    static constexpr int BATTLE_LOST = 2;

    /// A report of the player's mailbox.
    explicit BattleMail(const MailDataObject& data);
    /// A report of the alliance's lists. It is never a failure, and has no event money or share of loot until its
    /// content arrives.
    static std::shared_ptr<BattleMail> createAllianceReport(const MailDataObject& data);

    int userId = 0;
    int result = 0;
    std::shared_ptr<MailAttackerDataObject> attaker;
    std::shared_ptr<MailAttackerDataObject> defender;
    Maybe<SharedList<MailAttackerDataObject>> reinforce;
    Maybe<std::map<int, double>> resources; ///< carried off, by resource id
    Maybe<std::map<int, int>> items;        ///< won, by item id
    int reasonFail = 0;
    int eventMoney = 0;
    int eventType = 0;
    int grabPercent = 0; ///< the share of the defender's resources carried off
    int allianceMoney = 0;
    std::shared_ptr<const PresentData> presents;
    Maybe<SharedList<MailAttackerDataObject>> attackers; ///< of a joint attack

    /// Takes the caption and the full content. The alliance money and the other fields of `Mail` stay.
    void updateData(const MailDataObject& content);
    /// The same for a report of the alliance, which shows no rewards.
    void updateAllianceData(const MailDataObject& content);

    /// Raises a share of 0 to 1 percent, for a report that shows loot.
    void upGrabPercent() {
        if (grabPercent == 0) grabPercent = 1;
    }

private:
    bool isFailure() const;
    void takeBattle(const MailDataObject& data);
    void takeFailure(const MailDataObject& data);
};

/// A message from another player, delivered as a mail. City and picture are the sender's.
struct PrivateMail : Mail {
    explicit PrivateMail(const MailDataObject& data);

    std::string msg;
    int cityX = 0;
    int cityY = 0;
    int userId = 0;
    std::string imageUrl;
    std::string cityName;
};

/// One private conversation. Names, picture and city are the partner's.
struct MailHeader : Mail {
    explicit MailHeader(const PrivateMailHeaderDataObject& data);

    std::shared_ptr<UserDataObject> user; ///< never null
    std::string imageUrl;
    Point cityPosition;
    std::string cityName;
    Maybe<SharedList<ChatMessageInfo>> mails; ///< oldest first; absent until the conversation has been opened

    int userId() const { return user->id; }
    void updateTime(int newDate) { date = newDate; }
};

} // namespace qm::model
