/*
 * Serves litehtml as its container: it measures and draws text, paints backgrounds, borders and
 * pictures into a bitmap, and passes requests for resources on to the view. The constructor parses
 * and lays out the markup, and during that work litehtml already calls back for fonts, stylesheets
 * and picture sizes. Later draw and tap work on the finished document. Fonts are handed to
 * litehtml as pointers into _fonts, and the drawing target as a pointer to a Canvas that lives for
 * one draw. What has not arrived yet is requested and left out, until the view builds a new layout
 * with it.
 */
#include "platform/html/page_layout.hpp"

#include "platform/base/fault.hpp"
#include "platform/base/text.hpp"
#include "platform/display/text/text_layout.hpp"
#include "platform/display/text/vector_face.hpp"
#include "platform/html/html_web_view.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

/// What every page starts from: the usual look of each element, before the page's own stylesheets.
constexpr const char* BASE_STYLE = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6, noframes,
ol, p, ul, center, dir, hr, menu, pre, article, aside, footer, header, hgroup, main, nav, section, figure, figcaption,
details, summary { display: block; }
head, style, script, title, meta, link, base, noscript, template, [hidden] { display: none; }
html { background-color: #ffffff; color: #000000; }
body { margin: 8px; line-height: 1.25; }
p, blockquote, ul, ol, dl, pre, figure { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; }
h4 { margin: 1.33em 0; font-weight: bold; }
h5 { font-size: 0.83em; margin: 1.67em 0; font-weight: bold; }
h6 { font-size: 0.67em; margin: 2.33em 0; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
pre, code, kbd, samp, tt { white-space: pre; }
pre { white-space: pre; }
center { text-align: center; }
a { color: #0000ee; text-decoration: underline; }
img { display: inline-block; }
hr { border: 1px inset #aaaaaa; margin: 0.5em 0; }
ul, ol, dir, menu { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
li { display: list-item; }
ul ul, ol ul { list-style-type: circle; }
dd { margin-left: 40px; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; vertical-align: inherit; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }
input, button, select, textarea { display: inline-block; }
br { display: block; }
)";

std::u32string decoded(const char* text) {
    return text::toUtf32(text ? std::string_view(text) : std::string_view());
}

// Weighted average of two channel values, for weights from 0 to 255: 0 gives the lower value, 255
// the upper. Adding 127 rounds to the nearest number: 3 over 0 at weight 230 is 690 / 255, or 2.7,
// and gives 3 instead of 2.
std::uint8_t mix(std::uint8_t below, std::uint8_t above, unsigned weight) {
    return std::uint8_t((below * (255 - weight) + above * weight + 127) / 255);
}

void blend(Rgba& pixel, litehtml::web_color color, unsigned weight) {
    // Coverage and the colour's own alpha multiply: 128 of each gives 64. The pixel's alpha
    // becomes the larger of the old one and this weight, so an opaque pixel stays opaque.
    weight = weight * color.alpha / 255;
    if (weight == 0) return;
    pixel = {mix(pixel.r, color.red, weight), mix(pixel.g, color.green, weight), mix(pixel.b, color.blue, weight),
             std::uint8_t(std::max<unsigned>(pixel.a, weight))};
}

Rect rectOf(const litehtml::position& box) {
    return {box.x, box.y, box.width, box.height};
}

// Rounds outwards, so that pixels covered in part are included: edges at 1.2 and 3.5 become 1 and
// 4.
Rect whole(Rect area) {
    return Rect::fromEdges(std::floor(area.x), std::floor(area.y), std::ceil(area.right()), std::ceil(area.bottom()));
}

} // namespace

PageLayout::PageLayout(HtmlWebView& view, const std::string& markup, int width, int height)
    : _view(view),
      _base(view.location()),
      _width(width),
      _height(height),
      _context(std::make_unique<litehtml::context>()) {
    // The base style must be loaded before the document is created, since the elements get their
    // styles during creation. The page's address was taken as _base above, because stylesheets and
    // pictures are resolved in that same step.
    _context->load_master_stylesheet(BASE_STYLE);
    _document = litehtml::document::createFromString(markup.c_str(), this, _context.get());
    if (_document) _document->render(std::max(width, 1));
}

PageLayout::~PageLayout() {
    // The document hands its fonts back as it goes, so it must go first.
    _document.reset();
}

int PageLayout::height() const {
    return _document ? _document->height() : 0;
}

// Shifts the page up by the scroll position, so that page row top lands on row 0 of the target.
// Without a document the target keeps its content.
void PageLayout::draw(Bitmap& target, int top) {
    if (!_document) return;
    Canvas canvas{target, {target.rect()}};
    // set_clip and del_clip are not given the drawing handle, so they find the canvas through this
    // member. It must be null again before the local canvas goes.
    _canvas = &canvas;
    const litehtml::position clip(0, 0, target.width(), target.height());
    _document->draw(reinterpret_cast<litehtml::uint_ptr>(&canvas), 0, -top, &clip);
    _canvas = nullptr;
}

// Takes page coordinates, with the scroll position already added. litehtml finds the clicked
// element from the hover state, so the move has to come before the press and the release. Leaving
// afterwards takes the hover away again, as a tap has no pointer that stays.
void PageLayout::tap(int x, int y) {
    if (!_document) return;
    litehtml::position::vector redraw;
    _document->on_mouse_over(x, y, x, y, redraw);
    _document->on_lbutton_down(x, y, x, y, redraw);
    _document->on_lbutton_up(x, y, x, y, redraw);
    _document->on_mouse_leave(redraw);
}

// The box is in page coordinates; the view subtracts its scroll position. No document and no match
// both give nullopt.
std::optional<Rect> PageLayout::boxOf(const std::string& selector) const {
    const auto element = _document && _document->root() ? _document->root()->select_one(selector) : nullptr;
    if (!element) return std::nullopt;
    return rectOf(element->get_placement());
}

std::string PageLayout::resolve(const std::string& address) const {
    const std::string trimmed(text::trim(address));
    if (_base.empty()) return trimmed;
    return litehtml::resolve(litehtml::url(_base), litehtml::url(trimmed)).string();
}

// Cuts text into the pieces between which litehtml may break a line. For "a  b" it reports the
// word "a", two separate blanks and the word "b". If keepTogether accepts the letters on both
// sides, it reports the single word "a b", which cannot be broken.
void PageLayout::split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& onWord,
                            const std::function<void(const litehtml::tchar_t*)>& onSpace) {
    const auto isBlank = [](char32_t code) {
        return code == ' ' || code == '\t' || code == '\n' || code == '\r' || code == '\f';
    };
    const std::u32string codes = decoded(text);
    std::u32string word;
    const auto endWord = [&] {
        if (!word.empty()) onWord(text::toUtf8(word).c_str());
        word.clear();
    };
    for (std::size_t at = 0; at < codes.size(); ++at) {
        const char32_t code = codes[at];
        if (isBlank(code)) {
            std::size_t end = at;
            while (end < codes.size() && isBlank(codes[end])) ++end;
            // Blanks at the very end have no following character to test, so they take the other
            // branch.
            if (!word.empty() && end < codes.size() && keepTogether(word.back(), codes[end])) {
                word += U' '; // the blanks collapse into one, as between words
            } else {
                endWord();
                // Blanks are reported one by one, so that preformatted text keeps its spaces and
                // line ends.
                for (std::size_t blank = at; blank < end; ++blank)
                    onSpace(text::toUtf8(codes.substr(blank, 1)).c_str());
            }
            // The loop's own increment then moves on to the first character after the blanks.
            at = end - 1;
        } else if (code >= 0x4E00 && code <= 0x9FCC) {
            // A line may break between any two ideographs.
            endWord();
            // An ideograph is a word of its own, and endWord has just closed what came before it:
            // "ab" followed by two ideographs makes three words.
            onWord(text::toUtf8(codes.substr(at, 1)).c_str());
        } else {
            word += code;
        }
    }
    endWord();
}

litehtml::uint_ptr PageLayout::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                           litehtml::font_style italic, unsigned int decoration,
                                           litehtml::font_metrics* fm) {
    // Families other than narrow ones get the regular face, whatever name the page gives. Weights
    // from 600 up use the bold one, so 400 is regular and 700 is bold.
    const std::string family = text::toLower(faceName ? faceName : "");
    const bool narrow = family.find("narrow") != std::string::npos || family.find("condensed") != std::string::npos;
    // litehtml keeps the address of the Font as its handle. Each one is allocated on its own, so
    // the address stays valid when _fonts grows.
    auto& font = _fonts.emplace_back(std::make_unique<Font>(Font{
        .face = &VectorFace::named(narrow ? "PT Sans Narrow" : "PT Sans", weight >= 600),
        .size = std::clamp(size, 1, 400),
        .italic = italic == litehtml::fontStyleItalic,
        .underline = (decoration & litehtml::font_decoration_underline) != 0,
        .strike = (decoration & litehtml::font_decoration_linethrough) != 0,
    }));
    if (fm) {
        // The face measures in units of the font size, hence the multiplication. Ascent is rounded
        // just as in draw_text, so the baseline drawn agrees with the one laid out.
        fm->ascent = int(std::lround(font->face->ascent() * font->size));
        fm->descent = int(std::lround(font->face->descent() * font->size));
        fm->height = fm->ascent + fm->descent;
        fm->x_height = int(std::lround(font->size * 0.5));
        // With a line under or through the text, the blanks must be drawn as well, or the line
        // would have gaps between words.
        fm->draw_spaces = font->underline || font->strike;
    }
    return reinterpret_cast<litehtml::uint_ptr>(font.get());
}

void PageLayout::delete_font(litehtml::uint_ptr font) {
    std::erase_if(_fonts, [&](const auto& held) { return reinterpret_cast<litehtml::uint_ptr>(held.get()) == font; });
}

// Adds up advances and kerning in the way draw_text moves its pen. The sum is scaled once and
// rounded up, so the box is not narrower than the text: 3.21 at size 16 is 51.36 and gives 52.
int PageLayout::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr handle) {
    const auto& font = *reinterpret_cast<Font*>(handle);
    double width = 0;
    char32_t previous = 0;
    for (const char32_t code : decoded(text)) {
        if (previous) width += font.face->kerning(previous, code);
        width += font.face->advance(code);
        previous = code;
    }
    return int(std::ceil(width * font.size));
}

