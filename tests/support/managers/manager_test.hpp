#pragma once

#include "game/services/base_manager.hpp"
#include "support/harness/bus_recorder.hpp"
#include "support/offline_server/offline_server.hpp"
#include "support/runtime/runtime_test.hpp"
#include "support/windows/recording_windows.hpp"

#include <gmock/gmock.h>

namespace qm::test {

/// A guided quest whose figures the test sets.
class FakeQuestHelp : public model::IQuestHelp {
public:
    int questType = 0;
    int questStatus = 2;
    int subject = 0; ///< `subType1`
    std::vector<std::string> arrowUpdates;

    int type() const override { return questType; }
    int id() const override { return 1; }
    int status() const override { return questStatus; }
    int mode() const override { return 3; }
    int subType1() const override { return subject; }
    int subType2() const override { return 0; }
    int value() const override { return 0; }
    int total() const override { return 1; }
    std::optional<model::QuestDialogHint> dialogData() const override { return {}; }
    void updateArrow(std::string_view namePanel) override { arrowUpdates.emplace_back(namePanel); }
};

/// Managers between the real buses, plugins, decoders and model, with the sample pack's rules and texts:
///
///     start<MarketManager>();
///     dispatch(UserActionStream::MARKET_EXCHANGE, {1, 2, 50});
///     EXPECT_TRUE(asked(R"({"e":"act.xch","cid":1,"rsf":1,"rst":2,"t":50})"));
///     push(R"({"e":"act.xch"})");
///     EXPECT_FALSE(waiting());
///
/// The game has started. The player is Ada Reed, id 7, of level 1 and without means; her city 1, empty but for one
/// builder, stands at (10, 20) and is on screen. A soft assertion that the test does not take fails it.
class ManagerTest : public RuntimeTest {
protected:
    ManagerTest();
    void TearDown() override;

    /// Makes and initializes a manager that lasts to the end of the test.
    template <class Manager, class... Args>
    Ref<Manager> start(Args&&... args) {
        auto manager = make<Manager>(std::forward<Args>(args)...);
        manager->initialize(game, server);
        _managers.push_back(manager);
        return manager;
    }

    model::UserInfo& user() { return game->user; }
    /// Made when the player has none of that id.
    model::CityInfo& city(int id = 1);
    void showCity(int id);
    std::shared_ptr<model::Task> task(int type, std::string_view key, int cityId = 1) const;
    /// Puts a building of that type, from the rules, into city 1.
    std::shared_ptr<model::BuildingInfo> build(std::string key, int type, int level);
    /// Plenty of premium money and, in city 1, of every resource and of idle people.
    void enrich();
    void runGlobalEvent(int type, int money);
    FakeQuestHelp& guide(int questType, int subType1 = 0);

    /// A command object, or an array of them, from the server.
    void push(std::string_view json) { server->push(json); }
    bool waiting() const;

    // Each takes the requests sent since the last of these calls.
    /// Exactly these were sent; "[]" for none.
    testing::AssertionResult sent(std::string_view json);
    /// `sent`, and the wait dialog is open.
    testing::AssertionResult asked(std::string_view json);
    /// Nothing was sent, and the one open alert has this text. It is dismissed.
    testing::AssertionResult refused(const std::string& description);
    /// Nothing was sent, and there was one soft assertion, which begins with `message`.
    testing::AssertionResult reported(std::string_view message);

    /// The soft assertions since the last call, without their call stacks.
    static std::vector<std::string> takeAssertions();

    RecordingWindows windows;
    Ref<model::Game> game = make<model::Game>();
    Ref<OfflineServer> server;

private:
    std::vector<Ref<BaseManager>> _managers;
    Ref<FakeQuestHelp> _help;
};

} // namespace qm::test
