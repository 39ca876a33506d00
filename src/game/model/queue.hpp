#pragma once

#include "game/model/event_info.hpp"
#include "game/protocol/records/march.hpp"

/// Work and offers whose end the server decides. Each is built like `QueueUnit{{cityId, key, timeLeft, allTime},
/// unitId, count}`, kept in a list of the model, and shared with the `Task` that counts it down.
namespace qm::model {

/// What belongs to the player as a whole belongs to this city.
inline constexpr int MAIN_CITY = 1;
/// The key of an entry of which there is at most one.
inline constexpr std::string_view SINGLE_KEY = "1";

/// An entry keeps the time that it arrived with; only its task knows what is left now.
struct Queue {
    /// Neither time is ever below 0: a negative whole duration from the server is logged and taken as 0.
    Queue(int cityId, std::string key, int timeLeft, int allTime);
    Queue(const Queue&) = default;
    virtual ~Queue() = default;

    /// The head of a player-wide entry of which there is at most one.
    static Queue single(int timeLeft, int allTime = 0) {
        return {MAIN_CITY, std::string(SINGLE_KEY), timeLeft, allTime};
    }

    const int cityId;
    const std::string key;
    const int timeLeft; ///< seconds
    const int allTime;  ///< 0 for offers and events
};

struct QueueBuilding : Queue {
    QueueBuilding(const Queue& head, std::string buildingKey, int level)
        : Queue(head), buildingKey(std::move(buildingKey)), level(level) {}

    const std::string buildingKey;
    const int level; ///< that it will reach
};

struct QueueUnit : Queue {
    QueueUnit(const Queue& head, int unitId, int count) : Queue(head), unitId(unitId), count(count) {}

    const int unitId;
    const int count;
};

struct QueueResearch : Queue {
    QueueResearch(const Queue& head, std::string researchKey, int level)
        : Queue(head), researchKey(std::move(researchKey)), level(level) {}

    const std::string researchKey;
    const int level; ///< that it will reach
};

/// One of the player's marches.
struct QueueMarch : Queue {
    static constexpr int TYPE_MARCH_ATTACK = 1;
    static constexpr int TYPE_MARCH_SPY = 2;
    static constexpr int TYPE_MARCH_REINFORCE = 3;
    static constexpr int TYPE_MARCH_COOPERATIVE = 4;
    static constexpr int TYPE_MARCH_TEMPLE = 5;

    static constexpr int DIRECTION_FORWARD = 1;
    static constexpr int DIRECTION_WAITING = 2;
    static constexpr int DIRECTION_BACKWARD = 3;

    explicit QueueMarch(const MarchDataObject& march);

    void updateData(int newDirection, UnitGroups units, SharedList<CorporativeDataObject> participants);
    /// Takes the target's new level and name and, where both sides know one, its owner's alliance.
    void updateLocation(const LocationDataObject& location);
    /// Help that has arrived and waits at its place: a squad that stands there, with nothing left to count down.
    bool stands() const { return marchType == TYPE_MARCH_REINFORCE && direction == DIRECTION_WAITING; }

    const int marchType;
    const std::string marchKey;
    const int marshalId;
    const std::shared_ptr<LocationDataObject> attacked; ///< never null
    int direction;
    Maybe<UnitGroups> listUnits;
    Maybe<SharedList<CorporativeDataObject>> listCooperative;
};

/// Another player's march toward one of the player's locations. Its city is the own city that stands there, or -1.
struct QueueNotes : Queue {
    static constexpr int TYPE_NOTES_ATTACK = 1;
    static constexpr int TYPE_NOTES_SPY = 2;
    static constexpr int TYPE_NOTES_REINFORCE = 3;

    // The watchtower level from which each detail is shown.
    static constexpr int TIME_LEFT = 1;
    static constexpr int NAME_AND_AVATAR = 2;
    static constexpr int USER_LEVEL = 3;
    static constexpr int USER_POSITION = 4;
    static constexpr int UTITS_ICON_NO_COUNT = 5;
    static constexpr int RESOURSES_ATTACK = 6;
    static constexpr int MARSHAL_NAME_LEVEL = 7;
    static constexpr int USER_ALLIANCE = 8;
    static constexpr int UNITS_ABOUT = 9;
    static constexpr int CITY_2_ATTACK = 10;
    static constexpr int MARSHAL_CHARACTERIS = 11;
    static constexpr int UNITS_COUNT = 12;
    static constexpr int CITY_3_ATTACK = 13;

    explicit QueueNotes(const NotesDataObject& notes);

