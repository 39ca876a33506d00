#pragma once

#include "game/core/panels/building.hpp"
#include "view/windows/base_dialog.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

class UnitParamsPanel;

/// The card of one unit type under its own header: the report's, another player's or the city's level of it. A queued
/// full-screen dialog, so that the one whose row opened it comes back when it closes.
class UnitParamsDialog : public WithData<BaseDialog, UnitParamsDialogData> {
public:
    /// Null for a unit that the rules lack.
    UnitParamsPanel* card() const { return _card.get(); }
    bool laysOverUnchained() const override { return true; }

protected:
    void initialize() override;
    void updateSize(int width, int height) override;
    void onDispose() override;

private:
    Ref<UnitParamsPanel> _card;
};

} // namespace qm
