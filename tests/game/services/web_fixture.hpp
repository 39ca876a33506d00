#pragma once

#include "game/core/events/lifecycle.hpp"
#include "game/core/events/social.hpp"
#include "game/services/social/social_manager.hpp"
#include "sandbox/page/script_page.hpp"
#include "services_fixture.hpp"

namespace qm::test {

/// The social manager started in a page that runs a few lines of a network's page script.
class WebTest : public ServicesTest {
public: // for the lambdas of a table of cases
    WebTest() {
        listen(scope(), ManagerStream::SOCIAL_CONNECTED, [this](const auto& profile) { player = profile; });
        listen(scope(), ManagerStream::ERROR_LOAD_DATA, [this](const std::string& message) { failure = message; });
    }

    /// Opens the page with those loader parameters and runs its script.
    sandbox::ScriptPage& openPage(std::map<std::string, std::string> parameters, const std::string& script,
                                  std::string address = {}) {
        page.emplace(web.url("/"), std::move(parameters), std::move(address));
        page->run(script);
        page->playInto(desktop().pageScript());
        return *page;
    }

    void start() {
        api = make<SocialAPI>(AppSettings::settings);
        manager->initialize(api);
        settle();
    }

    /// What the page's script holds, as JSON.
    Json pageValue(const std::string& expression) { return page->evaluate(expression); }

    std::optional<sandbox::ScriptPage> page;
    Ref<SocialAPI> api;
    const Ref<SocialManager> manager = make<SocialManager>();
    std::shared_ptr<model::ProfileInfo> player;
    std::optional<std::string> failure;
};

} // namespace qm::test
