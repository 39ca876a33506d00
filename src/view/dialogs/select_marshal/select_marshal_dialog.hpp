#pragma once

#include "game/core/panels/army.hpp"
#include "view/windows/base_dialog_tab.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

class MarshalPanel;

/// One marshal's card, read-only: his own, an ally's, or one known only from a march or a report.
class SelectMarshalDialog : public WithData<BaseDialogTab, SelectMarshalDialogData> {
public:
    /// The marshal that the data names: `info` itself, or one made of the other fields.
    static std::shared_ptr<const model::MarshalInfo> marshalOf(const SelectMarshalDialogData& data);

    MarshalPanel* card() const { return _panel.get(); }
    bool laysOverUnchained() const override { return true; }

protected:
    void initialize() override;
    void visualize() override;
    void onDispose() override;

private:
    Ref<MarshalPanel> _panel;
};

} // namespace qm