void PageLayout::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr handle,
                           litehtml::web_color color, const litehtml::position& pos) {
    auto& target = canvas(hdc);
    const auto& font = *reinterpret_cast<Font*>(handle);
    // The first clip is the bitmap's own rectangle and later ones are intersected with the one
    // before. The pixel index below relies on this, as it makes no check of its own against the
    // bitmap.
    const Rect clip = whole(target.clip());
    const double ascent = font.face->ascent() * font.size;
    const int baseline = pos.y + int(std::lround(ascent));
    double pen = pos.x;
    char32_t previous = 0;
    for (const char32_t code : decoded(text)) {
        if (previous) pen += font.face->kerning(previous, code) * font.size;
        previous = code;
        // The pen keeps its fraction from letter to letter. At 12.75 the glyph is placed at column
        // 12 and rasterized with a shift of 0.75, which keeps the spacing even.
        const int x = int(std::floor(pen));
        const auto raster = font.face->rasterize(code, font.size, pen - x, font.italic);
        for (int row = 0; row < raster.height; ++row) {
            const int y = baseline + raster.top + row;
            if (y < clip.y || y >= clip.bottom()) continue;
            for (int column = 0; column < raster.width; ++column) {
                const int px = x + raster.left + column;
                if (px < clip.x || px >= clip.right()) continue;
                const std::uint8_t coverage = raster.pixels[row * raster.pitch + column];
                if (coverage)
                    blend(target.bitmap.pixels()[std::size_t(y) * target.bitmap.width() + px], color, coverage);
            }
        }
        pen += font.face->advance(code) * font.size;
    }
    // One pixel for every 14 of size, but at least one: size 16 gives 1 and size 28 gives 2. The
    // lines reach from the start to where the pen stopped, so they match the letters drawn and not
    // the rounded box.
    const int thickness = std::max(1, font.size / 14);
    if (font.underline) fill(target, {pos.x, baseline + thickness + 1, pen - pos.x, thickness}, color);
    if (font.strike) fill(target, {pos.x, baseline - int(ascent * 0.3), pen - pos.x, thickness}, color);
}

