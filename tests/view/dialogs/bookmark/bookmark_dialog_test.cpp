/*
 * Tests the list of a player's bookmarks: first the functions that turn one bookmark into the text
 * of a row and into the target of a march, then the dialog itself. The dialog tests build
 * bookmarks in memory, put them into the user's listBookmark and then open the list, which sorts
 * them by distance from a city at (0, 0) and filters them by flag. Taps go in by screen position
 * or by shown text, and the results are read back as row keys, stored settings or events caught on
 * the streams. The server's answers are played by hand: the model is changed first, and the
 * matching manager event is dispatched after it.
 */
#include "game/core/events/bookmark.hpp"
#include "game/core/events/march.hpp"
#include "game/core/events/world.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panels/world.hpp"
#include "game/language/bookmark_dialog.hpp"
#include "game/language/common.hpp"
#include "game/language/location.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/language/mail_dialog_mobile.hpp"
#include "game/model/alliance_info.hpp"
#include "game/model/city_proxy.hpp"
#include "game/model/game_proxy.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "game/services/sound/sound_data.hpp"
#include "game/services/sound/sound_manager.hpp"
#include "support/dialog/dialog_test.hpp"
#include "view/dialogs/add_bookmark/add_bookmark_dialog.hpp"
#include "view/dialogs/bookmark/bookmark_dialog.hpp"
#include "view/dialogs/bookmark/bookmark_rows.hpp"
#include "view/widgets/tile_renderers.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

// The flag is the category that the list filters by, and type is the kind of place; the two are
// independent. The level is fixed at 4, and only type 12 gets a subtype, 2, which the march test
// reads back. The name is the bare name of the type, so a test that needs a city's own name has to
// append it.
std::shared_ptr<model::BookmarkInfo> bookmarkOf(std::string key, int flag, int type, Point at, std::string msg = {}) {
    BookmarkDataObject data;
    data.key = std::move(key);
    data.type = flag;
    data.locationType = type;
    data.locationLevel = 4;
    data.locationSubType = type == 12 ? 2 : 0;
    data.locationX = static_cast<int>(at.x);
    data.locationY = static_cast<int>(at.y);
    data.name = Language::location::name(type);
    data.msg = std::move(msg);
    return std::make_shared<model::BookmarkInfo>(std::move(data));
}

// An alliance is made only for an allianceId above 0; otherwise the pointer stays empty and the
// tag is dropped. An id of 0 with alliance 4 describes a place held by an alliance and not by a
// player.
std::shared_ptr<UserDataObject> ownerOf(int id, std::string first, std::string last, int allianceId, std::string tag) {
    auto owner = std::make_shared<UserDataObject>();
    owner->id = id;
    owner->firstName = std::move(first);
    owner->lastName = std::move(last);
    if (allianceId > 0) {
        owner->alliance = std::make_shared<AllianceDataObject>();
        owner->alliance->id = allianceId;
        owner->alliance->tag = std::move(tag);
    }
    return owner;
}

// The second line joins the place's name and the comment with a bar only where the owner has taken
// the first line. Without an owner the name moves up and the comment stands alone, or the line is
// empty.
TEST(BookmarkRows, ACityLeadsWithItsOwnerAndEveryOtherPlaceWithItsNameAndAnEmptyCommentAddsNothing) {
    auto city = bookmarkOf("1", 2, 3, {5, 5}, "raid at dawn");
    city->name = Language::location::name(3) + " Ashford";
    city->user = ownerOf(7, "Edda", "Vane", 4, "OAK");
    EXPECT_EQ(bookmark::rowText(*city).firstLine, "[OAK] Edda Vane");
    EXPECT_EQ(bookmark::rowText(*city).secondLine, Language::location::name(3) + " Ashford | raid at dawn");

    const auto field = bookmarkOf("2", 1, 7, {5, 5}, "wood");
    EXPECT_EQ(bookmark::rowText(*field).firstLine, Language::location::name(7));
    EXPECT_EQ(bookmark::rowText(*field).secondLine, "wood") << "no owner, so no bar before the comment";
    EXPECT_EQ(bookmark::rowText(*bookmarkOf("3", 1, 7, {5, 5})).secondLine, "");

    auto wonder = bookmarkOf("4", 5, 12, {5, 5});
    wonder->user = ownerOf(0, "", "", 4, "OAK");
    EXPECT_EQ(bookmark::ownerText(*wonder), "[OAK]") << "an alliance's place has its tag without a name";
}

