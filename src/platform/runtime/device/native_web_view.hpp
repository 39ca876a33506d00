#pragma once

#include "platform/base/geometry.hpp"
#include "platform/base/signal.hpp"

#include <memory>
#include <string>

namespace qm {

class Bitmap;
class DisplayObject;

/// A navigation that is about to start.
struct WebNavigation {
    std::string address;
    bool cancelled = false;
};

/// The system's browser control, drawn by the system above everything else.
class NativeWebView {
public:
    virtual ~NativeWebView() = default;

    Signal<> loaded;
    Signal<std::string> failed;
    Signal<> focusIn;
    Signal<> focusOut;
    Signal<> locationChanged;
    Signal<std::shared_ptr<WebNavigation>> locationChanging;

    virtual void loadUrl(const std::string& address) = 0;
    virtual void loadString(const std::string& text, const std::string& type) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;

    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual std::string location() const = 0;
    virtual std::string title() const = 0;

    /// In the screen's pixels.
    virtual void setViewPort(const Rect& area) = 0;
    virtual void setAttached(bool value) = 0;
    virtual void assignFocus(const std::string& direction) = 0;
    virtual void drawViewPort(Bitmap& target) = 0;
    /// Where the system has no browser control of its own, what draws the page in the display's overlay while it is
    /// attached; null for a system's own, which the display knows nothing of.
    virtual const DisplayObject* standIn() const { return nullptr; }
};

} // namespace qm
