/*
 * Drives text fields with taps, typed text, keys and drags, and checks the resulting text, caret,
 * selection, event counts and visible letters. The tests start from addField and run once per
 * font, chosen by GetParam. Typed input goes to the field with the focus, so a test taps a field
 * or calls setFocus before it edits. Checks of what is visible call runFrames first, so that
 * layout and scrolling have caught up.
 */
#include "platform/kit/text_input.hpp"

#include "kit_test.hpp"
#include "support/stage/line_sight.hpp"

namespace qm::test {
namespace {

/// Runs with a vector and with a bitmap font.
class Typing : public KitTest, public testing::WithParamInterface<bool> {
protected:
    Ref<TextInput> addField(double y = 0) {
        auto field = stage().add<TextInput>(VectorStyle{.size = 30, .color = WHITE});
        // Replaces the vector style at the same size of 30, so that both runs can share the tests'
        // coordinates.
        if (GetParam()) field->setStyle(TextStyle::white(30));
        field->setY(y);
        field->setSize(200, 50);
        return field;
    }
};

INSTANTIATE_TEST_SUITE_P(Fonts, Typing, testing::Bool());

TEST_P(Typing, TheFocusFollowsTaps) {
    const auto first = addField();
    const auto second = addField(100);
    // The reference follows a live counter; a plain int would keep the value of this moment.
    const int& losses = count(first, Events::FOCUS_OUT);
    // Nothing has the focus yet, so these letters must reach neither field.
    type("lost");
    tap(first);
    type("a");
    tap(second);
    type("b");
    EXPECT_TRUE(window().takesText());
    EXPECT_EQ(first->text() + second->text(), "ab");
    EXPECT_EQ(losses, 1);
    tap({600, 600});
    EXPECT_FALSE(second->hasFocus() || window().takesText());

    second->setEditable(false);
    tap(second);
    type("c");
    key(Key::BACKSPACE);
    EXPECT_EQ(second->text(), "b");
    tap(first);
    first->dispose();
    EXPECT_FALSE(window().takesText());
}

TEST_P(Typing, KeysAndDragsEdit) {
    const auto field = addField();
    const int& changes = count(field, Events::CHANGE);
    const int& enters = count(field, TextInput::ENTER);
    tap(field);
    key(Key::BACKSPACE);
    type("Привет <b>");
    EXPECT_TRUE(shows("Привет <b>"));
    key({.code = Key::BACKSPACE, .ctrl = true});
    key(Key::HOME);
    key(Key::DELETE);
    key({.code = Key::RIGHT, .shift = true});
    type("Ж");
    key(Key::ENTER);
    field->setText("Живет ");
    // Backspace in the empty field counts nothing. Typing, Ctrl+Backspace, Delete and typing over
    // the selected letter make 4; Enter and setText add none.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(enters, 1);

    pull({190, 25}, {1, 25});
    // The drag runs from right to left, yet begin stays below end. Positions count characters, not
    // bytes: five Cyrillic letters and a space are 6, though they take 11 bytes in UTF-8.
    EXPECT_EQ(field->selectionEnd() - field->selectionBegin(), 6u);
    type("a line\nthat is longer than its field");
    EXPECT_EQ(field->text(), "a line that is longer than its field");
    tap({199, 25});
    EXPECT_EQ(field->caretIndex(), field->text().size()) << "the end has been scrolled into view";
    key({.code = 'A', .ctrl = true});
    key({.code = 'X', .ctrl = true});
    EXPECT_EQ(field->text(), "");
}

TEST_P(Typing, LimitsApplyToTypingOnly) {
    struct Case {
        const char* pattern;
        const char* typed;
        const char* kept;
    };
    // Characters are filtered before they count towards the limit of 4: in "1a2-3456" the "a" and
    // the hyphen drop out and "1234" remains. A letter listed only as a capital is converted, a
    // leading ^ forbids what follows, a later ^ takes away from what precedes it, and an escaped
    // hyphen stands for itself instead of a range.
    const Case cases[] = {
        {"0-9", "1a2-3456", "1234"}, {"A-ZА-Я", "aб1", "AБ"},
        {"^<>", "<i>", "i"},         {"0-9^5", "456", "46"},
        {"a\\-c", "abc-", "ac-"},    {"", "a\x01\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80"}};
    const auto field = addField();
    field->setMaxChars(4);
    field->setFocus();
    for (const auto& [pattern, typed, kept] : cases) {
        field->setText("");
        field->setRestrict(pattern);
        type(typed);
        EXPECT_EQ(field->text(), kept) << pattern;
    }
    field->setRestrict("0-9");
    field->setText("set by code \xFF");
    // The digit passes the restriction but is still refused, because the text set by code is
    // already longer than 4.
    type("1");
    EXPECT_EQ(field->text(), "set by code \xFF");
}

TEST_P(Typing, ALongLineShowsOnlyWholeLettersAndTheCaret) {
    const auto field = addField();
    field->setPadding({.right = 10, .left = 10});
    tap(field);
    type("Wide meadows, hills and the moor beyond");
    struct Case {
        std::vector<KeyInput> keys;
        // True demands that the first letter shows; false demands nothing. The same goes for last.
        bool first;
        bool last;
    };
    // The cases share one field and start where the one before left the caret: the third counts on
    // the Home of the second.
    const Case cases[] = {
        {{}, false, true},
        {{{.code = Key::HOME}}, true, false},
        {{{.code = Key::RIGHT, .ctrl = true}, {.code = Key::RIGHT, .ctrl = true}}, false, false},
        {{{.code = Key::END}, {.code = Key::LEFT, .ctrl = true}, {.code = Key::LEFT, .ctrl = true}}, false, true},
        {{{.code = Key::END}}, false, true},
    };
    for (const auto& [keys, first, last] : cases) {
        for (const KeyInput& each : keys) key(each);
        runFrames();
        const LineSight sight = sightOf(*field);
        SCOPED_TRACE(testing::Message() << "the caret at " << field->caretIndex());
        EXPECT_EQ(sight.cut, 0) << "a letter is cut at an edge";
        EXPECT_GT(sight.hidden, 0);
        EXPECT_TRUE(sight.caretShows);
        if (first) EXPECT_TRUE(sight.firstShows);
        if (last) EXPECT_TRUE(sight.lastShows);
    }

    tap({600, 600});
    runFrames();
    const LineSight resting = sightOf(*field);
    EXPECT_TRUE(resting.firstShows) << "a field without the focus shows its text's start";
    EXPECT_EQ(resting.cut, 0);
    field->setText("short");
    runFrames();
    EXPECT_EQ(sightOf(*field).whole, 5);
}

TEST_P(Typing, ManyLinesWrapAndFollowTheCaret) {
    const auto field = addField();
    field->setMultiline(true);
    field->setHeight(80);
    tap(field);
    type("one\r\ntwo");
    key(Key::ENTER);
    type("three four five six seven");
    tap({1, 70});
    // The first two paragraphs with their breaks take indices 0 to 7 and "three " takes 8 to 13,
    // so a caret past 14 lies beyond the start of "four".
    EXPECT_GT(field->caretIndex(), 14u) << "the last line shows, and begins within the third paragraph";
    key({.code = Key::HOME, .ctrl = true});
    key(Key::DOWN);
    key(Key::END);
    type("!");
    EXPECT_EQ(field->text(), "one\ntwo!\nthree four five six seven");
}

TEST_P(Typing, AFieldOfManyLinesThatSendsOnEnterBreaksItsLinesOnShiftEnter) {
    const auto field = addField();
    field->setMultiline(true);
    field->setHeight(80);
    const int& enters = count(field, TextInput::ENTER);
    tap(field);
    type("one");
    key(Key::ENTER);
    EXPECT_EQ(enters, 0) << "a field of many lines breaks its line";
    field->setSendsOnEnter(true);
    type("two");
    key({.code = Key::ENTER, .shift = true});
    type("three");
    EXPECT_EQ(enters, 0);
    key(Key::ENTER);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(field->text(), "one\ntwo\nthree") << "the Enter that sends types nothing";
    EXPECT_TRUE(field->hasFocus());
    // A field of one line sends on either.
    field->setMultiline(false);
    key({.code = Key::ENTER, .shift = true});
    EXPECT_EQ(enters, 2);
}

// The extra half line in the height invites a partly visible line. The line height is read from
// the caret, so it suits either font.
TEST_P(Typing, ManyLinesShowOnlyWholeLines) {
    const auto field = addField();
    field->setMultiline(true);
    // A line and a half.
    field->setHeight(std::round(1.5 * textIn(*field)->caretRect(0).height));
    tap(field);
    type("the quick brown fox jumps over the lazy dog");
    // The moves build on each other; the empty first set checks the view as typing left it.
    const std::vector<KeyInput> moves[] = {
        {}, {{.code = Key::HOME, .ctrl = true}}, {{.code = Key::DOWN}}, {{.code = Key::END, .ctrl = true}}};
    for (const auto& keys : moves) {
        for (const KeyInput& each : keys) key(each);
        runFrames();
        EXPECT_EQ(linesCut(*field), 0) << "the caret at " << field->caretIndex();
    }
    // The wheel scrolls without a caret move, so whole lines must hold here too.
    wheel(centerOf(field), 1);
    runFrames();
    EXPECT_EQ(linesCut(*field), 0) << "scrolled by the wheel";
}

} // namespace
} // namespace qm::test
