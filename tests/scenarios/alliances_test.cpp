/*
 * Plays the alliance dialogs against the sandbox server: founding with an emblem, searching and
 * joining, the wall, battle reports, relations, applications and invitations. The tests tap and
 * type as a player would, then compare the page in the open dialog with the realm on the server.
 * Cases are prepared by changing that realm directly, and the clock is moved on so that the
 * server's own rulers apply, post and answer. As the realm is made anew at each turn, the
 * fixtures' helpers look an alliance up at each call, and values needed later are copied.
 */
#include "game/core/panel_manager.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/tab_alliance_create.hpp"
#include "game/language/tab_alliance_create_dialog.hpp"
#include "game/language/tab_alliance_info.hpp"
#include "game/language/tab_alliance_list.hpp"
#include "game/language/tab_alliance_recruit_wall.hpp"
#include "game/language/tab_alliance_wall.hpp"
#include "game/language/tab_battle_alliance.hpp"
#include "game/model/report/battle_object.hpp"
#include "game/model/user_proxy.hpp"
#include "game/rules/dictionary_info.hpp"
#include "platform/base/bitmap.hpp"
#include "platform/base/bytes.hpp"
#include "platform/base/containers.hpp"
#include "sandbox/driver/screen.hpp"
#include "sandbox/server/features/alliances.hpp"
#include "sandbox/server/features/founding.hpp"
#include "sandbox/server/features/rulers.hpp"
#include "sandbox/server/features/world.hpp"
#include "support/scenario/fit.hpp"
#include "support/scenario/scenario.hpp"
#include "view/dialogs/alliance/alliance_battle_tab.hpp"
#include "view/dialogs/alliance/alliance_message_form.hpp"
#include "view/dialogs/alliance/alliance_request_tab.hpp"
#include "view/dialogs/alliance/alliance_tab.hpp"
#include "view/dialogs/alliance/alliance_wall_tab.hpp"
#include "view/dialogs/alliance/create_alliance_tab.hpp"
#include "view/dialogs/alliance/members_section.hpp"
#include "view/dialogs/alliance/my_alliance_tab.hpp"
#include "view/dialogs/report/super_report_dialog.hpp"
#include "view/widgets/image_url.hpp"
#include "view/windows/base_dialog_tab.hpp"
#include "view/windows/base_popup.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;
using sandbox::Alliance;

/// A newcomer past the tutorial, with the level and the crystals to found an alliance, or to join one.
void seasoned(sandbox::Turn& turn) {
    // Level 10 is above the 5 at which founding gets past its level check below, and 1000 crystals
    // cover the price of 200 and leave 800.
    sandbox::finishTutorial(turn);
    turn.player.level = 10;
    turn.player.money = 1000;
}

/// Taps an object where a finger reaches it.
void tapOn(sandbox::Driver& driver, const DisplayObject& object) {
    // The press point is sought within the part of the object that can be seen. The const_cast
    // only satisfies the plain pointer that the argument holds.
    const auto point =
        sandbox::Screen::pressPoint({const_cast<DisplayObject*>(&object), sandbox::Screen::visibleArea(object)});
    // A failed assertion leaves this helper alone; the calling test records the failure and goes
    // on with its next step.
    ASSERT_TRUE(point) << "it is covered or off the screen";
    driver.tap(*point);
}

// Gives the current page of an open tabbed dialog, if it is of the type asked for; a page that is
// built but not in front is not found. It throws instead of returning null, so callers use the
// result unchecked. The reference belongs to the dialog, so it has to be fetched again after the
// dialog was closed and reopened.
template <class Page>
Page& pageOf(std::string_view dialog) {
    for (auto* panel : PanelManager::getPanel(dialog)) {
        if (auto* tabs = dynamic_cast<BaseDialogTab*>(panel)) {
            if (auto* page = dynamic_cast<Page*>(tabs->currentPage())) return *page;
        }
    }
    throw std::logic_error(fmt::format("{} shows no such page", dialog));
}

// A new player made ready by seasoned(). The state is kept because the founding test restarts the
// server and expects to find the alliance again.
class Newcomer : public Scenario, public WithParamInterface<PixelSize> {
protected:
    Newcomer() : Scenario({.player = NEW, .prepare = seasoned, .size = GetParam(), .keepsState = true}) {}

