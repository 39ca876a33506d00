#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// Everything about alliances: their life, members, requests, wall, reports, map, titles and locations.
class AlliancePlugin final : public BasePlugin {
public:
    void checkUniqueName(const std::string& name);
    void checkUniqueTag(const std::string& tag);
    /// `arms` is the emblem, a PNG in Base64.
    void create(const std::string& name, const std::string& tag, const std::string& arms,
                const std::string& description);
    /// Dissolves the player's alliance.
    void remove();
    void getListAllAlliance(int from, int count);
    void getListRandomAlliance(int count);
    void findAlliance(const std::string& name, int from, int count);
    void getInfoAlliance(int allianceId);
    void getAllianceRating();
    /// `relation`: 0 none, 1 friends, 2 enemies.
    void changeRelation(int allianceId, int relation);
    void changeStatus(int status);
    void updateDescription(const std::string& text);
    void updateArms(const std::string& arms);

    /// Applies to join.
    void sendRequestAlliance(int allianceId, const std::string& text);
    /// The applications that the player's alliance has received.
    void getListRecievedRequest();
    /// The invitations that the player's alliance has sent.
    void getListSendRequest();
    void requestRecievedApply(const std::string& key);
    void requestRecievedCancel(const std::string& key, const std::string& text);
    void requestSendCancel(const std::string& key);
    /// Invites a player.
    void leaderSendRequest(int userId, const std::string& text);
    /// Accepts an invitation.
    void startAllianceTorequest(const std::string& key);

    void leave();
    void removeFromAlliance(int userId, const std::string& text);
    /// `role`: 1 leader, 2 deputy, 3 to 8 the middle ranks, 9 soldier.
    void updateMemberRole(int userId, int role);
    void updateMemberSpecialization(int userId, const std::string& specialization);
    void changeLeader(int userId);

    /// `text` is a chat line's JSON text.
    void sendWallMsg(const std::string& text);
    void getListWallMessage();
    void wallLeaderRemoveMessage(const std::string& key);
    /// `message` is a chat line's JSON text. It comes back like every chat line, through `MailPlugin`.
    void sendChatMsg(const std::string& message);
    void getListAttackReport();
    void getListDefenceReport();
    void getReportContent(const std::string& key);

    /// Cells of the alliance map. They come as pushes; nothing confirms the request.
    void getLocations(int minX, int minY, int maxX, int maxY);
    void getListTitles();
    void dignityPositivAdd(int userId, int dignityId, int x, int y);
    void dignityNegativeAdd(int userId, int dignityId, int x, int y);
    void dignityPositivRemove(int userId, int x, int y, int dignityId);
    void dignityNegativeRemove(int userId, int x, int y, int dignityId);
    void itemWant(int itemId, int count);
    void getPageReqirest(int start, int count, int type);
    void wantsComplete(const std::string& key, bool confirm);

    /// Here and below `x` and `y` are the location's cell on the world map.
    void getLocationInfo(int locationType, int x, int y);
    void locationManeyWithdrawal(int locationType, int x, int y);
    void locationUpgrade(int locationType, int x, int y);
    void locationGetHistory(int from, int count, int type, int x, int y);
    void LocationsPerfecture(int allianceId);

private:
    Routes routes() const override;
};

} // namespace qm
