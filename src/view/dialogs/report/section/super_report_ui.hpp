#pragma once

#include "game/core/events/mail.hpp"
#include "game/model/report/report_plan.hpp"
#include "view/dialogs/report/section/report_section.hpp"

namespace qm {

class ScrollContainer;
class BackButton;

/// The body of a report: the delete and paging buttons, and a scroll of its sections, each added once the one before
/// it has drawn itself and moved below it whenever one above changes its height.
class SuperReportUI : public TexturizedSprite {
public:
    static constexpr double BUTTON_Y = 16;
    static constexpr double BUTTON_SIZE = 80;
    static constexpr double SCROLL_TOP = 100;
    /// Where the dialog's title may stand: after the delete button, before the paging buttons.
    static constexpr double TITLE_LEFT = 205;
    static constexpr double TITLE_RIGHT_MARGIN = 14 + 2 * BUTTON_SIZE + 10 + 10;

    SuperReportUI(ShowReport data, int contentWidth, int contentHeight)
        : _data(std::move(data)), _contentWidth(contentWidth), _contentHeight(contentHeight) {}

    const model::ReportPlan& plan() const { return _plan; }
    /// Built, with every section of its plan added and each drawn once: what it shows stays as it is until it is
    /// scrolled, paged or opened further.
    bool standsWhole() const;
    /// The sections in the order in which they were added.
    std::vector<model::ReportSection> added() const;
    DisplayObject* section(model::ReportSection section) const;
    ScrollContainer* scroll() const { return _scroll.get(); }

protected:
    void visualize() override;

private:
    struct Added {
        model::ReportSection section;
        Ref<DisplayObject> view;
        bool reported = false;
    };

    void addFrom();
    void addSection(std::size_t index);
    void sectionValidated(std::size_t index);
    void layOut();
    void leaf(int direction);
    void remove();

    ShowReport _data;
    int _contentWidth;
    int _contentHeight;
    model::ReportPlan _plan;
    std::size_t _next = 0;
    std::vector<Added> _added;
    Ref<ScrollContainer> _scroll;
};

} // namespace qm
