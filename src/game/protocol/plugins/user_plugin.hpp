#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// The player's own profile: settings, bookmarks, contacts, held locations, offers, the roulette and VIP status.
class UserPlugin final : public BasePlugin {
public:
    /// `settings` is the whole settings record as one JSON text.
    void saveSettings(const std::string& settings);
    void addBookmark(int x, int y, const std::string& msg, const std::string& name, int type);
    void removeBookmark(const std::string& key);
    void updateBookmark(const std::string& key, int type, const std::string& msg);
    void addContact(int userId, const std::string& name, const std::string& photo);
    void renameContact(const std::string& key, const std::string& name);
    void removeContact(const std::vector<std::string>& keys);
    void removeLocation(const std::string& key, int cityId);
    void checkFirstDeposit();
    /// Spins the roulette and turns on `Server::rouletteRunning`, which the caller must turn off again.
    void rolleteteGetAward();
    /// `friendId` is the friend's id on the social network.
    void getFriend(const std::string& friendId);
    void checkPaymantActions();
    void userChangeName(const std::string& firstname, const std::string& lastname);
    void checkHelpShare(int id);
    void vipBuy(int timeId, int vipType);

private:
    Routes routes() const override;
};

} // namespace qm