    void look(std::string_view name) { saveShot(fmt::format("alliance_{}_{}", name, GetParam().width)); }
    const sandbox::Player& player() { return server().player(); }
    // Searches the members of the alliances on the server, not what the client believes; null
    // while he belongs to none.
    const Alliance* mine() {
        for (const auto& [id, alliance] : server().realm().alliances) {
            if (alliance.members.contains(player().id)) return &alliance;
        }
        return nullptr;
    }
    // One backspace for each character, from the caret backwards. A count above the text's length,
    // such as 40 for a name, empties the field without knowing what it holds.
    void clear(int characters) {
        for (int each = 0; each < characters; ++each) key("backspace");
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, Newcomer, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Newcomer, FoundsAnAllianceWithTheEmblemThatThePreviewShows) {
    start();
    tap("#allianceButton");
    wait("createAllianceDialog");
    advance(2s);
    auto& form = *pageOf<CreateAllianceTab>("createAllianceDialog").view();
    // Name and tag are copied out of the realm's first alliance, because the changes below replace
    // the realm they come from.
    const std::string takenName = server().realm().alliances.begin()->second.name;
    const std::string takenTag = server().realm().alliances.begin()->second.tag;

    // While his crystals are short of the price, nothing is checked.
    change([](sandbox::Turn& turn) { turn.player.money = 10; });
    // Lets the new sum reach the client before the typing starts, since the form decides by the
    // client's own count.
    settle();
    tap("#allianceName");
    type(takenName);
    advance(1s);
    // With 10 crystals no request to check the name goes out, so even a taken name still counts as
    // available in the form.
    EXPECT_THAT(sentNames(), Not(Contains("act.acn")));
    EXPECT_TRUE(form.availableName());
    change([](sandbox::Turn& turn) { turn.player.money = 1000; });
    settle();

    tap("#allianceName");
    // The taken name from the round before is still in the field. It is wiped and typed again, now
    // that the crystals suffice for a check.
    clear(40);
    type(takenName);
    tap("#allianceTag");
    type(takenTag);
    advance(1s);
    // Name and tag are checked apart from each other, and each has its own footnote for the
    // refusal.
    EXPECT_EQ(form.nameFootnote()->text(), Language::tabAllianceCreate::alertText());
    EXPECT_EQ(form.tagFootnote()->text(), Language::tabAllianceCreate::alertTextTag());
    look("taken");

    tap("#allianceName");
    clear(40);
    type("Riders of the Fen");
    tap("#allianceTag");
    clear(10);
    type("FEN");
    advance(1s);
    EXPECT_TRUE(form.availableName());
    EXPECT_TRUE(form.availableTag());
    // Up to the editor, every column turned once, then a new draw from the preview.
    const double scale = GetParam().width / 768.0;
    // The points are laid out for a screen 768 wide and scaled for the other: at 1080 the factor
    // is about 1.41, so 760 becomes about 1069.
    drag({100 * scale, 760 * scale}, {100 * scale, 200 * scale});
    advance(1s);
    for (const int type : EmblemEditorBlock::LIST_TYPES) tap(fmt::format("#emblemDown{}", type));
    tap("#emblemPreview");
    advance(2s);
    look("editor");
    auto& editor = *form.editor();
    // The bitmap read next is the yardstick for the server's copy, so the emblem's pictures must
    // have arrived before it is taken.
    ASSERT_FALSE(editor.loading());
    const auto preview = editor.armsBitmap();
    ASSERT_TRUE(preview);

    drag({100 * scale, 760 * scale}, {100 * scale, 200 * scale});
    advance(1s);
    const int money = player().money;
    tap(Language::tabAllianceCreate::create());
    wait("congratulateAllianceDialog");
    advance(1s);
    look("congratulation");
    EXPECT_FALSE(isOpen("createAllianceDialog"));
    const Alliance* founded = mine();
    ASSERT_TRUE(founded);
    EXPECT_EQ(founded->name, "Riders of the Fen");
    EXPECT_EQ(founded->members.at(player().id), Alliance::LEADER);
    // The price is 200 crystals: of the 1000 set above, 800 are left.
    EXPECT_EQ(player().money, money - 200);
    // The realm keeps the picture as Base64 text under the emblem's name with .png added.
    const auto* kept = findValue(server().realm().emblems, founded->emblem + ".png");
    ASSERT_TRUE(kept);
    // Both sides are compared as decoded pixels, so a difference in how the PNG was packed does
    // not matter.
    EXPECT_EQ(Bitmap::decode(*fromBase64(*kept)), *preview);

    // "My alliance" shows the emblem as the server serves it, and again once the sandbox starts on what it saved.
    const std::string served = founded->emblem + ".png";
    // Opens "My alliance" and waits until its emblem has been loaded from the server. The picture
    // is looked up anew at each poll, because it is null until the page is built. It runs before
    // and after the restart with the same file name, which shows that the name was saved along
    // with the picture.
    const auto seesTheServedEmblem = [&](std::string_view shot) {
        tap("#allianceButton");
        wait("allianceDialog");
        tap("My alliance");
        ImageURL* emblem = nullptr;
        waitUntil("the served emblem", [&] {
            emblem = dynamic_cast<ImageURL*>(sandbox::Screen::findNamed("allianceEmblem"));
            return emblem && emblem->isLoad() && emblem->visible();
        });
        EXPECT_THAT(emblem->url(), EndsWith("/" + served));
        look(shot);
    };
    // Its picture reaches above the window's top edge, clear of the close button, which closes it.
    const auto* congratulation = dynamic_cast<BasePopup*>(PanelManager::getPanel("congratulateAllianceDialog").at(0));
    ASSERT_TRUE(congratulation && congratulation->template_());
    const auto& window = *congratulation->template_();
    const DisplayObject* picture = nullptr;
    for (const auto& child : window.children()) {
        const auto* image = dynamic_cast<const ImageURL*>(child.get());
        if (image && image->url().ends_with("illustration/alliance.jxr")) picture = image;
    }
    ASSERT_TRUE(picture);
    // Measured in the window's own coordinates, where a y of -55 means that the picture begins 55
    // above the window's top edge.
    const Rect drawn = picture->boundsIn(&window);
    EXPECT_NEAR(drawn.y, -55, 1);
    EXPECT_FALSE(drawn.intersects(window.close()->boundsIn(&window)));
    tapOn(*this, *window.close());
    settle();
    ASSERT_FALSE(isOpen("congratulateAllianceDialog"));
    seesTheServedEmblem("my_alliance");
    // The alliance must come back from the saved state. The pointer to the founded alliance
    // belongs to the realm before the restart, so mine() is asked again from here on.
    restartServer();
    start();
    ASSERT_TRUE(mine());
    EXPECT_EQ(mine()->name, "Riders of the Fen");
    EXPECT_EQ(mine()->members.at(player().id), Alliance::LEADER);
    seesTheServedEmblem("my_alliance_restarted");
}

/// The founding form's emblem editor in each offered language.
class EmblemEditor : public Scenario, public WithParamInterface<std::tuple<std::string, PixelSize>> {
protected:
    EmblemEditor()
        : Scenario({
              .player = NEW,
              .prepare =
                  [code = std::get<0>(GetParam())](sandbox::Turn& turn) {
                      seasoned(turn);
                      // The language is set twice, in the settings the server holds for the player
                      // and in the scenario's own option, so that both sides agree. The doubled
                      // braces are fmt's escape for single ones: for de the text is {"ln": "de"}.
                      turn.player.settings = fmt::format(R"({{"ln": "{}"}})", code);
                  },
              .size = std::get<1>(GetParam()),
              .language = std::get<0>(GetParam()),
          }) {}

    void look(std::string_view name) {
        // Language and width are both part of the name, as in alliance_emblem_turned_de_768, so
        // that the eight runs do not write over each other.
        saveShot(fmt::format("alliance_{}_{}_{}", name, std::get<0>(GetParam()), std::get<1>(GetParam()).width));
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, EmblemEditor,
                         Combine(Values("en", "ru", "de", "fr"), Values(PixelSize{768, 1024}, PixelSize{1080, 1920})),
                         [](const auto& info) {
                             // GoogleTest accepts just letters, digits and underscores in such a
                             // name, hence en_768.
                             return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param).width);
                         });

// Turned by its arrows or dragged to rest anywhere, each column shows its choice under the frame, and every picture
// stays within the navy of its tile, off the wooden rim.
TEST_P(EmblemEditor, ColumnsRestOnTheirChoiceWithTheirPicturesWithinTheirTiles) {
    start();
    tap("#allianceButton");
    wait("createAllianceDialog");
    advance(2s);
    const double scale = std::get<1>(GetParam()).width / 768.0;
    drag({100 * scale, 760 * scale}, {100 * scale, 400 * scale});
    advance(1s);
    auto& editor = *pageOf<CreateAllianceTab>("createAllianceDialog").view()->editor();
    // Checks the columns once they have stopped moving; the argument names the movement for the
    // failure messages. Callers must advance the clock first, since a column still rolling is not
    // yet at the position of its selected entry.
    const auto expectAtRest = [&](const std::string& after) {
        for (const auto& column : editor.columns()) {
            const auto& list = *column->emblemComponentList();
            const std::string at = fmt::format("column {} after {}", list.type(), after);
            EXPECT_NEAR(list.verticalScrollPosition(), list.scrollFor(list.selectedIndex()), 1) << at;
            // Entries are counted from 0 and the ids of the parts from 1, so index 3 must give
            // part 4. A column without a choice skips this check.
            if (const auto& choice = editor.choice(list.type())) EXPECT_EQ(choice->id, list.selectedIndex() + 1) << at;
            // The rim of a tile's back is 11 of its 130.
            const double rim = EmblemComponentIcon::TILE_SIZE * 11 / 130.0;
            for (const auto& tile : list.tiles()) {
                // A tile that is not on the stage is not being shown, so its pictures are left out
                // of the measuring.
                if (!tile->stage()) continue;
                for (const auto& child : tile->children()) {
                    if (!dynamic_cast<const ImageURL*>(child.get())) continue;
                    const Rect picture = child->boundsIn(tile.get());
                    // Half a pixel is allowed for rounding. On a tile of 130 the rim is 11, so a
                    // picture has to lie between 10.5 and 119.5 both across and down.
                    EXPECT_TRUE(picture.x >= rim - 0.5 && picture.y >= rim - 0.5 &&
                                picture.right() <= EmblemComponentIcon::TILE_SIZE - rim + 0.5 &&
                                picture.bottom() <= EmblemComponentIcon::TILE_SIZE - rim + 0.5)
                        << tile->name() << " reaches over its rim";
                }
            }
        }
    };
    // Four rounds through the columns, with the third going up and the others down, so that both
    // arrows of a column are used.
    for (int turn = 0; turn < 4; ++turn) {
        for (const int type : EmblemEditorBlock::LIST_TYPES)
            tap(fmt::format("#emblem{}{}", turn == 2 ? "Up" : "Down", type));
    }
    advance(2s);
    expectAtRest("the arrows");
    look("emblem_turned");
    // The editor's own words; the form above it passes under the dialog's strip as it scrolls.
    std::vector<std::string> words;
    // Collects the texts that lie inside the editor by walking from each text up through its
    // parents until the editor is met. The quotes are added because the misfit messages are
    // matched by a quoted text at their start.
    for (const auto& text : sandbox::Screen::texts()) {
        for (const DisplayObject* at = text.object; at; at = at->parent()) {
            if (at == &editor) words.push_back(fmt::format("\"{}\"", text.text));
        }
    }
    // The check for misfits covers the whole screen, so its messages are narrowed to those that
    // begin with one of the editor's words.
    for (const auto& fault : misfitTexts()) {
        if (std::ranges::any_of(words, [&](const auto& each) { return fault.starts_with(each); }))
            ADD_FAILURE() << "the emblem editor: " << fault;
    }
    // Without this an empty collection would let the loop above pass without having looked at a
    // single text.
    EXPECT_THAT(words, Not(IsEmpty()));

    // Half a step and more down, and far past the top: each comes to rest on the entry nearest the frame.
    std::vector<int> before;
    // The choices are noted before the first drag, so that each column can be compared with its
    // own start.
    for (const auto& column : editor.columns()) before.push_back(column->emblemComponentList()->selectedIndex());
    for (const auto& column : editor.columns()) {
        const Rect area = column->emblemComponentList()->boundsIn(nullptr);
        drag(area.center(), area.center() + Point(0, 80 * scale));
    }
    advance(3s);
    expectAtRest("a drag");
    look("emblem_dragged");
    for (std::size_t index = 0; index < before.size(); ++index) {
        // Dragging down brings the entry above under the frame: a column at 3 rests at 2, and one
        // at 0 has nothing above it and stays at 0.
        EXPECT_EQ(editor.columns()[index]->emblemComponentList()->selectedIndex(), std::max(0, before[index] - 1));
    }
    // Moves the columns off the top first. A column already at 0 would end at 0 even if the drag
    // did nothing.
    for (const auto& column : editor.columns()) column->emblemComponentList()->selectIndex(1);
    advance(2s);
    for (const auto& column : editor.columns()) {
        const Rect area = column->emblemComponentList()->boundsIn(nullptr);
        // The drag begins just inside the column's top edge and ends well below its bottom, which
        // is much further than the single entry left above.
        drag({area.center().x, area.y + 5}, {area.center().x, area.bottom() + 300 * scale});
    }
    advance(3s);
    expectAtRest("a drag past the top");
    for (const auto& column : editor.columns()) EXPECT_EQ(column->emblemComponentList()->selectedIndex(), 0);
    ASSERT_FALSE(editor.loading());
    EXPECT_TRUE(editor.armsBitmap());
}

