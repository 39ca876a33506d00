#pragma once

#include "game/managers/action/user_action_manager.hpp"

#include <deque>

namespace qm {

struct UserDataPlugin;
struct VipBuy;

/// Keeps the player's profile in step with the server, and sends the requests that change it.
class UserManager : public UserActionManager {
public:
    /// Takes the extension of the animations' texture files, whenever the server's copy of the settings is read.
    using ExtensionHook = std::function<void(const std::string& extension)>;

    explicit UserManager(ExtensionHook setAnimationExtension = [](const std::string&) {})
        : _setAnimationExtension(std::move(setAnimationExtension)) {}

protected:
    void initializeListener() override;

private:
    // user_manager.cpp
    void listenToAccount();
    void listenToSettings();
    void listenToRoulette();

    // user_progress.cpp
    void listenToLevel();
    void listenToAchievements();
    void listenToTitles();
    void onLegendAchieves(const UserDataPlugin& data);

    // user_offers.cpp
    void listenToBoosts();
    void listenToVip();
    void listenToOffers();
    void listenToHelpShare();
    void reloadCityCells() const;
    void onVipBuy(const VipBuy& intent);
    void onHelpSharePosted();
    /// Ends the one countdown of that type when `event` comes, and then raises `notice`, if one is given.
    template <class Source, class... Notice>
    void endOn(const Source& event, int taskType, const Notice&... notice);

    // user_lists.cpp
    void listenToBookmarks();
    void listenToContacts();
    void listenToLocations();
    void listenToFriends();
    /// Like `closeOnReply`, but the notice comes first.
    template <class Reply, class Notice>
    void confirmOn(const Reply& reply, const Notice& notice);

    ExtensionHook _setAnimationExtension;
    std::deque<std::string> _bookmarkCells; ///< the cells of the bookmarks, in the order that they came
};

} // namespace qm
