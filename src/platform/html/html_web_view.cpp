/*
 * Loads a page over HTTP, lays it out and paints it into a sprite for the display's overlay. An
 * address goes through navigate and fetch to onPage, which stores the markup and has rebuild lay
 * it out. The layout calls back into requestResource for pictures and stylesheets, and the last
 * reply to arrive causes another rebuild. _pending holds the addresses still awaited. Changes mark
 * the view dirty, to be painted before the next frame is drawn. For a tap, the layout leaves a
 * link in _pendingLink and follow decides what becomes of it.
 */
#include "platform/html/html_web_view.hpp"

#include "platform/base/fault.hpp"
#include "platform/base/text.hpp"
#include "platform/display/display.hpp"
#include "platform/display/texture.hpp"
#include "platform/html/page_layout.hpp"
#include "platform/runtime/device.hpp"
#include "platform/runtime/main_loop.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

bool isWebAddress(std::string_view address) {
    const std::string lower = text::toLower(address.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

bool isExternal(std::string_view address) {
    const std::string lower = text::toLower(address.substr(0, 7));
    return lower.starts_with("mailto:") || lower.starts_with("tel:");
}

/// Long addresses of pages that a player did not write are shortened in the log.
std::string shown(std::string_view address) {
    return address.size() > 120 ? std::string(address.substr(0, 117)) + "..." : std::string(address);
}

// Reads one string and writes another, so the ampersand of an entity just written is not escaped a
// second time.
std::string escaped(std::string_view plain) {
    std::string markup;
    for (const char c : plain) {
        if (c == '<')
            markup += "&lt;";
        else if (c == '>')
            markup += "&gt;";
        else if (c == '&')
            markup += "&amp;";
        else
            markup += c;
    }
    return markup;
}

} // namespace

HtmlWebView::HtmlWebView() : openExternal([](const std::string& address) { device().openInBrowser(address); }) {
    _surface = make<Sprite>();
    _picture = _surface->add<Image>();
    _surface->on(_scope, Events::TOUCH, [this](const TouchEvent& event) {
        const Touch* touch = event.touch(_surface);
        if (!touch) return;
        if (touch->phase == TouchPhase::MOVED && !touch->staysNear()) {
            // A finger that moves up from 200 to 190 gives 10, which scrolls down the page.
            scrollBy(int(std::lround(touch->previousPosition.y - touch->position.y)));
        } else if (touch->phase == TouchPhase::ENDED && touch->staysNear() && touch->isInside(_surface)) {
            tapAt(touch->position - _viewPort.origin());
        }
    });
    _surface->on(_scope, Events::SCROLL, [this](const WheelInput& wheel) { scrollBy(-wheel.notches * WHEEL_STEP); });
    // However many changes a frame brings, they cost one painting here. While the view is detached
    // the flag just stays set.
    display().beforeDraw.connect(_scope, [this] {
        if (_attached && _dirty) paint();
    });
}

HtmlWebView::~HtmlWebView() {
    _surface->removeFromParent();
}

void HtmlWebView::loadUrl(const std::string& address) {
    navigate(address, true);
}

// The text gets no address and no place in the history, so a reload afterwards does nothing.
void HtmlWebView::loadString(const std::string& text, const std::string& type) {
    _loads.clear();
    _pending.clear();
    _location.clear();
    _title.clear();
    show(type == "text/html" ? text : "<pre>" + escaped(text) + "</pre>");
    loaded.emit();
}

void HtmlWebView::reload() {
    if (!_location.empty()) navigate(_location, false);
}

void HtmlWebView::stop() {
    _loads.clear();
    _pending.clear();
}

void HtmlWebView::goBack() {
    if (!canGoBack()) return;
    --_current;
    navigate(_history[_current], false);
}

void HtmlWebView::goForward() {
    if (!canGoForward()) return;
    ++_current;
    navigate(_history[_current], false);
}

// The address is checked before any page state changes, so a refused one leaves the current page
// and its loads alone. Going back, going forward and reloading pass false for record, which keeps
// the list of visited pages as it is.
void HtmlWebView::navigate(const std::string& address, bool record) {
    if (!isWebAddress(address)) {
        // Scripts, files and whatever else a page may name are not for this view to open.
        reportNotice(fmt::format("the web view does not open {}", shown(address)));
        return failed.emit("only http and https pages are shown");
    }
    if (record) {
        // Drops what lay ahead of the current entry: with A, B, C and _current at 1, opening D
        // leaves A, B, D and _current at 2. Before the first page _current is -1, so the size
        // becomes 0.
        _history.resize(std::size_t(_current + 1));
        if (_history.empty() || _history.back() != address) _history.push_back(address);
        _current = int(_history.size()) - 1;
    }
    // Cleared together: an abandoned request does not come back to erase its own address, and
    // loading() would stay true.
    _loads.clear();
    _pending.clear();
    _resources.clear();
    _pictures.clear();
    _location = address;
    _scrollTop = 0;
    locationChanged.emit();
    fetch(address, true);
}

void HtmlWebView::fetch(const std::string& address, bool page) {
    _pending.insert(address);
    HttpRequest request{.url = address, .maxSize = page ? PAGE_LIMIT : PICTURE_LIMIT};
    Http::send(std::move(request), {_loads, [this, address, page](const HttpReply& reply) {
                                        if (page) return onPage(address, reply);
                                        onResource(address, reply);
                                    }});
}

void HtmlWebView::onPage(const std::string& address, const HttpReply& reply) {
    _pending.erase(address);
    if (!reply.ok()) {
        reportNotice(fmt::format("the web view could not load {}: {}", shown(address), reply.errorText));
        show("");
        return fail(reply.errorText.empty() ? "the page could not be loaded" : reply.errorText);
    }
    show(std::string(reply.text()));
    // The layout has asked for its stylesheets and pictures by now, so nothing pending means that
    // the page needs nothing more. Otherwise onResource emits the signal later.
    if (!loading()) loaded.emit();
}

void HtmlWebView::onResource(const std::string& address, const HttpReply& reply) {
    _pending.erase(address);
    // The entry is made for a failure too, which keeps later layouts from requesting the address
    // again.
    auto& resource = _resources[address];
    if (!reply.ok()) {
        reportNotice(fmt::format("the web view could not load {}: {}", shown(address), reply.errorText));
        resource.failed = true;
    } else {
        resource.data = reply.body;
    }
    // Pictures and stylesheets change the layout, so the page is laid out again with all that has come.
    if (!loading()) {
        // With three pictures on their way, the first two replies are just stored and the third
        // causes the one rebuild.
        rebuild();
        loaded.emit();
    }
}

void HtmlWebView::requestResource(const std::string& address) {
    if (_resources.contains(address) || _pending.contains(address)) return;
    if (!isWebAddress(address)) {
        reportNotice(fmt::format("the web view does not load {}", shown(address)));
        _resources[address].failed = true;
        return;
    }
    if (_resources.size() + _pending.size() >= RESOURCE_LIMIT) {
        reportNotice(fmt::format("the web view leaves out {}: the page asks for too much", shown(address)));
        _resources[address].failed = true;
        return;
    }
    fetch(address, false);
}

// Decodes a picture when it is first asked for and keeps the result. One that cannot be decoded
// stays as an empty bitmap, so it is neither tried nor reported again. The pointer survives the
// adding of other pictures, since a map does not move its entries, but not the next navigate,
// which clears them.
const Bitmap* HtmlWebView::picture(const std::string& address) {
    if (const auto decoded = _pictures.find(address); decoded != _pictures.end()) {
        return decoded->second.empty() ? nullptr : &decoded->second;
    }
    const auto resource = _resources.find(address);
    if (resource == _resources.end() || resource->second.failed) return nullptr;
    auto& picture = _pictures[address];
    try {
        picture = Bitmap::decode(resource->second.data);
    } catch (const std::exception& error) {
        reportNotice(fmt::format("the web view cannot show the picture {}: {}", shown(address), error.what()));
    }
    return picture.empty() ? nullptr : &picture;
}

void HtmlWebView::show(std::string markup) {
    _markup = std::move(markup);
    rebuild();
}

void HtmlWebView::rebuild() {
    // _layout stays null while the new layout is built, although its constructor already calls
    // back into this view. Without markup the page height counts as 0, so the scroll position
    // returns to the top.
    _layout.reset();
    if (_viewPort.width >= 1 && !_markup.empty()) {
        _layout = std::make_unique<PageLayout>(*this, _markup, int(_viewPort.width), int(_viewPort.height));
    }
    clampScroll();
    invalidate();
}

void HtmlWebView::fail(const std::string& report) {
    failed.emit(report);
}

int HtmlWebView::pageHeight() const {
    return _layout ? _layout->height() : 0;
}

std::optional<Rect> HtmlWebView::boxOf(const std::string& selector) const {
    auto box = _layout ? _layout->boxOf(selector) : std::nullopt;
    if (box) box->y -= _scrollTop;
    return box;
}

void HtmlWebView::scrollBy(int pixels) {
    const int before = _scrollTop;
    _scrollTop += pixels;
    clampScroll();
    if (_scrollTop != before) invalidate();
}

void HtmlWebView::clampScroll() {
    // The inner maximum keeps the upper bound from falling below 0, which std::clamp requires. A
    // page of 900 pixels in a view of 600 scrolls from 0 to 300, one of 200 not at all.
    _scrollTop = std::clamp(_scrollTop, 0, std::max(0, pageHeight() - int(_viewPort.height)));
}

void HtmlWebView::tapAt(Point point) {
    if (!_layout) return;
    _pendingLink.clear();
    _layout->tap(int(point.x), int(point.y) + _scrollTop);
    // The link is moved out first, so whatever follow sets off can replace the layout or
    // _pendingLink without changing the address in use.
    if (!_pendingLink.empty()) follow(std::exchange(_pendingLink, {}));
}

// Listeners come first and can cancel any link, external ones included. A bare "#top" arrives here
// when the layout has no base address to resolve it against; otherwise the parts before the "#"
// are compared.
void HtmlWebView::follow(const std::string& address) {
    const auto change = std::make_shared<WebNavigation>(WebNavigation{address});
    locationChanging.emit(change);
    if (change->cancelled) return;
    if (isExternal(address)) return openExternal(address);
    if (address.starts_with('#') ||
        (address.find('#') != std::string::npos &&
         address.substr(0, address.find('#')) == _location.substr(0, _location.find('#')))) {
        // A place on this page: nothing to load.
        return;
    }
    navigate(address, true);
}

void HtmlWebView::setViewPort(const Rect& area) {
    if (area == _viewPort) return;
    // True for a new height as well, since media queries and the scroll range depend on it. A mere
    // move shifts the sprite and keeps the layout.
    const bool newWidth = area.width != _viewPort.width || area.height != _viewPort.height;
    _viewPort = area;
    _surface->setPosition(area.origin());
    if (newWidth) rebuild();
}

void HtmlWebView::setAttached(bool value) {
    if (std::exchange(_attached, value) == value) return;
    if (value) {
        display().overlay().addChild(_surface);
        // Painted at once, whether dirty or not, since beforeDraw skips a detached view.
        paint();
    } else {
        _surface->removeFromParent();
    }
}

void HtmlWebView::assignFocus(const std::string&) {
    // Pages take no typing here, so the focus stays where it is.
}

void HtmlWebView::drawViewPort(Bitmap& target) {
    if (_layout) _layout->draw(target, _scrollTop);
}

void HtmlWebView::invalidate() {
    _dirty = true;
}

void HtmlWebView::paint() {
    _dirty = false;
    const int width = int(_viewPort.width);
    const int height = int(_viewPort.height);
    if (width < 1 || height < 1 || width > Texture::MAX_SIDE || height > Texture::MAX_SIDE) {
        _picture->setTexture({});
        return;
    }
    // The white ground is what shows when there is no layout, as after a failed load.
    Bitmap page(width, height, Rgba::fromRgb(0xFFFFFF));
    drawViewPort(page);
    _picture->setTexture(Texture::fromBitmap(page));
}

} // namespace qm
