#pragma once

#include "game/core/panels/army.hpp"
#include "view/windows/base_dialog_tab.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

class AttackUnitTileI;
class BaseRegularButton;
class BlueTitleBand;
class Label;
class ScrollContainer;

/// The stash's one page: a row for each unit type that the city holds at home or hidden, with a count to move, and one
/// button that hides the chosen units or brings them back, by the dialog's mode. It also carries the stash lesson.
class SendRefugeTab : public Section {
public:
    explicit SendRefugeTab(const SendRefugeDialogData& data) : _hided(data.hided) {}

    bool showResources() const override { return false; }

    bool hided() const { return _hided; }
    /// Every row, shown or not, in the unit table's order. Empty before the build.
    const std::vector<Ref<AttackUnitTileI>>& rows() const { return _rows; }
    /// The rows in the list.
    std::vector<AttackUnitTileI*> shownRows() const;
    // Null before the build.
    BaseRegularButton* sendButton() const { return _send.get(); }
    BaseRegularButton* selectAllButton() const { return _selectAll.get(); }
    Sprite* topStrip() const { return _top.get(); }
    ScrollContainer* list() const { return _list.get(); }
    /// The sum of the chosen counts.
    int countSelected() const;

protected:
    void visualize() override;
    void onActivate() override;
    void onDeactivate() override;
    void finalize() override;

private:
    void createTiles();
    void updateTiles();
    void applyPrefill();
    void updateQuest();
    void selectAll();
    void send();

    bool _hided;
    bool _alertShown = false;
    std::vector<Ref<AttackUnitTileI>> _rows;
    Ref<BlueTitleBand> _title;
    Ref<Sprite> _top;
    Ref<Label> _description;
    Ref<BaseRegularButton> _selectAll;
    Ref<ScrollContainer> _list;
    Ref<Sprite> _bottom;
    Ref<BaseRegularButton> _hide;
    Ref<BaseRegularButton> _return;
    Ref<BaseRegularButton> _send;
};

/// Hides units of the city on screen in its stash, or brings them home.
class SendRefugeDialog : public WithData<BaseDialogTab, SendRefugeDialogData> {
public:
    static constexpr int PAGE_TOP = 105;

    SendRefugeTab* page() const { return _page.get(); }

protected:
    void initialize() override;

private:
    Ref<SendRefugeTab> _page;
};

} // namespace qm
