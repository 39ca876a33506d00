#pragma once

#include "view/dialogs/location/field_rules.hpp"
#include "view/dialogs/location/location_popup.hpp"

namespace qm {

namespace model {
struct LocationInfo;
} // namespace model

class BaseRegularButton;
class HyperLinkEX;
class OutlineImage;

/// A resource field: its yield, who holds it and how many squads stand there. By who holds it, it offers attack, spy,
/// reinforce or abandon. It keeps the holder it decides on to itself: the cell keeps what the server said.
class ResourceLocationViewDialog : public LocationPopup {
protected:
    const PopupRow& row() const override;
    void initializeContent() override;
    std::string title() const override;
    std::string_view openingSound() const override;

private:
    void addOwnerRow();
    void addBonusRow();
    void addReinforceRow();
    void updateLocation();
    void updateOwner();
    void updateButtons();
    void updateReinforce();
    void layOut();
    void abandon();

    std::shared_ptr<model::LocationInfo> _held;
    std::optional<field::Case> _case;
    /// The player's id once he holds it, else the cell's owner's; 0 for none.
    int _ownerId = 0;
    Ref<Image> _ownerSeparator, _bonusSeparator, _reinforceSeparator;
    Ref<View> _ownerRow, _owned, _unowned, _bonusRow, _reinforceRow;
    Ref<Label> _ownerName, _ownerLevel, _reinforceText;
    Ref<Image> _levelIcon, _reinforceHelmet;
    Ref<HyperLinkEX> _ownerLink;
    Ref<OutlineImage> _emblem;
    Ref<BaseRegularButton> _attack, _spy, _abandon, _reinforce;
};

} // namespace qm
