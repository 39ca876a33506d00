/*
 * Checks which rating list the dialog requests on opening and after a category is tapped. The
 * fixture listens to four request events and writes each one to _asked as text, such as "winners
 * 3", so a test can compare both the list and its category. The tests put the type and category
 * into the shared settings before opening the dialog, because the dialog starts from them, and
 * read them back afterwards.
 */
#include "view/dialogs/rating/rating_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/rating.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panels/quest.hpp"
#include "game/model/game_proxy.hpp"
#include "support/dialog/dialog_test.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using namespace testing;

class RatingDialogTest : public test::DialogTest {
protected:
    RatingDialogTest() {
        for (const auto& [event, name] : {std::pair(UserActionStream::GET_LIST_RATING_TOURNAMENT, "tournament"),
                                          std::pair(UserActionStream::GET_LIST_RATING_WINNERS, "winners"),
                                          std::pair(UserActionStream::GET_LIST_RATING_TOTAL, "total")}) {
            listen(_listening, event, [this, name](const RatingCategory& asked) {
                _asked.push_back(fmt::format("{} {}", name, asked.category));
            });
        }
        listen(_listening, UserActionStream::GET_LIST_RATING_ALLIANCE, [this] { _asked.push_back("alliances"); });
    }

    static std::string stored(std::string_view key) { return GameProxy::settings().getParams(key).value_or(""); }

    std::vector<std::string> _asked;
    // Declared after _asked and so destroyed before it, which keeps the listeners from writing to
    // a vector that is gone.
    Scope _listening;
};

TEST_F(RatingDialogTest, TheStoredChoiceAsksForItsListOnceAndForcesTotalWhereThereIsNoWeek) {
    struct Case {
        std::optional<std::string> type;
        std::optional<std::string> category;
        std::string asked;
        // The type left in the settings, which can differ from the list asked for: type 2 with
        // category 8 asks for "total 8" but leaves "2".
        std::string storedType;
    };
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, "tournament 1", "1"},
        {"2", "3", "winners 3", "2"},
        {"3", "7", "total 7", "3"},
        // The type is stored before it is forced, and the next request stores the forced one.
        {"1", "6", "alliances", "1"},
        {"2", "8", "total 8", "2"},
        {"0", "0", "tournament 1", "1"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.asked);
        GameProxy::settings().setParams(GameSettings::SHARED_RATING_TYPE, each.type);
        GameProxy::settings().setParams(GameSettings::SHARED_RATING_ID, each.category);
        _asked.clear();
        const auto dialog = open<RatingDialog>(Panels::RATING_DIALOG);
        ASSERT_TRUE(dialog);
        runFrames(2);
        // ElementsAre with one element also fails when the list is asked for twice.
        EXPECT_THAT(_asked, ElementsAre(each.asked));
        EXPECT_EQ(stored(GameSettings::SHARED_RATING_TYPE), each.storedType);
        // Closes the dialog so that the next case opens one that reads the new settings.
        back();
        runFrames(2);
    }
}

TEST_F(RatingDialogTest, LeavingTheAlliancesAsksForTheTotalOfTheNewCategory) {
    GameProxy::settings().setParams(GameSettings::SHARED_RATING_TYPE, "1");
    GameProxy::settings().setParams(GameSettings::SHARED_RATING_ID, "6");
    open<RatingDialog>(Panels::RATING_DIALOG);
    tapText("Alliances");
    runFrames(2);
    // Drops what the opening and the first tap asked for, leaving the tap on Attack alone to be
    // checked.
    _asked.clear();
    tapText("Attack");
    runFrames(2);
    EXPECT_THAT(_asked, ElementsAre("total 1"));
    EXPECT_EQ(stored(GameSettings::SHARED_RATING_ID), "1");
    EXPECT_EQ(stored(GameSettings::SHARED_RATING_TYPE), "3");
    saveScreenshot("rating_all_time_after_alliances");
}

} // namespace
} // namespace qm
