#include "view/dialogs/system/alert_dialog.hpp"

#include "game/core/panel_manager.hpp"
#include "game/core/panels/system.hpp"

namespace qm {

namespace {

constexpr int MARGIN = 25;
constexpr int TEXT_TOP = 200;
constexpr int TEXT_TOP_UNDER_PICTURE = 450;
constexpr int TEXT_TOP_LIMIT = 110;
constexpr int FONT_SIZE = 36;
constexpr int MIN_FONT_SIZE = 18;
constexpr int TEXT_GAP = 10; ///< between the text and the buttons
constexpr int ROW_GAP = 16;  ///< the least between the two rows of three buttons

} // namespace

AlertDialogData AlertDialog::getInfo(std::string caption, std::string description, AlertButton btnOk, AlertButton btnNo,
                                     AlertButton btnCancel, bool hasCloseButton) {
    return {.caption = std::move(caption),
            .description = std::move(description),
            .yes = std::move(btnOk),
            .no = std::move(btnNo),
            .cancel = std::move(btnCancel),
            .hasCloseButton = hasCloseButton};
}

void AlertDialog::template_visualizedHandler() {
    auto& window = *template_();
    window.setTitle(data().caption);
    window.setCloseVisible(data().hasCloseButton && !data().mustAnswer);
    const auto buttons = makeButtons();
    const auto text = makeDescription();
    // A picture takes the upper part of the whole window; without one, the window is as high as its text needs.
    if (data().image.empty()) {
        fitTemplateHeight(heightFor(text->height(), buttons));
    } else {
        window.addPicture(data().image, {window.area().width / 2, window.area().height * 0.4}, {.alphaEffect = false});
    }
    placeDescription(*text, placeButtons(buttons));
}

std::vector<Ref<BaseRegularButton>> AlertDialog::makeButtons() {
    std::vector<Ref<BaseRegularButton>> buttons;
    for (const auto* choice : {&data().yes, &data().no, &data().cancel}) {
        if (!*choice) continue;
        const auto& look = choice == &data().yes ? ButtonLook::GREEN : ButtonLook::RED;
        buttons.push_back(template_()->add<BaseRegularButton>(choice->label(), look));
        onTrigger(buttons.back(), [this, choice] { answer(*choice); });
    }
    return buttons;
}

double AlertDialog::heightFor(double textHeight, const std::vector<Ref<BaseRegularButton>>& buttons) const {
    const double textBottom = TEXT_TOP - (textHeight > 80 ? 17 : 0) + textHeight + TEXT_GAP;
    const double buttonHeight = buttons.empty() ? 0 : buttons[0]->height();
    // The rows stand at fixed shares of the height, so the height must leave room both above and below them.
    double height = textBottom + MARGIN;
    if (buttons.size() == 1) height = std::max(textBottom / 0.85, (buttonHeight + MARGIN) / 0.15);
    if (buttons.size() == 2) height = std::max(textBottom / 0.8, (buttonHeight + MARGIN) / 0.2);
    if (buttons.size() == 3) {
        // The third at 0.8 of the height, or under the first row where that would reach into it.
        height =
            std::max({textBottom / 0.7, (buttonHeight + MARGIN) / 0.2, (2 * buttonHeight + ROW_GAP + MARGIN) / 0.3});
    }
    return std::ceil(height);
}

double AlertDialog::placeButtons(const std::vector<Ref<BaseRegularButton>>& buttons) {
    const Rect area = template_()->area();
    if (buttons.empty()) return area.height - MARGIN;
    if (buttons.size() == 1) {
        place(buttons[0]).centerHorizontally(area).y(area.height * 0.85);
    } else {
        const Rect gap(area.width * 0.45, 0, area.width * 0.1, 0);
        const double top = area.height * (buttons.size() == 2 ? 0.8 : 0.7);
        place(buttons[0]).leftOf(gap).y(top);
        place(buttons[1]).rightOf(gap).y(top);
        if (buttons.size() == 3) {
            // At 0.8 of the height, as long as that leaves the first row clear.
            place(buttons[2]).centerHorizontally(area).y(std::max(area.height * 0.8, buttons[0]->bottom() + ROW_GAP));
        }
    }
    return buttons[0]->y();
}

Ref<Label> AlertDialog::makeDescription() {
    const auto style = TextStyle::narrow(FONT_SIZE, INK).centered().wrapped(template_()->area().width - 2 * MARGIN);
    const auto text = template_()->addLabel(data().description, style.withBold(TextStyle::white(FONT_SIZE, INK)));
    text->setTouchable(false);
    return text;
}

void AlertDialog::placeDescription(Label& text, double floor) {
    const bool hasPicture = !data().image.empty();
    double top = hasPicture ? TEXT_TOP_UNDER_PICTURE : TEXT_TOP;
    if (text.height() > 80) top -= 17;

    // A long text first moves up, then gets smaller, so that it never runs under the buttons.
    const double bottom = floor - TEXT_GAP;
    if (!hasPicture) top = std::clamp<double>(bottom - text.height(), TEXT_TOP_LIMIT, top);
    for (int size = FONT_SIZE - 2; size >= MIN_FONT_SIZE && top + text.height() > bottom; size -= 2) {
        text.setStyle(text.style().sized(size));
    }
    text.setPosition(MARGIN, top);
    text.setClipRect(Rect(0, 0, text.width(), bottom - top));
}

void AlertDialog::answer(const AlertButton& button) {
    SoundData::playSound("main_click");
    guarded([&] { button.press(); });
    close();
}

void AlertDialog::closeClickHandler() {
    if (data().mustAnswer) return;
    // Its close button and its dim area dismiss every alert on screen unanswered, those that must be answered apart;
    // a button answers this one alone.
    raise(CLOSE_BUTTON_CLICK);
    if (disposed()) return;
    PanelManager::close(Panels::ALERT_DIALOG);
    SoundData::playSound("minimize");
}

} // namespace qm
