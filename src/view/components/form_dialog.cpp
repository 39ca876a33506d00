/*
 * Builds the parts that form pop-ups share: a titled window with a submit and a cancel button, and
 * text fields sized by their background. A derived dialog calls both helpers while its window is
 * being built and supplies `submit`, which the green button triggers.
 */
#include "view/components/form_dialog.hpp"

#include "game/language/common.hpp"

namespace qm {

namespace {

constexpr int BUTTON_OFFSET = 150; ///< of a button's centre from the window's
constexpr int BUTTON_MARGIN = 50;

} // namespace

Ref<Button> FormDialog::addFrame(std::string title, std::string submitLabel) {
    auto& window = *template_();
    window.setTitle(std::move(title));

    const auto green = onTrigger(window.add<GreenRegularButton>(std::move(submitLabel)), &FormDialog::submit);
    const auto red = onTrigger(window.add<RedRegularButton>(Language::common::btnCancel()), [this] {
        close();
        SoundData::playSound("main_click");
    });
    // The offsets mirror each other, 150 to the left and 150 to the right, so the buttons' centres
    // are 300 apart.
    place(green).centerHorizontally(window.area(), -BUTTON_OFFSET).alignBottom(window.area(), BUTTON_MARGIN);
    place(red).centerHorizontally(window.area(), BUTTON_OFFSET).alignBottom(window.area(), BUTTON_MARGIN);
    return green;
}

Ref<TextInput> FormDialog::addField(std::string name, std::string_view background, int maxChars) {
    const auto skin = guiTexture(background);
    auto field =
        template_()->add<TextInput>(VectorStyle{.size = 34, .color = INK, .bold = true, .align = TextAlign::CENTER});
    field->setName(std::move(name));
    field->setBackgroundSkin(skin);
    field->setSize(skin.size());
    field->setPadding({.right = 12, .left = 12});
    field->setMaxChars(maxChars);
    // The listener sits on the field itself, so it takes a plain pointer; an owning one would make
    // the field hold itself. Each new focus drops what was typed before.
    listen(field, Events::FOCUS_IN, [source = field.get()] { source->setText({}); });
    return field;
}

} // namespace qm
