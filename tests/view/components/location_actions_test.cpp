/*
 * Checks the two actions offered for a place on the map: the bookmark toggle and the march
 * shortcut. The fixture listens to the requests they dispatch and only notes them, so nothing
 * answers by itself. A test plays the server's part with `keep` and `drop`, which change the
 * user's list and then send the notice. Dialogs are caught by `RecordingWindows`.
 */
#include "game/core/events/bookmark.hpp"
#include "game/core/events/march.hpp"
#include "game/core/panels/world.hpp"
#include "game/model/user_info.hpp"
#include "game/model/world_location.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "support/view/view_test.hpp"
#include "support/windows/recording_windows.hpp"
#include "view/components/bookmark_toggle.hpp"
#include "view/components/march_shortcut.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

class LocationActions : public ViewTest {
protected:
    LocationActions() {
        cell->location->x = 14;
        cell->location->y = -3;
        listen(_ears, UserActionStream::REMOVE_BOOKMARK, [this](const ByKey& asked) { removed.push_back(asked.key); });
        listen(_ears, UserActionStream::MARCH_PRE_ATTACK,
               [this](const MarchPreAttack& asked) { marches.push_back(asked); });
    }

    /// The manager's side of a bookmark that the server has added or removed.
    std::shared_ptr<model::BookmarkInfo> keep(int x, int y, std::string key) {
        auto bookmark = std::make_shared<model::BookmarkInfo>(
            BookmarkDataObject{.key = std::move(key), .locationX = x, .locationY = y});
        // The list is filed by place, such as "14#-3", not by the bookmark's own key. It changes
        // before the notice goes out, so a listener that looks there finds the new state.
        user().listBookmark[std::to_string(x) + "#" + std::to_string(y)] = bookmark;
        dispatch(ManagerStream::USER_BOOKMARK_ADD, {bookmark});
        return bookmark;
    }
    void drop(int x, int y) {
        // Holds the bookmark through the erase, since the notice still has to carry it. `at`
        // throws if the place was never kept.
        const auto bookmark = user().listBookmark.at(std::to_string(x) + "#" + std::to_string(y));
        user().listBookmark.erase(std::to_string(x) + "#" + std::to_string(y));
        dispatch(ManagerStream::USER_BOOKMARK_REMOVE, {bookmark});
    }
    // Returns the icon of the first visible button, so one check serves both the form with two
    // buttons and the form with one.
    const DisplayObject* iconOf(const BookmarkToggle& toggle) {
        for (int i = 0; i < toggle.numChildren(); ++i) {
            const auto* button = dynamic_cast<const Button*>(toggle.childAt(i));
            if (button && button->visible()) return button->icon();
        }
        return nullptr;
    }

    std::shared_ptr<model::WorldLocation> cell = std::make_shared<model::WorldLocation>();
    std::vector<std::string> removed;
    std::vector<MarchPreAttack> marches;
    RecordingWindows _windows;
    // Declared last and so destroyed first: the listeners are gone before the lists they write to.
    Scope _ears;
};

TEST_F(LocationActions, TheToggleAddsThenRemovesAndTurnsOnlyWhenTheServerHasDoneIt) {
    for (const auto form : {BookmarkToggle::TWO_BUTTONS, BookmarkToggle::ONE_BUTTON}) {
        removed.clear();
        // The count never goes down, so the second form has to measure from where the first one
        // left off.
        const int forms = _windows.timesOpened("addBookmarkDialog");
        const auto toggle = show<BookmarkToggle>(cell, form);
        const auto* addIcon = iconOf(*toggle);
        EXPECT_EQ(toggle->bookmark(), nullptr);
        tap(toggle);
        EXPECT_EQ(_windows.dataOf(Panels::ADD_BOOKMARK_DIALOG).location, cell) << form;

        keep(2, 2, "elsewhere");
        EXPECT_EQ(toggle->bookmark(), nullptr) << "a bookmark of another place changes nothing";
        keep(14, -3, "here");
        ASSERT_NE(toggle->bookmark(), nullptr);
        EXPECT_NE(iconOf(*toggle), addIcon) << form;
        tap(toggle);
        tap(toggle);
        EXPECT_THAT(removed, ElementsAre("here", "here")) << "it waits for the removal";

        drop(14, -3);
        EXPECT_EQ(toggle->bookmark(), nullptr);
        tap(toggle);
        // One dialog from the first tap and one from the tap after the removal; the two taps in
        // between asked for removals instead.
        EXPECT_EQ(_windows.timesOpened("addBookmarkDialog") - forms, 2);
        // Takes away the other place's bookmark, so that the next form starts with an empty list.
        drop(2, 2);
        toggle->dispose();
        _windows.takeCalls();
    }
}

TEST_F(LocationActions, TheToggleAsksTheListAtTheTapNotWhatItLastHeard) {
    for (const auto form : {BookmarkToggle::TWO_BUTTONS, BookmarkToggle::ONE_BUTTON}) {
        removed.clear();
        const int forms = _windows.timesOpened("addBookmarkDialog");
        const auto toggle = show<BookmarkToggle>(cell, form);
        // The notice tells the toggle about "here". After the silent clearing only the list itself
        // shows that the bookmark is gone.
        keep(14, -3, "here");
        // The list read anew without a notice, as a new login does.
        user().listBookmark.clear();
        tap(toggle);
        EXPECT_THAT(removed, IsEmpty()) << form;
        EXPECT_EQ(_windows.timesOpened("addBookmarkDialog") - forms, 1) << form;
        toggle->dispose();
        _windows.takeCalls();
    }
}

TEST_F(LocationActions, AMarchNamesTheCellAndTheSourceEachCallerReports) {
    struct Case {
        MarchSource source;
        const char* before;
        const char* after;
    };
    // `MAP` overwrites the source whatever it was, and `MAP_UNLESS_MAIL` spares only "mail", so
    // "radar" becomes "map". `UNTOUCHED` leaves it alone.
    for (const Case each :
         {Case{MarchSource::MAP, "mail", "map"}, Case{MarchSource::MAP_UNLESS_MAIL, "mail", "mail"},
          Case{MarchSource::MAP_UNLESS_MAIL, "radar", "map"}, Case{MarchSource::UNTOUCHED, "radar", "radar"},
          Case{MarchSource::BOOKMARK, "", "bookmark"}}) {
        AnaliticsManager::attackOpenSource = each.before;
        marchTo(cell, MARCH_SPY, each.source);
        EXPECT_EQ(AnaliticsManager::attackOpenSource, each.after);
    }
    // One march for each case, as the list is not cleared between them.
    ASSERT_THAT(marches, SizeIs(5));
    EXPECT_EQ(marches.front().location, cell);
    EXPECT_EQ(marches.front().mType, 2);
    // The source is static and would otherwise carry over into later tests.
    AnaliticsManager::attackOpenSource.clear();
}

} // namespace
} // namespace qm::test
