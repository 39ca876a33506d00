/*
 * Creates the managers that make up the running game, initializes them with the shared game and
 * server, and later takes them down. The social manager is attached separately, and purchases are
 * passed to it only while it is there.
 */
#include "game/managers/game/game_manager.hpp"

#include "game/core/events/game.hpp"
#include "game/managers/game/city_actions.hpp"
#include "game/managers/game/frame_rate.hpp"
#include "game/managers/game/game_clock.hpp"
#include "game/managers/game/game_records.hpp"
#include "game/managers/game/game_session.hpp"
#include "game/managers/game/screens.hpp"
#include "game/services/social/social_manager.hpp"

namespace qm {

void GameManager::initializeListener() {
    // The clock comes first: it must be running when the session greets a new player.
    _duties = {make<GameClock>(),         make<Screens>(_hooks), make<FrameRate>(),
               make<GameSession>(_hooks), make<GameRecords>(),   make<CityActions>()};
    for (const auto& duty : _duties) duty->initialize(_game, _server);

    listen(UserActionStream::ADD_MONEY, [this](const AddMoney& purchase) {
        if (_socialManager) _socialManager->userAddFundsHandler(purchase.socialMoney, purchase.productId);
    });
}

void GameManager::addSocialManager(Ref<SocialManager> socialManager) {
    // It is stored before the proxy is bound, because the proxy works on the stored object. The
    // pointer must not be null, as it is dereferenced right away.
    _socialManager = std::move(socialManager);
    SocialProxy::initialize(*_socialManager, scope(), {scope(), _hooks.leaveFullScreen});
}

void GameManager::finalize() {
    // The list is emptied before its managers are finalized, so a second call finds nothing left
    // to do. The social manager below is handled likewise.
    for (const auto& duty : std::exchange(_duties, {})) duty->finalize();
    if (const auto social = std::exchange(_socialManager, nullptr)) {
        social->finalize();
        SocialProxy::finalize();
    }
    BaseManager::finalize();
}

} // namespace qm
