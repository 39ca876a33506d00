#pragma once

#include "view/dialogs/location/location_popup.hpp"

namespace qm {

/// The player's own city: its name and owner, the way into it, and the alliance's information.
class MyLocationViewDialog : public LocationPopup {
protected:
    const PopupRow& row() const override;
    void initializeContent() override;
    std::string title() const override;
    std::string_view openingSound() const override { return "my_city"; }

private:
    void updateAlliance();
    void view();
};

/// A wasteland: what it is, and the move of the player's city there.
class EmptyLocationViewDialog : public LocationPopup {
protected:
    const PopupRow& row() const override;
    void initializeContent() override;
    std::string title() const override;
    std::string_view openingSound() const override { return "wasteland_v02"; }
};

/// The city to enter from a pop-up at that place: the only one, else the one standing there, else the one on screen
/// (a cell kept from before a move names a place where none stands any more).
int cityAt(Point place);

} // namespace qm
