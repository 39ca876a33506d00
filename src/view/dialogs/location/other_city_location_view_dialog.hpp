#pragma once

#include "view/dialogs/location/location_popup.hpp"

namespace qm {

class BaseRegularButton;

/// Another player's city: who holds it, his might and peace pact and the player's squads there. It offers a bookmark,
/// the owner as a contact, a letter, an invitation into the player's alliance, and attack, spy and reinforce.
class OtherCityLocationViewDialog : public LocationPopup {
protected:
    const PopupRow& row() const override;
    void initializeContent() override;
    std::string title() const override;
    std::string_view openingSound() const override { return "another_gamer_city"; }

private:
    /// The quest's guidance opens it with a bare cell.
    bool hasOwner() const;
    void addHeader();
    void addMightRow();
    void addReinforceRow();
    void addInviteRow();
    void updateContact();
    void updateReinforce();
    void updateAlliance();
    void layOut();
    void invite();

    Ref<Button> _addContact, _removeContact, _mail;
    Ref<Label> _tag;
    Ref<Image> _secondSeparator, _thirdSeparator, _reinforceHelmet;
    Ref<View> _mightRow, _reinforceRow, _inviteRow;
    Ref<Label> _reinforceText, _inviteText;
    Ref<Button> _inviteButton;
    Ref<BaseRegularButton> _attack, _spy, _reinforce;
    double _rowsTop = 0;
};

} // namespace qm
