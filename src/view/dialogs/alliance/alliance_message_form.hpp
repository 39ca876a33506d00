#pragma once

#include "game/core/panels/alliance.hpp"
#include "platform/kit/text_input.hpp"
#include "view/dialogs/alliance/typed_letters.hpp"
#include "view/widgets/texturized.hpp"
#include "view/windows/base_popup.hpp"
#include "view/windows/panel_data.hpp"

#include <functional>

namespace qm {

/// What sets one message form apart from another: whose name stands on it, its message, whether the player may change
/// that, and what the send button does with it.
struct MessageFormSpec {
    std::string caption;
    std::shared_ptr<UserDataObject> person;
    std::string message;
    bool editable = false;
    /// The characters that may be typed in an editable message; empty for any.
    std::string restrict;
    std::function<void(const std::string& text)> send;
};

/// The layout of the small forms that carry one message between a player and an alliance: the other person's name
/// and level, the message, and a send button. The caption goes on the pop-up's title beam.
class AllianceMessageForm : public TexturizedSprite {
public:
    AllianceMessageForm(MessageFormSpec spec, double width, Callback<> close)
        : _spec(std::move(spec)), _width(width), _close(std::move(close)) {}

    /// What send would send now.
    std::string message() const;
    const Ref<TextInput>& field() const { return _field; }
    Label* nameLabel() const { return _name.get(); }
    Label* messageLabel() const { return _messageLabel.get(); }
    Button* sendButton() const { return _send.get(); }
    void send();

protected:
    void visualize() override;

private:
    MessageFormSpec _spec;
    double _width;
    Callback<> _close;
    Ref<Label> _name;
    Ref<Label> _messageLabel;
    Ref<TextInput> _field;
    Ref<Button> _send;
};

/// A small pop-up around an `AllianceMessageForm`. A subclass says what its form is from its opening data and under
/// which name it closes.
class AllianceMessageDialog : public BaseSmallDialog {
public:
    AllianceMessageForm* form() const { return _form.get(); }

protected:
    virtual MessageFormSpec spec() = 0;
    virtual std::string_view ownName() const = 0;
    void template_visualizedHandler() override;
    /// A tap beside the form clicks; its close button is the one that minimizes.
    void dimClickHandler() override;

private:
    Ref<AllianceMessageForm> _form;
};

/// "requirestAllianceDialog": the player asks to join an alliance that admits by application; the message is fixed.
class RequirestAllianceDialog : public WithData<AllianceMessageDialog, RequestAllianceDialogData> {
protected:
    MessageFormSpec spec() override;
    std::string_view ownName() const override { return Panels::REQUIREST_ALLIANCE_DIALOG; }
};

/// "declineAllianceDialog": the leader or a deputy declines an application with the fixed letter of a decline.
class DeclineAllianceDialog : public WithData<AllianceMessageDialog, DeclineAllianceDialogData> {
protected:
    MessageFormSpec spec() override;
    std::string_view ownName() const override { return Panels::DECLINE_ALLIANCE_DIALOG; }
};

/// "inviteAllianceDialog": the leader or a deputy invites a player, with a letter that he may change.
class InviteAllianceDialog : public WithData<AllianceMessageDialog, InviteAllianceDialogData> {
public:
    /// What may be typed into the invitation: digits, the run from "A" to "z" of the code table, which has the six
    /// signs between the two Latin alphabets, the letters of the other three languages, and the blank.
    static inline const std::string TYPED = "0-9A-z" + std::string(LETTERS_BEYOND_LATIN) + " ";

protected:
    MessageFormSpec spec() override;
    std::string_view ownName() const override { return Panels::INVITE_ALLIANCE_DIALOG; }
};

using RequirestAllianceDialogUI = AllianceMessageForm;
using DeclineAllianceDialogUI = AllianceMessageForm;
using InviteAllianceDialogUI = AllianceMessageForm;

} // namespace qm
