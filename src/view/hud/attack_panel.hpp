#pragma once

#include "view/hud/march_summary.hpp"
#include "view/widgets/fitted_text.hpp"
#include "view/windows/base_panel.hpp"

namespace qm {

/// The drawer at the right edge that sums up the marches. Its tab is red while there are any; a tap or a drag on the
/// tab opens and closes it, which the player's settings remember.
class AttackPanel : public BasePanel {
public:
    /// What each row shows: its count of marches, or its empty text.
    std::vector<std::string> shownRows() const;

protected:
    void initialize() override;
    void visualize() override;

private:
    struct Row {
        Ref<Image> arrow, greyArrow;
        Ref<FittedText> count, time, emptyText;
    };

    void addSections(const Rect& area);
    void addRow(int index, double top, Sprite& texts);
    void addTab(const Rect& area);
    void updateBuildingHandler();
    void updatePanel();
    /// At once, or as it shows again: reading the marches is all for its picture.
    void refresh();
    /// After the message that changed the marches, however many it changed.
    void refreshSoon();
    void onSeen() override {
        BasePanel::onSeen();
        updatePanel();
    }
    void showRow(int index, MarchSummary::Count count);
    void onTabTouch(const TouchEvent& event);
    void hideClickHandler();
    void setOpen(bool open);
    void slide();

    std::array<Row, MarchSummary::ROWS> _rows;
    Ref<Button> _normalFace, _redFace;
    int _levelTower = 0;
    bool _open = false;
    bool _tracking = false;    ///< the drawer follows a finger
    bool _dragDecided = false; ///< the present touch has opened or closed it, so its end is no tap
    double _minX = 0;
    Token _pending;
};

} // namespace qm
