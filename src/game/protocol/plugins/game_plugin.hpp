#pragma once

#include "game/protocol/plugins/base_plugin.hpp"

namespace qm {

/// What concerns the game as a whole: the start notice, the clock, the daily bonus, the tutorial, ratings and news.
class GamePlugin final : public BasePlugin {
public:
    /// Asks for whatever fell due; sent when a countdown ends.
    void getChanges();
    void dailyBonusGetAward(int cityId, const std::string& key);
    void checkMoney();
    void sendTutorialStep(int step);
    void getListRatingTournament(int category);
    void getListRatingWinners(int category);
    void getListRatingTotal(int category);
    void getListRatingAlliance();
    void readNewsById(int id);
    void allowReainforce(bool allow);
    void facebookSignedRequest(const std::string& signedRequest, int offerPosition);

private:
    Routes routes() const override;
};

} // namespace qm
