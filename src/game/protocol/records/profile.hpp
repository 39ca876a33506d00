#pragma once

#include "game/protocol/records/present_data.hpp"
#include "game/protocol/records/user.hpp"

/// What the server keeps for the player: bookmarks, contacts, titles and timed offers.
namespace qm {

struct BookmarkDataObject {
    int type = 0; ///< the flag colour that the player chose
    std::string key;
    std::string msg;  ///< the player's note
    std::string name; ///< of the location
    int locationType = 0;
    int locationSubType = 0;
    int locationLevel = 0;
    int locationX = 0;
    int locationY = 0;
    Nested<UserDataObject> user; ///< the location's owner

    void parse(const Json& data, const DecodeContext& context);
};

struct ContactDataObject {
    std::string key;
    std::string name; ///< as the player named the contact
    std::string photoUrl;
    int userId = 0;

    void parse(const Json& data, const DecodeContext& context);
};

/// A title given to a player for a held location.
struct DignityDataObject {
    DignityDataObject() = default;
    DignityDataObject(int ofLocationType, int atWorldX, int atWorldY, int ofLevel)
        : locationType(ofLocationType), worldX(atWorldX), worldY(atWorldY), level(ofLevel) {}

    int id = 0;
    int state = 0;
    int time = 0;
    std::shared_ptr<UserDataObject> user; ///< the holder
    int locationType = 0;
    int worldX = 0;
    int worldY = 0;
    int level = 0; ///< of the location
    std::shared_ptr<AllianceDataObject> allianceOwner;

    /// A location in `data` replaces the type and cell given to the constructor.
    void parse(const Json& data, const DecodeContext& context);
};

/// The first-bonus offer, a timed bonus quest.
struct FirstBonusDataObject {
    int promoId = 0;
    int finishTime = 0; ///< left

    void parse(const Json& data, const DecodeContext& context);
};

/// The offer of a reward for a post on the player's wall.
struct HelpShareDataObject {
    int time = 0; ///< left
    int id = 0;
    int clientHelperId = 0;
    std::shared_ptr<const PresentData> presents;

    /// Takes a list and reads its first element.
    void parse(const Json& data, const DecodeContext& context);
};

/// A personal payment offer.
struct PaymantActionsDataObject {
    int type = 0;
    int time = 0;           ///< left
    std::string depositNew; ///< the offer's product id
    std::string depositOld; ///< the regular product that it replaces in the bank

    void parse(const Json& data, const DecodeContext& context);
};

struct PromotionDataObject {
    int promoId = 0;
    int dictId = 0;
    int finishTime = 0; ///< left

    void parse(const Json& data, const DecodeContext& context);
};

struct VipDataObject {
    int id = 0; ///< the duration bought
    int type = 0;
    int time = 0; ///< left

    void parse(const Json& data, const DecodeContext& context);
};

struct DailyBonusDataObject {
    std::string key;
    int awardId = 0;
    int cityId = 0;
    int type = 0;
    int time = 0; ///< left

    void parse(const Json& data, const DecodeContext& context);
};

} // namespace qm
