/*
 * Drives the client's bookmark list against the sandbox server and holds what rows, buttons and
 * forms show against the server's own records. `Bookmarks` runs its cases at two screen sizes and
 * opens the list from the world's bar or from the menu; `BookmarkMarchTitles` runs in four
 * languages and reads the title of the help march. Expected values come from `server()`, shown
 * ones from the live dialog through `dialog()`, so the list has to be open before its rows are
 * read. Marches and moves of the map are caught by listeners, which are set up before the tap that
 * causes them.
 */
#include "game/core/events/march.hpp"
#include "game/core/events/world.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/panel_manager.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/language/menu_dialog_mobile.hpp"
#include "game/model/city_proxy.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "platform/base/text.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/bookmarks.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/language_screens.hpp"
#include "support/scenario/scenario.hpp"
#include "view/dialogs/add_bookmark/add_bookmark_dialog.hpp"
#include "view/dialogs/bookmark/bookmark_dialog.hpp"
#include "view/widgets/tile_renderers.hpp"
#include "view/windows/panel_data.hpp"

#include <fmt/format.h>

#include <cmath>

namespace qm::test {
namespace {

using namespace testing;

// A free function, because two fixtures that share only `Scenario` use it. The entry is scrolled
// to before the tap, since a small screen may not show the whole menu.
void openBookmarksFromTheMenu(sandbox::Driver& player) {
    player.tap("#menuButton");
    player.wait("menuDialog");
    player.scrollTo(Language::menuDialogMobile::bookmarks());
    player.tap(Language::menuDialogMobile::bookmarks());
    player.wait("bookmarkDialog");
    player.advance(1s);
}

// Looks the panel up at each call, because the tests close the list and open it again. With no
// list open it throws, so a caller gets a clear message and needs no null check.
BookmarkDialog& dialog() {
    for (auto* panel : PanelManager::getPanel("bookmarkDialog")) {
        if (auto* list = dynamic_cast<BookmarkDialog*>(panel)) return *list;
    }
    throw std::logic_error("The bookmark list is not open");
}

class Bookmarks : public Scenario, public WithParamInterface<PixelSize> {
protected:
    Bookmarks() : Scenario({.size = GetParam()}) {}

    // The width keeps the shots of the two screens apart: "bookmarks" becomes "bookmarks_768" and
    // "bookmarks_1080".
    void look(std::string_view name) { saveShot(fmt::format("{}_{}", name, GetParam().width)); }
    const sandbox::Player& player() { return server().player(); }