// Below the level of founding he learns of it first, whatever his crystals, and the bank, where too few crystals send
// him once he has the level, gives him back the form as he left it.
TEST_P(Newcomer, FoundingBelowItsLevelSaysSoFirstAndTheFormOutlastsTheBank) {
    start();
    // Lowered after the start, so the client learns of it as a change; the settings of seasoned()
    // would let him found at once.
    change([](sandbox::Turn& turn) { turn.player.level = 1; });
    tap("#allianceButton");
    wait("createAllianceDialog");
    advance(2s);
    // Fetches the form at each call, because the dialog he comes back to from an alert or the bank
    // need not be the object he left.
    const auto form = [&]() -> CreateAllianceTabUI& {
        return *pageOf<CreateAllianceTab>("createAllianceDialog").view();
    };
    tap("#allianceName");
    type("Riders of the Fen");
    tap("#allianceTag");
    type("FEN");
    tap("#allianceDescription");
    // The letters ё and Ё stand outside the unbroken run from А to я in Unicode, so a filter that
    // knew that run alone would drop them.
    type("ещё Ёлка");
    advance(2s);
    EXPECT_EQ(form().allianceStatus(), "ещё Ёлка");
    // Kept as the picture to compare with after each way out of the form and back.
    const auto emblem = form().armsBitmap();
    ASSERT_TRUE(emblem);
    // Compares the three texts and the emblem's pixels with what was entered. The argument names
    // the moment, so a failure tells which return lost something.
    const auto holdsWhatHeTyped = [&](std::string_view when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(form().allianceName(), "Riders of the Fen");
        EXPECT_EQ(form().allianceTag(), "FEN");
        EXPECT_EQ(form().allianceStatus(), "ещё Ёлка");
        const auto kept = form().armsBitmap();
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, *emblem);
    };
    const double scale = GetParam().width / 768.0;
    // Scrolls to the button and expects an alert. The founding that succeeds at the end therefore
    // goes through its own steps, for there no alert comes.
    const auto tapCreate = [&] {
        drag({100 * scale, 760 * scale}, {100 * scale, 200 * scale});
        advance(1s);
        sent();
        tap(Language::tabAllianceCreate::create());
        wait("alertDialog");
    };
    // Put together from the same text and the same level as the game uses, so the test follows if
    // either of them is changed.
    const std::string levelAlert = StringUtils::format(
        Language::alertDialogDescription::notEnoughLevelForCreateAlliance(), DictionaryInfo::minLevelCreateAlliance());

    // Once with enough crystals and once without. In the second round both conditions fail, and
    // the alert must still speak of the level.
    for (const int money : {1000, 10}) {
        change([money](sandbox::Turn& turn) { turn.player.money = money; });
        tapCreate();
        EXPECT_TRUE(sees(levelAlert)) << money << " crystals";
        EXPECT_THAT(sentNames(), Not(Contains("act.acr")));
        // The sum picks the picture's name: 1000 gives low_level and 10 gives low_level_poor.
        look(money > 200 ? "low_level" : "low_level_poor");
        tap(Language::common::btnClose());
        settle();
        holdsWhatHeTyped("after the level's alert");
    }

    // The level now suffices, and the 10 crystals of the loop's last round are still in force, so
    // the price is what stands in the way.
    change([](sandbox::Turn& turn) { turn.player.level = 5; });
    tapCreate();
    EXPECT_FALSE(sees(levelAlert));
    EXPECT_THAT(sentNames(), Not(Contains("act.acr")));
    // Yes accepts the offer to go to the bank, which takes the place of the form.
    tap(Language::common::btnYes());
    wait("bankDialog");
    look("bank");
    key("back");
    settle();
    ASSERT_FALSE(isOpen("bankDialog"));
    ASSERT_TRUE(isOpen("createAllianceDialog"));
    advance(2s);
    holdsWhatHeTyped("after the bank");
    look("after_bank");

    // Nothing is typed again from here: the name and description that the server receives are
    // those the form kept through the bank.
    change([](sandbox::Turn& turn) { turn.player.money = 1000; });
    drag({100 * scale, 760 * scale}, {100 * scale, 200 * scale});
    advance(1s);
    tap(Language::tabAllianceCreate::create());
    wait("congratulateAllianceDialog");
    ASSERT_TRUE(mine());
    EXPECT_EQ(mine()->name, "Riders of the Fen");
    EXPECT_EQ(mine()->description, "ещё Ёлка");
}

/// A founder who plays in German or in French and describes his alliance in his own language's letters.
class FounderInHisLanguage : public Scenario, public WithParamInterface<std::pair<std::string, std::string>> {
protected:
    FounderInHisLanguage()
        : Scenario({
              .player = NEW,
              .prepare =
                  [code = GetParam().first](sandbox::Turn& turn) {
                      // Runs before the settings are written, so that he has the level and the
                      // crystals along with his language.
                      seasoned(turn);
                      turn.player.settings = fmt::format(R"({{"ln": "{}"}})", code);
                  },
              .language = GetParam().first,
          }) {}

    const Alliance* mine() {
        for (const auto& [id, alliance] : server().realm().alliances) {
            if (alliance.members.contains(server().player().id)) return &alliance;
        }
        return nullptr;
    }
};

// Pairs of a language and a description in its letters. The test is named after the language
// alone, because spaces and accented letters are not allowed in such names.
INSTANTIATE_TEST_SUITE_P(
    Languages, FounderInHisLanguage,
    Values(std::pair<std::string, std::string>{"de", "Wir schützen Öfen und Übergänge der Mühlenstraße"},
           std::pair<std::string, std::string>{"fr", "Garçons et sœurs âgées gardent la forêt à jamais"}),
    [](const auto& info) { return info.param.first; });

