/*
 * Checks that a manager closes only a wait dialog it opened itself, and that it keeps its first
 * game and creates a city once.
 */
#include "game/core/events/lifecycle.hpp"
#include "game/services/base_manager.hpp"
#include "services_fixture.hpp"

namespace qm {
namespace {

using BaseManagerTest = test::ServicesTest;

// The using-declarations make these two members public, so tests can call them directly.
struct OpenManager : BaseManager {
    using BaseManager::addCity;
    using BaseManager::openReponseDialog;
};

TEST_F(BaseManagerTest, AFailureClosesTheWaitDialogOnceThroughItsOpener) {
    const auto asking = make<OpenManager>();
    const auto idle = make<OpenManager>();
    asking->initialize(game, nullptr);
    idle->initialize(game, nullptr);
    asking->openReponseDialog();
    dispatch(ManagerStream::WARNING);
    // The dialog is already closed, so this must not close it again; the idle manager hears both
    // events and does nothing.
    dispatch(ManagerStream::ERROR);
    EXPECT_THAT(windows.takeCalls(), testing::ElementsAre("open waitResponseDialog", "close waitResponseDialog"));

    asking->openReponseDialog();
    // A finalized manager no longer reacts to errors, so its dialog stays open.
    asking->finalize();
    dispatch(ManagerStream::ERROR);
    EXPECT_TRUE(waiting());
}

TEST_F(BaseManagerTest, KeepsItsFirstGameAndMakesACityOnce) {
    const auto manager = make<OpenManager>();
    manager->initialize(game, nullptr);
    manager->initialize(make<model::Game>(), nullptr);
    const auto second = manager->addCity(2);
    // The city is found in the first game, so the second initialize did not replace it.
    EXPECT_EQ(game->user.city(2), second);
    EXPECT_EQ(manager->addCity(2), second);
}

} // namespace
} // namespace qm
