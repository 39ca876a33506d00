#include "view/dialogs/system/alert_dialog.hpp"

namespace qm {

namespace {

constexpr int MARGIN = 25;
constexpr int TEXT_TOP = 200;
constexpr int TEXT_TOP_UNDER_PICTURE = 450;
constexpr int TEXT_TOP_LIMIT = 110;
constexpr int FONT_SIZE = 36;
constexpr int MIN_FONT_SIZE = 18;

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
    if (!data().image.empty()) {
        window.addPicture(data().image, {window.area().width / 2, window.area().height * 0.4}, {.alphaEffect = false});
    }
    addDescription(addButtons());
}

double AlertDialog::addButtons() {
    std::vector<Ref<BaseRegularButton>> buttons;
    for (const auto* choice : {&data().yes, &data().no, &data().cancel}) {
        if (!*choice) continue;
        const auto& look = choice == &data().yes ? ButtonLook::GREEN : ButtonLook::RED;
        buttons.push_back(template_()->add<BaseRegularButton>(choice->label(), look));
        onTrigger(buttons.back(), [this, choice] { answer(*choice); });
    }

    const Rect area = template_()->area();
    if (buttons.empty()) return area.height - MARGIN;
    if (buttons.size() == 1) {
        place(buttons[0]).centerHorizontally(area).y(area.height * 0.85);
    } else {
        const Rect gap(area.width * 0.45, 0, area.width * 0.1, 0);
        const double top = area.height * (buttons.size() == 2 ? 0.8 : 0.7);
        place(buttons[0]).leftOf(gap).y(top);
        place(buttons[1]).rightOf(gap).y(top);
        if (buttons.size() == 3) place(buttons[2]).centerHorizontally(area).below(buttons[0], 16);
    }
    return buttons[0]->y();
}

void AlertDialog::addDescription(double floor) {
    const bool hasPicture = !data().image.empty();
    const auto style = TextStyle::narrow(FONT_SIZE, INK).centered().wrapped(template_()->area().width - 2 * MARGIN);
    const auto text = template_()->addLabel(data().description, style.withBold(TextStyle::white(FONT_SIZE, INK)));

    double top = hasPicture ? TEXT_TOP_UNDER_PICTURE : TEXT_TOP;
    if (text->height() > 80) top -= 17;

    // A long text first moves up, then gets smaller, so that it never runs under the buttons.
    const double bottom = floor - 10;
    if (!hasPicture) top = std::clamp<double>(bottom - text->height(), TEXT_TOP_LIMIT, top);
    for (int size = FONT_SIZE - 2; size >= MIN_FONT_SIZE && top + text->height() > bottom; size -= 2) {
        text->setStyle(text->style().sized(size));
    }
    text->setPosition(MARGIN, top);
    text->setClipRect(Rect(0, 0, text->width(), bottom - top));
    text->setTouchable(false);
}

void AlertDialog::answer(const AlertButton& button) {
    SoundData::playSound("main_click");
    guarded([&] { button.press(); });
    close();
}

void AlertDialog::closeClickHandler() {
    if (!data().mustAnswer) BaseSmallDialog::closeClickHandler();
}

} // namespace qm
