#pragma once

#include "view/dialogs/building/market/market_rate.hpp"
#include "view/dialogs/building/market/market_tab_template.hpp"
#include "view/widgets/empty_ui.hpp"
#include "view/windows/section.hpp"

namespace qm {

/// The market's page: the player picks two resources and an amount, within the city's stock and the market's offer.
/// After every edit the slider and the left field hold the amount given, and the right field what that yields.
class MarketTab : public Section {
protected:
    void visualize() override;
    void onActivate() override;

private:
    void update();
    void openPicker(bool isLeft);
    void selectResource(bool isLeft, int resourceId);
    void onTyped(MarketSide& side);
    void setAmount(int given);
    void exchange();
    void onExchanged();

    bool bothChosen() const { return _template->give->resourceId() != 0 && _template->receive->resourceId() != 0; }
    MarketRate rate() const;
    /// The most that may be given now.
    int limit() const;

    Ref<MarketTabTemplateIF> _template;
    Ref<EmptyUI> _emptyUi;
    bool _writing = false; ///< the page itself is changing the fields and the slider
};

} // namespace qm
