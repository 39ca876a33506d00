#pragma once

#include "game/core/panels/system.hpp"
#include "view/windows/base_panel.hpp"

namespace qm {

/// A spinner over a dim area that takes every touch. Until its delay has passed there is nothing, not even that.
class BaseWaitDialog : public WithData<BasePanel, WaitDialogData> {
public:
    int layer() const override { return UILayerManager::TOP_LAYER; }
    /// The plates from the bottom up, and last the picture that turns.
    TextureNames listTextureNames() const override = 0;

protected:
    void visualize() override;

private:
    void showSpinner();
};

/// Covers the whole stage while a request is on its way. Unless it is opened untimed, it raises
/// "waitResponseExpired" when it is still open `WaitDialogData::DEADLINE` after it opened, whoever opened it.
class WaitResponseDialog : public BaseWaitDialog {
public:
    int contentHeight() const override { return LogicalStage::height(); }
    TextureNames listTextureNames() const override { return {"wait_responce_back", "wait_responce_animation"}; }

protected:
    void initialize() override;
};

/// Covers a scene while it builds itself, and leaves the bottom bar usable. It waits for no server, and so has no
/// deadline.
class CityWaitResponceDialog : public BaseWaitDialog {
public:
    TextureNames listTextureNames() const override {
        return {"city_wait_responce_main_back", "city_wait_responce_back", "city_wait_responce_animation"};
    }
};

} // namespace qm
