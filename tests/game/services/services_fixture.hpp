/*
 * Gives the service tests a common starting state: settings, a game with one active city, and the
 * proxies bound to both. The settings and proxies are global, so the constructor sets them before
 * a test body runs, and the destructor takes them down in reverse, services first. Tests then act
 * on the services and read the results from the peer, the recorded windows or events counted
 * through count().
 */
#pragma once

#include "game/core/app_settings.hpp"
#include "game/core/logger.hpp"
#include "game/language/language.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "game/services/services.hpp"
#include "support/offline_server/offline_server.hpp"
#include "support/rules/load_rules.hpp"
#include "support/runtime/runtime_test.hpp"
#include "support/windows/recording_windows.hpp"

#include <gmock/gmock.h>

namespace qm::test {

/// A bound game on Android with an empty city on screen, whose every site is `web`.
class ServicesTest : public RuntimeTest {
protected:
    ServicesTest() {
        SettingsFile file;
        file.deviceIdSalt = "sample";
        file.purchaseValidationUrl = file.backOfficeUrl = web.url("/site");
        file.storyUrl = "https://stories.example";
        file.storePublicKey = "key";
        file.developmentApplicationId = "dev";
        AppSettings::initialize(file);
        Logger::reset();

        game->user.profile.network = "android";
        game->user.profile.loginId = "device-1";
        game->user.cities[city->id] = city;
        game->activeCity = city->id;
        GameProxy::initialize(game);
        UserProxy::initialize(game);
        HelperUserInfo::initialize(game);
        CityProxy::initialize(city, game->taskManager);
    }
    ~ServicesTest() override {
        resetServices();
        CityProxy::finalize();
        HelperUserInfo::finalize();
        UserProxy::finalize();
        GameProxy::finalize();
        DictionaryInfo::reset();
        Language::reset();
        // The settings outlive the fixture, so the sample values are replaced by defaults here.
        AppSettings::initialize({});
    }

    /// The next launch of the process.
    void launchAgain() {
        // The game and its proxies stay bound; services and windows go before the relaunch.
        resetServices();
        windows.closeAll();
        relaunch();
    }

    bool waiting() const { return PanelManager::isOpen(Panels::WAIT_RESPONSE_DIALOG); }

    /// Counts the event in `counter`.
    template <class Event>
    void count(const Event& event, int& counter) {
        // The handler keeps a reference, so the counter must live as long as the event can arrive.
        listen(scope(), event, [&counter] { ++counter; });
    }

    HttpPeer web;
    RecordingWindows windows;
    const Ref<model::Game> game = make<model::Game>();
    const std::shared_ptr<model::CityInfo> city = std::make_shared<model::CityInfo>(model::MAIN_CITY);
};

} // namespace qm::test
