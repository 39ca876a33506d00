/*
 * Checks an HtmlWebView from the outside, against pages that a local HTTP peer serves. The fixture
 * registers the pages, builds the view and gathers its notices, external addresses, loads and
 * failures; a test then opens a page, taps or scrolls, and compares location, title, history,
 * height or pixels with what the page's fixed sizes predict. A load by address has to settle
 * before its results are read, whereas text given through loadString is read at once.
 */
#include "platform/base/fault.hpp"
#include "platform/display/display.hpp"
#include "platform/html/html_web_view.hpp"
#include "support/runtime/loopback_peer.hpp"
#include "support/stage/stage_test.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

using test::HttpPeer;
using testing::HasSubstr;

constexpr const char* HOME = R"html(<html><head><title>Help centre</title>
<link rel="stylesheet" href="/style.css"></head>
<body><a id="next" href="second">Next page</a><a id="mail" href="mailto:help@example.org">Write to us</a></body></html>)html";

/// Each link fills a band of 100 pixels, one under the other, so a tap at y = 50 + 100 n takes the n-th.
constexpr const char* STYLE = "body { margin: 0; } a { display: block; height: 100px; background-color: #ff0000; }";

class HtmlWebViewTest : public test::StageTest {
protected:
    // The sink is replaced before the view is made, so that notices from its construction are
    // gathered too. The callbacks capture this fixture, so none of them may outlive it.
    void SetUp() override {
        StageTest::SetUp();
        _previousSink = setNoticeSink([this](std::string_view notice) { _notices.emplace_back(notice); });
        _view = std::make_unique<HtmlWebView>();
        _view->openExternal = [this](const std::string& address) { _opened.push_back(address); };
        _view->loaded.connect(scope(), [this] { ++_loads; });
        _view->failed.connect(scope(), [this](const std::string& report) { _failures.push_back(report); });
        _view->setViewPort({0, 0, 300, 400});
        _peer.serve("/style.css", toBytes(STYLE));
        _peer.serve("/help", toBytes(HOME));
        _peer.serve("/second", toBytes("<title>Second</title><a href=\"help\">Home</a>"));
    }

    // The view goes first, while anything it reports on its way out still finds the sink and the
    // vectors. The sink writes into this fixture and must be put back before the fixture dies.
    void TearDown() override {
        _view.reset();
        setNoticeSink(_previousSink);
        StageTest::TearDown();
    }

    void open(const std::string& path) {
        _view->loadUrl(_peer.url(path));
        settle();
    }

    // The position counts from the top of the view, not of the page, so it finds the n-th link
    // only while the page is unscrolled; a view 400 high has room for indices 0 to 3.
    void tapLink(int index) {
        _view->tapAt({20, 50 + 100 * index});
        settle();
    }

    // Searches everything gathered so far for a part of the wording; a test that wants only the
    // latest notices has to clear the list first.
    bool noticed(std::string_view part) const {
        return std::ranges::any_of(_notices,
                                   [&](const auto& notice) { return notice.find(part) != std::string::npos; });
    }

    HttpPeer _peer;
    std::unique_ptr<HtmlWebView> _view;
    std::vector<std::string> _notices;
    std::vector<std::string> _opened;
    std::vector<std::string> _failures;
    int _loads = 0;
    TextSink _previousSink;
};

TEST_F(HtmlWebViewTest, FollowsALinkAndWalksTheHistory) {
    open("/help");
    EXPECT_EQ(_view->title(), "Help centre");
    EXPECT_EQ(_loads, 1);
    EXPECT_GE(_view->pageHeight(), 200); // the stylesheet has come and been applied

    tapLink(0);
    EXPECT_EQ(_view->location(), _peer.url("/second"));
    EXPECT_EQ(_view->title(), "Second");
    EXPECT_TRUE(_view->canGoBack());
    EXPECT_FALSE(_view->canGoForward());

    _view->goBack();
    settle();
    EXPECT_EQ(_view->location(), _peer.url("/help"));
    EXPECT_EQ(_view->title(), "Help centre");
    EXPECT_FALSE(_view->canGoBack());
    // An assertion that ends the test, since goForward below needs this entry.
    ASSERT_TRUE(_view->canGoForward());

    _view->goForward();
    settle();
    EXPECT_EQ(_view->title(), "Second");
}

