#pragma once

#include "platform/kit/control.hpp"
#include "platform/runtime/device/native_web_view.hpp"

namespace qm {

/// Keeps the system's browser control over this control's place. Where the system has none, it shows and does nothing.
class WebView : public Control {
public:
    static constexpr LocalEvent<> EVENT_COMPLETE{"webViewComplete"};
    static constexpr LocalEvent<std::string> EVENT_ERROR{"webViewError"};
    static constexpr LocalEvent<> EVENT_FOCUS_IN{"webViewFocusIn"};
    static constexpr LocalEvent<> EVENT_FOCUS_OUT{"webViewFocusOut"};
    static constexpr LocalEvent<> EVENT_LOCATION_CHANGE{"webViewLocationChange"};
    /// A listener may cancel it.
    static constexpr LocalEvent<std::shared_ptr<WebNavigation>> EVENT_LOCATION_CHANGING{"webViewLocationChanging"};
    /// The address began with one of `urlSchemes`, and was not followed.
    static constexpr LocalEvent<std::string> EVENT_URL_SCHEME_TRIGGERED{"webViewUrlSchemeTriggered"};

    /// Over the device's own.
    WebView();
    explicit WebView(std::unique_ptr<NativeWebView> native) : _native(std::move(native)) {}

    bool isSupported() const { return _native != nullptr; }
    bool isHistoryBackEnabled() const { return _native && _native->canGoBack(); }
    bool isHistoryForwardEnabled() const { return _native && _native->canGoForward(); }
    std::string location() const { return _native ? _native->location() : ""; }
    std::string title() const { return _native ? _native->title() : ""; }

    void loadURL(const std::string& address) { tell(&NativeWebView::loadUrl, address); }
    void loadString(const std::string& text, const std::string& type = "text/html") {
        tell(&NativeWebView::loadString, text, type);
    }
    void reload() { tell(&NativeWebView::reload); }
    void stop() { tell(&NativeWebView::stop); }
    void historyBack() { tell(&NativeWebView::goBack); }
    void historyForward() { tell(&NativeWebView::goForward); }
    void assignFocus(const std::string& direction = "none") { tell(&NativeWebView::assignFocus, direction); }
    /// Calls a function of the page with texts.
    void callJs(const std::string& function, const std::vector<std::string>& arguments = {});

    /// While frozen, a still picture stands in for the page, so that other views can be drawn over it.
    bool freezed() const { return _freezed; }
    void setFreezed(bool frozen) { change(_freezed, frozen); }
    /// It freezes when the page loses the focus, and thaws at a touch.
    bool autoFreeze() const { return _autoFreeze; }
    void setAutoFreeze(bool on) { _autoFreeze = on; }

    const std::vector<std::string>& urlSchemes() const { return _urlSchemes; }
    void setUrlSchemes(std::vector<std::string> prefixes) { _urlSchemes = std::move(prefixes); }

    void setVisible(bool visible) override;

protected:
    void onCreate() override;
    void onDispose() override;
    void onAddedToStage() override;
    void onRemovedFromStage() override;
    void refresh() override;

private:
    void tell(auto method, const auto&... arguments) {
        if (_native) (_native.get()->*method)(arguments...);
    }
    void onNavigation(const std::shared_ptr<WebNavigation>& navigation);
    Rect viewPort() const;
    /// Whether something of the stage that takes touches lies over the page's middle: a dialog of a higher layer, an
    /// error's or a wait's, which the native view would otherwise hide, and keep from the player's taps.
    bool isCovered() const;
    void capture();
    void attach(bool attached);

    std::unique_ptr<NativeWebView> _native;
    Ref<Image> _snapshot;
    std::vector<std::string> _urlSchemes{"mailto:", "tel:"};
    bool _autoFreeze = false;
    bool _freezed = false;
    bool _covered = false;
    bool _attached = false;
};

} // namespace qm