// The march's target is built from the bookmark passed in and nothing else, so what the march
// needs has to be carried over: position, subtype, owner and alliance.
TEST(BookmarkRows, AMarchTakesTheBookmarkAloneAndAWonderAsFree) {
    auto wonder = bookmarkOf("4", 5, 12, {300, 0});
    wonder->user = ownerOf(0, "", "", 4, "OAK");
    const auto cell = bookmark::marchLocation(*wonder);
    EXPECT_EQ(cell->location->locationState, 1);
    EXPECT_EQ(cell->location->subtype, 2);
    EXPECT_EQ(cell->location->position(), Point(300, 0));
    // An assertion, because the next line goes through the pointer.
    ASSERT_TRUE(cell->location->allianceOwner);
    EXPECT_EQ(cell->location->allianceOwner->id, 4);
    EXPECT_EQ(cell->location->user->alliance->id, 4);

    auto city = bookmarkOf("1", 2, 3, {5, -9});
    city->name = Language::location::name(3) + " Ashford";
    city->user = ownerOf(7, "Edda", "Vane", 0, "");
    const auto town = bookmark::marchLocation(*city);
    // The name of the type is cut from the front, leaving the city's own name: the stored text is
    // that of type 3 followed by " Ashford", and "Ashford" remains.
    EXPECT_EQ(town->location->name, "Ashford");
    EXPECT_EQ(town->location->user->id, 7);
    EXPECT_EQ(town->location->user->firstName, "Edda");
    EXPECT_EQ(town->location->type, 3);

    const auto field = bookmark::marchLocation(*bookmarkOf("2", 1, 7, {1, 1}));
    // A place without an owner still gets a user object, with id 0 and no alliance, so code that
    // reads location->user need not expect null here.
    EXPECT_EQ(field->location->user->id, 0);
    EXPECT_FALSE(field->location->user->alliance) << "nobody holds it";
    // The builder gives this bookmark level 4 too, so it is type 13 that hides the level and not a
    // missing value.
    EXPECT_FALSE(bookmark::showsLevel(*bookmarkOf("6", 1, 13, {1, 1})));
}

// The player's city stands at (0, 0), so a bookmark's coordinates alone give its distance and the
// expected order can be read off them. The form for editing is registered here because the edit
// button of a row opens it over the list.
class BookmarkDialogTest : public DialogTest {
protected:
    explicit BookmarkDialogTest(PixelSize size = {768, 1024}) : DialogTest(LOADED, size) {
        auto city = std::make_shared<model::CityInfo>(1);
        city->position = Point(0, 0);
        CityProxy::updateCity(city);
        registerPanel<AddBookmarkDialog>(Panels::ADD_BOOKMARK_DIALOG);
    }

    // Stores by key, so a second bookmark with the same key replaces the first. No event is sent,
    // so this is meant for use before the list opens.
    void keep(const std::shared_ptr<model::BookmarkInfo>& bookmark) { user().listBookmark[bookmark->key] = bookmark; }

    /// The veteran's kind of list: every flag, two equally far, one without a comment, a city and a wonder.
    void keepSeveral() {
        // (3, 4) and (4, 3) mirror each other, so both lie 5 from the city in a straight line,
        // which leaves their order to the keys.
        keep(bookmarkOf("10", 1, 7, {3, 4}, "near wood"));
        keep(bookmarkOf("9", 1, 8, {4, 3}, "near stone"));
        auto city = bookmarkOf("11", 2, 3, {20, 0}, "raid at dawn");
        city->name = Language::location::name(3) + " Ashford";
        city->user = ownerOf(7, "Edda", "Vane", 4, "OAK");
        keep(city);
        keep(bookmarkOf("12", 3, 9, {30, 0}, "camp"));
        keep(bookmarkOf("13", 4, 5, {1, 1}));
        auto wonder = bookmarkOf("14", 5, 12, {40, 0}, "ours");
        wonder->user = ownerOf(0, "", "", 4, "OAK");
        keep(wonder);
    }

    // Bookmarks and settings have to be in place before this call. The 30 frames run before a test
    // reads or taps the rows.
    Ref<BookmarkDialog> openList() {
        auto dialog = open<BookmarkDialog>(Panels::BOOKMARK_DIALOG);
        runFrames(30);
        return dialog;
    }

