#pragma once

#include "game/managers/action/user_action_manager.hpp"
#include "game/rules/codes/boost_codes.hpp"

#include <deque>
#include <unordered_set>

namespace qm {

struct UserDataPlugin;
struct VipBuy;

/// Keeps the player's profile in step with the server, and sends the requests that change it.
class UserManager : public UserActionManager {
public:
    /// The most contacts that the address book keeps, and the most friends who play: a server may send any number,
    /// and the oldest go beyond these.
    static constexpr std::size_t MAX_CONTACTS = 1000;
    static constexpr std::size_t MAX_FRIENDS = 5000;
    /// One boost a code of the rules.
    static constexpr std::size_t MAX_BOOSTS = BoostCodes::VIP_CHAT;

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
    void onBookmarksAdded(const UserDataPlugin& data);
    void onContactsAdded(const UserDataPlugin& data);
    void onLocationsAdded(const UserDataPlugin& data);
    /// Like `closeOnReply`, but the notice comes first.
    template <class Reply, class Notice>
    void confirmOn(const Reply& reply, const Notice& notice);

    ExtensionHook _setAnimationExtension;
    std::deque<std::string> _bookmarkCells;     ///< the cells of the bookmarks, in the order that they came
    std::deque<int> _contactPlayers;            ///< the players of the contacts, in the order that they came
    std::deque<std::string> _friendsNotPlaying; ///< the login ids of `friendsExist`, in the order that they came
    std::unordered_set<int> _friendIds;         ///< of `friends`
};

} // namespace qm
