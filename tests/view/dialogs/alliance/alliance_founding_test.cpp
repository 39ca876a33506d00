/*
 * Drives the form that founds an alliance from the player's side: keys and taps go in, and what
 * comes out is read from the form and from the user actions it sends. The fixture records name
 * checks, tag checks and creations in three vectors, while the tests dispatch a manager's answer
 * themselves where one is needed. Time is moved by hand, so delayed checks show only after
 * `advance`, and emblem pictures are loaded only after `settle`. The last two tests cover the
 * advice panel and the congratulation.
 */
#include "alliance_page_test.hpp"
#include "game/core/buses.hpp"
#include "game/core/events/alliance.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/alliance.hpp"
#include "game/language/alliance_mobile.hpp"
#include "game/language/tab_alliance_create.hpp"
#include "game/language/tab_alliance_create_dialog.hpp"
#include "platform/runtime/random.hpp"
#include "view/components/action_bars.hpp"
#include "view/dialogs/alliance/create_alliance_tab.hpp"
#include "view/dialogs/alliance/creation_dialogs.hpp"
#include "view/windows/base_dialog_tab.hpp"

#include <gmock/gmock.h>

namespace qm::test {
namespace {

using namespace testing;

class AllianceFounding : public DialogTest {
protected:
    AllianceFounding() {
        // A fixed seed makes the randomly drawn emblem the same on repeated runs, which the
        // screenshots need too.
        Random::seed(11);
        registerPanel<CreateAllianceRecommendationDialog>(Panels::CREATE_ALLIANCE_RECOMMENDATION_DIALOG);
        listen(_scope, UserActionStream::ALLIANCE_CHECK_UNIQUE_NAME,
               [this](const AllianceName& asked) { _names.push_back(asked.name); });
        listen(_scope, UserActionStream::ALLIANCE_CHECK_UNIQUE_TAG,
               [this](const AllianceTag& asked) { _tags.push_back(asked.tag); });
        listen(_scope, UserActionStream::ALLIANCE_CREATE,
               [this](const AllianceCreate& asked) { _created.push_back(asked); });
    }

    // Opens the host on the first call and hands out the same view afterwards. A test that wants a
    // fresh form must set `_host` to null first.
    CreateAllianceTabUI& form() {
        if (!_host) {
            _host = open<AlliancePageHost<CreateAllianceTab>>(AlliancePageHost<CreateAllianceTab>::KEY);
            settle();
        }
        return *_host->page()->view();
    }

    /// What a player types into a field, a key at a time.
    void typeInto(TextInput& field, const std::string& text) {
        // The tap comes first because `type` names no field: the keys go to whichever one has the
        // focus.
        tap(&field);
        type(text);
    }

    /// The editor's layers as the preview holds them, composed as the founding sends them.
    static Bitmap composedLayers(const EmblemEditorBlock& editor) {
        // Starts from a blank bitmap and lays layers 0, 1 and 2 over it in that order, so a later
        // layer covers an earlier one. A layer without a stored picture is skipped, as after form
        // one is chosen.
        Bitmap expected(EmblemEditorBlock::SIZE, EmblemEditorBlock::SIZE);
        for (int layer = 0; layer < 3; ++layer) {
            if (const auto& stored = editor.storedLayer(layer)) expected.compose(*stored, 0, 0);
        }
        return expected;
    }

