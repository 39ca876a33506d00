/*
 * Sets up the global state that model tests read through static proxies, and takes it down again
 * so that one test leaves nothing behind for the next. The constructor fills one Game and hands it
 * to the proxies; TearDown restores the error reporting and the path, then finalizes the proxies
 * before it lets that Game go.
 */
#pragma once

#include "game/content/file_list.hpp"
#include "game/core/new_error.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/helper_user_info.hpp"
#include "game/model/user_proxy.hpp"
#include "game/protocol/records/decode_context.hpp"
#include "game/rules/dictionary_info.hpp"
#include "support/runtime/runtime_test.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace qm::model {

/// The player Ada Reed, id 7, behind the proxies, with soft assertions collected instead of thrown.
class PlayerTest : public test::RuntimeTest {
protected:
    PlayerTest() {
        game->user.profile.id = 7;
        game->user.profile.firstName = "Ada";
        game->user.profile.lastName = "Reed";
        UserProxy::initialize(game);
        HelperUserInfo::initialize(game);
        FileList::setContentArmsPath("arms/");
        // Static, so text collected by an earlier test would still be here.
        assertions.clear();
        NewError::debugMode = false;
        // Reports are appended with no separator, so two of them read as one string.
        NewError::callback = [](std::string_view report) { assertions += report; };
    }

    void TearDown() override {
        NewError::debugMode = true;
        NewError::callback = nullptr;
        FileList::setContentArmsPath("");
        CityProxy::finalize();
        HelperUserInfo::finalize();
        UserProxy::finalize();
        DictionaryInfo::reset();
        game.reset();
        RuntimeTest::TearDown();
    }

    template <class Record>
    static Record decoded(std::string_view text) {
        Record record;
        record.parse(Json::parse(text), {});
        return record;
    }

    void joinOwls() {
        game->user.alliance =
            AllianceInfo::createOwn(decoded<AllianceDataObject>(R"({"aid":5,"n":"Owls","t":"OWL","g":"owl.png"})"));
    }

    Ref<Game> game = make<Game>();
    inline static std::string assertions;
};

} // namespace qm::model
