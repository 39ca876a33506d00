/*
 * Builds the strip across a full-screen dialog's top and the crystal counter on it. The bank panel
 * is made in addTexturizedChildren and must exist before visualize, which builds the strip and
 * places the panel by the background's width. A tap on the bank button raises ACTIVATE, which the
 * header passes on as BANK_OPEN, and the panel then opens the bank itself. The title's text and
 * area are kept apart from its label, so they can be given before the strip is built.
 */
#include "view/widgets/header_dialog.hpp"

#include "game/core/events/user.hpp"
#include "game/core/math_ex.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/panels/shop.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/analytics/analitics_manager.hpp"
#include "view/widgets/buttons.hpp"
#include "view/widgets/image_frames.hpp"

namespace qm {

namespace {

constexpr int MARGIN = 20;
constexpr int TITLE_WIDTH = 430;
constexpr int TITLE_SIZE = 40;
constexpr int MIN_TITLE_SIZE = 24;
constexpr int TITLE_SHIFT = -63; ///< makes room for the bank panel
constexpr int BANK_PANEL_INSET = 227;

// The leading tightens in proportion to the size, in whole numbers: -12 at 40, and at 24 -288 /
// 40, cut to -7.
TextStyle titleStyle(int size) {
    const auto style = TextStyle::of("titles_light_yellow", size);
    return style.centered().wrapped(TITLE_WIDTH).withLeading(-12 * size / TITLE_SIZE).withBold(style);
}

} // namespace

void BankPanel::visualize() {
    const auto iconBack = addImage("ico_bank_border");
    place(addImage("ico_bank_crystal")).centerIn(iconBack);
    const auto buttonBack = addImage(_buttonFrame);
    place(buttonBack).rightOf(iconBack).centerVertically(iconBack);

    _button = addButton("btn_go_bank_enabled", "btn_go_bank_pressed", &BankPanel::openBank);
    _button->setName("bankButton");
    _button->setLabelStyle(TextStyle::white(30));
    _button->setLabelOffset({0, 2});
    _button->setSize(_button->size());
    place(_button).centerIn(buttonBack);

    showMoney();
    listen(ManagerStream::USER_MONEY_UPDATE, &BankPanel::showMoney);
}

// Stops listening before the children go, since showMoney writes to the button without a check.
void BankPanel::onRemovedFromStage() {
    unlisten(ManagerStream::USER_MONEY_UPDATE, &BankPanel::showMoney);
    disposeChildren();
    TexturizedSprite::onRemovedFromStage();
}

void BankPanel::showMoney() {
    _button->setLabel(MathEX::numberToString(UserProxy::money()));
}

// The event and the analytics source go out even if the bank is already open; only the opening is
// skipped.
void BankPanel::openBank() {
    raise(BankPanelEvent::ACTIVATE);
    AnaliticsManager::bankOpenSource = "ui";
    if (!PanelManager::isOpen(Panels::BANK_DIALOG)) PanelManager::open(Panels::BANK_DIALOG);
}

void HeaderDialog::addTexturizedChildren() {
    _bankPanel = add<BankPanel>();
    listen(_bankPanel, BankPanelEvent::ACTIVATE, [this] { raise(HeaderDialogEvent::BANK_OPEN); });
}

void HeaderDialog::removeTexturizedChildren() {
    discard(_bankPanel);
    discard(_title);
    discard(_background);
    discard(_strip);
}

void HeaderDialog::visualize() {
    _strip = add<View>();
    _background = _strip->addImage("top_panel_back");
    addBorderTiles(*_strip, _background->size());

    // Starts 1 below the background and is 14 high, so it ends SHADOW_DEPTH below the strip.
    const auto shadow = _strip->addImage("shadow_ccc", {0, _background->height() + 1});
    shadow->setSize(_background->width(), SHADOW_DEPTH - 1);
    shadow->setTouchable(false);

    const auto back =
        onTrigger(_strip->add<BackButton>(BackButton::LEFT), [this] { raise(HeaderDialogEvent::DIALOG_CLOSE); });
    back->setName("backButton");
    place(back).x(MARGIN).centerVertically(_background);

    _title = _strip->addLabel({}, titleStyle(TITLE_SIZE));
    _title->setTouchable(false);
    showTitle();

    // The strip was added after the panel and would otherwise cover it.
    bringToFront(_bankPanel);
    _bankPanel->setPosition(_background->width() - BANK_PANEL_INSET, 6);
    // The strip stands still under the pages that scroll and play below it: between its changes it is given again
    // from the quads that it last made.
    flatten();
    // Comes last, so that a listener finds the title, the strip and the bank panel in place.
    raise(HeaderDialogEvent::VALIDATED);
}

void HeaderDialog::setTitleText(std::string text) {
    _titleText = std::move(text);
    if (_title) showTitle();
}

void HeaderDialog::setTitleArea(double left, double right) {
    _titleArea = {left, right};
    if (_title) showTitle();
}

void HeaderDialog::showTitle() {
    _title->setText(_titleText);
    // An earlier call may have shrunk the label to its area; the heights below are to be measured
    // at full scale.
    _title->setScale(1);
    // A title may hold a player's or an alliance's name, and must stay on the strip.
    for (int size = TITLE_SIZE; size >= MIN_TITLE_SIZE; size -= 4) {
        // Tries 40, 36, 32, 28 and 24, and keeps the first whose wrapped lines leave MARGIN of the
        // strip's height free. If none does, 24 stays.
        _title->setStyle(titleStyle(size));
        if (_title->height() <= _background->height() - MARGIN) break;
    }
    // An area from 200 to 500 gives a box 300 wide, with the title centred on x 350 and
    // TITLE_SHIFT left out.
    if (_titleArea) {
        const auto [left, right] = *_titleArea;
        const Rect area(left, 0, right - left, _background->height());
        place(_title).shrinkToFit(area.width).centerHorizontally(area).centerVertically(_background);
        return;
    }
    place(_title).centerHorizontally(_background, TITLE_SHIFT).centerVertically(_background);
}

} // namespace qm
