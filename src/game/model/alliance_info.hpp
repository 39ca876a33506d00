#pragma once

#include "game/model/mail.hpp"
#include "game/protocol/records/alliance.hpp"

#include <set>

namespace qm::model {

/// A pending application to the alliance, or a pending invitation from it.
struct AllianceRequest {
    std::string key;
    std::shared_ptr<UserDataObject> user; ///< who applied or is invited
    std::string text;
};

/// The player's own alliance, an entry of the alliance list, or the card of any alliance.
///
/// A list is absent until it has been fetched whole; until then single inserts and removals are to be dropped.
struct AllianceInfo {
    static constexpr int STATUS_OPEN = 1; ///< admission by application
    static constexpr int STATUS_FREE = 2;

    static constexpr int ROLE_MAIN = 1;
    static constexpr int ROLE_DEPUTY = 2;
    static constexpr int ROLE_3 = 3;
    static constexpr int ROLE_4 = 4;
    static constexpr int ROLE_5 = 5;
    static constexpr int ROLE_6 = 6;
    static constexpr int ROLE_7 = 7;
    static constexpr int ROLE_8 = 8;
    static constexpr int ROLE_SOLDIER = 9;

    static constexpr int RELATION_NONE = 0;
    static constexpr int RELATION_FRIENDS = 1;
    static constexpr int RELATION_ENEMY = 2;

    /// A list entry or a card, which has no relations.
    explicit AllianceInfo(const AllianceDataObject& data);
    /// The player's own alliance, with its relations.
    static std::shared_ptr<AllianceInfo> createOwn(const AllianceDataObject& data);

    /// Takes the changes to the own alliance. Its money and rating have messages of their own and stay, as do
    /// all lists.
    void update(const AllianceDataObject& data);

    /// The emblem's address.
    std::string arms() const;
    /// One of the `RELATION_` values; an alliance that is both friend and enemy is a friend.
    int relationTo(int allianceId) const;

    const int id;
    const std::string name;
    const std::string tag;
    std::string description;
    std::shared_ptr<UserDataObject> leader; ///< never null
    std::string armsName;                   ///< the emblem's file name
    int level = 0;
    int status = 0;
    int role = 0;   ///< the player's rank, in the own alliance
    int member = 0; ///< number of members
    int rating = 0;
    int place = 0;
    int allianceMoney = 0;
    Maybe<std::set<int>> friends; ///< alliance ids
    Maybe<std::set<int>> enemy;

    Maybe<SharedList<UserDataObject>> listMember;
    Maybe<SharedList<ChatMessageInfo>> listWallMsg;
    Maybe<SharedList<Mail>> listAttackReports;
    Maybe<SharedList<Mail>> listDefenceReports;
    Maybe<SharedList<AllianceRequest>> listRequestSend;     ///< invitations
    Maybe<SharedList<AllianceRequest>> listRequestRecieved; ///< applications
    Maybe<SharedList<DignityDataObject>> listDignityPositiv;
    Maybe<SharedList<DignityDataObject>> listDignityNevativ;
    Maybe<SharedList<LocationInfoDataObject>> listPrefecturelocations;
    std::shared_ptr<LocationInfoDataObject> locationInfo; ///< the location last opened

    // Lists that come in pages, each with its whole length on the server.
    Maybe<SharedList<AllianceWantDataObject>> listWants; ///< the members' item requests
    int maxRequirestLength = 0;
    Maybe<SharedList<AllianceWantDataObject>> listHistory; ///< past item requests
    int shopHistoryLength = 0;
    Maybe<SharedList<LocationHistoryDataObject>> listMoneyHistory; ///< of the location last asked about
    int countMoneyHistory = 0;
    Maybe<SharedList<LocationHistoryDataObject>> listUpgradeHistory;
    int countUpgradeHistory = 0;
};

using IAllianceInfo = const AllianceInfo;

} // namespace qm::model
