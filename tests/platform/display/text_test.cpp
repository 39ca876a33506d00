#include "platform/base/text.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/text/vector_face.hpp"
#include "platform/display/text/vector_text.hpp"
#include "support/stage/stage_test.hpp"

namespace qm::test {
namespace {

/// Every printable ASCII character is a white block, 10 wide unless `widthOf` tells otherwise; lines are 40 high; "AV"
/// is kerned by -2.
BitmapFont::Shared blockFont(int (*widthOf)(int code) = nullptr) {
    std::string xml = R"(<font><info face="block" size="20"/><common lineHeight="40" base="30"/><chars>)";
    for (int code = ' '; code <= '~'; ++code) {
        xml += fmt::format(R"(<char id="{}" x="0" y="0" width="{}" height="20" yoffset="10" xadvance="10"/>)", code,
                           code == ' ' ? 0 : (widthOf ? widthOf(code) : 10));
    }
    xml += R"(</chars><kernings><kerning first="65" second="86" amount="-2"/></kernings></font>)";
    return BitmapFont::parse(solidTexture(10, 20), xml, "block.xml");
}

class TextTest : public StageTest {
protected:
    const TextStyle block{.font = blockFont()};
    /// Both give each character the room that the block font gives it, and draw a narrower block there: of a width
    /// that differs from character to character, or always 4.
    const TextStyle varied{.font = blockFont([](int code) { return 3 + code % 7; })};
    const TextStyle thin{.font = blockFont([](int) { return 4; })};
};

TEST_F(TextTest, LaysOutWrapsAndCuts) {
    const struct {
        std::string text;
        TextStyle style;
        std::string shown;
        Size size;
    } cases[] = {
        {"", block, "", {0, 0}},
        {"AV", block, "AV", {18, 40}},
        {"abc", block.sized(10).spaced(2), "abc", {19, 20}},
        {"a\nb\rc", block.withLeading(-12), "a\nb\rc", {10, 84}},
        {"a\r\nb", block, "a\r\nb", {10, 80}},
        {"aaa bbb ccc", block.wrapped(70), "aaa bbb ccc", {70, 80}},
        {"aaaaaaaaaa b", block.wrapped(50), "aaaaaaaaaa b", {100, 80}},
        {"aaa 1\u00A0bb", block.wrapped(70), "aaa 1\u00A0bb", {40, 80}}, // a number keeps its unit
        {"aaa bbb ;", block.wrapped(70), "aaa bbb ;", {50, 80}},         // and French punctuation its word
        {"aaa bb %", block.wrapped(60), "aaa bb %", {40, 80}},           // as a percent sign its number
        {"abcdefghij", block.atMost(75), "abcd...", {70, 40}},
        {"aaaa bbbb cccc dddd eeee ffff", block.wrapped(110).limitedTo(2), "aaaa bbbb cccc ddd...", {110, 80}},
        {"aaaa bbbb cccccccc", block.wrapped(120).limitedTo(1), "aaaa bbbb...", {120, 40}},
        {"aaaa bbbb cccccccc", block.wrapped(130).limitedTo(1), "aaaa bbb...", {110, 40}},
        {"a\nb\nc", block.wrapped(100).limitedTo(2), "a\nb\nc", {10, 120}},
        {"a<b>b</b>c<b></b>d<b>e", block.withBold(block), "abcd<b>e", {80, 40}},
        {"<b>b</b>", block, "<b>b</b>", {80, 40}},
        {"<b>x</b>" + literal("<b>y</b>"), block.withBold(block), "x<b>y</b>", {90, 40}},
        {"a\xFF\xC3z\u4E16", block, "a\uFFFD\uFFFDz\u4E16", {20, 40}},
        {"a b c", block.wrapped(0), "a b c", {10, 120}},
        {"abc", block.boxed(0), "...", {30, 40}},
        {"a b", block.wrapped(NAN).centered(), "a b", {30, 40}},
        {"a b c d", block.wrapped(0).limitedTo(1), "...", {30, 40}},
        {"no font", TextStyle{}, "", {0, 0}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        const auto text = stage().addText(each.text, each.style);
        EXPECT_EQ(text->shownText(), each.shown);
        EXPECT_DOUBLE_EQ(text->textSize().width, each.size.width);
        EXPECT_DOUBLE_EQ(text->textSize().height, each.size.height);
    }
    screenshot(); // and none of them troubles the renderer
}

TEST_F(TextTest, DrawsWhatItShowsNowAfterItsTextOrStyleChanged) {
    const struct {
        std::string text;
        TextStyle style;
        std::string drawnAs; ///< by a new text in the style given
        TextStyle drawnStyle;
    } cases[] = {
        {"abc", varied, "abc", varied},
        {"abcdefghij", varied.atMost(75), "abcd...", varied},
        {"aaaa bbbb cccccccc", varied.wrapped(120).limitedTo(1), "aaaa bbbb...", varied},
        {"a\tb", varied, "a b", varied},
        {"AV", thin, "AV", thin},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        const auto text = stage().addText("zzzzzzzz", each.style.font == thin.font ? varied : thin);
        screenshot();
        text->setText(each.text);
        text->setStyle(each.style);
        const Bitmap changed = screenshot();
        text->removeFromParent();
        stage().addText(each.drawnAs, each.drawnStyle);
        EXPECT_EQ(screenshot(), changed);
        stage().removeChildren();
    }
    // A bold run in its own font, where the regular font would have drawn it.
    stage().addText("a<b>b</b>c", varied.withBold(thin));
    const Bitmap bold = screenshot();
    stage().removeChildren();
    for (const auto& [letter, style, x] : {std::tuple("a", varied, 0), {"b", thin, 10}, {"c", varied, 20}}) {
        stage().addText(letter, style, {double(x), 0});
    }
    EXPECT_EQ(screenshot(), bold);
}

/// The lines of a text of cells 10 wide, without the blanks that end a wrapped one.
std::vector<std::string> linesOf(std::u32string_view text, double width, TextLayout::Wrap wrap) {
    TextLayout layout;
    for (const char32_t code : text) layout.cells.push_back({.code = code, .advance = 10});
    layout.breakLines(width, wrap);
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.lines) {
        std::u32string shown(text.substr(line.begin, line.end - line.begin));
        while (!shown.empty() && isWordSeparator(shown.back())) shown.pop_back();
        lines.push_back(text::toUtf8(shown));
    }
    return lines;
}

// French sets a blank before : ; ! ? % and » and after «: the no-break space, which a line never breaks at, or an
// ordinary one as a player types it. Each text here is as wide that the line would break right before its sign, or
// right after its «; a word moves whole, and a word split for want of room keeps its sign with its last letter.
TEST_F(TextTest, NoLineBeginsWithAFrenchSignOrEndsWithItsOpeningQuote) {
    using Wrap = TextLayout::Wrap;
    const struct {
        std::u32string text;
        double width;
        Wrap wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {U"Tu viens demain ?", 160, Wrap::WORDS, {"Tu viens", "demain ?"}},
        {U"Tu viens demain\u00A0?", 160, Wrap::WORDS, {"Tu viens", "demain\u00A0?"}},
        {U"Tu viens demain\u202F?", 160, Wrap::WORDS, {"Tu viens", "demain\u202F?"}},
        {U"Il dit\u00A0: oui", 70, Wrap::WORDS, {"Il", "dit\u00A0:", "oui"}},
        {U"Au pont ; vite", 70, Wrap::WORDS, {"Au", "pont ;", "vite"}},
        {U"Bravo\u00A0! Allez", 60, Wrap::WORDS, {"Bravo\u00A0!", "Allez"}},
        {U"Pillé 62\u00A0%", 90, Wrap::WORDS, {"Pillé", "62\u00A0%"}},
        {U"Pillé 62 %", 80, Wrap::WORDS, {"Pillé", "62 %"}},
        {U"Dit «\u00A0oui\u00A0»", 50, Wrap::WORDS, {"Dit", "«\u00A0oui\u00A0»"}},
        {U"Dit « oui »", 50, Wrap::WORDS, {"Dit", "« oui »"}},
        {U"Dit « oui »", 90, Wrap::WORDS, {"Dit", "« oui »"}},
        // A word longer than the line, split where it reaches the end.
        {U"demain\u00A0?", 75, Wrap::ANYWHERE, {"demai", "n\u00A0?"}},
        {U"demain ?", 75, Wrap::ANYWHERE, {"demai", "n ?"}},
        {U"demain\u00A0?", 65, Wrap::ANYWHERE, {"demai", "n\u00A0?"}},
        {U"«\u00A0oui\u00A0»", 35, Wrap::ANYWHERE, {"«\u00A0o", "u", "i\u00A0»"}},
        {U"demain", 35, Wrap::ANYWHERE, {"dem", "ain"}},
    };
    for (const auto& [text, width, wrap, lines] : cases) {
        EXPECT_THAT(linesOf(text, width, wrap), testing::ElementsAreArray(lines)) << text::toUtf8(text) << " " << width;
    }
}

// A level's word and its number part at an ordinary blank like any two words ("Stufe" at a line's end, "5)" alone on
// the next); only a no-break space between them keeps them on one line.
TEST_F(TextTest, ALevelKeepsToItsNumberOnlyByANoBreakSpace) {
    const struct {
        std::u32string text;
        std::vector<std::string> lines;
    } cases[] = {
        {U"Kaserne (Stufe 5)", {"Kaserne (Stufe", "5)"}},
        {U"Kaserne (Stufe\u00A05)", {"Kaserne", "(Stufe\u00A05)"}},
        {U"Казарма (ур. 15)", {"Казарма (ур.", "15)"}},
        {U"Казарма (ур.\u00A015)", {"Казарма", "(ур.\u00A015)"}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_THAT(linesOf(text, 150, TextLayout::Wrap::WORDS), testing::ElementsAreArray(lines))
            << text::toUtf8(text);
    }
}

TEST_F(TextTest, MeasuresTheTextAsItWasSet) {
    const auto text = make<BitmapText>("<b>ab</b>", block.withBold(block));
    EXPECT_EQ(text->width(), 20);
    EXPECT_EQ(text->measureText(), Size(90, 40));
    EXPECT_EQ(text->baseline(), 30);
}

TEST_F(TextTest, AlignsAndFindsCarets) {
    EXPECT_EQ(make<BitmapText>("ab", block.boxed(100).centered())->caretRect(0).x, 40);
    EXPECT_EQ(make<BitmapText>("ab", block.boxed(100).rightAligned())->caretRect(2).x, 100);
    const auto text = make<BitmapText>("aa bb cccccc d", block.wrapped(100).justified());
    EXPECT_EQ(text->caretRect(3), Rect(80, 0, 0, 40));
    EXPECT_EQ(text->caretRect(13), Rect(70, 40, 0, 40)) << "the last line is not stretched";
    EXPECT_EQ(text->indexAt({16, 50}), 8u);
    EXPECT_EQ(text->indexAt({500, -9}), 5u);
    EXPECT_EQ(text->indexAt({500, 500}), 14u);
    EXPECT_EQ(text->selectionRects(4, 8).back(), Rect(0, 40, 20, 40));
}

TEST_F(TextTest, BoldRunsTakeTheirOwnColourInOneDrawCall) {
    stage().addText("a<b>b</b>c", block.colored(0xFF0000).withBold(block.colored(0x00FF00)));
    const Bitmap shot = screenshot();
    EXPECT_TRUE(isColor(shot.pixel(5, 20), 0xFF0000));
    EXPECT_TRUE(isColor(shot.pixel(15, 20), 0x00FF00));
    EXPECT_TRUE(isColor(shot.pixel(25, 20), 0xFF0000));
    EXPECT_TRUE(isColor(shot.pixel(5, 5), BLACK));
    EXPECT_EQ(display().stats().drawCalls, 1);
}

TEST_F(TextTest, RefusesBrokenFontsByName) {
    const std::string head = R"(<font><info size="9"/><common lineHeight="9"/><chars>)";
    for (const std::string& xml :
         {head, std::string("<font/>"), head + R"(<char width="11" height="1"/></chars></font>)",
          head + R"(<char xadvance="far"/></chars></font>)"}) {
        EXPECT_THAT([&] { BitmapFont::parse(solidTexture(10, 10), xml, "bad.xml"); },
                    testing::ThrowsMessage<DataError>(testing::HasSubstr("bad.xml")));
    }
}

TEST_F(TextTest, FindsEachGlyphAndKerningPairWhereverItsCodesLie) {
    // Out of order, with codes at the edges of the common range and beyond it, and a code and a pair given twice, of
    // which the first counts.
    const std::vector<std::pair<char32_t, int>> glyphs{{'z', 7},  {' ', 3}, {'A', 4},   {0x7F, 5}, {0x80, 6},
                                                       {U'ж', 8}, {'A', 9}, {U'€', 10}, {0, 11}};
    const std::vector<std::tuple<char32_t, char32_t, int>> pairs{{'A', 'z', -1},   {'A', U'ж', -2}, {U'ж', 'A', -3},
                                                                 {0x7F, 0x80, -4}, {'A', 'z', -5},  {'z', 'A', -6},
                                                                 {0x80, 0x7F, -7}, {' ', 'A', -8}};
    std::string xml = R"(<font><info face="edges" size="20"/><common lineHeight="40" base="30"/><chars>)";
    for (const auto& [code, advance] : glyphs) {
        xml += fmt::format(R"(<char id="{}" x="0" y="0" width="1" height="1" xadvance="{}"/>)", int(code), advance);
    }
    xml += "</chars><kernings>";
    for (const auto& [first, second, amount] : pairs) {
        xml += fmt::format(R"(<kerning first="{}" second="{}" amount="{}"/>)", int(first), int(second), amount);
    }
    xml += "</kernings></font>";
    const auto font = BitmapFont::parse(solidTexture(10, 10), xml, "edges.xml");

    const std::vector<std::pair<char32_t, double>> advances{
        {'z', 7},  {' ', 3},   {'A', 4},  {0x7F, 5}, {0x80, 6},
        {U'ж', 8}, {U'€', 10}, {0, 11},   {0xA0, 3}, // a no-break space that the face lacks takes a blank's
        {'B', 0},  {0x7E, 0},  {0x81, 0}, {U'ё', 0}, {0x10FFFF, 0}};
    for (const auto& [code, advance] : advances) EXPECT_EQ(font->advance(code), advance) << int(code);
    EXPECT_EQ(font->glyph('B'), nullptr);
    const std::vector<std::tuple<char32_t, char32_t, double>> kerning{
        {'A', 'z', -1}, {'A', U'ж', -2}, {U'ж', 'A', -3}, {0x7F, 0x80, -4}, {'z', 'A', -6},  {0x80, 0x7F, -7},
        {' ', 'A', -8}, {'A', 'A', 0},   {'z', 'z', 0},   {'A', ' ', 0},    {0x7F, 0x7F, 0}, {'B', 'A', 0}};
    for (const auto& [first, second, amount] : kerning) {
        EXPECT_EQ(font->kerning(first, second), amount) << int(first) << ", " << int(second);
    }
    // Each glyph of the built-in faces is found under its own code.
    for (const auto name : BitmapFont::builtInNames()) {
        const auto face = BitmapFont::builtIn(name);
        for (char32_t code = 0; code < 0x500; ++code) {
            if (const Glyph* glyph = face->glyph(code)) EXPECT_EQ(glyph->code, code) << name;
        }
    }
}

TEST_F(TextTest, BuiltInFontsCoverTheLanguagesAndTheBodyFontIsWhite) {
    EXPECT_EQ(BitmapFont::builtInNames().size(), 24u);
    for (const auto name : BitmapFont::builtInNames()) {
        const auto font = BitmapFont::builtIn(name);
        EXPECT_EQ(font->nativeSize(), 36);
        for (const char32_t code : std::u32string(U"Az09 ßñçœ¿«—…Ёж№")) EXPECT_GT(font->advance(code), 0) << name;
        // French sets the no-break space, or its narrow form, before : ; ! ? % » and after «.
        for (const char32_t code : {U'\u00A0', U'\u202F'}) EXPECT_EQ(font->advance(code), font->advance(' ')) << name;
    }
    for (const auto& [face, bold] :
         {std::pair("PT Sans", false), {"PT Sans", true}, {"PT Sans Narrow", false}, {"PT Sans Narrow", true}}) {
        auto& vector = VectorFace::named(face, bold);
        for (const char32_t code : {U'\u00A0', U'\u202F'}) EXPECT_EQ(vector.advance(code), vector.advance(' ')) << face;
    }
    stage().addText("I", TextStyle::white(200));
    EXPECT_THAT(screenshot().cropped({0, 0, 100, 250}).pixels(), testing::Contains(Rgba::fromRgb(WHITE)));
}

TEST_F(TextTest, ReadsHtml) {
    const RichText rich = parseHtml(U"a<font color='#24C0F7'>b<B>c</b></font><br/>1 < 2 &amp;&x <blink>d<i>e<");
    EXPECT_EQ(text::toUtf8(rich.text), "abc\n1 < 2 &&x de<");
    ASSERT_EQ(rich.ranges.size(), 3u);
    EXPECT_EQ(rich.ranges[0].format, CharFormat{.color = 0x24C0F7});
    EXPECT_EQ(rich.ranges[1].format, (CharFormat{.color = 0x24C0F7, .bold = true}));
    EXPECT_EQ(rich.ranges[2].end, rich.text.size());

    const auto field = make<VectorText>("", VectorStyle{});
    field->setHtml(literal("<b>&amp;</b>"));
    EXPECT_EQ(field->shownText(), "<b>&amp;</b>");
}

TEST_F(TextTest, VectorTextWrapsShrinksAndStaysInItsBox) {
    const std::string words = "Wwwwwwwwwwwwwwwwwwwwww and some more words";
    const VectorStyle style{.size = 30, .color = WHITE};
    const auto cut = stage().add<VectorText>(100, 50, words, style);
    EXPECT_GT(cut->numLines(), 4);
    EXPECT_LE(cut->textSize().width, 96);
    const Bitmap shot = screenshot();
    EXPECT_NE(shot.cropped({0, 0, 100, 50}), Bitmap(100, 50, Rgba::fromRgb(BLACK)));
    EXPECT_EQ(shot.cropped({0, 50, 200, 200}), Bitmap(200, 200, Rgba::fromRgb(BLACK)));

    const auto shrunk = make<VectorText>(100, 50, words, VectorStyle{.size = 30, .autoShrink = true});
    EXPECT_TRUE(shrunk->localBounds().contains(shrunk->textBounds()));
    EXPECT_EQ(make<VectorText>(words, style)->width(), std::ceil(VectorText::measure(words, style).width) + 4);
    EXPECT_EQ(make<VectorText>(0, 0, "abc", VectorStyle{.size = NAN, .autoShrink = true})->numLines(), 3);
}

TEST_F(TextTest, VectorTextSurvivesAFullGlyphPage) {
    stage().add<VectorText>("First", VectorStyle{.size = 30, .color = WHITE});
    const Bitmap before = screenshot().cropped({0, 0, 100, 50});
    for (int size = 120; size < 160; ++size) {
        stage().add<VectorText>("WMQ@Ж", VectorStyle{.size = double(size), .color = WHITE})->setY(200);
    }
    EXPECT_EQ(screenshot().cropped({0, 0, 100, 50}), before);
    EXPECT_EQ(screenshot().cropped({0, 0, 100, 50}), before);
}

TEST_F(TextTest, ALineThatStandsWhereItStoodGivesTheGlyphsItKept) {
    // A coloured sheet, and a distance field with a gradient ink and an outline.
    for (const TextStyle& style : {block, TextStyle::of("titles_gold", 26, 0xE0D0C0)}) {
        SCOPED_TRACE(style.font->name());
        stage().removeChildren();
        const auto text = stage().addText("Kept glyphs\nand more", style, {20.3, 30});
        // The glyph quads that each of several pictures made.
        const auto madeIn = [&](int pictures) {
            std::vector<int> made;
            for (int picture = 0; picture < pictures; ++picture) {
                screenshot();
                made.push_back(display().stats().glyphQuadsMade);
            }
            return made;
        };
        const Bitmap first = screenshot();
        EXPECT_EQ(display().stats().glyphQuadsMade, 17);
        // Kept at the second picture in the same place, and given from then on.
        EXPECT_EQ(madeIn(2), (std::vector{17, 0}));
        EXPECT_EQ(screenshot(), first);
        // A sheet sent away from the GPU comes back under another name, which the kept quads do not know.
        style.font->texture().evict();
        EXPECT_EQ(madeIn(3), (std::vector{17, 17, 0}));
        EXPECT_EQ(screenshot(), first);

        // By whole pixels the lines stand where they stood in the text's own space.
        text->setPosition(25.3, 47);
        const Bitmap moved = screenshot();
        EXPECT_EQ(display().stats().glyphQuadsMade, 0);
        const auto fresh = stage().addText("Kept glyphs\nand more", style, {25.3, 47});
        text->setVisible(false);
        EXPECT_EQ(screenshot(), moved);
        fresh->removeFromParent();
        text->setVisible(true);

        // Half a pixel puts each baseline elsewhere on the grid; a new alpha, or new words, make new quads too. A text
        // that changes at every picture is never kept.
        text->setY(47.5);
        EXPECT_EQ(madeIn(3), (std::vector{17, 17, 0}));
        text->setAlpha(0.5);
        EXPECT_EQ(madeIn(1), (std::vector{17}));
        for (const char* words : {"Other", "Words", "Still"}) {
            text->setText(words);
            EXPECT_EQ(madeIn(1), (std::vector{5}));
        }
        EXPECT_EQ(madeIn(2), (std::vector{5, 0}));
    }
}

TEST_F(TextTest, PaintsASheetOfEveryStyle) {
    constexpr Color BROWN = 0x4A240A;
    display().setBackground(0x3B3228);
    constexpr Color PAPER = 0xF1E2BC;
    int index = 0;
    for (const auto name : BitmapFont::builtInNames()) {
        const auto sample = stage().addText(std::string(name) + " Замок", TextStyle::of(name, 26),
                                            {12 + index / 12 * 370, index % 12 * 36});
        // The dark inks have no outline, and are meant for light backgrounds.
        if (name.find("_dark") != std::string_view::npos) {
            const auto chip = make<Shape>();
            chip->addRect(sample->bounds().inflated(6, 1), {PAPER}, 6);
            stage().addChildAt(chip, stage().childIndex(sample));
        }
        ++index;
    }
    double y = 446;
    for (const double scale : {0.83, 1.0, 1.4}) {
        const auto page = stage().add<Sprite>();
        page->setScale(scale);
        page->setPosition(18, y);
        const auto small = TextStyle::narrow(22, BROWN);
        const auto first = page->addText("Upgrade for 12 345 — Улучшить, größer", TextStyle::white(28, BROWN));
        const auto second = page->addText(
            "The <b>marshal</b> rides north with four hundred spears and no bread at all, and more",
            small.withBold(TextStyle::white(0, 0x8A1A0A)).wrapped(250).justified().limitedTo(2).withLeading(-4));
        const auto link = page->addText("A link", small.underlined());
        const auto title = page->addText("Victory!", TextStyle::of("titles_gold", 44));
        const auto vector = page->add<VectorText>("", VectorStyle{.size = 15});
        vector->setHtml(
            "Vector: <b>bold</b>, <i>italic</i>, <u>under</u>, <font color='#1460A0' size='22'>blue</font>, "
            "<font face='PT Sans Narrow'>narrow узкий</font>");
        y += 12 + scale * stackDown({first, second, vector}, 0, 4);
        place(link).rightOf(second, 20).centerVertically(second);
        place(title).rightOf(link, 20).centerVertically(second);
    }
    const auto paper = make<Shape>();
    paper->addRect(Rect::fromEdges(6, 440, 762, y + 8), {PAPER, 1, 0xD9BF8A}, 16);
    stage().addChildAt(paper, 0);
    saveScreenshot("text_styles");
    EXPECT_TRUE(shows("Victory!"));
}

} // namespace
} // namespace qm::test