void PageLayout::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    auto& target = canvas(hdc);
    if (!marker.image.empty()) {
        // Until the picture has arrived, or if it cannot be decoded, the marker of the list's type
        // is drawn instead.
        if (const auto* picture = _view.picture(resolve(marker.image))) {
            drawPicture(target, *picture, rectOf(marker.pos), target.clip());
            return;
        }
    }
    const Rect box = rectOf(marker.pos);
    switch (marker.marker_type) {
    case litehtml::list_style_type_none: return;
    case litehtml::list_style_type_square: return fill(target, box, marker.color);
    case litehtml::list_style_type_circle: {
        const auto colour = Rgba{marker.color.red, marker.color.green, marker.color.blue, marker.color.alpha};
        target.bitmap.fillPie(box.center(), box.width / 2, 0, 2 * M_PI, colour);
        // The ring is a full disc with a smaller one on top, in the colour found one box height
        // above the centre. A box 6 wide gives radii of 3 and 1.5.
        const Rgba inside = target.bitmap.pixel(int(box.center().x), int(box.center().y - box.height));
        target.bitmap.fillPie(box.center(), std::max(0.0, box.width / 2 - 1.5), 0, 2 * M_PI, inside);
        return;
    }
    case litehtml::list_style_type_disc:
        return target.bitmap.fillPie(box.center(), box.width / 2, 0, 2 * M_PI,
                                     Rgba{marker.color.red, marker.color.green, marker.color.blue, marker.color.alpha});
    default: {
        // Numbered lists write their number left of the item, in the item's font.
        if (!marker.font) return;
        const std::string number = fmt::format("{}.", marker.index);
        const int width = text_width(number.c_str(), marker.font);
        const auto& font = *reinterpret_cast<Font*>(marker.font);
        const int lineHeight = int(std::lround((font.face->ascent() + font.face->descent()) * font.size));
        // Aligned to the right and bottom edges of the marker's box, so that "9." and "10." end at
        // the same column. With the box at 10, 20 wide, a number of 14 pixels starts at 16.
        litehtml::position place(marker.pos.x + marker.pos.width - width, marker.pos.y + marker.pos.height - lineHeight,
                                 width, lineHeight);
        draw_text(hdc, number.c_str(), marker.font, marker.color, place);
    }
    }
}

