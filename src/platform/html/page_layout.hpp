#pragma once

#include "platform/base/bitmap.hpp"
#include "platform/base/geometry.hpp"

#include <litehtml.h>
#include <url.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class HtmlWebView;
class VectorFace;

/// One page laid out for a width, and the means to draw it: the program's faces for every font, and whatever pictures
/// and stylesheets the view has loaded so far.
class PageLayout final : public litehtml::document_container {
public:
    PageLayout(HtmlWebView& view, const std::string& markup, int width, int height);
    ~PageLayout();

    int height() const;
    /// Draws the part that starts `top` pixels down the page into `target`, from its top-left corner.
    void draw(Bitmap& target, int top);
    /// The press and release of a tap, in the page's pixels.
    void tap(int x, int y);
    /// Where the first element that the CSS selector picks lies on the page.
    std::optional<Rect> boxOf(const std::string& selector) const;

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr font) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "PT Sans"; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                      const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
    /// Into words at blanks, as the library does, but a blank that French sets before : ; ! ? % and » or after « goes
    /// into the word, so that no line breaks there.
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& onWord,
                    const std::function<void(const litehtml::tchar_t*)>& onSpace) override;

    /// An address of the page, made whole against its base.
    std::string resolve(const std::string& address) const;

private:
    struct Font {
        VectorFace* face;
        int size;
        bool italic;
        bool underline;
        bool strike;
    };
    struct Canvas {
        Bitmap& bitmap;
        std::vector<Rect> clips;
        Rect clip() const { return clips.back(); }
    };

    static Canvas& canvas(litehtml::uint_ptr hdc) { return *reinterpret_cast<Canvas*>(hdc); }
    void fill(Canvas& canvas, Rect area, litehtml::web_color color);
    void drawPicture(Canvas& canvas, const Bitmap& picture, Rect area, Rect clip);

    HtmlWebView& _view;
    std::string _base;
    int _width;
    int _height;
    Canvas* _canvas = nullptr;
    std::vector<std::unique_ptr<Font>> _fonts;
    std::unique_ptr<litehtml::context> _context;
    litehtml::document::ptr _document;
};

} // namespace qm
