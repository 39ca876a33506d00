#pragma once

#include "game/core/events/march.hpp"
#include "game/managers/action/user_action_manager.hpp"

#include <deque>

namespace qm {

struct MarchDataPlugin;
template <class Record>
class Index;

/// One attempt to start a march, and what the player has already answered about it.
struct AttackCheck {
    /// Runs once every check has passed, with `listUnits` lowered to what the city holds.
    std::function<void(const std::map<int, int>& units)> callbackComplete;
    int marshalId = 0;
    int typeMarch = 0;
    std::shared_ptr<model::WorldLocation> location;
    bool preAttack = true; ///< before the attack dialog opens; otherwise its army is about to leave
    std::map<int, int> listUnits;
    bool boostIgnore = false;             ///< the player agreed to lose the pact
    bool isCapture = true;                ///< false once the player agreed to raid a field that cannot be held
    bool checkAlliance = false;           ///< the player agreed to march on a friendly alliance
    std::map<std::string, int> defenders; ///< a joint attack's partners: the owner's user id by squad key
    bool corporativeLastStep = false;
};

/// Keeps the player's marches, the notices of incoming ones and the squads that stand away from home, sends the
/// player's orders for them, and answers the radar from a cache.
class MarchManager : public UserActionManager {
public:
    /// The most marches, notices of marches, reinforcements and squads at the player's places that the client keeps:
    /// a server may send any number, and the oldest go beyond these. The realm's rules allow at most sixteen marshals
    /// to a player and its pages are drawn for a hundred marches, so these lie far beyond any real game.
    static constexpr std::size_t MAX_MARCHES = 1000;
    static constexpr std::size_t MAX_NOTICES = 1000;
    static constexpr std::size_t MAX_REINFORCEMENTS = 1000;
    static constexpr std::size_t MAX_DEFENCES = 1000;
    /// The most answers of the radar that the cache keeps, far beyond the searches that its page offers a city: a
    /// server may answer searches that nobody made, and the oldest go beyond it.
    static constexpr std::size_t MAX_RADAR_ANSWERS = 100;

    /// Either completes or stops at the first failed check, as a rule with an alert that offers a way out.
    void checkAttack(AttackCheck check);
    /// The city on screen has no unit that can spy.
    static bool noSpyUnits();

protected:
    void initializeListener() override;

private:
    // march_manager.cpp
    void listenToOrders();
    void listenToRadar();
    void onPreAttack(const MarchPreAttack& intent);
    void onSend(const MarchComposition& march);
    void onCooperativeNextStep(const MarchComposition& march);
    void onCooperativeSend(const MarchComposition& march);
    void onSpeedUp(const TaskSpeedUp& intent);
    void onRecall(const ByTask& intent);
    void reportBattle(const MarchComposition& march, const std::map<int, int>& units, std::string_view type,
                      std::string_view place) const;
    void onSearch(const SearchLocations& search);
    void onFound(const MarchDataPlugin& data);
    void onCampHit(const LocationDataObject& camp);

    // march_lists.cpp
    void listenToMarches();
    void listenToNotes();
    void listenToReinforcements();
    void listenToDefenders();
    /// `turnedBack` when the push turned the march back, in this row or one that it overwrites.
    void updateMarch(const MarchDataObject& record, bool turnedBack);
    template <class Push, class Record, class Action>
    void forEach(const Push& push, std::vector<Record> MarchDataPlugin::*records, Action action);
    /// Each gives how many of the oldest went to make room.
    std::size_t addMarch(const MarchDataObject& record);
    std::size_t addNotice(const NotesDataObject& record);
    void removeMarch(const MarchDataObject& record, Index<model::QueueMarch>& marches);
    void removeNotice(const NotesDataObject& record, Index<model::QueueNotes>& notices);

    // attack_checks.cpp. Each is true when the march may go on, and has otherwise told the player why not.
    bool ensureDiplomacy(const AttackCheck& check);
    bool ensureOwnPact(const AttackCheck& check);
    bool ensureFreeMarshal();
    bool ensureArmyAtHome(const AttackCheck& check);
    bool ensureCampIsFair(const AttackCheck& check) const;
    bool ensureCapture(const AttackCheck& check);
    bool ensureOwnTroopsAgree(const AttackCheck& check);
    bool ensurePartners(const AttackCheck& check) const;

    // What the alerts' buttons do.
    /// Runs the checks again, once `answer` has noted the player's consent.
    std::function<void()> retry(AttackCheck check, void (*answer)(AttackCheck&));
    std::function<void()> leadTo(int buildingType, int tab);
    std::function<void()> leadToTraining(bool spies);
    /// In the city on screen, if it can stand there. False when there is none, and the shop offers one instead.
    bool showBuilding(int buildingType, int tab) const;

    /// The city that last asked for each search, since the answer names none.
    std::map<std::string, int> _searchingCity;
    /// The keys of the radar's cache in the order that their answers came, oldest first; some may have gone since.
    std::deque<std::string> _radarOrder;
};

} // namespace qm