TEST_F(HtmlWebViewTest, AListenerMayCancelALinkAndMailGoesToTheDesktop) {
    open("/help");
    std::vector<std::string> changes;
    bool cancel = true;
    // The listener answers through the shared navigation object. It reads `cancel` by reference,
    // so the test can change the answer later without connecting again.
    _view->locationChanging.connect(scope(), [&](const std::shared_ptr<WebNavigation>& change) {
        changes.push_back(change->address);
        change->cancelled = cancel;
    });
    tapLink(0);
    tapLink(1);
    EXPECT_EQ(_view->location(), _peer.url("/help"));
    EXPECT_TRUE(_opened.empty());

    cancel = false;
    tapLink(1);
    EXPECT_EQ(_opened, std::vector<std::string>{"mailto:help@example.org"});
    EXPECT_EQ(_view->location(), _peer.url("/help"));
    // Cancelled changes are announced as well: the web link once, then the mail address once
    // refused and once let through.
    EXPECT_EQ(changes,
              (std::vector<std::string>{_peer.url("/second"), "mailto:help@example.org", "mailto:help@example.org"}));
}

TEST_F(HtmlWebViewTest, DrawsThePageAndItsPicturesIntoThePicture) {
    Bitmap square(20, 20, Rgba::fromRgb(0x00FF00));
    _peer.serve("/green.png", square.encodePng());
    _peer.serve("/page", toBytes("<html style=\"background-color:#0000ff\"><body style=\"margin:0\">"
                                 "<img src=\"green.png\" width=\"40\" height=\"40\"><p>Text</p></body>"));
    open("/page");
    Bitmap picture(300, 400, Rgba::fromRgb(0xFFFFFF));
    _view->drawViewPort(picture);
    // The square of 20 by 20 is drawn 40 by 40 in the corner, so this pixel is green only if the
    // width and height in the markup count; unscaled, the square would end at 19.
    EXPECT_EQ(picture.pixel(20, 20).rgb(), 0x00FF00u);
    // Far below the text, the colour of the html element has replaced the bitmap's white.
    EXPECT_EQ(picture.pixel(200, 300).rgb(), 0x0000FFu);

    _view->setAttached(true);
    ASSERT_TRUE(_view->surface()->stage());
    _view->setAttached(false);
    EXPECT_FALSE(_view->surface()->stage());
}

TEST_F(HtmlWebViewTest, ScrollsWithinThePage) {
    _peer.serve("/long", toBytes("<body style=\"margin:0\"><div style=\"height:1000px\"></div>"
                                 "<a href=\"second\" style=\"display:block;height:100px\">Down here</a></body>"));
    open("/long");
    EXPECT_EQ(_view->pageHeight(), 1100);
    _view->scrollBy(5000);
    // The page is 1100 high and the view 400, so scrolling stops at 1100 - 400 = 700.
    EXPECT_EQ(_view->scrollTop(), 700);
    _view->tapAt({20, 350}); // 1050 down the page
    settle();
    EXPECT_EQ(_view->location(), _peer.url("/second"));
    EXPECT_EQ(_view->scrollTop(), 0);
}

TEST_F(HtmlWebViewTest, OnTheScreenItTakesTapsDragsAndTheWheel) {
    _peer.serve("/long", toBytes("<body style=\"margin:0\"><div style=\"height:1000px\"></div>"
                                 "<a href=\"second\" style=\"display:block;height:100px\">Down here</a></body>"));
    // The view stands away from the stage's corner, so that the pointer's stage positions differ
    // from positions in the view.
    _view->setViewPort({40, 30, 300, 400});
    open("/long");
    _view->setAttached(true);
    wheel({100, 100}, -3);
    EXPECT_EQ(_view->scrollTop(), 3 * HtmlWebView::WHEEL_STEP);
    drag({100, 400}, {100, 100});
    EXPECT_EQ(_view->scrollTop(), 3 * HtmlWebView::WHEEL_STEP + 300);
    // Another 300 would pass the end of the page, so the scroll is cut to 700.
    drag({100, 400}, {100, 100});
    EXPECT_EQ(_view->scrollTop(), 700);
    // The link's middle, 1050 down the page, lies 350 down the view and so at 380 on the stage; x
    // = 60 is 20 inside the view.
    tap(Point{60, 30 + 1050 - 700});
    settle();
    EXPECT_EQ(_view->location(), _peer.url("/second"));
}

// The page is a std::string because one case is put together at run time. With a null notice the
// log is not checked.
struct Hostile {
    const char* name;
    std::string page;
    /// What the log must say, if anything.
    const char* notice;
};

