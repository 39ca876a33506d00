#pragma once

#include "view/dialogs/report/section/report_section.hpp"

namespace qm {

/// The band that heads a report: green for a battle won, red for one lost, blue for help, with the time and the
/// caption.
class SuperReportInfoBlock : public TexturizedSprite {
public:
    static constexpr int WIDTH = 768;
    static constexpr int HEIGHT = 78;
    static constexpr int CAPTION_WIDTH = 561;

    SuperReportInfoBlock(std::string caption, std::shared_ptr<const model::BattleMail> mail);

    /// The caption with each bracketed part on a line of its own.
    static std::string captionLines(std::string_view caption);
    /// "info_bar_green_side", "info_bar_red_side", "info_bar_side", or empty for no band.
    static std::string bandOf(const model::BattleMail& mail);

    Label* captionLabel() const { return _caption.get(); }
    Label* dateLabel() const { return _date.get(); }

protected:
    void visualize() override;

private:
    std::string _captionText;
    std::shared_ptr<const model::BattleMail> _mail;
    Ref<Label> _caption;
    Ref<Label> _date;
};

} // namespace qm
