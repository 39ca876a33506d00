#pragma once

#include "view/components/action_bars.hpp"

namespace qm {

/// Pays in the running event's money: its icon, the price and a blue button on one plate.
class EventMoneyBar : public StylizedActionBar {
public:
    /// The icon of the running event's money, "efir_icon" when it has none.
    static std::string currencyIcon();

    explicit EventMoneyBar(Align align = RIGHT) : StylizedActionBar(align, false), _icon(currencyIcon()) {}

protected:
    ActionBarLook look() const override;

private:
    std::string _icon;
};

} // namespace qm
