#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// What players write to each other: chat, mail, reports, private conversations, bans and the black list.
class MailPlugin final : public BasePlugin {
public:
    /// `msg` is a chat line's JSON text. The line shows only when the server sends it back.
    void sendChatMsg(const std::string& msg);
    void sendMailMsg(const std::string& msg, int userId);
    void readMailMsg(const std::vector<std::string>& keys, int groupId);
    void removeMailMsg(const std::vector<std::string>& keys, int groupId);
    void removeMailGroupMsg(int groupId);
    void banUser(int userId, int type, const std::string& caption, const std::string& messageText);
    void banMySelfUser(int type, const std::string& caption, const std::string& messageText);
    void addBlackList(int userId);
    void removeBlackList(const std::vector<int>& userIds);
    void privateGetList(const std::string& headKey);
    void getMailContent(const std::string& key);

private:
    Routes routes() const override;
};

} // namespace qm