TEST_F(HtmlWebViewTest, HostilePagesGiveALogLineAndAPageOrNothing) {
    const Hostile cases[] = {
        {"file link", R"html(<a href="file:///etc/passwd" style="display:block;height:100px">x</a>)html",
         "file:///etc/passwd"},
        {"script link", R"html(<a href="javascript:alert(1)" style="display:block;height:100px">x</a>)html",
         "javascript:"},
        {"picture from the disk", R"html(<img src="file:///etc/hostname"><a href="#top">x</a>)html",
         "file:///etc/hostname"},
        {"missing picture", R"html(<img src="/gone.png" width="50" height="50"><p>still here</p>)html", "/gone.png"},
        {"not a picture", R"html(<img src="/style.css"><p>still here</p>)html", "cannot show the picture"},
        {"broken markup", R"html(<div><p><b>unclosed <table><tr><td>cell<ul><li>one</div></i></span><<>>&&;)html",
         nullptr},
        {"endless nesting", std::string(20000, '<') + "div>" + std::string(5000, 'x'), nullptr},
    };
    for (const auto& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        _notices.clear();
        _peer.serve("/hostile", toBytes(hostile.page));
        open("/hostile");
        // Counted once the page and its pictures have been asked for, so that the comparison below
        // sees only requests that the tap causes.
        const auto requests = _peer.requests().size();
        tapLink(0);
        EXPECT_EQ(_view->location(), _peer.url("/hostile"));
        EXPECT_EQ(_peer.requests().size(), requests);
        if (hostile.notice) EXPECT_TRUE(noticed(hostile.notice)) << testing::PrintToString(_notices);
        // No pixel is compared: the drawing only has to come to an end.
        Bitmap picture(300, 400);
        _view->drawViewPort(picture);
    }
}

TEST_F(HtmlWebViewTest, AHugePageIsRefusedAndLeavesAnEmptyView) {
    _peer.serve("/huge", toBytes(std::string(10 << 20, 'x')));
    open("/huge");
    EXPECT_EQ(_view->pageHeight(), 0);
    ASSERT_EQ(_failures.size(), 1u);
    EXPECT_TRUE(noticed("could not load")) << testing::PrintToString(_notices);
}

TEST_F(HtmlWebViewTest, APageLinkingToItselfIsLoadedOnceAndKeepsOneHistoryEntry) {
    _peer.serve("/self", toBytes(R"html(<a href="self" style="display:block;height:100px">Again</a>)html"));
    open("/self");
    for (int tap = 0; tap < 3; ++tap) tapLink(0);
    EXPECT_EQ(_view->location(), _peer.url("/self"));
    EXPECT_FALSE(_view->canGoBack());
    // One load from open() and three from the taps: each tap fetches the page again, yet a link to
    // the current address adds nothing to the history.
    EXPECT_EQ(_peer.count("/self"), 4);
}

TEST_F(HtmlWebViewTest, OpensNothingButWebAddresses) {
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)html", "/etc/passwd", "data:text/html,x"}) {
        SCOPED_TRACE(address);
        // Emptied for each address, so that exactly one failure per attempt can be required.
        _failures.clear();
        _view->loadUrl(address);
        settle();
        EXPECT_EQ(_failures.size(), 1u);
        EXPECT_TRUE(noticed(address));
    }
    EXPECT_TRUE(_peer.requests().empty());
}

// French sets a blank before : ; ! ? % and » and after «, a no-break space or an ordinary one: a line breaks at
// neither. In a column one pixel wide each word takes a line of its own, and a sign stays on its word's.
TEST_F(HtmlWebViewTest, AFrenchSignKeepsToItsWordAcrossTheBlankBeforeIt) {
    const auto heightOf = [this](const std::string& words) {
        _view->loadString("<body style=\"margin: 0\"><p style=\"width: 1px; margin: 0\">" + words + "</p></body>",
                          "text/html");
        return _view->pageHeight();
    };
    const double twoWords = heightOf("Toujours perdu");
    // Proves that the column really wraps. If it did not, each text would be one line high and the
    // equalities below would hold without showing anything.
    ASSERT_GT(twoWords, heightOf("Toujours"));
    for (const std::string words :
         {"Toujours perdu ?", "Toujours perdu\u00A0?", "Toujours perdu :", "Toujours perdu  ;", "Toujours perdu\n!",
          "Toujours 50 %", "« Toujours » perdu", "Toujours «\u00A0perdu\u00A0»"}) {
        EXPECT_EQ(heightOf(words), twoWords) << words;
    }
    EXPECT_GT(heightOf("Toujours perdu ici"), twoWords) << "other words still break";
}

TEST_F(HtmlWebViewTest, ShowsATextOfItsOwn) {
    _view->loadString("<title>Inline</title><p>Hello</p>", "text/html");
    EXPECT_EQ(_view->title(), "Inline");
    EXPECT_GT(_view->pageHeight(), 0);
    _view->loadString("", "text/html");
    EXPECT_EQ(_view->pageHeight(), 0);
}

} // namespace
} // namespace qm
