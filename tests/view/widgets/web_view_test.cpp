/*
 * Checks the control that lays a native web page over the stage, using a page double that
 * remembers what it was told. The control passes its area and its attachment down to the page; the
 * page sends signals back up, which the tests emit by hand. When frozen, the control detaches the
 * page and shows a picture of it instead.
 */
#include "view/widgets/web_view.hpp"

#include "support/stage/stage_test.hpp"

namespace qm {
namespace {

// Keeps the last address, the area and the attachment for the tests to read, and paints itself
// plain green so that its picture can be recognised.
struct FakePage : NativeWebView {
    void loadUrl(const std::string& value) override { address = value; }
    void loadString(const std::string&, const std::string&) override { address.clear(); }
    void reload() override {}
    void stop() override {}
    bool canGoBack() const override { return false; }
    bool canGoForward() const override { return false; }
    void goBack() override {}
    void goForward() override {}
    std::string location() const override { return address; }
    std::string title() const override { return {}; }
    void setViewPort(const Rect& area) override { viewPort = area; }
    void setAttached(bool value) override { attached = value; }
    void assignFocus(const std::string&) override {}
    void drawViewPort(Bitmap& target) override { target.fill(target.rect(), Rgba::fromRgb(0x00FF00)); }

    std::string address;
    Rect viewPort;
    bool attached = false;
};

class WebViewTest : public test::StageTest {
protected:
    WebViewTest() {
        _view->setSize(100, 50);
        _view->setPosition(10, 20);
        _view->parent()->setScale(2);
        runFrames();
    }

    // Declared before the view, because members are initialized in this order and the view's
    // initializer takes the pointer. The view's unique_ptr owns the page, so this pointer is good
    // only as long as that owner keeps it.
    FakePage* _page = new FakePage;
    Ref<WebView> _view = stage().add<Sprite>()->add<WebView>(std::unique_ptr<NativeWebView>(_page));
};

TEST_F(WebViewTest, ThePageFollowsTheControlAndGivesWayToItsPicture) {
    EXPECT_TRUE(_page->attached);
    // The parent's scale of 2 applies to position and size alike: (10, 20) with 100 by 50 becomes
    // (20, 40) with 200 by 100.
    EXPECT_EQ(_page->viewPort, Rect(20, 40, 200, 100));

    _view->setAutoFreeze(true);
    _page->focusOut.emit();
    // The point lies near the lower right corner of the area, which ends at (220, 140), so the
    // picture must be scaled as well.
    EXPECT_TRUE(test::isColor(pixelAt(210, 130), 0x00FF00));
    EXPECT_FALSE(_page->attached);
    tap(_view);
    EXPECT_TRUE(_page->attached);

    _view->removeFromParent();
    EXPECT_FALSE(_page->attached);
}

TEST_F(WebViewTest, ListedSchemesAreNotFollowedAndArgumentsStayTexts) {
    std::string triggered;
    _view->on(scope(), WebView::EVENT_URL_SCHEME_TRIGGERED, [&](const std::string& address) { triggered = address; });
    // The second address holds "tel:" only at its end, so a search anywhere in the text would
    // wrongly cancel it.
    for (const std::string address : {"mailto:a@example.org", "https://example.org/tel:"}) {
        const auto navigation = std::make_shared<WebNavigation>(WebNavigation{address});
        _page->locationChanging.emit(navigation);
        EXPECT_EQ(navigation->cancelled, address.starts_with("mailto"));
    }
    EXPECT_EQ(triggered, "mailto:a@example.org");

    _view->callJs("show", {"a", "');%27"});
    // The apostrophe would end the script's string and a percent sign would be decoded in the
    // address, so they become \x27 and \x25: "%27" turns into "\x2527".
    EXPECT_EQ(_page->address, R"(javascript:show('a','\x27);\x2527'))");
}

TEST_F(WebViewTest, WithoutANativeViewItDoesNothing) {
    const auto view = stage().add<WebView>();
    view->loadURL("https://example.org");
    view->setFreezed(true);
    runFrames();
    EXPECT_FALSE(view->isSupported());
}

} // namespace
} // namespace qm