TEST_P(FounderInHisLanguage, TypesTheDescriptionThatTheRealmKeepsWhole) {
    const std::string& description = GetParam().second;
    start();
    tap("#allianceButton");
    wait("createAllianceDialog");
    advance(2s);
    auto& form = *pageOf<CreateAllianceTab>("createAllianceDialog").view();
    tap("#allianceName");
    type("Wardens of the Moor");
    tap("#allianceTag");
    type("WOM");
    tap("#allianceDescription");
    type(description);
    advance(1s);
    EXPECT_EQ(form.allianceStatus(), description);
    saveShot("alliance_description_" + GetParam().first);
    // This fixture sets no screen size of its own, so the drag is written in plain coordinates
    // without a scale.
    drag({100, 760}, {100, 200});
    advance(1s);
    tap(Language::tabAllianceCreate::create());
    wait("congratulateAllianceDialog");
    ASSERT_TRUE(mine());
    // Compared whole. Letters such as ü take two bytes in UTF-8, so a text cut at a number of
    // bytes could lose its end or half a letter.
    EXPECT_EQ(mine()->description, description);
    EXPECT_EQ(mine()->name, "Wardens of the Moor");
}

TEST_P(Newcomer, SearchesAppliesThroughTheFormAndIsAdmittedByTheLeader) {
    start();
    // An alliance of the server's rulers that admits by application.
    int byApplication = 0;
    for (const auto& [id, alliance] : server().realm().alliances) {
        if (alliance.tag == "GLD") byApplication = id;
    }
    // The 0 stands for not found, and the steps below cannot work without this alliance.
    ASSERT_NE(byApplication, 0);
    change([&](sandbox::Turn& turn) { turn.realm.alliances.at(byApplication).status = Alliance::BY_APPLICATION; });
    // The realm is made anew at every turn: what is kept of it is copied.
    const std::string tag = server().realm().alliances.at(byApplication).tag;
    // A function and not a reference, so that each look goes to the realm of that moment.
    const auto target = [&]() -> const Alliance& { return server().realm().alliances.at(byApplication); };
    tap("#allianceButton");
    wait("createAllianceDialog");
    tap("#tab1");
    advance(2s);
    auto& list = *pageOf<AllianceTab>("createAllianceDialog").view();
    // Before a search the list holds every alliance of the realm.
    EXPECT_EQ(list.list()->length(), static_cast<int>(server().realm().alliances.size()));
    look("list");

    tap("#allianceSearchField");
    // Two letters, GL, are too few for a search: the page gives its reason and sends nothing. With
    // the third letter added below the request goes out.
    type(tag.substr(0, 2));
    const auto searches = [&] { return std::ranges::count(sentNames(), std::string("act.als")); };
    const auto before = searches();
    tap("#allianceSearch");
    advance(1s);
    EXPECT_EQ(list.plugReason(), AllianceTabUI::PROBLEM_NO_SUMBOLS);
    EXPECT_EQ(searches(), before);
    look("search_short");
    tap("#allianceSearchField");
    // Puts the caret behind the two letters already there, so that the third completes the tag.
    key("end");
    type(tag.substr(2, 1));
    tap("#allianceSearch");
    advance(1s);
    ASSERT_GE(list.list()->length(), 1);
    EXPECT_THAT(sentNames(), Contains("act.als"));

    tap("#allianceJoin");
    wait("requirestAllianceDialog");
    advance(1s);
    look("join_form");
    tap("#formSend");
    advance(1s);
    // The application is looked for on the server, so a form that merely closed would not pass.
    EXPECT_TRUE(findIf(target().applications, [&](const auto& each) { return each.player == player().id; }));
    auto* tile = static_cast<ItemListRenderer<AllianceTabTile>*>(list.list()->rendererAt(0))->tile();
    // Having applied, he cannot apply to the same alliance again from its row.
    EXPECT_FALSE(tile->joinButton()->isEnabled());

    // The leader answers within ten minutes: three times in four he admits.
    for (int minute = 0; minute < 11; ++minute) advance(60s);
    // Eleven steps of a minute reach past the longest wait of ten. Admission and refusal are both
    // accepted, and the newest letter must agree with the one that came: subtype 5 for an
    // admission, 6 for a refusal.
    const bool admitted = mine() != nullptr;
    const auto& letters = player().letters;
    ASSERT_FALSE(letters.empty());
    EXPECT_EQ(letters.back().subtype, admitted ? 5 : 6);
    // Admission closes the founding dialog without a tap, since a member has no more use for it.
    if (admitted) EXPECT_FALSE(isOpen("createAllianceDialog"));
}

TEST_P(Newcomer, ReadsAnAlliancesCardAndJoinsAnOpenOneAtOnce) {
    start();
    int open = 0;
    for (const auto& [id, alliance] : server().realm().alliances) {
        if (alliance.tag == "GLD") open = id;
    }
    ASSERT_NE(open, 0);
    change([&](sandbox::Turn& turn) { turn.realm.alliances.at(open).status = Alliance::OPEN; });
    // Finds the row by the alliance's id and not by its place, which changes with a search. Null
    // while no row for it has been built, so the test can also poll with it. The tiles of a
    // reopened dialog need not be the earlier ones, hence a new look before each tap.
    const auto tileOf = [&]() -> AllianceTabTile* {
        auto& list = *pageOf<AllianceTab>("createAllianceDialog").view();
        for (int index = 0; index < list.list()->length(); ++index) {
            auto* row = static_cast<ItemListRenderer<AllianceTabTile>*>(list.list()->rendererAt(index));
            if (row && row->tile()->info()->id == open) return row->tile();
        }
        return nullptr;
    };
    tap("#allianceButton");
    wait("createAllianceDialog");
    tap("#tab1");
    advance(2s);
    tap("#allianceSearchField");
    type(server().realm().alliances.at(open).tag);
    tap("#allianceSearch");
    advance(1s);
    ASSERT_TRUE(tileOf());

    // The card: its information, then its members.
    tapOn(*this, *tileOf()->infoButton());
    wait("infoAllianceDialog");
    advance(1s);
    EXPECT_TRUE(sees(server().realm().alliances.at(open).name));
    look("card");
    tap(Language::tabAllianceInfo::caption());
    advance(1s);
    // The first of the list: the highest rank below the leader's, then the name.
    std::optional<std::pair<int, std::string>> first;
    for (const auto& [id, rank] : server().realm().alliances.at(open).members) {
        const auto& ruler = server().realm().players.at(id);
        // Pairs compare by rank first and by name second: rank 2 comes before rank 3 whatever the
        // names, and two of rank 2 are ordered by name. The name is joined as the card writes it.
        const std::pair<int, std::string> member{rank, ruler.firstName + " " + ruler.lastName};
        if (rank != Alliance::LEADER && (!first || member < *first)) first = member;
    }
    ASSERT_TRUE(first);
    // The first member is surely in view without scrolling, which is why he is the one looked for.
    EXPECT_TRUE(sees(first->second));
    look("card_members");
    key("back");
    wait("createAllianceDialog");
    EXPECT_FALSE(isOpen("infoAllianceDialog"));
    // The dialog comes back on its list, which is asked for anew and searched again.
    advance(2s);
    tap("#allianceSearchField");
    type(server().realm().alliances.at(open).tag);
    tap("#allianceSearch");
    waitUntil("the alliance found again", [&] { return tileOf() != nullptr; });
    tapOn(*this, *tileOf()->joinButton());
    waitUntil("his admission", [&] { return mine() != nullptr; });
    EXPECT_EQ(mine()->id, open);
    // An open alliance takes him in at once with the lowest step, as a soldier, without an
    // application and without the form.
    EXPECT_EQ(mine()->members.at(player().id), Alliance::SOLDIER);
    waitUntil("every dialog closing", [&] { return !isOpen("createAllianceDialog"); });
    EXPECT_FALSE(isOpen("requirestAllianceDialog"));
}