    // Reads the list's data in its current order and filter, not the texts drawn on the screen.
    static std::vector<std::string> keys(const BookmarkDialog& dialog) {
        std::vector<std::string> result;
        for (const auto& item : dialog.view()->list()->items()) result.push_back(item.bookmarkInfo->key);
        return result;
    }

    /// The attack, spy, reinforce and edit buttons are 0 to 3.
    void tapButton(BookmarkTile& tile, int slot) { tap(tile.boundsIn(nullptr).origin() + Point(226 + 94 * slot, 124)); }

    // The index counts the rows of the current category, so after a filter 0 is the first row that
    // is left. It has to name a row that has a renderer, as the result is a reference into that
    // renderer.
    static BookmarkTile& row(const BookmarkDialog& dialog, int index) {
        auto* renderer = dynamic_cast<ItemListRenderer<BookmarkTile>*>(dialog.view()->list()->rendererAt(index));
        return *renderer->tile();
    }

    // Holds the listeners that the tests add, for as long as the fixture lives.
    Scope _scope;
};

// The distances run from (1, 1) over the two at 5 to 20, 30 and 40, so key "13" leads although it
// was kept fifth.
TEST_F(BookmarkDialogTest, ListsTheNearestFirstKeepsKeyOrderForEqualDistancesAndFiltersByFlag) {
    keepSeveral();
    const auto dialog = openList();
    saveScreenshot("bookmark_list");
    // "9" and "10" are equally far; the keys compared as text, descending, put "9" first.
    EXPECT_THAT(keys(*dialog), ElementsAre("13", "9", "10", "11", "12", "14"));
    EXPECT_TRUE(shows("[OAK] Edda Vane"));
    EXPECT_TRUE(shows(" | raid at dawn"));

    // A category's index equals the flag that it shows: index 2 leaves the one bookmark with flag
    // 2, the city. Index 0 shows every flag.
    tap(dialog->view()->categories()[2]);
    EXPECT_THAT(keys(*dialog), ElementsAre("11"));
    // The tap stores the chosen index as text, which is what the next opening starts from.
    EXPECT_EQ(GameProxy::settings().getParams(GameSettings::SHARED_BOOCKMARKS), "2");
    EXPECT_EQ(GameProxy::settings().getParams(GameSettings::SHARED_BOOCKMARKS_PAGE), "1");
    tap(dialog->view()->categories()[2]);
    EXPECT_THAT(keys(*dialog), ElementsAre("11")) << "a touch on the current one does nothing";
}

TEST_F(BookmarkDialogTest, ReopensInTheLastCategoryAndReadsABadStoredOneAsAll) {
    keepSeveral();
    // Written before the list opens, since the stored category is applied on opening.
    GameProxy::settings().setParams(GameSettings::SHARED_BOOCKMARKS, "1");
    auto dialog = openList();
    EXPECT_THAT(keys(*dialog), ElementsAre("9", "10"));
    // enable() is true for the category that is currently chosen.
    EXPECT_TRUE(dialog->view()->categories()[1]->enable());
    dialog->close();
    runFrames(2);

    // A number past the last category, a negative one and a word all lead to category 0 with its
    // six bookmarks. The dialog is closed in every round so that the next one reads the setting
    // afresh.
    for (const std::string stored : {"7", "-1", "two", ""}) {
        GameProxy::settings().setParams(GameSettings::SHARED_BOOCKMARKS, stored);
        dialog = openList();
        EXPECT_EQ(keys(*dialog).size(), 6U) << stored;
        EXPECT_TRUE(dialog->view()->categories()[0]->enable()) << stored;
        dialog->close();
        runFrames(2);
    }
}

// The single bookmark has flag 1, so category 3 is empty and category 1 is not.
TEST_F(BookmarkDialogTest, AnEmptyCategoryShowsThePlugAndEndsEditModeWithoutAFade) {
    keep(bookmarkOf("10", 1, 7, {3, 4}, "near wood"));
    const auto dialog = openList();
    tapText(Language::mailDialogMobile::btnChange());
    runFrames(30);
    EXPECT_TRUE(dialog->editState());
    EXPECT_TRUE(row(*dialog, 0).editState());
    saveScreenshot("bookmark_list_edit");

    // Edit mode is checked right after the tap, without running the 30 frames that entering it was
    // given.
    tap(dialog->view()->categories()[3]);
    EXPECT_FALSE(dialog->editState());
    EXPECT_FALSE(dialog->editButton()->isEnabled());
    EXPECT_TRUE(shows(Language::mailDialog::noBookmarks()));
    saveScreenshot("bookmark_list_empty");

    // Returning to a filled category makes the edit button usable again, but edit mode stays off
    // until it is asked for.
    tap(dialog->view()->categories()[1]);
    EXPECT_FALSE(shows(Language::mailDialog::noBookmarks()));
    EXPECT_TRUE(dialog->editButton()->isEnabled());
    EXPECT_FALSE(dialog->editState());
}

