#pragma once

#include "game/managers/action/user_action_manager.hpp"
#include "game/model/world_proxy.hpp"
#include "platform/runtime/timer.hpp"

#include <deque>
#include <unordered_map>

namespace qm {

class AlliancePlugin;
struct AllianceAcceptInvitation;
struct AllianceCreate;
struct AllianceDataPlugin;
struct AllianceListPage;
struct AllianceMapReload;
struct AllianceUpdateRole;

/// Keeps the player's alliance with all its lists, sends the player's requests about alliances, and caches the hexes
/// of the alliance map. The map reaches it through `AllianceProxy::initialize(*manager, manager->scope())`.
class AllianceManager : public UserActionManager, public model::AllianceMapCache {
public:
    /// The most hexes that the map's cache keeps, twice what the realm sends in one reply: a server may send any
    /// number, and those that came first go beyond it.
    static constexpr std::size_t MAX_HEXES = 20'000;
    /// The most alliances whose application the player's list tells of, far beyond those a player applies to: a
    /// server may name any number, and those named first go beyond it.
    static constexpr std::size_t MAX_APPLICATIONS = 1000;

    /// The line that stands in the alliance chat while the player has no alliance.
    static std::shared_ptr<model::ChatMessageInfo> chatPlaceholder();

    /// The hexes that the alliance map has, as the server last announced them. It outlasts a restart.
    static const Rect& rectangle();
    std::shared_ptr<model::AllianceLocation> allianceMapGetData(int tileX, int tileY) override;
    void clearAllianceMapCharche() override;
    /// Nothing is known of the hex with that key.
    bool checkShadow(const std::string& key) const;

    void finalize() override;

protected:
    void initializeListener() override;

private:
    template <class Record>
    using List = Maybe<SharedList<Record>> model::AllianceInfo::*;

    /// Null without one.
    std::shared_ptr<model::AllianceInfo> own() const { return user().alliance; }
    bool isLeader() const;
    /// Opens the wait dialog for the request that is made on the result.
    AlliancePlugin& request();

    // alliance_lists.hpp
    /// Hears a push that means something only to a member: `action(alliance, data)`.
    template <class Push, class Action>
    void listenAsMember(const Push& push, Action action);
    template <class Record, class Entries, class Build, class Events, class Most>
    void mirror(List<Record> list, Entries AllianceDataPlugin::*entries, Build build, const Events& events, Most most,
                std::string_view what);
    template <class Intent, class Record>
    void fetchOnce(const Intent& intent, List<Record> list, void (AlliancePlugin::*fetch)());

    // alliance_manager.cpp
    void listenToOwnRecord();
    void listenToFounding();
    void listenToSettings();
    void listenToDirectory();
    void clearChat();
    void onCreateAlliance(const AllianceCreate& intent);
    bool ensureFounding(const std::string& name, const AllianceCreate& intent) const;
    void onDissolve();
    void onLeave(const std::shared_ptr<UserDataObject>& member);
    void removeMember(int memberId, const std::string& message);
    void onListAll(const AllianceListPage& intent);

    // alliance_members.cpp
    void listenToOwnApplications();
    void listenToRequests();
    void listenToMembers();
    void onApply(const std::shared_ptr<model::AllianceInfo>& alliance);
    void onAcceptInvitation(const AllianceAcceptInvitation& intent);
    void onUpdateRole(const AllianceUpdateRole& intent);
    void offerLeadership(const UserDataObject& member);

    // alliance_wall.cpp
    void listenToWall();
    void listenToReports();
    void listenToTitles();

    // alliance_territory.cpp
    void listenToLocations();
    void listenToHistories();
    void listenToPrefecture();
    void listenToWants();

    // alliance_map.cpp
    void listenToMap();
    void fetchHex(int x, int y);
    void sendWanted();
    void onHexes(const AllianceDataPlugin& data);
    void onMapReload(const AllianceMapReload& reload);
    void updateHexStates(const LocationInfoDataObject& info);
    void updateBorders(std::map<std::string, std::string>& changes);
    bool checkBorder(const std::string& neighbourKey, const model::AllianceLocation& hex) const;

    struct HexRange {
        int minX, minY, maxX, maxY;
    };

    /// Lets the hexes that came first go beyond MAX_HEXES, but none of those that a reply has just brought.
    void dropBeyondMost(const std::map<std::string, std::string>& fresh, std::size_t unstored);

    std::unordered_map<std::string, std::shared_ptr<model::AllianceLocation>> _hexes;
    std::deque<std::string> _hexOrder; ///< the keys of `_hexes`, in the order that they were first cached
    std::deque<int> _applicationOrder; ///< the alliances of the player's applications, in the order first named
    std::optional<HexRange> _wanted;   ///< around every hex that waits to be fetched
    Timer _fetchPause{scope(), Milliseconds(100), Timer::ONCE, [this] { sendWanted(); }};
};

} // namespace qm