    void openWorld() {
        start();
        tap("#worldButton");
        wait("worldPanel");
        advance(2s);
    }
    // Needs the world on screen, so the tests call `openWorld()` first.
    void openFromTheBar() {
        tap("#bookmarksButton");
        wait("bookmarkDialog");
        advance(1s);
    }
    void openFromTheMenu() { openBookmarksFromTheMenu(*this); }
    // The rows of the chosen category, in the order shown. The vector is a copy of shared
    // pointers: it stays usable after the list closes or changes, but the records themselves are
    // shared with the list.
    static std::vector<std::shared_ptr<model::BookmarkInfo>> rows() {
        std::vector<std::shared_ptr<model::BookmarkInfo>> shown;
        for (const auto& item : dialog().view()->list()->items()) shown.push_back(item.bookmarkInfo);
        return shown;
    }
    // Null when the server has no bookmark of that key. The pointer leads into the server's own
    // list, so look the key up again after a change instead of keeping it.
    const sandbox::Bookmark* onServer(const std::string& key) {
        return findIf(player().bookmarks, [&](const sandbox::Bookmark& each) { return each.key == key; });
    }
    int flagged(int flag) {
        return static_cast<int>(std::ranges::count(player().bookmarks, flag, &sandbox::Bookmark::type));
    }
    /// What the settings that the server keeps for the client hold under "8*".
    std::string storedCategory() {
        // "lp" is a list of pairs, "k" for the key and "v" for the value; the first pair with the
        // key gives the answer. Without such a pair the result is empty, which matches no category
        // number.
        const Json settings = Json::parse(player().settings);
        for (const Json& each : settings["lp"].items()) {
            if (each["k"].text() == GameSettings::SHARED_BOOCKMARKS) return each["v"].text();
        }
        return {};
    }
};

/// The buttons of a row by their names, "bookmark_attack" and the others.
const Button* buttonOf(const DisplayObject& under, std::string_view name) {
    // Searches depth first, the node itself before its children. A node of that name that is not a
    // `Button` gives null, and the search goes on with its siblings, not inside it.
    if (under.name() == name) return dynamic_cast<const Button*>(&under);
    const auto* parent = dynamic_cast<const Sprite*>(&under);
    if (!parent) return nullptr;
    for (const auto& child : parent->children()) {
        if (const auto* found = buttonOf(*child, name)) return found;
    }
    return nullptr;
}

INSTANTIATE_TEST_SUITE_P(Screens, Bookmarks, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Bookmarks, ListsTheNearestFirstByFlagAndKeepsTheCategoryForTheMenu) {
    openWorld();
    openFromTheBar();
    look("bookmarks");
    ASSERT_EQ(rows().size(), player().bookmarks.size());
    const Point home = CityProxy::position();
    const auto distance = [&](const auto& each) {
        return std::hypot(each->locationX - home.x, each->locationY - home.y);
    };
    // Compares each row with the one before it, hence the start at 1. Rows at equal distance may
    // stand in either order.
    for (std::size_t at = 1; at < rows().size(); ++at) EXPECT_LE(distance(rows()[at - 1]), distance(rows()[at]));

    // The flags run upwards, so category 5 is the one left chosen. The stored value below and the
    // emptying of the list both depend on that.
    for (int flag = 1; flag <= 5; ++flag) {
        tap(fmt::format("#bookmarkCategory{}", flag));
        EXPECT_EQ(static_cast<int>(rows().size()), flagged(flag)) << flag;
        for (const auto& row : rows()) EXPECT_EQ(row->type, flag);
    }
    advance(31s); // the settings go to the server a while after their last change
    EXPECT_EQ(storedCategory(), "5") << player().settings;

    // Edit mode ends by itself where the list runs empty.
    tap("#bookmarkEditMode");
    // Removes on the server exactly the bookmarks that the open category shows, while edit mode is
    // on. The other categories keep theirs, and category 2 is needed further down.
    change([](sandbox::Turn& turn) {
        std::erase_if(turn.player.bookmarks, [](const auto& each) { return each.type == 5; });
    });
    advance(1s);
    EXPECT_TRUE(sees(Language::mailDialog::noBookmarks()));
    EXPECT_FALSE(dialog().editState());
    look("bookmarks_empty");

    tap("#bookmarkCategory2");
    key("back");
    EXPECT_FALSE(isOpen("bookmarkDialog"));
    // Opened by the other way this time: the category picked in the list from the bar must be the
    // one chosen here, without a tap on it.
    openFromTheMenu();
    EXPECT_TRUE(dialog().view()->categories()[2]->enable());
    EXPECT_EQ(static_cast<int>(rows().size()), flagged(2));
    advance(31s);
    EXPECT_EQ(storedCategory(), "2");
}

TEST_P(Bookmarks, EditsDeletesOnYesLooksAndMarchesFromARow) {
    openWorld();
    openFromTheBar();
    const std::size_t kept = player().bookmarks.size();

    tap("#bookmark_edit");
    wait("addBookmarkDialog");
    const auto* form = findPanel<AddBookmarkDialog>("addBookmarkDialog");
    ASSERT_TRUE(form && form->data().info);
    // Kept before the form closes, because its key is what finds the same bookmark on the server
    // after saving.
    const auto first = form->data().info;
    look("bookmark_form_edit");
    tap("#bookmarkFlag3");
    tap("#comment");
    // The old comment has to go first, or its characters would count towards the limit that the
    // next text tests.
    key("ctrl+a");
    key("backspace");
    // Forty-one characters, of which the first thirty end exactly after "rain"; the cut therefore
    // shows as the loss of " comes down".
    type("cross the ford before the rain comes down");
    tap("Save");
    // The change reaches the server some time after the tap. The lookup is tested for null before
    // its flag is read, as the condition runs again and again while waiting.
    waitUntil("the change", [&] { return onServer(first->key) && onServer(first->key)->type == 3; });
    EXPECT_THAT(sentNames(), Contains("act.bku"));
    EXPECT_EQ(onServer(first->key)->comment, "cross the ford before the rain") << "thirty characters and no more";
    EXPECT_TRUE(sees("cross the ford before the rain"));
    EXPECT_TRUE(isOpen("bookmarkDialog"));

    tap("#bookmarkEditMode");
    advance(1s);
    look("bookmarks_edit");
    tap("#bookmark_delete");
    tap("No");
    advance(1s);
    EXPECT_EQ(player().bookmarks.size(), kept);
    tap("#bookmark_delete");
    tap("Yes");
    waitUntil("the removal", [&] { return player().bookmarks.size() == kept - 1; });
    advance(1s);
    EXPECT_EQ(rows().size(), kept - 1);
    // The same button that began edit mode ends it, so that the rows are back to their usual state
    // for the marches.
    tap("#bookmarkEditMode");

    // A march leaves the list to the march manager, with the list as its source.
    Scope scope;
    std::vector<MarchPreAttack> marches;
    listen(scope, UserActionStream::MARCH_PRE_ATTACK, [&](const MarchPreAttack& march) { marches.push_back(march); });
    // Taken before the march, because the list may leave the screen while its rows are still
    // compared with the target.
    const auto listed = rows();
    // Taps the first row whose attack button is enabled, then stops, so exactly one march is
    // expected. If no row offers an attack the loop ends without a tap, and the count after it
    // fails.
    for (std::size_t index = 0; index < listed.size(); ++index) {
        auto* renderer = dynamic_cast<ItemListRenderer<BookmarkTile>*>(dialog().view()->list()->rendererAt(index));
        const auto* attack = buttonOf(*renderer->tile(), "bookmark_attack");
        if (!attack || !attack->isEnabled()) continue;
        // The row has to be scrolled into view before the visible area of its button is asked for,
        // since the tap goes to the middle of that area.
        scrollTo(listed[index]->msg);
        tap(sandbox::Screen::visibleArea(*attack).center());
        break;
    }
    ASSERT_EQ(marches.size(), 1u);
    EXPECT_EQ(marches[0].mType, 1);
    // The loop does not record which row it tapped, so the target is looked for among the places
    // of all listed rows.
    const Point target = marches[0].location->location->position();
    EXPECT_TRUE(
        std::ranges::any_of(listed, [&](const auto& row) { return Point(row->locationX, row->locationY) == target; }));
    look("bookmarks_march");
    // The camp may be beneath him; the attack dialog takes the list's place in the back chain, and gives it back.
    if (isOpen("alertDialog")) tap("Close");
    if (isOpen("attackDialog")) {
        key("back");
        wait("bookmarkDialog");
    }
    EXPECT_TRUE(isOpen("bookmarkDialog"));
    EXPECT_EQ(AnaliticsManager::attackOpenSource, "bookmark");

    // Kept before the tap, which closes the list: its place is still needed for the checks on the
    // map.
    const auto looked = rows().front();
    std::vector<WorldTarget> centred;
    listen(scope, ManagerStream::CHANGE_LOOK_AT_WORLD_LOCATON,
           [&](const WorldTarget& target) { centred.push_back(target); });
    // The row's place is itself the thing to tap, found by its wording: a bookmark at 5, 7 reads
    // "x: 5; y: 7".
    tap(fmt::format("x: {}; y: {}", looked->locationX, looked->locationY));
    advance(2s);
    EXPECT_FALSE(isOpen("bookmarkDialog"));
    EXPECT_TRUE(isOpen("worldPanel"));
    ASSERT_EQ(centred.size(), 1u) << "the map on screen centres on the place";
    EXPECT_EQ(centred[0].position, Point(looked->locationX, looked->locationY));
    look("bookmarks_looked");
}

// Works out from the server's records what each row should offer, compares the three buttons with
// that, and then taps offered and refused buttons to see which of them start a march.
TEST_P(Bookmarks, ARowOffersOnlyTheMarchesThatCanGoThere) {
    openWorld();
    openFromTheBar();
    const auto& realm = server().realm();
    const auto* own = sandbox::allianceOf(realm, player().id);
    ASSERT_NE(own, nullptr);
    const auto& items = dialog().view()->list()->items();
    int friends = 0;
    int nowhere = 0;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& info = *items[index].bookmarkInfo;
        // What the server holds there now.
        const auto settler = sandbox::cityAt(realm, {info.locationX, info.locationY});
        const auto land = sandbox::landAt(realm, {info.locationX, info.locationY});
        // A city's player goes before the owner of the land that it stands on.
        const int holder = settler.player ? settler.player->id : land.owner;
        // Three ways to be friendly: the place is the player's own, a member of his alliance holds
        // it, or the land belongs to the alliance as a whole.
        const bool friendly = holder == player().id || own->members.contains(holder) || land.alliance == own->id;
        // A place with a city counts as type 3, whatever type its land has.
        const int type = settler.city ? 3 : land.type;
        // The two sets overlap but differ. Types 9 and 10 can be attacked but not helped, and type
        // 11 can be helped but not attacked, so a friendly place of type 9 offers none of the
        // three marches, and a type 11 that is not friendly offers none either. A friendly city,
        // type 3, offers help alone.
        const bool attackable = type == 3 || (type >= 5 && type <= 10) || type == 12 || type == 13;
        const bool helpable = type == 3 || (type >= 5 && type <= 8) || (type >= 11 && type <= 13);
        friends += friendly;
        nowhere += !attackable;

        auto* renderer = dynamic_cast<ItemListRenderer<BookmarkTile>*>(dialog().view()->list()->rendererAt(index));
        ASSERT_TRUE(renderer && renderer->tile());
        const auto& tile = *renderer->tile();
        // A missing button counts the same as a disabled one: neither offers the march.
        const auto enabled = [&](std::string_view name) {
            const auto* button = buttonOf(tile, name);
            return button && button->isEnabled();
        };
        SCOPED_TRACE(info.name + " " + info.msg);
        EXPECT_EQ(enabled("bookmark_attack"), attackable && !friendly);
        EXPECT_EQ(enabled("bookmark_spy"), attackable && !friendly);
        EXPECT_EQ(enabled("bookmark_reinforce"), helpable && friendly);
    }
    // These minimums keep the loop from passing on one-sided data, where no row would show a
    // friendly place or one without an attack.
    EXPECT_GE(friends, 2) << "a member's city and the alliance's wonder";
    EXPECT_GE(nowhere, 2) << "open moor";
    look("bookmarks_offers");

