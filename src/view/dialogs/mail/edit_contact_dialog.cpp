/*
 * Shows a small popup with one text field and a save button, and sends the typed name out as an
 * update of the contact. The handler takes the contact from the panel data and fills the field
 * with its name. Saving cleans the text, then either raises an alert or dispatches the contact's
 * key with the new name; the contact object itself is not changed here.
 */
#include "view/dialogs/mail/edit_contact_dialog.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/contact.hpp"
#include "game/language/alert_dialog_description.hpp"
#include "game/language/common.hpp"
#include "game/language/mail_dialog.hpp"
#include "game/managers/action/alerts.hpp"
#include "game/model/profile_records.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

constexpr double INPUT_WIDTH = 460;
constexpr double INPUT_HEIGHT = 72;
constexpr double BUTTON_WIDTH = 240;
constexpr double BUTTON_MARGIN = 60;

} // namespace

std::string EditContactDialog::cleanName(std::string_view typed) {
    std::string name;
    // A space is dropped when the kept text already ends in one: "  Ann   Lee " becomes " Ann Lee
    // " here and "Ann Lee" after the trim.
    for (const char c : typed) {
        if (c == ' ' && !name.empty() && name.back() == ' ') continue;
        name.push_back(c);
    }
    const auto first = name.find_first_not_of(' ');
    // Nothing but spaces gives an empty name, which save() refuses.
    if (first == std::string::npos) return {};
    const auto last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}

void EditContactDialog::template_visualizedHandler() {
    auto& window = *template_();
    const Rect area = window.area();
    _contact = data().contact;
    window.setTitle(Language::mailDialog::editContactCaption());

    const auto back = window.addSliced("text_field_background", Rect(0, 0, INPUT_WIDTH, INPUT_HEIGHT));
    place(back).centerHorizontally(area).centerVertically(area, -30);
    _input = window.add<TextInput>(VectorStyle{.size = 34, .color = INK, .bold = true, .align = TextAlign::CENTER});
    _input->setName("contactName");
    _input->setMaxChars(MAX_CHARS);
    _input->setPadding({.right = 12, .left = 12});
    _input->setSize(INPUT_WIDTH, INPUT_HEIGHT);
    // Taken from the background, which therefore has to be placed first.
    _input->setPosition(back->position());
    if (_contact) _input->setText(_contact->name);

    const auto save =
        onTrigger(window.add<GreenRegularButton>(Language::common::saveCaption()), &EditContactDialog::save);
    save->setName("saveContact");
    save->setWidth(BUTTON_WIDTH);
    place(save).centerHorizontally(area).alignBottom(area, BUTTON_MARGIN);
}

void EditContactDialog::save() {
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
    // Without a contact there is no key to send, so the button only clicks.
    if (!_contact || !_input) return;
    std::string name = cleanName(_input->text());
    if (name.empty()) {
        // The alert only closes; the field keeps what was typed.
        Alerts::refuse(Language::alertDialogDescription::enterNameDescription(), Language::common::close());
        return;
    }
    dispatch(UserActionStream::UPDATE_CONTACT, {.key = _contact->key, .name = std::move(name)});
}

} // namespace qm