    Ref<AlliancePageHost<CreateAllianceTab>> _host;
    std::vector<std::string> _names, _tags;
    std::vector<AllianceCreate> _created;
    Scope _scope;
};

TEST_F(AllianceFounding, TheEditorDrawsARandomEmblemAndComposesItsLoadedLayers) {
    auto& editor = *form().editor();
    for (const int type : EmblemEditorBlock::LIST_TYPES) EXPECT_TRUE(editor.choice(type)) << type;
    EXPECT_FALSE(editor.loading());
    const auto emblem = editor.armsBitmap();
    ASSERT_TRUE(emblem);
    EXPECT_EQ(emblem->size(), Size(120, 120));
    EXPECT_EQ(*emblem, composedLayers(editor));
    // The form is fetched in the colour that was drawn after it.
    EXPECT_EQ(editor.choice(1)->color, editor.choice(2)->id);
    saveScreenshot("alliance_create");
    form().setVerticalScrollPosition(form().maxScrollPosition().y);
    settle();
    saveScreenshot("alliance_create_editor");
}

TEST_F(AllianceFounding, FormOneTakesTheShieldOffAndAColourRecoloursTheChosenForm) {
    auto& editor = *form().editor();
    auto* forms = editor.columns()[0]->emblemComponentList();
    auto* colours = editor.columns()[1]->emblemComponentList();
    // Index 0 is the form without a shield: choosing it empties layer 0 instead of loading a
    // picture.
    forms->selectIndex(0);
    settle();
    EXPECT_FALSE(editor.storedLayer(0));
    forms->selectIndex(4);
    // Picks 6, or 2 when 6 is already selected, so the selection really changes whatever colour
    // was drawn.
    colours->selectIndex(colours->selectedIndex() == 6 ? 2 : 6);
    settle();
    ASSERT_TRUE(editor.storedLayer(0));
    const int colour = editor.choice(2)->id;
    EXPECT_EQ(editor.choice(1)->color, colour);
    for (const auto& tile : forms->tiles()) EXPECT_EQ(tile->color(), colour);
    // Picture folders count from one and tiles from zero, so tile 4 reads from `forms/5/`, with
    // the colour's id as the file name.
    EXPECT_THAT(forms->tiles()[4]->pictureUrl(), EndsWith("assets/arms/forms/5/" + std::to_string(colour) + ".jxr"));
}

TEST_F(AllianceFounding, ACreateTapDuringALoadWaitsForItAndFurtherTapsAddNothing) {
    auto& ui = form();
    auto& editor = *ui.editor();
    // Picks 7, or 8 when 7 was drawn. Selecting the tile already chosen might start no load, and
    // the test needs one under way; there must be no `settle` before the create requests.
    editor.columns()[3]->emblemComponentList()->selectIndex(
        editor.columns()[3]->emblemComponentList()->selectedIndex() == 7 ? 8 : 7);
    ASSERT_TRUE(editor.loading());
    // Both requests fall within the load. They are held as one wish to create, so a single
    // creation goes out when the load ends, with the new picture already in its arms.
    editor.requestCreate();
    editor.requestCreate();
    EXPECT_TRUE(_created.empty());
    settle();
    ASSERT_EQ(_created.size(), 1u);
    ASSERT_TRUE(_created[0].arms);
    EXPECT_EQ(*_created[0].arms, composedLayers(editor));
    EXPECT_TRUE(editor.storedLayer(2));
}

TEST_F(AllianceFounding, ChecksFollowHalfASecondAfterTheFirstChangeAndAnswersTurnTheFootnotes) {
    auto& ui = form();
    typeInto(*ui.nameField(), "  Rav");
    EXPECT_EQ(ui.nameField()->text(), "Rav");
    // The check counts from the first change: 300 + 250 = 550 ms have passed since "Rav", but only
    // 250 ms since "en". A delay restarted by later keys would have sent nothing yet. The name is
    // read when the check runs, hence "Raven" and not "Rav".
    advance(Milliseconds(300));
    type("en");
    advance(Milliseconds(250));
    EXPECT_THAT(_names, ElementsAre("Raven"));
    // False is the answer for a name already taken.
    dispatch(ManagerStream::ALLIANCE_CHECK_UNIQUE_NAME, false);
    settle();
    EXPECT_EQ(ui.nameFootnote()->text(), Language::tabAllianceCreate::alertText());
    saveScreenshot("alliance_create_taken");

    // A range of lengths takes an en dash, as the levels' ranges do.
    EXPECT_THAT(ui.tagFootnote()->text(), HasSubstr("3–5"));
    // The full stop and the hyphen are dropped as they are typed, leaving four characters, which
    // is within the range and so gets checked.
    typeInto(*ui.tagField(), "R.V-N1");
    EXPECT_EQ(ui.tagField()->text(), "RVN1");
    advance(Milliseconds(600));
    EXPECT_THAT(_tags, ElementsAre("RVN1"));

    // Emptied below three letters, the name is free again at the next check.
    ui.nameField()->setText("Ra");
    advance(Milliseconds(600));
    EXPECT_THAT(_names, ElementsAre("Raven"));
    EXPECT_TRUE(ui.availableName());
    EXPECT_NE(ui.nameFootnote()->text(), Language::tabAllianceCreate::alertText());
}

TEST_F(AllianceFounding, FocusingAFieldWhoseCheckWaitsRunsItAtOnce) {
    auto& ui = form();
    typeInto(*ui.nameField(), "Oaken");
    EXPECT_TRUE(ui.nameCheckPending());
    // Moving to the other field neither runs nor cancels the name's check. Only the return to the
    // name field sends it, with no time advanced in between.
    tap(ui.tagField());
    EXPECT_TRUE(ui.nameCheckPending());
    tap(ui.nameField());
    EXPECT_THAT(_names, ElementsAre("Oaken"));
}

// A field that has the focus as the form leaves the stage gets its placeholder back, which is a change of its text:
// the form still hears it, and its checks that wait go with the form.
TEST_F(AllianceFounding, AFocusedFieldLeavesTheStageWithTheForm) {
    for (const bool name : {false, true}) {
        SCOPED_TRACE(name ? "the name" : "the tag");
        auto& ui = form();
        TextInput& field = name ? *ui.nameField() : *ui.tagField();
        // Typing and then clearing leaves the field empty but focused, the state in which its
        // placeholder comes back when the form closes.
        typeInto(field, "A");
        field.setText({});
        ASSERT_TRUE(field.hasFocus());
        PanelManager::closeAllDialog();
        settle();
        // Dropping the host makes `form()` open a new one in the second round. The 600 ms that
        // follow outlast the half second of a check, so one that survived its form would show in
        // the vectors.
        _host = nullptr;
        advance(Milliseconds(600));
        EXPECT_THAT(_names, IsEmpty());
        EXPECT_THAT(_tags, IsEmpty());
    }
}

TEST_F(AllianceFounding, TheFoundingTakesTheFieldsAndPlaceholdersReadAsNothing) {
    auto& ui = form();
    // The trailing space is trimmed from the name that is sent. The description is left untouched,
    // so its placeholder must arrive as an empty text.
    typeInto(*ui.nameField(), "Oak Guard ");
    typeInto(*ui.tagField(), "OAK");
    settle();
    // The create button lies below the fold of the page.
    ui.editor()->requestCreate();
    settle();
    ASSERT_EQ(_created.size(), 1u);
    EXPECT_EQ(_created[0].name, "Oak Guard");
    EXPECT_EQ(_created[0].tag, "OAK");
    EXPECT_EQ(_created[0].description, "");
    ui.nameField()->setText(Language::allianceMobile::allianceNameLabel());
    EXPECT_EQ(ui.allianceName(), "");
}

// The description takes the letters of the four languages as they are typed, and still no comma, full stop or
// quotation mark.
TEST_F(AllianceFounding, TheDescriptionTakesTheLettersOfEveryOfferedLanguage) {
    // Pairs of what is typed and what stays. Dropped characters leave no gap, so "l'été" becomes
    // "lété", and spaces are kept even at the end, as in "Ÿ ".
    const std::pair<std::string, std::string> cases[] = {
        {"Wir schützen Äcker, Öfen und Übergänge. GROẞ", "Wir schützen Äcker Öfen und Übergänge GROẞ"},
        {"Forêt: où l'été à Noël", "Forêt où lété à Noël"},
        {"çéèêàâîôûùëïÿœæ ÇÉÈÊÀÂÎÔÛÙËÏŸŒÆ", "çéèêàâîôûùëïÿœæ ÇÉÈÊÀÂÎÔÛÙËÏŸŒÆ"},
        {"ещё Ёлка, «да»", "ещё Ёлка да"},
        {"50% !#$^&*()?@ \"ok\"", "50% !#$^&*()?@ ok"},
        {"Ÿ¿¡ñØå ĳ", "Ÿ "},
    };
    auto& field = *form().descriptionField();
    for (const auto& [typed, kept] : cases) {
        field.setText({});
        typeInto(field, typed);
        EXPECT_EQ(field.text(), kept) << typed;
    }
    std::string umlauts;
    for (int i = 0; i < 30; ++i) umlauts += "ü";
    field.setText({});
    // The limit counts characters, not bytes. Of 60 typed, 50 stay: 30 "a" and 20 "ü". In UTF-8 an
    // "ü" takes two bytes, so `substr` is given 40 bytes and the kept text is 70 bytes long.
    typeInto(field, std::string(30, 'a') + umlauts);
    EXPECT_EQ(field.text(), std::string(30, 'a') + umlauts.substr(0, 20 * std::string("ü").size()))
        << "the limit stays " << CreateAllianceTabUI::DESCRIPTION_CHARS;
}

TEST_F(AllianceFounding, TheAdviceOpensFromItsBarAndATouchOnItsPanelClosesIt) {
    auto& ui = form();
    tap(ui.editor()->recommendationBar()->button());
    settle();
    auto* advice = findPanel<CreateAllianceRecommendationDialog>(Panels::CREATE_ALLIANCE_RECOMMENDATION_DIALOG);
    ASSERT_TRUE(advice && advice->panel());
    saveScreenshot("alliance_advice");
    tap(advice->panel());
    settle();
    EXPECT_FALSE(findPanel<CreateAllianceRecommendationDialog>(Panels::CREATE_ALLIANCE_RECOMMENDATION_DIALOG));
}

TEST_F(AllianceFounding, TheCongratulationShowsItsTextsAndClosesByItsButton) {
    const auto dialog = open<CongratulateAllianceDialog>(Panels::CONGRATULATE_ALLIANCE_DIALOG);
    ASSERT_TRUE(dialog);
    settle();
    // Only the first 12 bytes of the text are looked for, so the rest of the wording may change
    // freely.
    EXPECT_TRUE(shows(Language::tabAllianceCreateDialog::description().substr(0, 12)));
    saveScreenshot("alliance_congratulation");
    tap(dialog->template_()->close());
    settle();
    EXPECT_FALSE(findPanel<CongratulateAllianceDialog>(Panels::CONGRATULATE_ALLIANCE_DIALOG));
}

} // namespace
} // namespace qm::test
