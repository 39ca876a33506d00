#pragma once

#include "game/core/panels/mail.hpp"
#include "view/windows/base_dialog.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

class SuperReportUI;

/// One battle, spy or help report, full screen. From the mail list it lies over the list and pages through it; from
/// an alliance's list it stands in the back chain, without paging or deleting.
class SuperReportDialog : public WithData<BaseDialog, ShowReport> {
public:
    SuperReportUI* body() const { return _body.get(); }

protected:
    void initialize() override;
    void header_dialogCloseHandler() override;
    void header_validatedHandler() override;
    void onDispose() override;

private:
    void show(ShowReport report);
    void placeQuestArrow();

    Ref<SuperReportUI> _body;
};

} // namespace qm
