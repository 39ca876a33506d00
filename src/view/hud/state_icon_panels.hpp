#pragma once

#include "view/hud/base_icon_panel.hpp"

namespace qm {

/// Stands in the right column while a boost is active, below the global event if there is one.
class BoostIconPanel : public BaseIconPanel {
protected:
    void initialize() override;
    void updateSize(int width, int height) override;
    void touchTrigger() override;
    void stepAside(bool aside) override;
    Ref<Image> getIconType() override { return stillIcon("ico_boosts"); }
    void onSeen() override {
        BaseIconPanel::onSeen();
        checkSlot(true);
    }

private:
    void checkPresence();
    /// Below the event's icon while there is one. While the HUD is left out of the pictures the move waits, and is
    /// made `atOnce` as it shows again.
    void checkSlot(bool atOnce = false);

    Token _moving; ///< to another slot
};

/// Stands beside the daily chest while the roulette has a free spin.
class ChipIconPanel : public BaseIconPanel {
protected:
    void initialize() override;
    void updateSize(int width, int height) override;
    void touchTrigger() override;
    void stepAside(bool aside) override;
    Ref<Image> getIconType() override;
    double iconY() const override { return -120; }
    bool hasIconBg() const override { return false; }

private:
    bool _showed = false;
};

} // namespace qm
