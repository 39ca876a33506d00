/*
 * Opens the help from the game's menu and walks its pages in an HtmlWebView that the fixture puts
 * in place of the device's own. SetUp leaves each test on the loaded home page, with _page
 * pointing at the view inside the dialog. From there tapOn works on the page's elements by
 * selector, while tap works on the game's controls around it.
 */
#include "game/core/app_settings.hpp"
#include "game/language/common.hpp"
#include "platform/html/html_web_view.hpp"
#include "platform/runtime/desktop/desktop_device.hpp"
#include "support/scenario/scenario.hpp"

#include <fmt/format.h>

namespace qm::test {
namespace {

using namespace testing;

// The cast to a reference throws std::bad_cast on another kind of device, so callers need no null
// check.
DesktopDevice& desktop() {
    return dynamic_cast<DesktopDevice&>(device());
}

class HelpSite : public Scenario, public WithParamInterface<PixelSize> {
protected:
    HelpSite() : Scenario({.size = GetParam()}) {}

    void SetUp() override {
        start();
        // Must be set before the help is opened, as the dialog's view comes from this hook.
        // Ownership passes to the caller and the fixture keeps a bare pointer, which is good only
        // while that view lives.
        desktop().makeWebView = [this] {
            auto view = std::make_unique<HtmlWebView>();
            _page = view.get();
            return view;
        };
        tap("#menuButton");
        wait("menuDialog");
        scrollTo("How to play");
        tap("How to play");
        wait("faqDialog");
        ASSERT_TRUE(_page);
        waitFor("How to play");
    }

    void waitFor(const std::string& title) {
        waitUntil(title, [&] { return _page->title() == title && !_page->loading(); });
    }

    /// Taps the element as a player would, scrolling the page by drags until it is in sight.
    void tapOn(const std::string& selector) {
        const Rect port{_page->surface()->position(),
                        Size{double(_page->surface()->width()), double(_page->surface()->height())}};
        // The box is read anew after each drag, since the page has moved. With a port 800 high and
        // the target at 1300, the drag is clamped to 400; if the page follows fully, the target
        // comes to 900, then to 500, and is tapped there.
        for (int drags = 0; drags < 10; ++drags) {
            const auto box = _page->boxOf(selector);
            ASSERT_TRUE(box) << selector;
            // At most 20 below the top edge, so an element taller than the screen can still be
            // reached.
            const double middle = box->y + std::min(box->height, 40.0) / 2;
            if (middle > 20 && middle < port.height - 20) {
                return tap(Point{port.x + box->x + std::min(box->width / 2, 60.0), port.y + middle});
            }
            const double by = std::clamp(middle - port.height / 2, -port.height / 2, port.height / 2);
            drag({port.center().x, port.center().y}, {port.center().x, port.center().y - by});
        }
        FAIL() << selector << " stays out of sight";
    }

    void look(std::string_view name) { saveShot(fmt::format("{}_{}", name, GetParam().width)); }

    HtmlWebView* _page = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Screens, HelpSite, Values(PixelSize{768, 1024}, PixelSize{1080, 1920}));

TEST_P(HelpSite, ALinkLeadsToASecondPageAndBackReturns) {
    look("help_home");
    EXPECT_EQ(_page->location(), AppSettings::MOBILE_FAQ_URL);

    tapOn("#topic-buildings");
    waitFor("Buildings");
    look("help_buildings");

    tap("#historyBack");
    waitFor("How to play");
    EXPECT_EQ(_page->location(), AppSettings::MOBILE_FAQ_URL);
    // Going back keeps the page that was left as the forward step; following another link from
    // here drops it, which the check after the bank page shows.
    EXPECT_TRUE(_page->canGoForward());

    tapOn("#topic-bank");
    waitFor("The bank and crystals");
    look("help_bank");
    EXPECT_FALSE(_page->canGoForward());

    tap("#historyBack");
    waitFor("How to play");
    tapOn("#topic-resources");
    waitFor("Resources");
    look("help_resources");
}

TEST_P(HelpSite, TheContactPageKeepsMailLinksInTheDialog) {
    tapOn("#topic-contact");
    waitFor("Contact us");
    look("help_contact");
    const auto opened = desktop().openedAddresses.size();
    tapOn("#write");
    // The dialog's web view stops mail and phone links, and the dialog does not act on them.
    EXPECT_EQ(desktop().openedAddresses.size(), opened);
    EXPECT_EQ(_page->title(), "Contact us");
    EXPECT_TRUE(isOpen("faqDialog"));
}

// The page stands aside for what opens over it: a lost connection's error shows over the help, and its refresh, which
// the page would otherwise cover, brings the player back to the city.
TEST_P(HelpSite, AnErrorOverThePageShowsAndIsRefreshed) {
    server().hangUp();
    wait("errorResponseDialog");
    look("help_under_error");
    EXPECT_TRUE(sees("The connection to the server was lost"));
    EXPECT_FALSE(_page->surface()->stage()) << "the page is off the screen while the error covers it";
    sent();
    tap(Language::common::btnRefresh());
    waitForCity();
    EXPECT_THAT(sentNames(), Contains("scl.atn"));
    EXPECT_FALSE(isOpen("faqDialog"));
}

} // namespace
} // namespace qm::test