// Yes merely sends a request with the key; the row goes when the manager reports the removal. Row
// 0 is "13", since (1, 1) is nearer than (3, 4).
TEST_F(BookmarkDialogTest, DeletesOnlyOnYesAndDropsTheRowWhenTheRemovalIsReported) {
    keep(bookmarkOf("10", 1, 7, {3, 4}, "near wood"));
    keep(bookmarkOf("13", 4, 5, {1, 1}));
    const auto dialog = openList();
    std::vector<std::string> removed;
    listen(_scope, UserActionStream::REMOVE_BOOKMARK, [&](const ByKey& key) { removed.push_back(key.key); });
    tapText(Language::mailDialogMobile::btnChange());
    runFrames(30);

    // In edit mode the delete control lies 300 to the right of the row's centre. The point is
    // worked out anew for the second tap.
    tap(Point(centerOf(&row(*dialog, 0)).x + 300, centerOf(&row(*dialog, 0)).y));
    ASSERT_TRUE(alert());
    tapText(Language::common::btnNo());
    EXPECT_THAT(removed, IsEmpty());

    tap(Point(centerOf(&row(*dialog, 0)).x + 300, centerOf(&row(*dialog, 0)).y));
    tapText(Language::common::btnYes());
    EXPECT_THAT(removed, ElementsAre("13"));
    EXPECT_EQ(keys(*dialog).size(), 2U) << "the row waits for the server";

    // The bookmark leaves the model before the event is sent, and the extracted pointer keeps it
    // alive, since the event carries the bookmark itself.
    const auto gone = user().listBookmark.extract("13").mapped();
    dispatch(ManagerStream::USER_BOOKMARK_REMOVE, {gone});
    runFrames(2);
    EXPECT_THAT(keys(*dialog), ElementsAre("10"));
}

TEST_F(BookmarkDialogTest, LookClosesTheListAndAMarchLeavesItOpenWithTheBookmarkAsItsSource) {
    keepSeveral();
    auto dialog = openList();
    std::vector<MarchPreAttack> marches;
    std::vector<WorldTarget> opened;
    listen(_scope, UserActionStream::MARCH_PRE_ATTACK, [&](const MarchPreAttack& march) { marches.push_back(march); });
    listen(_scope, ManagerStream::WORLD_OPEN, [&](const WorldTarget& target) { opened.push_back(target); });

    // Category 3 holds the camp alone, which makes it row 0; the key is asserted before its
    // buttons are tapped.
    tap(dialog->view()->categories()[3]);
    BookmarkTile& camp = row(*dialog, 0);
    ASSERT_EQ(camp.info()->key, "12");
    // Set to another value first, so that the check below proves that the march wrote "bookmark".
    AnaliticsManager::attackOpenSource = "map";
    tapButton(camp, 0);
    ASSERT_EQ(marches.size(), 1U);
    EXPECT_EQ(marches[0].mType, 1);
    EXPECT_EQ(marches[0].location->location->position(), Point(30, 0));
    EXPECT_EQ(AnaliticsManager::attackOpenSource, "bookmark");
    EXPECT_FALSE(dialog->disposed());

    tapButton(camp, 2);
    EXPECT_EQ(marches.size(), 1U) << "a camp takes no reinforcement";

    // The coordinates in the row are the link to the map: touching them closes the list and asks
    // for the world at that point.
    tapText("x: 30; y: 0");
    EXPECT_TRUE(dialog->disposed());
    ASSERT_EQ(opened.size(), 1U) << "the map is not on screen";
    EXPECT_EQ(opened[0].position, Point(30, 0));
}