    const int notesType;
    const std::shared_ptr<LocationDataObject> myLocation; ///< never null
    const std::shared_ptr<UserDataObject> enemy;          ///< never null
    const Maybe<UnitGroups> listUnits;
    const std::shared_ptr<MarshalDataObject> marshal;
    const Maybe<std::vector<BoostDataObject>> boosts;
};

/// Its key is the boost's id.
struct QueueBoost : Queue {
    QueueBoost(int id, int timeLeft, int value);

    const int id;
    const int value;      ///< percent
    const int valueBoost; ///< the value with the sign that sums of boosts use
};

/// A piece of armour being taken off a marshal.
struct QueueMarshal : Queue {
    QueueMarshal(const Queue& head, int generalId, int protectionId)
        : Queue(head), marshalId(generalId), protectionId(protectionId) {}

    const int marshalId;
    const int protectionId; ///< the slot
};

struct QueueRune : Queue {
    QueueRune(const Queue& head, int runeId1, int runeId2, int level)
        : Queue(head), runeId1(runeId1), runeId2(runeId2), level(level) {}

    const int runeId1;
    const int runeId2;
    const int level; ///< of the result
};

struct QueueArmors : Queue {
    QueueArmors(const Queue& head, int armorId) : Queue(head), armorId(armorId) {}

    const int armorId;
};

struct QueueMarket : Queue {
    QueueMarket(int cityId, std::string key, int timeLeft, int count)
        : Queue(cityId, std::move(key), timeLeft, timeLeft), count(count) {}

    void update(int newCount) { count = newCount; }

    int count;
};

struct QueueBlackMarket : Queue {
    QueueBlackMarket(int cityId, std::string key, int timeLeft, int proposalId,
                     std::shared_ptr<const PresentData> presents, int many, int manyOld)
        : Queue(cityId, std::move(key), timeLeft, timeLeft),
          proposalId(proposalId),
          presents(std::move(presents)),
          many(many),
          manyOld(manyOld) {}

    const int proposalId;
    const std::shared_ptr<const PresentData> presents;
    const int many;    ///< the price in premium currency
    const int manyOld; ///< the price before the discount
};

struct QueueFirstDeposit : Queue {
    QueueFirstDeposit(std::string key, int timeLeft, std::string depositNew, std::string depositOld)
        : Queue(MAIN_CITY, std::move(key), timeLeft, 0),
          depositNew(std::move(depositNew)),
          depositOld(std::move(depositOld)) {}

    const std::string depositNew; ///< the offer's store product
    const std::string depositOld; ///< the ordinary product that it replaces
};

struct QueuePaymantActions : QueueFirstDeposit {
    QueuePaymantActions(std::string key, int type, int timeLeft, std::string depositNew, std::string depositOld)
        : QueueFirstDeposit(std::move(key), timeLeft, std::move(depositNew), std::move(depositOld)), type(type) {}

    const int type;
};

struct QueueHelpShare : Queue {
    QueueHelpShare(std::string key, int timeLeft, int id, int clienHelperId,
                   std::shared_ptr<const PresentData> presents)
        : Queue(MAIN_CITY, std::move(key), timeLeft, 0),
          id(id),
          clienHelperId(clienHelperId),
          presents(std::move(presents)) {}

    const int id;
    const int clienHelperId;
    const std::shared_ptr<const PresentData> presents;
};

struct QueueVip : Queue {
    QueueVip(int timeLeft, int id, int type) : Queue(single(timeLeft)), id(id), type(type) {}

    void update(int newId, int newType) {
        id = newId;
        type = newType;
    }

    int id; ///< of the duration that was bought
    int type;
};

struct QueuePromotion : Queue {
    QueuePromotion(std::string key, int timeLeft, int dictId, int promoId)
        : Queue(MAIN_CITY, std::move(key), timeLeft, 0), dictId(dictId), promoId(promoId) {}

    const int dictId;
    const int promoId;
};

struct QueueFirstBonus : Queue {
    QueueFirstBonus(std::string key, int timeLeft, int promoId)
        : Queue(MAIN_CITY, std::move(key), timeLeft, 0), promoId(promoId) {}

    const int promoId;
};

struct QueueGlobalEvent : Queue {
    QueueGlobalEvent(const Queue& head, std::shared_ptr<BaseGlobalEventInfo> globalEvent)
        : Queue(head), globalEvent(std::move(globalEvent)) {}

    void updateData(std::shared_ptr<LocationDataObject> location, int money, int bonusId) {
        globalEvent->update(std::move(location), money, bonusId);
    }

    const std::shared_ptr<BaseGlobalEventInfo> globalEvent;
};

struct QueueTempleEvent : Queue {
    QueueTempleEvent(const Queue& head, std::shared_ptr<TempleEventInfo> event)
        : Queue(head), event(std::move(event)) {}

    const std::shared_ptr<TempleEventInfo> event;
};

} // namespace qm::model
