/*
 * Drives the bookmark dialog as a player would, by tapping flags, typing a comment and pressing
 * its buttons, for a new bookmark, an edited one and a look at the place. What the dialog sends is
 * caught by listeners that the fixture sets up before a test opens anything, and the tests compare
 * those records. Flags are indexed from 0 in the form, while the type that is sent counts from 1.
 */
#include "game/core/events/bookmark.hpp"
#include "game/core/events/world.hpp"
#include "game/core/panels/world.hpp"
#include "game/language/add_bookmark_dialog.hpp"
#include "game/language/bookmark_dialog.hpp"
#include "game/language/bookmark_dialog_mobile.hpp"
#include "game/language/common.hpp"
#include "game/language/location.hpp"
#include "game/model/world_location.hpp"
#include "support/dialog/dialog_test.hpp"
#include "support/stage/line_sight.hpp"
#include "view/dialogs/add_bookmark/add_bookmark_dialog.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

class AddBookmarkDialogTest : public DialogTest {
protected:
    // Additions and updates are kept in separate lists, so a test can also prove that the other
    // kind was not sent. The size is a parameter for the sake of the tall screen below.
    explicit AddBookmarkDialogTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {
        listen(_scope, UserActionStream::ADD_BOOKMARK, [this](const BookmarkAdd& add) { _added.push_back(add); });
        listen(_scope, UserActionStream::UPDATE_BOOKMARK,
               [this](const BookmarkUpdate& update) { _updated.push_back(update); });
    }

    // A city with an owner, which gives the dialog both a name and a person to show. The negative
    // y makes sure that the sign survives the way to the event.
    static std::shared_ptr<model::WorldLocation> city() {
        auto cell = std::make_shared<model::WorldLocation>();
        *cell->location = {.type = 3, .level = 9, .name = "Ashford", .x = 60, .y = -48};
        cell->location->user = std::make_shared<UserDataObject>();
        cell->location->user->firstName = "Edda";
        cell->location->user->lastName = "Vane";
        return cell;
    }

    // Type 4 stands for the flag at index 3. The comment is left to the caller because an empty
    // one is a case of its own.
    static std::shared_ptr<model::BookmarkInfo> bookmark(std::string msg) {
        BookmarkDataObject data;
        data.key = "k12";
        data.type = 4;
        data.msg = std::move(msg);
        data.name = Language::location::name(7);
        data.locationType = 7;
        data.locationLevel = 5;
        data.locationX = -3;
        data.locationY = 8;
        return std::make_shared<model::BookmarkInfo>(std::move(data));
    }

    Scope _scope;
    std::vector<BookmarkAdd> _added;
    std::vector<BookmarkUpdate> _updated;
};

TEST_F(AddBookmarkDialogTest, ANewBookmarkTakesTheTouchedFlagAndTheTypedCommentAndClosesAtOnce) {
    const auto dialog = open<AddBookmarkDialog>(Panels::ADD_BOOKMARK_DIALOG, {.location = city()});
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(shows(Language::location::name(3) + " Ashford (Edda Vane)"));
    EXPECT_TRUE(shows(Language::bookmarkDialog::addBookmarkCaption()));
    EXPECT_TRUE(shows(Language::bookmarkDialogMobile::enterComment()));
    saveScreenshot("add_bookmark_new");

    // Index 1, which has to arrive as type 2 in the event. Choosing it must also release the first
    // flag, the one a new bookmark starts with.
    tap(dialog->form()->flags()[1]);
    EXPECT_TRUE(dialog->form()->flags()[1]->enable());
    EXPECT_FALSE(dialog->form()->flags()[0]->enable());
    // The tap gives the field the focus, which the typing needs and which clears the placeholder.
    tap(dialog->form()->field());
    EXPECT_EQ(dialog->form()->field()->text(), "") << "the placeholder goes at the focus";
    type("raid at dawn, and then some more words to cut");
    // The cut falls inside "more": "raid at dawn, and then some " has 28 characters, so two more
    // fit.
    EXPECT_EQ(dialog->form()->field()->text(), "raid at dawn, and then some mo") << "a 31st character is not taken";
    saveScreenshot("add_bookmark_typed");
    tapText(Language::addBookmarkDialog::addCaption());

    ASSERT_EQ(_added.size(), 1U);
    EXPECT_EQ(_added[0].x, 60);
    EXPECT_EQ(_added[0].y, -48);
    EXPECT_EQ(_added[0].type, 2);
    // The owner appears in the dialog's line but is not part of the name that is sent.
    EXPECT_EQ(_added[0].name, Language::location::name(3) + " Ashford");
    EXPECT_EQ(_added[0].msg, "raid at dawn, and then some mo");
    EXPECT_TRUE(dialog->disposed());
}

