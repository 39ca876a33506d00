/*
 * Lays out a page with a switch for the account link and the name of the user, in a dialog that
 * holds just this page. Turning the switch asks the manager to log in or out. The manager's
 * complete and cancel signals come back through onSession, which sets the switch and then rewrites
 * the texts from the manager's session, not from the switch.
 */
#include "view/dialogs/account/facebook_dialog.hpp"

#include "game/language/fb_dialog_mobile.hpp"
#include "game/services/social/facebook_mobile_manager.hpp"
#include "view/graphics/gui_constants.hpp"

namespace qm {

namespace words = Language::fbDialogMobile;

namespace {

constexpr int MARGIN = 24;
constexpr int CENTER_GAP = 14;
constexpr int CONNECTED = 1, NOT_CONNECTED = 2; ///< entries of `fbConnectSwitch`

} // namespace

void FacebookDialogUI::visualize() {
    scrollOnly(Axis::VERTICAL);
    const int width = contentWidth();
    const int center = width / 2;
    const auto body = TextStyle::narrow(34, INK);

    const auto caption = addLabel(words::caption(), TextStyle::white(44, INK).centered().wrapped(width), {0, 20});
    const auto description = addLabel(words::description(), body.centered().wrapped(width));
    const auto separator = addImage("resource_helper_separator");
    separator->setWidth(width);
    stackDown({description, separator}, caption->bottom() + 10, 10);

    auto& manager = FacebookMobileManager::instance();
    // Captions end at the middle of the page and values start 14 past it, so the columns meet
    // there whatever the length of a text.
    _connection = addLabel({}, body.rightAligned().boxed(center), {0, separator->bottom() + 30});
    const auto status = addLabel(words::statusLabel(), body.rightAligned().boxed(center));
    _userName = addLabel({}, TextStyle::white(34, INK).boxed(center - CENTER_GAP));
    // Fills the labels before the lines below place the status under the connection label, whose
    // height depends on its text.
    showSession();
    place(status).below(_connection, 40);
    _userName->setPosition(center + CENTER_GAP, status->y());

    _switch = add<ToggleSwitch>(guiTexture("settings_button_passive_background"),
                                guiTexture("settings_button_active_background"), guiTexture("settings_button"));
    _switch->setName("link");
    _switch->setSelected(manager.isSessionOpen());
    place(_switch).x(center + CENTER_GAP).centerVertically(_connection);

    // Listened to only after the switch has its first state, so that showing an open session does
    // not itself start a login.
    listen(_switch, Events::CHANGE, &FacebookDialogUI::onSwitch);
    listen(manager.complete, [this] { onSession(true); });
    listen(manager.cancel, [this] { onSession(false); });
}

void FacebookDialogUI::onSwitch() {
    auto& manager = FacebookMobileManager::instance();
    _switch->isSelected() ? manager.login() : manager.logout();
}

void FacebookDialogUI::onSession(bool open) {
    // This can run onSwitch in turn: a cancel that turns the switch off leads to a logout.
    _switch->setSelected(open);
    // The logout that this may have run can restart the client.
    if (!disposed()) showSession();
}

void FacebookDialogUI::showSession() {
    const auto& manager = FacebookMobileManager::instance();
    const bool open = manager.isSessionOpen();
    _connection->setText(words::fbConnectSwitch(open ? CONNECTED : NOT_CONNECTED));
    _userName->setText(open ? manager.userName() : words::statusOffline());
}

void FacebookDialog::initialize() {
    _panelQueueAllowed = false;
    keepBackKey();
    setCaption(words::tabName());
    drawImageBackground();

    const auto page = addAt(make<FacebookDialogUI>(), {MARGIN, GuiConstants::SECTION_Y_IPHONEV});
    page->setPanel(*this);
    // A margin on each side: a content 700 wide leaves the page 652.
    page->setContentWidth(contentWidth() - 2 * MARGIN);
    page->setContentHeight(contentHeight() - GuiConstants::SECTION_Y_IPHONEV - 10);
}

} // namespace qm
