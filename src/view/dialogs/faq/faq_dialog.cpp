/*
 * Shows the FAQ address from the settings in a web view, below two buttons that move through the
 * page's history.
 */
#include "view/dialogs/faq/faq_dialog.hpp"

#include "game/core/app_settings.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/web_view.hpp"

namespace qm {

namespace {

constexpr int PAGE_TOP = 95;
constexpr int BUTTONS_TOP = 11;

} // namespace

void FaqDialog::initialize() {
    _panelQueueAllowed = false;
    keepBackKey();
    setCaption("FAQ");
    drawImageBackground();
}

void FaqDialog::visualize() {
    const auto web = make<WebView>();
    // Tested before anything is added, so that no history buttons stand there without a page.
    if (!web->isSupported()) return;

    const auto back = add<BackButton>(BackButton::UP);
    const auto forward = add<BackButton>(BackButton::DOWN);
    back->setName("historyBack");
    forward->setName("historyForward");
    // Forward is placed first, because back takes its position from it.
    place(forward).alignRight(contentArea(), 14).y(BUTTONS_TOP);
    place(back).leftOf(forward, 10).y(BUTTONS_TOP);
    onTap(
        back, [page = web.get()] { page->historyBack(); }, Tap::RELEASE);
    onTap(
        forward, [page = web.get()] { page->historyForward(); }, Tap::RELEASE);

    web->setSize(contentWidth(), contentHeight() - 20);
    addAt(web, {0, PAGE_TOP});
    web->loadURL(AppSettings::MOBILE_FAQ_URL);
}

} // namespace qm
