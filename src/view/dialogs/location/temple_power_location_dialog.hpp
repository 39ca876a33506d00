#pragma once

#include "view/dialogs/location/location_popup.hpp"

namespace qm {

/// The temple of power: its picture, name and place, and what it is for. It offers nothing else.
class TemplePowerLocationDialog : public LocationPopup {
protected:
    const PopupRow& row() const override;
    void initializeContent() override;
    std::string title() const override;
    std::string_view openingSound() const override { return "temple_rule_click"; }
};

} // namespace qm