    // What a row does not offer does nothing when it is tapped; what it offers goes on to the checks.
    Scope scope;
    std::vector<MarchPreAttack> marches;
    listen(scope, UserActionStream::MARCH_PRE_ATTACK, [&](const MarchPreAttack& march) { marches.push_back(march); });
    // Finds the row by its comment and taps the button whether or not it is enabled, which the
    // refused marches need. `ASSERT_NE` and `FAIL` leave only the lambda; the test itself goes on
    // with its next check.
    const auto tapRow = [&](std::string_view comment, std::string_view name) {
        scrollTo(comment);
        for (std::size_t index = 0; index < items.size(); ++index) {
            if (items[index].bookmarkInfo->msg != comment) continue;
            auto* renderer = dynamic_cast<ItemListRenderer<BookmarkTile>*>(dialog().view()->list()->rendererAt(index));
            const auto* button = buttonOf(*renderer->tile(), name);
            ASSERT_NE(button, nullptr);
            tap(sandbox::Screen::visibleArea(*button).center());
            return;
        }
        FAIL() << "no row says " << comment;
    };
    for (const auto* name : {"bookmark_attack", "bookmark_spy", "bookmark_reinforce"}) tapRow("watch this ford", name);
    EXPECT_TRUE(marches.empty()) << "nothing stands on open moor";
    tapRow("our leader's hall", "bookmark_attack");
    EXPECT_TRUE(marches.empty()) << "a member's city is not attacked";
    tapRow("our leader's hall", "bookmark_reinforce");
    // The listener has been on since before the refused taps, so a total of one also rules out a
    // late march from any of them.
    ASSERT_EQ(marches.size(), 1u);
    EXPECT_EQ(marches[0].mType, 3);
    wait("attackDialog");
    look("bookmarks_help");
    key("back");
    wait("bookmarkDialog");
}

TEST_P(Bookmarks, AFullListRefusesANewOneAndTheServerKeepsAHundred) {
    openWorld();
    change([](sandbox::Turn& turn) {
        // The list already holds bookmarks, so its size ends the loop, not `x`. Each filler gets a
        // place of its own along y 200, and the flags go round from 1 to 5: x 1 gives 2, x 4 gives
        // 5, x 5 gives 1.
        for (int x = 1; turn.player.bookmarks.size() < 100; ++x) {
            sandbox::addBookmark(turn, {x, 200}, 1 + x % 5, "filler", "Open moor");
        }
    });
    openFromTheBar();
    EXPECT_EQ(rows().size(), 100u);
    key("back");

    tap("@-150,260");
    wait("wonderLocationDialog");
    tap("View");
    wait("miracleDialog");
    advance(2s);
    tap("#bookmarkToggle");
    wait("addBookmarkDialog");
    look("bookmark_form_new");
    // The comment takes thirty characters and no more.
    tap("#comment");
    type(std::string(35, 'w'));
    EXPECT_TRUE(sees(std::string(30, 'w')));
    EXPECT_FALSE(sees(std::string(31, 'w'))) << "no 31st character";
    look("bookmark_form_long_comment");
    // The form opens and takes text although the list is full. The refusal comes only after this
    // tap, and the count on the server stays at a hundred.
    tap("Add");
    advance(2s);
    EXPECT_TRUE(sees("Your list is full"));
    EXPECT_EQ(player().bookmarks.size(), 100u);
}

/// The veteran of the realm, whose bookmarks hold the city of a member of his alliance, in each language.
class BookmarkMarchTitles : public Scenario, public WithParamInterface<ScreenInLanguage> {
protected:
    // `language()` and `GetParam()` are both static, so they may be called here, while the base is
    // still being built.
    BookmarkMarchTitles() : Scenario({.size = std::get<0>(GetParam()), .language = language(), .seed = 7}) {}
    static std::string language() { return std::get<1>(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Languages, BookmarkMarchTitles, smallScreensIn({"en", "ru", "de", "fr"}),
                         nameOfScreenInLanguage);

/// The help that goes from a city's bookmark is headed by the city's name, as the city's window on the map names it,
/// and by who holds it, joined after the title's own colon with none of its own.
TEST_P(BookmarkMarchTitles, AMarchFromACitysBookmarkNamesTheCityAndItsHolder) {
    start();
    openBookmarksFromTheMenu(*this);

    // The realm's records move as it changes: keep what is needed of them.
    const auto& realm = server().realm();
    const auto* marked = findIf(server().player().bookmarks, [&](const sandbox::Bookmark& each) {
        return sandbox::cityAt(realm, each.site).city != nullptr;
    });
    ASSERT_NE(marked, nullptr) << "the city of a member of his alliance";
    const sandbox::Site site = marked->site;
    const int level = marked->level;
    const auto settler = sandbox::cityAt(realm, site);
    const auto* alliance = sandbox::allianceOf(realm, settler.player->id);
    ASSERT_NE(alliance, nullptr);
    const std::string city = settler.city->name;
    const std::string holder =
        fmt::format("[{}] {} {}", alliance->tag, settler.player->firstName, settler.player->lastName);

    const auto& items = dialog().view()->list()->items();
    // Matched by place, the pair that the row and the server's bookmark have in common.
    const auto row = std::ranges::find_if(items, [&](const auto& item) {
        return item.bookmarkInfo->locationX == site.x && item.bookmarkInfo->locationY == site.y;
    });
    ASSERT_NE(row, items.end());
    // The row names the city under its holder, as the map does.
    scrollTo(holder);
    EXPECT_TRUE(sees(city));
    // A row's renderer has the same index as its item, so the position found above leads to the
    // tile.
    const auto index = static_cast<std::size_t>(row - items.begin());
    auto* renderer = dynamic_cast<ItemListRenderer<BookmarkTile>*>(dialog().view()->list()->rendererAt(index));
    ASSERT_TRUE(renderer && renderer->tile());
    const auto* help = buttonOf(*renderer->tile(), "bookmark_reinforce");
    ASSERT_TRUE(help && help->isEnabled());
    tap(sandbox::Screen::visibleArea(*help).center());
    wait("attackDialog");
    advance(1s);
    saveShot(fmt::format("bookmark_march_title_{}_{}", language(), std::get<0>(GetParam()).width));

    // What each language heads the help with, and how it joins the holder and his level.
    const auto heading = marchHeading(language(), 3);
    // The city stands between the language's opening and joining words; after the holder come the
    // level's word and number in brackets. At level 9 the line ends in "[tag] First Last (word
    // 9)".
    const std::string expected =
        fmt::format("{}{}{}{} ({} {})", heading.before, city, heading.held, holder, heading.level, level);
    std::vector<std::string> titles;
    for (const auto& text : sandbox::Screen::texts()) {
        if (text::contains(text.text, holder)) titles.push_back(text.text);
    }
    // The bookmark's row names the holder too, so a list still on screen would add a second text
    // here.
    ASSERT_EQ(titles.size(), 1u) << ::testing::PrintToString(texts());
    // A title without a line break is taken whole: `find` then gives `npos`, and `substr` runs to
    // the end.
    const std::string firstLine = titles.front().substr(0, titles.front().find('\n'));
    EXPECT_EQ(firstLine, expected);
    EXPECT_LE(std::ranges::count(firstLine, ':'), 1) << "one colon, the title's own";
}

} // namespace
} // namespace qm::test