void PageLayout::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t*, bool) {
    if (src && *src) _view.requestResource(resolve(src));
}

// A picture that is missing or still on its way measures 0 by 0. Once it is there, the view's next
// rebuild asks again and gets the real size.
void PageLayout::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t*, litehtml::size& sz) {
    const auto* picture = src && *src ? _view.picture(resolve(src)) : nullptr;
    sz.width = picture ? picture->width() : 0;
    sz.height = picture ? picture->height() : 0;
}

void PageLayout::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    auto& target = canvas(hdc);
    // The root's background covers the whole view, also below a short page.
    const Rect box = bg.is_root ? target.bitmap.rect() : rectOf(bg.clip_box);
    const Rect clip = box.intersection(target.clip());
    if (clip.empty()) return;
    if (bg.color.alpha) {
        target.clips.push_back(clip);
        fill(target, box, bg.color);
        target.clips.pop_back();
    }
    if (bg.image.empty()) return;
    const auto* picture = _view.picture(resolve(bg.image));
    // The sizes serve as divisors and as loop steps below, so zero must not get past this line.
    if (!picture || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;

    const int width = bg.image_size.width;
    const int height = bg.image_size.height;
    const bool acrossX =
        bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
    const bool acrossY =
        bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
    int startX = bg.position_x;
    int startY = bg.position_y;
    // Moves the first tile back by whole widths until it starts at or before the clip's left edge,
    // keeping the pattern in place. With a start of 50, a clip at 0 and a width of 20 it moves by
    // 60, to -10. The added 1 also covers starts left of the clip, where the division rounds
    // towards zero.
    if (acrossX) startX -= ((startX - int(clip.x)) / width + 1) * width;
    if (acrossY) startY -= ((startY - int(clip.y)) / height + 1) * height;
    for (int y = startY; y < clip.bottom(); y += height) {
        for (int x = startX; x < clip.right(); x += width) {
            drawPicture(target, *picture, {x, y, width, height}, clip);
            // Without repetition in this direction a single tile is drawn, at the position the
            // page gave.
            if (!acrossX) break;
        }
        if (!acrossY) break;
    }
}

// Visible styles are all painted as plain strips, whether solid, dotted or inset, and rounded
// corners come out square. The left and right strips run the full height and come last, so the
// corners take their colours.
void PageLayout::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                              const litehtml::position& draw_pos, bool) {
    auto& target = canvas(hdc);
    const auto visible = [](const litehtml::border& side) {
        return side.width > 0 && side.style != litehtml::border_style_none &&
               side.style != litehtml::border_style_hidden;
    };
    const Rect box = rectOf(draw_pos);
    if (visible(borders.top)) fill(target, {box.x, box.y, box.width, borders.top.width}, borders.top.color);
    if (visible(borders.bottom)) {
        fill(target, {box.x, box.bottom() - borders.bottom.width, box.width, borders.bottom.width},
             borders.bottom.color);
    }
    if (visible(borders.left)) fill(target, {box.x, box.y, borders.left.width, box.height}, borders.left.color);
    if (visible(borders.right)) {
        fill(target, {box.right() - borders.right.width, box.y, borders.right.width, box.height}, borders.right.color);
    }
}

