/*
 * Lays out a small form with one message and a send button, and fills it for three pop-ups that
 * differ in the spec they return. When the window's template is ready, the pop-up asks for its
 * spec, sets the title, builds the form and fits its own height to it. Sending reads the text,
 * closes the pop-up by name and only then runs the spec's send function. That function therefore
 * holds copies of the ids and keys it needs and must not reach back into the dialog.
 */
#include "view/dialogs/alliance/alliance_message_form.hpp"

#include "game/core/buses.hpp"
#include "game/core/events/alliance_members.hpp"
#include "game/core/panel_manager.hpp"
#include "game/core/string_utils.hpp"
#include "game/language/main_user_panel.hpp"
#include "game/language/system_mail_mobile.hpp"
#include "game/language/tab_alliance_join.hpp"
#include "game/model/game_utils.hpp"
#include "game/model/user_proxy.hpp"
#include "game/services/sound/sound_data.hpp"
#include "view/widgets/buttons.hpp"

namespace qm {

namespace {

constexpr double FORM_Y = 96;
constexpr double NAME_GAP = 8;
constexpr double MESSAGE_GAP = 16;
constexpr double MESSAGE_PADDING = 18;
constexpr double BUTTON_GAP = 22;
constexpr double FOOT = 40;
// Each number picks both the caption and the description from the texts of the system mails, so
// the two belong to the same letter.
constexpr int DECLINED = 6;
constexpr int INVITED = 8;

// Gives an empty name for a player in no alliance, so a letter can still be formatted.
std::string allianceName() {
    const auto own = UserProxy::alliance();
    return own ? own->name : std::string();
}

} // namespace

// The field exists only in an editable form that has been built; otherwise the text is the spec's
// own.
std::string AllianceMessageForm::message() const {
    return _field ? _field->text() : _spec.message;
}

void AllianceMessageForm::visualize() {
    // Without a person a blank record takes his place, so the layout below needs no further
    // checks.
    const auto person = _spec.person ? _spec.person : std::make_shared<UserDataObject>();
    _name = addLabel(GameUtils::fullName(person->firstName, person->lastName), TextStyle::white(32, INK));
    const auto star = addImage("star_icon");
    // A no-break space holds the number to its level word, as every row of the tables does.
    const auto level = addLabel(Language::mainUserPanel::hintLevel() + "\u00A0" + std::to_string(person->userLevel),
                                TextStyle::narrow(28, INK));
    const double rowWidth = _name->width() + NAME_GAP * 2 + star->width() + level->width();
    place(_name).x(std::max(0.0, (_width - rowWidth) / 2)).y(0);
    place(star).rightOf(*_name, NAME_GAP * 2).centerVertically(*_name);
    place(level).rightOf(*star, NAME_GAP).centerVertically(*star);

    const auto back = addImage("BackgroundRequreAliance");
    place(back).centerHorizontally(Rect(0, 0, _width, 0)).below(*_name, MESSAGE_GAP);
    // The padding comes off on each side: a background of 400 by 200 leaves 364 by 164 for the
    // message.
    const Rect inside = back->bounds().inflated(-MESSAGE_PADDING, -MESSAGE_PADDING);
    // Either the field or the label is made, never both, and message() tells the two kinds of form
    // apart by the field.
    if (_spec.editable) {
        _field =
            add<TextInput>(VectorStyle{.face = "PT Sans Narrow", .size = 28, .color = INK, .align = TextAlign::CENTER});
        _field->setName("formMessage");
        _field->setMultiline(true);
        _field->setSendsOnEnter(true);
        _field->setVerticalAlign(VerticalAlign::CENTER);
        _field->setSize(inside.size());
        _field->setPosition(inside.origin());
        if (!_spec.restrict.empty()) _field->setRestrict(_spec.restrict);
        // The letter as the language file gives it: only what is typed is filtered.
        _field->setText(_spec.message);
    } else {
        _messageLabel = addLabel(_spec.message, TextStyle::narrow(28, INK).centered().wrapped(inside.width));
        place(_messageLabel).centerIn(inside);
    }

    _send = addButton<GreenRegularButton>(Language::tabAllianceJoin::btnSend(), &AllianceMessageForm::send);
    _send->setName("formSend");
    // Enter in the field takes the same path as the button.
    if (_field) listen(_field, TextInput::ENTER, &AllianceMessageForm::send);
    place(_send).centerHorizontally(Rect(0, 0, _width, 0)).below(*back, BUTTON_GAP);
}

void AllianceMessageForm::send() {
    // Read before closing, while the field is still there.
    const auto text = message();
    // The form goes with the send: a copy of what it needs outlives it.
    const auto sendIt = _spec.send;
    const auto close = _close;
    // After this call the form may be gone, so what follows uses only the local copies. A spec
    // without a send function just closes the pop-up.
    if (close) close();
    if (sendIt) sendIt(text);
    SoundData::playSound(SoundData::BASE_CLICK_SOUND);
}

void AllianceMessageDialog::template_visualizedHandler() {
    auto& window = *template_();
    auto made = spec();
    // The caption has to be read before the spec is moved into the form.
    window.setTitle(made.caption);
    // The close callback keeps its own copy of the name, which ownName() gives only as a view.
    const std::string name(ownName());
    _form = window.addAt(make<AllianceMessageForm>(std::move(made), window.area().width,
                                                   Callback<>(scope(), [name] { PanelManager::close(name); })),
                         {window.area().x, window.area().y + FORM_Y});
    // A form 300 high makes the template 96 + 300 + 40 = 436 high.
    fitTemplateHeight(FORM_Y + _form->height() + FOOT);
}

void AllianceMessageDialog::dimClickHandler() {
    closeWithSound(SoundData::BASE_CLICK_SOUND);
}

// Without an alliance in the opening data the id is 0 and the form shows a blank person. This form
// dispatches nothing itself: id and text go to the callback its opener passed in, if there is one.
MessageFormSpec RequirestAllianceDialog::spec() {
    const auto& opened = data();
    const int allianceId = opened.info ? opened.info->id : 0;
    return {.caption = Language::tabAllianceJoin::tabCaption(),
            .person = opened.info ? opened.info->leader : nullptr,
            .message = Language::tabAllianceJoin::defaultText(),
            .editable = false,
            .restrict = {},
            .send = [callback = opened.callback, allianceId](const std::string& text) {
                if (callback) callback(allianceId, text);
            }};
}

// The letter names the player's own alliance, the one that declines. The key of the application
// travels with the text, so that the action knows which one is meant.
MessageFormSpec DeclineAllianceDialog::spec() {
    const auto& opened = data();
    using Language::systemMailMobile::caption;
    using Language::systemMailMobile::description;
    return {.caption = GameUtils::toUp(caption(DECLINED)),
            .person = opened.user,
            .message = StringUtils::format(description(DECLINED), allianceName()),
            .editable = false,
            .restrict = {},
            .send = [key = opened.key](const std::string& text) {
                dispatch(UserActionStream::ALLIANCE_REQUEST_RECIEVED_CANCEL, {.text = text, .key = key});
            }};
}

// The only one of the three specs whose message can be edited, so the text that arrives in the
// send function may differ from the formatted letter. The addressee's id is taken now, and is 0 if
// no user was given.
MessageFormSpec InviteAllianceDialog::spec() {
    const auto& opened = data();
    using Language::systemMailMobile::caption;
    using Language::systemMailMobile::description;
    return {.caption = caption(INVITED),
            .person = opened.user,
            .message = StringUtils::format(description(INVITED), allianceName()),
            .editable = true,
            .restrict = TYPED,
            .send = [userId = opened.user ? opened.user->id : 0](const std::string& text) {
                dispatch(UserActionStream::ALLIANCE_LEADER_SEND_REQUEST, {.text = text, .userId = userId});
            }};
}

} // namespace qm