// Closing the list and opening the map in one tap must still give a single click sound, not one
// for each step.
TEST_F(BookmarkDialogTest, LookClicksOnce) {
    keepSeveral();
    auto dialog = openList();
    SoundData::appStarted = true;
    std::vector<std::string> played;
    SoundManager::getInstance().events.listen(
        _scope, SoundManagerEvent::SOUND_ITEM_PLAY_START,
        [&](const SoundManagerEvent& event) { played.push_back(event.soundItem->name); });
    tap(dialog->view()->categories()[3]);
    // Choosing the category may sound as well, so what was played up to here is dropped and just
    // the look is counted.
    played.clear();
    tapText("x: 30; y: 0");
    // appStarted is static and would otherwise stay set for the tests that follow.
    SoundData::reset();
    EXPECT_TRUE(dialog->disposed());
    EXPECT_THAT(played, ElementsAre(SoundData::BASE_CLICK_SOUND));
}

// The three places differ in who stands there: nobody, a member of the player's alliance 4, and a
// member of alliance 6.
TEST_F(BookmarkDialogTest, ARowOffersOnlyTheMarchesThatCanGoThere) {
    keep(bookmarkOf("20", 1, 1, {2, 0}, "moor"));
    auto member = bookmarkOf("21", 1, 3, {3, 0});
    member->user = ownerOf(8, "Edda", "Vane", 4, "OAK");
    keep(member);
    auto stranger = bookmarkOf("22", 1, 3, {4, 0});
    stranger->user = ownerOf(9, "Orm", "Hale", 6, "ELK");
    keep(stranger);
    user().alliance = model::AllianceInfo::createOwn({.id = 4});
    auto dialog = openList();
    saveScreenshot("bookmark_offers");
    std::vector<MarchPreAttack> marches;
    listen(_scope, UserActionStream::MARCH_PRE_ATTACK, [&](const MarchPreAttack& march) { marches.push_back(march); });

    // Taps attack, spy and reinforce in turn and returns the types of the marches that came of it,
    // 1, 2 and 3 in that order. Slot 3 is left out because it opens the form. A button that offers
    // nothing adds no entry.
    const auto offered = [&](int index) {
        std::vector<int> types;
        marches.clear();
        for (int slot = 0; slot < 3; ++slot) tapButton(row(*dialog, index), slot);
        for (const auto& march : marches) types.push_back(march.mType);
        return types;
    };
    // The checks below go by row index, so the order by distance, 2, 3 and 4, has to hold first.
    ASSERT_THAT(keys(*dialog), ElementsAre("20", "21", "22"));
    EXPECT_THAT(offered(0), IsEmpty()) << "nothing stands on open moor";
    EXPECT_THAT(offered(1), ElementsAre(3)) << "a member is helped, never attacked";
    EXPECT_THAT(offered(2), ElementsAre(1, 2)) << "a stranger is attacked, never helped";
}

TEST_F(BookmarkDialogTest, EditOpensTheFormOverTheListAndARedrawFollowsTheUpdate) {
    keepSeveral();
    const auto dialog = openList();
    BookmarkTile& first = row(*dialog, 0);
    // Slot 3 is the edit button; row 0 is the bookmark "13" at (1, 1).
    tapButton(first, 3);
    runFrames(10);
    const auto* form = findPanel<AddBookmarkDialog>(Panels::ADD_BOOKMARK_DIALOG);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->data().info->key, "13");
    EXPECT_FALSE(dialog->disposed());
    saveScreenshot("bookmark_edit_over_list");

    // The shared bookmark is changed in place before the event goes out, so the redraw finds the
    // new comment in it.
    user().listBookmark["13"]->update(2, "moved");
    dispatch(ManagerStream::USER_BOOKMARK_UPDATE, {user().listBookmark["13"]});
    runFrames(2);
    EXPECT_TRUE(shows("moved"));
}

// The same fixture on a tall screen, to see how the list fills the extra height.
class TallBookmarkDialogTest : public BookmarkDialogTest {
protected:
    TallBookmarkDialogTest() : BookmarkDialogTest({1080, 1920}) {}
};

TEST_F(TallBookmarkDialogTest, FillsATallScreen) {
    keepSeveral();
    openList();
    saveScreenshot("bookmark_list_tall");
    tap(findPanel<BookmarkDialog>(Panels::BOOKMARK_DIALOG)->view()->categories()[4]);
    saveScreenshot("bookmark_list_tall_empty");
}

} // namespace
} // namespace qm::test