void PageLayout::set_caption(const litehtml::tchar_t* caption) {
    _view._title = text::trim(caption ? caption : "");
}

void PageLayout::set_base_url(const litehtml::tchar_t* base_url) {
    // A relative base is resolved against the one held so far, at first the page's own address.
    // Later calls of resolve use the result.
    if (base_url && *base_url) _base = resolve(base_url);
}

void PageLayout::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
    // The page is in the middle of handling the tap, so the view follows the link once it has returned.
    if (url && *url) _view._pendingLink = resolve(url);
}

void PageLayout::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    if (tt == litehtml::text_transform_uppercase) text = text::toUpper(text);
    if (tt == litehtml::text_transform_lowercase) text = text::toLower(text);
    if (tt == litehtml::text_transform_capitalize && !text.empty())
        text = text::toUpper(text.substr(0, 1)) + text.substr(1);
}

// A stylesheet that has not arrived is requested and text is left as it is, so the page is first
// laid out without it. The rebuild after its arrival comes here again and finds the data. A sheet
// that failed has an entry with no data, so it yields empty text and no new request.
void PageLayout::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
    const std::string address = resolve(url);
    baseurl = address;
    const auto known = _view._resources.find(address);
    if (known == _view._resources.end()) return _view.requestResource(address);
    text = std::string(asText(known->second.data));
}

void PageLayout::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
    // Intersecting with the current clip means that a nested box can narrow the drawing area but
    // not widen it. Outside draw there is no canvas, and the call does nothing.
    if (_canvas) _canvas->clips.push_back(rectOf(pos).intersection(_canvas->clip()));
}

void PageLayout::del_clip() {
    // The bottom entry, the bitmap's rectangle that draw put there, stays even if more clips are
    // removed than were set.
    if (_canvas && _canvas->clips.size() > 1) _canvas->clips.pop_back();
}

void PageLayout::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, _width, _height);
}

std::shared_ptr<litehtml::element> PageLayout::create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                              const std::shared_ptr<litehtml::document>&) {
    // With null, litehtml builds its own element for the tag.
    return nullptr;
}

// Media queries are answered with the view port's size as it was at construction, which is why a
// resized view needs a new layout.
void PageLayout::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = _width;
    media.height = media.device_height = _height;
    media.color = 8;
    media.color_index = 0;
    media.monochrome = 0;
    media.resolution = 96;
}

void PageLayout::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "en";
    culture.clear();
}

// The area is cut to the clip and rounded outwards before the bitmap's bounds are applied, so the
// row pointers stay inside the pixels. An edge at 10.4 thus colours the whole of row 10. The
// weight is 255, which leaves the opacity to the colour's alpha.
void PageLayout::fill(Canvas& target, Rect area, litehtml::web_color color) {
    const Rect box = whole(area.intersection(target.clip())).intersection(target.bitmap.rect());
    if (box.empty() || color.alpha == 0) return;
    for (int y = int(box.y); y < box.bottom(); ++y) {
        Rgba* row = target.bitmap.pixels().data() + std::size_t(y) * target.bitmap.width();
        for (int x = int(box.x); x < box.right(); ++x) blend(row[x], color, 255);
    }
}

void PageLayout::drawPicture(Canvas& target, const Bitmap& picture, Rect area, Rect clip) {
    const Rect visible = whole(area.intersection(clip)).intersection(target.bitmap.rect());
    if (visible.empty() || area.width < 1 || area.height < 1) return;
    // The whole picture is scaled even if little of it is visible, so larger areas are left out
    // before a bitmap of that size is made.
    if (area.width > Bitmap::MAX_SIDE || area.height > Bitmap::MAX_SIDE) return;
    const int width = int(area.width);
    const int height = int(area.height);
    const Bitmap sized =
        picture.width() == width && picture.height() == height ? picture : picture.scaled(width, height);
    // Cuts out the visible part, counted from the picture's own corner. A picture 100 high placed
    // at -30, with the clip starting at 0, loses its first 30 rows, and the other 70 are drawn
    // from row 0.
    const Bitmap part = sized.cropped({visible.x - area.x, visible.y - area.y, visible.width, visible.height});
    target.bitmap.compose(part, int(visible.x), int(visible.y));
}

} // namespace qm
