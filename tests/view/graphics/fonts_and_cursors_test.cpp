/*
 * Checks that the built-in fonts appear at the first lookup, that a text field wraps, and that a
 * closing panel resets the window's cursor.
 */
#include "game/core/panel_manager.hpp"
#include "support/view/view_test.hpp"
#include "view/graphics/bitmap_font_manager.hpp"
#include "view/graphics/game_cursor.hpp"
#include "view/graphics/text_field_plugin.hpp"

namespace qm {
namespace {

class FontsAndCursorsTest : public test::ViewTest {
protected:
    FontsAndCursorsTest() : ViewTest(COLD) {}
};

TEST_F(FontsAndCursorsTest, TheBuiltInFontsAreRegisteredOnceOnFirstUse) {
    using namespace BitmapFontManager;
    // This must come before any lookup: the failed getFont below is enough to register the
    // built-in fonts, after which text_white counts as taken and registerFont hands back the
    // built-in one.
    EXPECT_FALSE(isFontRegistered(COMMON_FONT));
    EXPECT_EQ(getFont("no_such_font"), nullptr);
    EXPECT_EQ(registerFont("text_white", {}, "ignored"), BitmapFont::builtIn(COMMON_FONT));
    unregisterFont(TITLE_RED);
    EXPECT_EQ(getFont(TITLE_RED), nullptr);
    EXPECT_NE(getFont(TITLE_YELLOW_NARROW), nullptr);
}

TEST_F(FontsAndCursorsTest, AHintsTextWrapsUntilItIsToldNotTo) {
    const auto field = make<TextFieldPlugin>(60, 40, "several words in a row");
    EXPECT_GT(field->numLines(), 1);
    field->setWordWrap(false);
    EXPECT_EQ(field->numLines(), 1);
}

TEST_F(FontsAndCursorsTest, ClosingAnyPanelButTheSpinnerBringsTheArrowBack) {
    GamePanelCursor::initialize();
    window().setCursor(Cursor::HAND);
    // The hand set beforehand tells a cursor left alone from one reset to the arrow.
    dispatch(PanelEvent::CLOSE, "waitResponseDialog");
    EXPECT_EQ(window().cursor(), Cursor::HAND);
    dispatch(PanelEvent::CLOSE, "errorDialog");
    EXPECT_EQ(window().cursor(), Cursor::ARROW);
}

} // namespace
} // namespace qm
