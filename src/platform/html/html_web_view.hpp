#pragma once

#include "platform/base/bitmap.hpp"
#include "platform/base/scope.hpp"
#include "platform/display/image.hpp"
#include "platform/display/sprite.hpp"
#include "platform/runtime/device/native_web_view.hpp"
#include "platform/runtime/http.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qm {

class PageLayout;

/// The desktop's browser control: pages come over http or https alone, are laid out here and drawn with the program's
/// own fonts into a picture that lies on the overlay, above the stage, while the view is attached.
class HtmlWebView : public NativeWebView {
public:
    /// A page, a stylesheet or a picture that is larger is not loaded. Pages are laid out on the main loop, and one of
    /// half a megabyte of words takes a second or more there.
    static constexpr std::size_t PAGE_LIMIT = 512 << 10;
    static constexpr std::size_t PICTURE_LIMIT = 4 << 20;
    /// Stylesheets and pictures of one page, beyond which the rest are left out.
    static constexpr std::size_t RESOURCE_LIMIT = 64;
    static constexpr int WHEEL_STEP = 60;

    HtmlWebView();
    ~HtmlWebView() override;

    /// Takes the "mailto:" and "tel:" addresses that nobody cancelled; by default the device's way of opening them.
    std::function<void(const std::string&)> openExternal;

    void loadUrl(const std::string& address) override;
    void loadString(const std::string& text, const std::string& type) override;
    void reload() override;
    void stop() override;

    bool canGoBack() const override { return _current > 0; }
    bool canGoForward() const override { return _current + 1 < int(_history.size()); }
    void goBack() override;
    void goForward() override;
    std::string location() const override { return _location; }
    std::string title() const override { return _title; }

    void setViewPort(const Rect& area) override;
    void setAttached(bool value) override;
    void assignFocus(const std::string& direction) override;
    void drawViewPort(Bitmap& target) override;

    /// Whether a page, a stylesheet or a picture is still on its way.
    bool loading() const { return !_pending.empty(); }
    int scrollTop() const { return _scrollTop; }
    /// The page's height in pixels, 0 without a page.
    int pageHeight() const;
    void scrollBy(int pixels);
    /// What a tap at this point of the view port does: follows the link there, if any.
    void tapAt(Point point);
    /// Where the first element that the CSS selector picks lies in the view port now, as far as the page is laid out.
    std::optional<Rect> boxOf(const std::string& selector) const;
    /// The overlay object that shows the page while attached.
    DisplayPtr surface() const { return _surface; }
    const DisplayObject* standIn() const override { return _surface.get(); }

private:
    friend class PageLayout;

    struct Resource {
        Bytes data;
        bool failed = false;
    };

    void navigate(const std::string& address, bool record);
    void fetch(const std::string& address, bool page);
    void onPage(const std::string& address, const HttpReply& reply);
    void onResource(const std::string& address, const HttpReply& reply);
    void show(std::string markup);
    void rebuild();
    void follow(const std::string& address);
    void fail(const std::string& report);
    void requestResource(const std::string& address);
    const Bitmap* picture(const std::string& address);
    void paint();
    void invalidate();
    void clampScroll();

    Scope _scope;
    Scope _loads; ///< the page's and its resources' requests, which a new page abandons
    std::unique_ptr<PageLayout> _layout;
    std::string _markup;
    std::string _location;
    std::string _title;
    std::vector<std::string> _history;
    int _current = -1;
    std::map<std::string, Resource> _resources;
    std::map<std::string, Bitmap> _pictures;
    std::set<std::string> _pending;
    std::string _pendingLink;
    Rect _viewPort;
    int _scrollTop = 0;
    bool _attached = false;
    bool _dirty = true;
    Ref<Sprite> _surface; ///< the overlay takes input on sprites alone
    Ref<Image> _picture;
};

} // namespace qm