TEST_F(AddBookmarkDialogTest, AnUntouchedFieldSendsNoCommentAndTheRedFlag) {
    // Opened from single values without a cell or a stored bookmark, so the name is shown as
    // given.
    open<AddBookmarkDialog>(Panels::ADD_BOOKMARK_DIALOG,
                            {.position = {300, 0}, .name = "Wonder", .locationType = 12, .level = 2});
    EXPECT_TRUE(shows("Wonder"));
    tapText(Language::addBookmarkDialog::addCaption());
    ASSERT_EQ(_added.size(), 1U);
    EXPECT_EQ(_added[0].type, 1);
    // The field still holds the placeholder, which must not be sent as if the player had typed it.
    EXPECT_EQ(_added[0].msg, "");
}

TEST_F(AddBookmarkDialogTest, EditingSavesTheFlagAndCommentUnderTheKey) {
    // A stored bookmark turns the dialog to editing: it saves under the existing key and sends an
    // update, not an addition.
    const auto dialog = open<AddBookmarkDialog>(Panels::ADD_BOOKMARK_DIALOG, {.info = bookmark("")});
    EXPECT_TRUE(dialog->form()->flags()[3]->enable());
    EXPECT_TRUE(shows(Language::bookmarkDialog::addBookmarkCaption())) << "the same title when editing";
    EXPECT_TRUE(shows(Language::bookmarkDialogMobile::enterComment())) << "an empty comment shows the placeholder";
    saveScreenshot("add_bookmark_edit");
    // A flag cannot be switched off by tapping it again, so one always remains to be saved.
    tap(dialog->form()->flags()[3]);
    EXPECT_TRUE(dialog->form()->flags()[3]->enable()) << "the selected flag stays";
    tap(dialog->form()->flags()[4]);
    tapText(Language::common::saveCaption());
    ASSERT_EQ(_updated.size(), 1U);
    EXPECT_EQ(_updated[0].key, "k12");
    EXPECT_EQ(_updated[0].type, 5);
    EXPECT_EQ(_updated[0].msg, "");
    EXPECT_THAT(_added, IsEmpty());
}

TEST_F(AddBookmarkDialogTest, LookSavesNothingAndOpensTheMapAtThePlace) {
    std::vector<WorldTarget> opened;
    listen(_scope, ManagerStream::WORLD_OPEN, [&](const WorldTarget& target) { opened.push_back(target); });
    const auto dialog = open<AddBookmarkDialog>(Panels::ADD_BOOKMARK_DIALOG, {.info = bookmark("old")});
    EXPECT_TRUE(shows("old"));
    // Leaves a changed comment in the field, so that the empty update list at the end proves the
    // change was dropped.
    tap(dialog->form()->field());
    type(" and new");
    // The look button is found by its distance from the middle of the field, 292 to the right, and
    // not by a text. Moving either of them in the layout means adjusting this number.
    tap(centerOf(dialog->form()->field()) + Point(292, 0));
    EXPECT_TRUE(dialog->disposed());
    ASSERT_EQ(opened.size(), 1U);
    // The place comes from the stored bookmark: x -3 and y 8.
    EXPECT_EQ(opened[0].position, Point(-3, 8));
    EXPECT_THAT(_updated, IsEmpty());
}

TEST_F(AddBookmarkDialogTest, ThirtyWideLettersScrollByWholeLetters) {
    const auto dialog = open<AddBookmarkDialog>(Panels::ADD_BOOKMARK_DIALOG, {.location = city()});
    const auto field = dialog->form()->field();
    tap(field);
    // Thirty letters reach the limit without being cut, and they are wide enough together to make
    // the field scroll.
    type("ШШШШШШШШШШШШШШШШШШШШШШШШШШШШШШ");
    runFrames();
    saveScreenshot("add_bookmark_wide");
    const LineSight typing = sightOf(*field);
    // No letter may be shown in part, and while typing the end of the text and the caret have to
    // be in sight.
    EXPECT_EQ(typing.cut, 0) << "a letter is cut at the field's edge";
    EXPECT_TRUE(typing.lastShows && typing.caretShows);
    // Tapping a flag takes the focus from the field, which must then scroll back to its first
    // letter.
    tap(dialog->form()->flags()[2]);
    runFrames();
    saveScreenshot("add_bookmark_wide_resting");
    const LineSight resting = sightOf(*field);
    EXPECT_EQ(resting.cut, 0);
    EXPECT_TRUE(resting.firstShows) << "a field without the focus shows its start";
}

class TallAddBookmarkDialogTest : public AddBookmarkDialogTest {
protected:
    // Only the stage differs; the listeners and the sample data come from the base class.
    TallAddBookmarkDialogTest() : AddBookmarkDialogTest({1080, 1920}) {}
};

TEST_F(TallAddBookmarkDialogTest, FitsATallScreen) {
    // Takes pictures of the new and the edited form. Apart from opening the dialog, this test
    // checks no values itself.
    open<AddBookmarkDialog>(Panels::ADD_BOOKMARK_DIALOG, {.location = city()});
    saveScreenshot("add_bookmark_tall");
    open<AddBookmarkDialog>(Panels::ADD_BOOKMARK_DIALOG, {.info = bookmark("raid at dawn")});
    saveScreenshot("add_bookmark_tall_edit");
}

} // namespace
} // namespace qm::test