/// The veteran, a deputy of the Wardens.
class Veteran : public Scenario, public WithParamInterface<PixelSize> {
protected:
    Veteran() : Scenario({.size = GetParam()}) {}

    void look(std::string_view name) { saveShot(fmt::format("alliance_{}_{}", name, GetParam().width)); }
    const Alliance& wardens() { return server().realm().alliances.at(sandbox::VETERANS_ALLIANCE); }
    // Opens the dialog and goes to the page with that title. The waits let the page ask for its
    // content before a test reads it.
    void openPage(const std::string& title) {
        tap("#allianceButton");
        wait("allianceDialog");
        advance(1s);
        tap(title);
        advance(2s);
    }
    /// His rank in the Wardens; the leader's is given to an officer when he takes the lead.
    void rank(int rank) {
        change([rank](sandbox::Turn& turn) {
            Alliance& alliance = turn.realm.alliances.at(sandbox::VETERANS_ALLIANCE);
            if (rank == Alliance::LEADER) {
                for (auto& [id, each] : alliance.members) {
                    if (each == Alliance::LEADER) each = Alliance::OFFICER;
                }
            }
            // Comes after the loop, which would otherwise turn his own new rank into an officer's.
            // Ranks other than the leader's leave the other members as they are.
            alliance.members[turn.player.id] = rank;
        });
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, Veteran, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Veteran, PostsOnTheWallAndARulerAnswersHisAddress) {
    start();
    openPage(Language::tabAllianceWall::name());
    auto& wall = *pageOf<AllianceWallTab>("allianceDialog").wall();
    look("wall");
    const auto before = wall.rowCount();
    tap("#wallInput");
    type("Who rides to the ford tonight?");
    tap("#wallSend");
    advance(1s);
    ASSERT_EQ(wall.rowCount(), before + 1);
    // The client puts the newest row first.
    EXPECT_EQ(wall.rows().front().message, "Who rides to the ford tonight?");

    // A ruler's post: its answer button writes his name and puts the caret after it.
    int ruler = 0;
    for (const auto& [id, rank] : wardens().members) {
        // Settles on the last of the members whom the server plays; which one it is does not
        // matter, as long as one can answer.
        if (server().realm().players.at(id).bot) ruler = id;
    }
    ASSERT_NE(ruler, 0);
    const auto& bot = server().realm().players.at(ruler);
    const std::string name = bot.firstName + " " + bot.lastName;
    tap("#wallInput");
    // A post that begins with a ruler's name and a comma addresses him, and this is what makes him
    // answer.
    type(name + ", will you ride?");
    tap("#wallSend");
    for (int minute = 0; minute < 4; ++minute) advance(60s);
    // The answer addresses him by his name as the client writes it, wherever the line puts it.
    const std::string asker = sandbox::fullName(server().player());
    // The wording of an answer varies, so his name may stand before a comma or close a sentence.
    EXPECT_THAT(wall.rows().front().message, AnyOf(HasSubstr(asker + ","), HasSubstr(asker + ".")));
    look("wall_answered");

    // The rulers post on their own clock, every 30 to 120 minutes.
    const auto rows = wall.rowCount();
    // Moves minute by minute and stops at the first new row. The limit of 125 minutes lies just
    // above the longest pause of 120.
    for (int minute = 0; minute < 125 && wall.rowCount() == rows; ++minute) advance(60s);
    ASSERT_GT(wall.rowCount(), rows);
    EXPECT_FALSE(wall.rows().front().author);
    // The client lists the newest post first and the server appends it last, so the two ends must
    // hold the same key.
    EXPECT_EQ(wall.rows().front().key, wardens().wall.back().key);
}

// On a keyboard Enter posts and Shift+Enter breaks the line. Line feeds are something to post, blanks alone are not.
TEST_P(Veteran, EnterPostsOnTheWallWithTheLinesThatShiftEnterBroke) {
    start();
    openPage(Language::tabAllianceWall::name());
    auto& wall = *pageOf<AllianceWallTab>("allianceDialog").wall();
    const auto posts = [&] { return wardens().wall.size(); };
    const auto before = posts();
    tap("#wallInput");
    type("Muster at the ford,");
    key("shift+enter");
    type("bring the catapults");
    // Shift+Enter has only broken the line: the server still counts as many posts as before.
    EXPECT_EQ(posts(), before);
    key("enter");
    advance(1s);
    ASSERT_EQ(posts(), before + 1);
    EXPECT_EQ(wardens().wall.back().text, "Muster at the ford,\nbring the catapults");
    EXPECT_EQ(wall.rows().front().message, "Muster at the ford,\nbring the catapults");
    // Sending empties the field and leaves the caret in it, so the typing below goes on without
    // another tap.
    EXPECT_EQ(wall.input()->message(), "");
    look("wall_by_enter");

    type("   ");
    key("enter");
    advance(1s);
    // Three blanks were entered and Enter pressed, yet the number of posts stays.
    EXPECT_EQ(posts(), before + 1);
    key("shift+enter");
    key("shift+enter");
    key("enter");
    advance(1s);
    ASSERT_EQ(posts(), before + 2);
    // Just the two line feeds are posted; the blanks entered before are not part of them.
    EXPECT_EQ(wardens().wall.back().text, "\n\n");
    EXPECT_FALSE(isOpen("alertDialog"));
    look("wall_line_feeds");
}

TEST_P(Veteran, ShowsTheBattlesOfBothCategories) {
    start();
    openPage(Language::tabBattleAlliance::name());
    auto& battles = pageOf<AllianceBattleTab>("allianceDialog");
    look("battles_attack");
    // The two categories have their own commands: act.aba brings the attacks that the page opens
    // with, and act.abd the defences after the switch.
    EXPECT_THAT(sentNames(), Contains("act.aba"));
    tap(Language::tabBattleAlliance::radioDefence());
    advance(1s);
    EXPECT_EQ(battles.category(), AllianceBattleTab::MAIL_DEFENCE);
    EXPECT_THAT(sentNames(), Contains("act.abd"));
    look("battles_defence");
}

TEST_P(Veteran, LeadsAndMarksAnAllianceAnEnemyFromTheListAndThenNeutral) {
    start();
    // Marking an alliance is tried as the leader, so the rank is given before the dialog is
    // opened.
    rank(Alliance::LEADER);
    tap("#allianceButton");
    wait("allianceDialog");
    tap("#tab1");
    advance(2s);
    auto& list = *pageOf<AllianceTab>("allianceDialog").view();
    // The first tile on the screen of an alliance that is neither friend nor enemy.
    AllianceTabTile* tile = nullptr;
    // Ends at the first row without a renderer, since a tile has to exist on the screen to be
    // tapped. His own alliance is passed over too.
    for (int index = 0; index < list.list()->length() && !tile; ++index) {
        auto* row = static_cast<ItemListRenderer<AllianceTabTile>*>(list.list()->rendererAt(index));
        if (!row) break;
        const int id = row->tile()->info()->id;
        if (id != sandbox::VETERANS_ALLIANCE && !wardens().friends.contains(id) && !wardens().enemies.contains(id))
            tile = row->tile();
    }
    ASSERT_TRUE(tile);
    // Copied so that the later checks can tell whether this tile still shows the same alliance.
    const int other = tile->info()->id;
    EXPECT_EQ(tile->relationIcon()->texture(), guiTexture("ico_neutrality"));

    tapOn(*this, *tile->relationIcon());
    wait("statusContextDialog");
    settle();
    look("relation");
    tap("#relation2");
    waitUntil("the enemy on the server", [&] { return wardens().enemies.contains(other); });
    settle();
    EXPECT_FALSE(isOpen("statusContextDialog"));
    // The tile is held by pointer across the update, so the icon says something only if the row
    // was not given to another alliance meanwhile.
    EXPECT_EQ(tile->info()->id, other);
    EXPECT_EQ(tile->relationIcon()->texture(), guiTexture("ico_enemy"));
    look("relation_enemy");

    tapOn(*this, *tile->relationIcon());
    wait("statusContextDialog");
    settle();
    // The relation in force is left out of the choice: for an enemy relation2 is missing, and
    // relation0, which makes it neutral, is there.
    EXPECT_FALSE(sandbox::Screen::findNamed("relation2")) << "an enemy is offered the other two";
    tap("#relation0");
    waitUntil("neutral on the server", [&] { return !wardens().enemies.contains(other); });
    settle();
    EXPECT_FALSE(wardens().friends.contains(other));
    EXPECT_EQ(tile->relationIcon()->texture(), guiTexture("ico_neutrality"));
}

TEST_P(Veteran, ADeputyDeletesAPostAfterItsConfirmationAndASoldierSeesNoDelete) {
    start();
    openPage(Language::tabAllianceWall::name());
    auto* wall = pageOf<AllianceWallTab>("allianceDialog").wall();
    const auto& rows = wall->rows();
    // A post of somebody else, because deleting it takes a rank, which is what the test is about.
    const auto others = std::ranges::find_if(rows, [](const WallRecord& row) { return !row.author; });
    ASSERT_NE(others, rows.end());
    // The key and the words are copied, since the row itself goes away with the post.
    const std::string post = others->key;
    const std::string words = others->message.substr(0, 16);
    const auto onTheServer = [&] {
        return std::ranges::any_of(wardens().wall, [&](const auto& each) { return each.key == post; });
    };
    ASSERT_TRUE(onTheServer());
    // A tap on the row brings out its buttons.
    tap(words);
    settle();
    look("wall_buttons");
    tap("#wallDelete");
    wait("alertDialog");
    look("wall_delete");
    tap("No");
    settle();
    EXPECT_TRUE(onTheServer()) << "no keeps it";
    tap(words);
    settle();
    // The buttons may still have been out after the No, in which case the tap above put them away
    // and a second one brings them back.
    if (!sandbox::Screen::findNamed("wallDelete")) tap(words);
    tap("#wallDelete");
    wait("alertDialog");
    tap("Yes");
    waitUntil("the post gone", [&] { return !onTheServer(); });
    // The client's row is waited for separately, because it goes when the server's message arrives
    // and not with the tap.
    waitUntil("its row gone", [&] {
        return std::ranges::none_of(wall->rows(), [&](const WallRecord& row) { return row.key == post; });
    });

    // A soldier answers and looks, and deletes nothing.
    for (int step = 0; step < 3 && isOpen("allianceDialog"); ++step) key("back");
    // The rank changes while the dialog is closed, so the wall opened next is built for a soldier.
    rank(Alliance::SOLDIER);
    settle();
    openPage(Language::tabAllianceWall::name());
    // The dialog was opened anew, so the pointer is replaced before the rows are read again.
    wall = pageOf<AllianceWallTab>("allianceDialog").wall();
    const auto another = std::ranges::find_if(wall->rows(), [](const WallRecord& row) { return !row.author; });
    ASSERT_NE(another, wall->rows().end());
    tap(another->message.substr(0, 16));
    settle();
    EXPECT_TRUE(sandbox::Screen::findNamed("wallAnswer"));
    EXPECT_FALSE(sandbox::Screen::findNamed("wallDelete"));
    look("wall_soldier");
}

TEST_P(Veteran, OpensAReportFetchedForItAndComesBackToTheSamePageAndCategory) {
    start();
    openPage(Language::tabBattleAlliance::name());
    tap(Language::tabBattleAlliance::radioDefence());
    advance(1s);
    auto* battles = &pageOf<AllianceBattleTab>("allianceDialog");
    ASSERT_EQ(battles->category(), AllianceBattleTab::MAIL_DEFENCE);
    // Two reports are needed, one for the plain opening and one whose content is held back.
    ASSERT_GE(battles->view()->listData().size(), 2u);
    const auto keyAt = [&](std::size_t index) { return battles->view()->listData()[index].mailTileData->mail()->key; };
    // The key of the report on the screen, or an empty string while no report dialog is open.
    const auto openedKey = [&]() -> std::string {
        for (auto* panel : PanelManager::getPanel("superReportDialog")) {
            if (auto* report = dynamic_cast<SuperReportDialog*>(panel)) return report->data().battleObject->mail->key;
        }
        return {};
    };

    // The first row's content is fetched for it, and it opens.
    const auto loaded = [&](std::size_t index) {
        return battles->view()->listData()[index].mailTileData->mail()->loaded;
    };
    // A report whose content had already come would open without the request that this test wants
    // to see.
    ASSERT_FALSE(loaded(0));
    const std::string tapped = keyAt(0);
    tapOn(*this, *battles->view()->list()->rendererAt(0));
    wait("superReportDialog");
    EXPECT_THAT(sentNames(), Contains("act.abm"));
    EXPECT_EQ(openedKey(), tapped);
    look("battle_report");
    key("back");
    wait("allianceDialog");
    settle();
    // The alliance dialog was left for the report and came back, so its page is fetched again.
    battles = &pageOf<AllianceBattleTab>("allianceDialog");
    EXPECT_EQ(battles->category(), AllianceBattleTab::MAIL_DEFENCE) << "the same page and category";

    // A report that comes while the content is on its way moves the rows, and the one tapped still opens.
    ASSERT_FALSE(loaded(1));
    // Holds the answer back until release() is called, which leaves time to move the rows under
    // the one that was tapped.
    server().disturb("act.abm", {.kind = sandbox::Mishap::HOLD});
    const std::string held = keyAt(1);
    tapOn(*this, *battles->view()->list()->rendererAt(1));
    settle();
    EXPECT_EQ(battles->waitingFor(), held);
    // A copy of the last defence with a new key and the present time counts as a new report and
    // takes its place at the top.
    change([](sandbox::Turn& turn) {
        auto& defences = turn.realm.alliances.at(sandbox::VETERANS_ALLIANCE).defences;
        sandbox::Report report = defences.back();
        report.key = turn.newKey();
        report.sent = turn.now();
        defences.push_back(std::move(report));
    });
    // The rows have moved when index 1 shows another key: the tapped report now stands one further
    // down. Opening by place would show the wrong one.
    waitUntil("the new row", [&] { return keyAt(1) != held; });
    server().release("act.abm");
    wait("superReportDialog");
    EXPECT_EQ(openedKey(), held);
}

/// The veteran with his alliance's dialog open on its members, its wall and its battles built, and the HUD.
class ManyAllianceRecords : public Scenario {
protected:
    /// The members' ids, the wall's keys and the battles' keys, in the model and on the pages.
    std::vector<std::vector<std::string>> shown() {
        // Lists 0 to 2 come from the model and 3 to 5 from the pages, in the same order of
        // members, wall and battles, so list 1 and list 4 are two views of the same lines.
        std::vector<std::vector<std::string>> all(6);
        const auto alliance = UserProxy::alliance();
        for (const auto& member : alliance->listMember) all[0].push_back(std::to_string(member->id));
        for (const auto& line : alliance->listWallMsg) all[1].push_back(line->key);
        for (const auto& mail : reports()) all[2].push_back(mail->key);
        for (const auto& tile : members().tiles()) all[3].push_back(std::to_string(tile->member().id));
        for (const auto& row : wall().rows()) all[4].push_back(row.key);
        for (const auto& item : battles().view()->listData()) all[5].push_back(item.mailTileData->mail()->key);
        return all;
    }
    BaseDialogTab& dialog() {
        for (auto* panel : PanelManager::getPanel("allianceDialog")) {
            if (auto* tabs = dynamic_cast<BaseDialogTab*>(panel)) return *tabs;
        }
        throw std::logic_error("the alliance dialog is not open");
    }
    // Reaches a page by its index, whether or not it is in front. A page that has not been built
    // yet, or is of another type, ends in the exception.
    template <class Page>
    Page& page(int index) {
        if (auto* found = dynamic_cast<Page*>(dialog().pageAt(index))) return *found;
        throw std::logic_error("the alliance dialog lacks the page");
    }
    MembersSectionUI& members() { return *page<MyAllianceTab>(0).membersSection()->view(); }
    MessageWall& wall() { return *page<AllianceWallTab>(2).wall(); }
    AllianceBattleTab& battles() { return page<AllianceBattleTab>(3); }
    bool attacks() { return battles().category() == AllianceBattleTab::MAIL_ATTACK; }
    // Follows the category that the battles page shows, so that the model's list and the page's
    // list can be compared.
    SharedList<model::Mail> reports() {
        return attacks() ? UserProxy::alliance()->listAttackReports : UserProxy::alliance()->listDefenceReports;
    }
};

// A server's message of many members, wall lines and reports, keys repeated, leaves the alliance's lists and pages as
// a message for each would have left them: one record of a key, the newest the realm keeps.
TEST_F(ManyAllianceRecords, OneMessageLeavesTheRowsOfAMessageForEach) {
    constexpr int MANY = 600, AGAIN = 40;
    start();
    tap("#allianceButton");
    wait("allianceDialog");
    advance(1s);
    // The pages are visited one after another so that they exist before the messages come; shown()
    // reads them all, though one at a time is in front.
    tap(Language::tabAllianceWall::name());
    advance(2s);
    key("back");
    tap(Language::tabBattleAlliance::name());
    advance(2s);
    key("back");
    tap(Language::tabAllianceCreate::tabName());
    advance(1s);
    auto& own = page<MyAllianceTab>(0);
    // The members are the last section, and it has to be opened for its tiles to be made.
    own.applySubTab(own.sectionCount() - 1);
    settle();
    ASSERT_TRUE(own.membersSection() && own.membersSection()->view());

    // The first half each of its own key, the rest again the keys of the last ones.
    const auto keyOf = [](int number) { return number < MANY / 2 ? number : MANY / 2 - 1 - number % AGAIN; };
    const std::string battle = attacks() ? "bat" : "bdf";
    const int me = server().player().id;
    // Puts the same 600 records into one message and into 600 messages of one record. The first
    // half has the keys 0 to 299. After it number 300 gets 299 - 20 = 279 and number 320 gets 299,
    // so the second half repeats the keys 260 to 299.
    const auto each = [&](const std::function<Json(int)>& entry, const std::string& command, const char* field) {
        Json all = Json::array();
        Json single = Json::array();
        for (int number = 0; number < MANY; ++number) {
            all.push(entry(keyOf(number)));
            single.push(Json::object({{"e", command}, {field, Json::array({entry(keyOf(number))})}}));
        }
        return std::pair(Json::object({{"e", command}, {field, all}}), single);
    };
    const auto [members, memberByMember] = each(
        [](int key) {
            // The ids begin at 20000, which keeps the made-up members in a range of their own.
            return Json::object({{"uid", 20000 + key}, {"rid", 9}, {"fn", "Osric"}, {"ln", std::to_string(key)}});
        },
        "mmb.ins", "mbl");
    const auto [lines, lineByLine] = each(
        [](int key) {
            // A wall line carries its content as JSON written out as a string, one level inside
            // the message.
            const Json line = Json::object({{"t", 2}, {"m", fmt::format("Hail {}", key)}, {"u", 1002}, {"f", "Osric"}});
            // The time grows with the key, so key 299 is the newest line however often it is sent.
            return Json::object({{"mkk", fmt::format("w{}", key)}, {"m", line.dump()}, {"t", 1'700'000'000 + key}});
        },
        "wll.ins", "wll");
    const auto [reports, reportByReport] = each(
        [](int key) {
            return Json::object(
                {{"mkk", fmt::format("r{}", key)}, {"gid", 1}, {"tid", 3}, {"p", 2}, {"c", 1'700'000'000 + key}});
        },
        battle + ".ins", "msg");

    std::vector<std::vector<std::vector<std::string>>> together, single;
    for (auto* seen : {&together, &single}) {
        const bool inOne = seen == &together;
        // Both passes begin from the same ground: he is the sole member, and the wall and the
        // reports are empty. Without this the second pass would add to the rows of the first.
        push(Json::array(
            {Json::object({{"e", "mmb.add"}, {"mbl", Json::array({Json::object({{"uid", me}, {"rid", 2}})})}}),
             Json::object({{"e", "wll.add"}, {"wll", Json::array()}}),
             Json::object({{"e", battle + ".add"}, {"msg", Json::array()}}),
             Json::object({{"e", attacks() ? "act.aba" : "act.abd"}})}));
        for (const auto& [whole, parts] :
             {std::pair(members, memberByMember), std::pair(lines, lineByLine), std::pair(reports, reportByReport)}) {
            push(inOne ? whole : parts);
        }
        settle();
        seen->push_back(shown());
    }
    ASSERT_EQ(together.size(), single.size());
    // The two ways are compared list by list, so a failure names the list that differs.
    for (std::size_t list = 0; list < together.front().size(); ++list)
        EXPECT_EQ(together.front()[list], single.front()[list]) << "list " << list;
    const auto& lists = together.front();
    // The 300 different members exceed what an alliance may have, so the list is cut there. The
    // wall keeps 100 lines and the battles 50 reports, in the model and on the pages alike.
    EXPECT_THAT(lists[0], SizeIs(DictionaryInfo::maxMembersAliance()));
    EXPECT_THAT(lists[1], SizeIs(100));
    EXPECT_THAT(lists[2], SizeIs(50));
    EXPECT_EQ(lists[1].back(), fmt::format("w{}", MANY / 2 - 1)) << "the newest stays, and comes once";
    // The leader has no tile of his own, hence the allowance of one.
    EXPECT_GE(lists[3].size() + 1, lists[0].size()) << "every member but the leader has a tile";
    EXPECT_THAT(lists[4], SizeIs(100));
    EXPECT_THAT(lists[5], SizeIs(50));
}

/// The veteran, who leaves the Wardens for an alliance of his own that admits by application.
class Leader : public Scenario, public WithParamInterface<PixelSize> {
protected:
    Leader() : Scenario({.size = GetParam()}) {}

    void look(std::string_view name) { saveShot(fmt::format("alliance_lead_{}_{}", name, GetParam().width)); }
    int me() { return server().player().id; }
    // Works after foundHisOwn() has set the id; before that at() finds no alliance 0 and throws.
    const Alliance& own() { return server().realm().alliances.at(_own); }
    void foundHisOwn() {
        change([this](sandbox::Turn& turn) {
            // He leaves the Wardens first, so that he is a member of one alliance at a time.
            sandbox::dismiss(turn.realm, turn.realm.alliances.at(sandbox::VETERANS_ALLIANCE), turn.player.id);
            // Looks for the lowest free number: with 1, 2 and 3 taken the new alliance gets 4.
            int id = 1;
            while (turn.realm.alliances.contains(id)) ++id;
            Alliance& alliance = turn.realm.alliances[id];
            alliance = {.id = id,
                        .tag = "FEN",
                        .name = "Riders of the Fen",
                        .emblem = "emblem_2",
                        .status = Alliance::BY_APPLICATION};
            // He is admitted after the alliance has been filled in, because that assignment
            // replaces the whole record with its members.
            sandbox::admit(turn.realm, alliance, turn.player.id, Alliance::LEADER);
            _own = id;
            // The rules can be read here during the turn, and nearestLoner() needs the level later
            // to pass over rulers who may not join.
            _joinLevel = turn.rules["common"]["allianceJoinUserLevel"].toInt();
        });
    }
    void openRequests() {
        tap("#allianceButton");
        wait("allianceDialog");
        tap(Language::tabAllianceRecruitWall::name());
        settle();
    }
    /// Back, page by page, and out.
    void closeTheDialog() {
        // One press goes back one page, so it is repeated until the dialog has closed, four times
        // at the most.
        for (int step = 0; step < 4 && isOpen("allianceDialog"); ++step) key("back");
        ASSERT_FALSE(isOpen("allianceDialog"));
    }
    AllianceRequestTab& requests() { return pageOf<AllianceRequestTab>("allianceDialog"); }
    /// The nearest city of a ruler of the server who is in no alliance and may join one, but those named.
    std::optional<sandbox::Site> nearestLoner(const std::set<int>& but = {}) {
        const auto& home = server().player().cities.at(1);
        std::optional<sandbox::Site> best;
        int bestDistance = 0;
        for (const auto& [id, player] : server().realm().players) {
            // Passes over people who are not played by the server, those below the joining level,
            // those named by the caller and those without a city.
            if (!player.bot || player.level < _joinLevel || but.contains(id) || player.cities.empty()) continue;
            if (sandbox::allianceOf(server().realm(), id)) continue;
            const auto& city = player.cities.begin()->second;
            // The larger of the two differences counts: 3 across and 7 down make a distance of 7.
            const int distance = std::max(std::abs(city.x - home.x), std::abs(city.y - home.y));
            if (!best || distance < bestDistance) {
                best = sandbox::Site{city.x, city.y};
                bestDistance = distance;
            }
        }
        return best;
    }
    /// From his city's pop-up on the world map, through the form.
    int inviteFromHisCity(sandbox::Site site) {
        // The ruler is read from the server by the place of his city, so that the invitation can
        // be looked for by his id.
        const int invited = sandbox::cityAt(server().realm(), site).player->id;
        tap("#worldButton");
        wait("worldPanel");
        tap(fmt::format("@{},{}", site.x, site.y));
        wait("otherCityDialog");
        settle();
        tap("#invite");
        wait("inviteAllianceDialog");
        look("invite_form");
        // Enter sends the form, as its button does.
        tap("#formMessage");
        // The form comes with a text of its own; the caret goes behind it so that the words are
        // added to it, which the check on the ending relies on.
        key("end");
        type(" Ride with us");
        key("enter");
        waitUntil("the invitation", [&] { return invitationTo(invited) != nullptr; });
        EXPECT_THAT(invitationTo(invited)->text, EndsWith(" Ride with us"));
        // A tap in the corner, beside the pop-up, closes it and frees the map's buttons.
        tap(Point(5, 5));
        settle();
        // Home by the alliance map, whose bar has the city's button.
        tap("#allianceMapButton");
        wait("allianceWorldPanel");
        tap("#cityButton");
        waitForCity();
        return invited;
    }
    const sandbox::AllianceRequest* invitationTo(int player) {
        // Null when that player has no open invitation, which covers an answered one and a
        // withdrawn one.
        return findIf(own().invitations, [&](const auto& each) { return each.player == player; });
    }
    int _own = 0;
    int _joinLevel = 0;
};

INSTANTIATE_TEST_SUITE_P(Screens, Leader, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(Leader, AnswersTheRulersApplicationsAndInvitesAndWithdrawsFromTheirCities) {
    start();
    foundHisOwn();
    openRequests();
    EXPECT_TRUE(requests().plugShown()) << "nobody has applied yet";
    look("none");

    // The band switches the admission both ways, and shows what the server then holds.
    using namespace Language::tabAllianceRecruitWall;
    // The caption offers the other setting: captionOpen() stands there while admission goes by
    // application, and captionClose() while it is free.
    EXPECT_EQ(requests().bandLabel()->text(), captionOpen());
    tap("#admissionSwitch");
    waitUntil("free admission", [&] { return own().status == Alliance::OPEN; });
    settle();
    EXPECT_EQ(requests().bandLabel()->text(), captionClose());
    look("band_free");
    tap("#admissionSwitch");
    waitUntil("admission by application again", [&] { return own().status == Alliance::BY_APPLICATION; });
    settle();
    EXPECT_EQ(requests().bandLabel()->text(), captionOpen());

    // The rulers apply on the clock, every 20 to 60 minutes, while fewer than three wait.
    for (int quarter = 0; quarter < 9 && own().applications.size() < 2; ++quarter) sleep(15min);
    // Nine quarters make 135 minutes, enough for two applications that are at most 60 minutes
    // apart. At least 20 lie between them, so no step of 15 brings two and the loop ends at
    // exactly two.
    ASSERT_EQ(own().applications.size(), 2u);
    settle();
    ASSERT_EQ(requests().list()->length(), 2);
    look("applications");
    // Both ids are copied before the tap, since the accepted row leaves the list.
    const int first = requests().list()->itemAt(0)->request->user->id;
    const int second = requests().list()->itemAt(1)->request->user->id;
    tap("#requestAccept");
    waitUntil("the admission", [&] { return own().members.contains(first) || own().members.contains(second); });
    // Both rows have an accept button, so the test does not presume whose was tapped and asks the
    // server who became a member.
    const int accepted = own().members.contains(first) ? first : second;
    const int declined = accepted == first ? second : first;
    EXPECT_EQ(own().members.at(accepted), Alliance::SOLDIER);
    settle();
    ASSERT_EQ(requests().list()->length(), 1);
    EXPECT_EQ(requests().list()->itemAt(0)->request->user->id, declined);

    tap("#requestDecline");
    wait("declineAllianceDialog");
    look("decline_form");
    tap("#formSend");
    // Refusing takes the application away on the server, and the letter to the ruler is checked
    // after it.
    waitUntil("the refusal", [&] { return own().applications.empty(); });
    settle();
    EXPECT_FALSE(own().members.contains(declined));
    const auto& letters = server().realm().players.at(declined).letters;
    ASSERT_FALSE(letters.empty());
    EXPECT_EQ(letters.back().subtype, 6);
    EXPECT_TRUE(requests().plugShown());
    closeTheDialog();

    // A ruler invited from his city's pop-up thinks it over for one to five minutes.
    const auto loner = nearestLoner();
    ASSERT_TRUE(loner);
    const int guest = inviteFromHisCity(*loner);
    openRequests();
    tap(Language::tabAllianceRecruitWall::radioOutcoming());
    settle();
    ASSERT_EQ(requests().list()->length(), 1);
    look("invitation");
    // Up to six minutes, one more than he needs at the longest; the loop ends as soon as the
    // invitation is gone.
    for (int minute = 0; minute < 6 && invitationTo(guest); ++minute) advance(60s);
    EXPECT_FALSE(invitationTo(guest)) << "answered";
    settle();
    EXPECT_TRUE(requests().plugShown());
    // He may accept or refuse. The rank is checked just in the first case.
    if (own().members.contains(guest)) EXPECT_EQ(own().members.at(guest), Alliance::SOLDIER);
    closeTheDialog();

    // Another is invited and the invitation withdrawn before he answers.
    const auto another = nearestLoner({guest});
    // The first guest is left out by name, for after a refusal he would again be the nearest ruler
    // without an alliance.
    ASSERT_TRUE(another);
    const int withdrawn = inviteFromHisCity(*another);
    openRequests();
    ASSERT_EQ(requests().category(), AllianceRequestTab::SENT) << "the category stays chosen";
    ASSERT_EQ(requests().list()->length(), 1);
    tap("#requestCancel");
    // Waits for the server to drop the invitation, so the minutes below run without it.
    waitUntil("the withdrawal", [&] { return !invitationTo(withdrawn); });
    settle();
    EXPECT_TRUE(requests().plugShown());
    // Longer than the five minutes a ruler may take to think, so an answer still on its way would
    // have come by now.
    advance(6min);
    EXPECT_FALSE(own().members.contains(withdrawn)) << "a withdrawn invitation is not taken up";
    look("withdrawn");
}

} // namespace
} // namespace qm::test
