/*
 * Checks the state that the bookmark form starts from, without opening a dialog. The state is
 * built from one of three sources: a cell of the map, a stored bookmark or single values. The
 * first and the last give a new bookmark, the second one to edit.
 */
#include "game/language/bookmark_dialog_mobile.hpp"
#include "game/language/location.hpp"
#include "game/model/world_location.hpp"
#include "support/view/view_test.hpp"
#include "view/dialogs/add_bookmark/bookmark_form_state.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

class BookmarkForm : public ViewTest {
protected:
    BookmarkForm() : ViewTest(LOADED, {768, 1024}) {}

    // No owner is set, so a plain cell counts as held by nobody. The city test adds a user on its
    // own.
    static std::shared_ptr<model::WorldLocation> cell(int type, int level, std::string name = {}) {
        auto location = std::make_shared<model::WorldLocation>();
        location->location->type = type;
        location->location->level = level;
        location->location->x = 60;
        location->location->y = -48;
        location->location->name = std::move(name);
        return location;
    }
};

TEST_F(BookmarkForm, ACellGivesANewRedBookmarkNamedByItsTypeAndACityAlsoByItsNameAndOwner) {
    const std::string& placeholder = Language::bookmarkDialogMobile::enterComment();
    auto city = cell(3, 9, "Ashford");
    city->location->user = std::make_shared<UserDataObject>();
    city->location->user->firstName = "Edda";
    city->location->user->lastName = "Vane";
    const BookmarkFormState own = bookmarkFormState({.location = city});
    // The name to be stored leaves the owner out, and only the line to be shown adds it in
    // brackets.
    EXPECT_EQ(own.name, Language::location::name(3) + " Ashford");
    EXPECT_EQ(own.nameLine(), Language::location::name(3) + " Ashford (Edda Vane)");
    EXPECT_EQ(own.position, Point(60, -48));
    EXPECT_TRUE(own.isNew);
    EXPECT_EQ(own.category, 0);
    EXPECT_EQ(own.comment, placeholder);
    EXPECT_FALSE(own.key);
    // The city has level 9, but whether a level is shown depends on the type: 3 and 13 hide it, 7
    // and 12 show it.
    EXPECT_FALSE(own.showsLevel());

    const BookmarkFormState field = bookmarkFormState({.location = cell(7, 4)});
    EXPECT_EQ(field.name, Language::location::name(7));
    EXPECT_EQ(field.ownerName, "") << "a field that nobody holds";
    EXPECT_TRUE(field.showsLevel());
    EXPECT_FALSE(bookmarkFormState({.location = cell(13, 2)}).showsLevel());
}

TEST_F(BookmarkForm, ABookmarkIsEditedWithItsFlagAndCommentAndAnEmptyCommentShowsThePlaceholder) {
    BookmarkDataObject data;
    data.key = "k12";
    data.type = 4;
    data.msg = "raid at dawn";
    data.name = "Forest";
    data.locationType = 7;
    data.locationLevel = 5;
    data.locationX = -3;
    data.locationY = 8;
    auto info = std::make_shared<model::BookmarkInfo>(data);
    const BookmarkFormState edited = bookmarkFormState({.info = info});
    EXPECT_FALSE(edited.isNew);
    EXPECT_EQ(edited.key, "k12");
    // The stored type counts from 1 and the category from 0, so 4 becomes 3.
    EXPECT_EQ(edited.category, 3);
    EXPECT_EQ(edited.comment, "raid at dawn");
    EXPECT_EQ(edited.position, Point(-3, 8));
    info->msg.clear();
    // Type 9 would give category 8, but the form has five flags, so the value is held at the last
    // index, 4.
    info->type = 9;
    const BookmarkFormState blank = bookmarkFormState({.info = info});
    EXPECT_EQ(blank.comment, Language::bookmarkDialogMobile::enterComment());
    EXPECT_EQ(blank.category, 4) << "a type beyond the flags shows the last";

    const BookmarkFormState other = bookmarkFormState(
        {.position = {300, 0}, .name = "The Sunken Spire", .locationType = 12, .level = 1, .userName = "Rowan"});
    EXPECT_TRUE(other.isNew);
    // An owner's name is passed in, yet the line for this type of place does not show it.
    EXPECT_EQ(other.nameLine(), "The Sunken Spire");
    EXPECT_TRUE(other.showsLevel());

    // The state carries the placeholder as its comment when there is none, so it has to be turned
    // back into an empty text before sending. Other text passes unchanged.
    EXPECT_EQ(sentComment(Language::bookmarkDialogMobile::enterComment()), "");
    EXPECT_EQ(sentComment("watch the ford"), "watch the ford");
}

} // namespace
} // namespace qm::test
