#pragma once

#include "game/core/events/building.hpp"
#include "view/windows/base_panel.hpp"
#include "view/windows/panel_data.hpp"

namespace qm {

/// A bar that slides in for an edit mode of the city, and closes itself when it has slid out again.
class EditBar : public BasePanel {
protected:
    void slideIn(double y);
    void slideOut(double y);
};

/// Above the bottom bars while a new building is placed: offers to cancel that.
class AddBuildingPanel : public WithData<EditBar, EditSelection> {
protected:
    void initialize() override;
    void visualize() override;

private:
    void cancel();
    void finish();

    bool _finished = false;
};

/// At the top while the city is edited: says what to do next.
class HintBuildingPanel : public EditBar {
public:
    /// What the bar says while a building waits for its plot. The name has a place of its own ({1}), where each
    /// language quotes it as it quotes a name; a row without one, of an older language file, takes a blank and the name
    /// in {0}.
    static std::string selectionHint(const EditSelection& building);

protected:
    void initialize() override;
    void visualize() override;

private:
    void setLabel(std::string text);

    std::string _text;
    Ref<Label> _label;
};

} // namespace qm
