#include "view/widgets/web_view.hpp"

#include "platform/base/numbers.hpp"
#include "platform/base/text.hpp"
#include "platform/display/display.hpp"
#include "platform/display/stage.hpp"
#include "platform/runtime/clock.hpp"
#include "platform/runtime/device.hpp"

#include <fmt/format.h>

namespace qm {

namespace {

/// A string literal for a "javascript:" address, which is percent-decoded before it is run.
std::string scriptLiteral(std::string_view value) {
    std::string literal = "'";
    for (const unsigned char c : value) {
        const bool special = c < ' ' || c == '\'' || c == '\\' || c == '%';
        literal += special ? fmt::format("\\x{:02x}", c) : std::string(1, static_cast<char>(c));
    }
    return literal + "'";
}

bool isIos() {
    return text::toLower(device().info().manufacturer).find("ios") != std::string::npos;
}

} // namespace

WebView::WebView() : WebView(device().createWebView()) {}

void WebView::onCreate() {
    Control::onCreate();
    _snapshot = add<Image>();
    if (!_native) return;

    listen(_native->loaded, [this] { raise(EVENT_COMPLETE); });
    listen(_native->failed, [this](const std::string& report) { raise(EVENT_ERROR, report); });
    listen(_native->focusIn, [this] { raise(EVENT_FOCUS_IN); });
    listen(_native->focusOut, [this] {
        if (_autoFreeze) setFreezed(true);
        raise(EVENT_FOCUS_OUT);
    });
    listen(_native->locationChanged, [this] { raise(EVENT_LOCATION_CHANGE); });
    listen(_native->locationChanging, &WebView::onNavigation);

    // No event tells that an ancestor has moved, or that something now lies over it.
    listen(this, Events::ENTER_FRAME, [this] {
        _native->setViewPort(viewPort());
        change(_covered, isCovered());
    });
    listen(this, Events::TOUCH, [this](const TouchEvent& event) {
        if (_autoFreeze && event.touch(this, TouchPhase::BEGAN)) setFreezed(false);
    });
}

// The native view may be in the middle of a notice, so it goes only with this object's memory.
void WebView::onDispose() {
    loadString("");
    attach(false);
    Control::onDispose();
}

void WebView::onAddedToStage() {
    Control::onAddedToStage();
    invalidate();
}

void WebView::onRemovedFromStage() {
    attach(false);
    Control::onRemovedFromStage();
}

void WebView::setVisible(bool visible) {
    Control::setVisible(visible);
    invalidate();
}

void WebView::refresh() {
    if (!_native) return;
    _native->setViewPort(viewPort());
    // While covered, a picture of the page stands under what covers it, as while frozen.
    if ((_freezed || _covered) && _attached) capture();
    _snapshot->setNaturalSize(actualSize());
    attach(stage() && visible() && !_freezed && !_covered);
}

// The system draws its browser control above all of the display, the classic panels of the overlay included.
bool WebView::isCovered() const {
    Stage* root = stage();
    if (!root || !visible()) return false;
    const Point middle = localToGlobal(Rect({}, actualSize()).center());
    const DisplayObject* standIn = _native->standIn();
    for (const auto& child : display().overlay().children()) {
        if (child.get() != standIn && child->hitTest(child->globalToLocal(middle))) return true;
    }
    for (const DisplayObject* hit = root->hitTest(root->globalToLocal(middle)); hit; hit = hit->parent()) {
        if (hit == this) return false;
    }
    return true;
}

Rect WebView::viewPort() const {
    const auto area = boundsIn(nullptr);
    return {roundHalfUp(area.x), roundHalfUp(area.y), roundHalfUp(area.width), roundHalfUp(area.height)};
}

void WebView::capture() {
    try {
        Bitmap page(toInt(viewPort().width), toInt(viewPort().height), Rgba::fromRgb(WHITE));
        _native->drawViewPort(page);
        _snapshot->setTexture(Texture::fromBitmap(page));
    } catch (const std::runtime_error& error) {
        reportNotice(fmt::format("the web view could not be captured: {}", error.what()));
    }
}

void WebView::attach(bool attached) {
    if (std::exchange(_attached, attached) == attached) return;
    _native->setAttached(attached);
    if (attached) assignFocus();
}

void WebView::onNavigation(const std::shared_ptr<WebNavigation>& navigation) {
    const auto matches = [&](const std::string& prefix) { return navigation->address.starts_with(prefix); };
    if (std::none_of(_urlSchemes.begin(), _urlSchemes.end(), matches))
        return raise(EVENT_LOCATION_CHANGING, navigation);
    navigation->cancelled = true;
    raise(EVENT_URL_SCHEME_TRIGGERED, navigation->address);
}

void WebView::callJs(const std::string& function, const std::vector<std::string>& arguments) {
    if (isIos()) {
        // The page learns of the call from its address; the time makes each call a change.
        const auto page = location();
        auto target = page.substr(0, page.find('#')) + "#" + function;
        for (const auto& argument : arguments) target += "&" + argument;
        return loadURL("javascript:window.location=" + scriptLiteral(fmt::format("{}&{}", target, uptimeMs())));
    }
    std::string list;
    for (const auto& argument : arguments) list += (list.empty() ? "" : ",") + scriptLiteral(argument);
    loadURL(fmt::format("javascript:{}({})", function, list));
}

} // namespace qm
