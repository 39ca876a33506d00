#pragma once

#include "game/model/game.hpp"
#include "support/stage/stage_test.hpp"

namespace qm::test {

/// The fixture of every test of the game's views: a stage with the sample pack installed, its texts and rules loaded,
/// and a blank game with an empty main city behind the proxies. Its folder says `TEST_USES support_view TEST_NEEDS
/// content_pack`.
///
///     user().money = 250;
///     auto header = show<HeaderDialog>("Barracks");
///     tapText("250");
///     saveScreenshot("header");
class ViewTest : public StageTest {
protected:
    /// With COLD, no GUI atlas is in until a view asks for it and the test calls `settle`.
    enum Atlases { LOADED, COLD };

    explicit ViewTest(Atlases atlases = LOADED, PixelSize size = {768, 1024});
    ~ViewTest() override;

    model::Game& game() { return *_game; }
    model::UserInfo& user() { return _game->user; }

    /// Makes a view, puts it on the stage, and lets it and its pictures load.
    template <class T, class... Args>
    Ref<T> show(Args&&... args) {
        auto view = stage().add<T>(std::forward<Args>(args)...);
        runFrames(2);
        return view;
    }
    /// Lets pictures fade in first.
    std::filesystem::path saveScreenshot(const std::string& name);

private:
    void installSamplePack();

    Ref<model::Game> _game = make<model::Game>();
};

} // namespace qm::test
