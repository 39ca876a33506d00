#pragma once

#include "game/protocol/decoders/fwd.hpp"
#include "game/protocol/records/boost.hpp"
#include "game/protocol/records/profile.hpp"

#include <optional>

namespace qm {

struct UserDataPlugin {
    int cityId = 0; ///< the city that holds `listLocation`
    int xp = 0;
    int level = 0;
    double money = std::numeric_limits<double>::quiet_NaN();
    std::string settings; ///< one JSON text
    int vipPoints = 0;
    std::shared_ptr<PowerDataObject> power;
    Maybe<std::vector<AchievementDataObject>> listAchievement;
    Maybe<std::vector<BoostDataObject>> listBoost;
    std::shared_ptr<const PresentData> present;
    Maybe<std::vector<BookmarkDataObject>> listBookmark;
    Maybe<std::vector<ContactDataObject>> listContact;
    Maybe<SharedList<LocationDataObject>> listLocation;
    int roleteIdSlot = 0; ///< the set of prizes on the wheel
    int roleteFreeCount = 0;
    int roleteIdAward = 0;
    Maybe<SharedList<UserDataObject>> friends;
    std::string friendsNotExist; ///< the login id of a friend who does not play
    std::optional<PaymantActionsDataObject> paymantActions;
    std::optional<HelpShareDataObject> helpShare;
    Maybe<std::vector<LegendAchieveDataObject>> listLegendAchieves;
    Maybe<std::vector<StatisticDataObject>> listStatistic;
    Maybe<SharedList<DignityDataObject>> listDignity; ///< positive or negative, as the command says
    std::optional<VipDataObject> vip;
    std::optional<PromotionDataObject> promotion;
    std::optional<FirstBonusDataObject> firstBonus;

    static UserDataPlugin parse(const Json& message, const DecodeContext& context);
};

/// The game account that an account-link reply names.
struct FBConnectDataPlugin {
    std::string lid; ///< its login id
    int userLevel = 0;

    static FBConnectDataPlugin parse(const Json& message, const DecodeContext& context);
};

} // namespace qm
