#pragma once

#include "game/core/panels/mail.hpp"
#include "view/widgets/buttons.hpp"
#include "view/windows/base_dialog.hpp"
#include "view/windows/panel_data.hpp"
#include "view/windows/section.hpp"

namespace qm {

/// How a mail reads in the single-mail view, worked out without a display.
struct IncomingMailView {
    std::string title;
    std::string sender;
    std::string picture; ///< empty: no frame
    bool pictureAsksAlliance = false;
    std::string caption;
    bool showCaption = true;
    std::string text;
    std::optional<Point> position; ///< the applicant's city
    bool canAccept = false;        ///< an invitation into an alliance

    static IncomingMailView of(const IncomingMailDialogData& data);
};

/// The content of the single-mail view: picture, sender, date, caption, link, text and the invitation's button.
class IncomingMailDialogUI : public Section {
public:
    IncomingMailDialogUI(std::shared_ptr<IncomingMailDialogData> data, double width)
        : _data(std::move(data)), _width(width) {}

protected:
    void visualize() override;

private:
    void accept();
    void askAlliance();

    std::shared_ptr<IncomingMailDialogData> _data;
    double _width;
};

/// One system mail or one notice of a failed march, over the mail dialog, with leafing, deleting and the actions of
/// its kind.
class IncomingMailDialog : public WithData<BaseDialog, IncomingMailDialogData> {
public:
    static constexpr double BUTTON_Y = 16;
    static constexpr double BUTTON_SIZE = 80;
    static constexpr double REMOVE_X = 115;

protected:
    void initialize() override;
    void header_validatedHandler() override;

private:
    void closeSelf();
    void remove();
    void leaf(int direction);

    std::shared_ptr<IncomingMailDialogData> _mailData;
};

} // namespace qm
